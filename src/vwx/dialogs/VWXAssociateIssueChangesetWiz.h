#pragma once
// The "Issue Changeset Wizard": names afterwards the changeset an issue
// action performed without one belongs to. Its first page asks for the
// stream, its second for one of that stream's submitted changesets; Finish
// asks the server to record the association, which decides who may.

#include "VROIssueHistory.h"
#include "VWXWizard.h"

namespace KOLVEX {
namespace VWX {

class CAssociateIssueChangesetWizChangesPage;
class CAssociateIssueChangesetWizStreamPage;
class CReposNodeFactory;

class CAssociateIssueChangesetWizard : public CWizard
{
public:
  static const wchar_t PSZ_ACCESS_DENIED_MSG[];
  static const wchar_t PSZ_FAILED_MSG[];
  static const wchar_t PSZ_OFFLINE_MSG[];

  CAssociateIssueChangesetWizard(wxWindow* pParent, CReposNodeFactory* pFactory, const VRO::TIssueHistory& history);

  bool OnFinished() override;
  // Makes and chains the pages on first use and runs from the stream page;
  // true when Finish recorded the association.
  virtual bool Run();
  using CWizard::Run;

  // The stream chosen on the first page, 0 for none.
  unsigned int GetStreamID() const;
  CReposNodeFactory* GetReposFactory() const { return m_pReposFactory; }
  CAssociateIssueChangesetWizStreamPage* GetStreamPage() const { return m_pStreamPage; }
  CAssociateIssueChangesetWizChangesPage* GetChangesPage() const { return m_pChangesPage; }

private:
  static void Warn(const wchar_t* pszText);

  CReposNodeFactory* m_pReposFactory;
  VRO::TIssueHistory m_tHistory;
  CAssociateIssueChangesetWizStreamPage* m_pStreamPage;
  CAssociateIssueChangesetWizChangesPage* m_pChangesPage;
};

} // namespace VWX
} // namespace KOLVEX
