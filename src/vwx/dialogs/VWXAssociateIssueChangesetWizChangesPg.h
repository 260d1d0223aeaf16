#pragma once
// The Issue Changeset Wizard's "Changeset" page: the submitted changesets
// of the stream chosen on the page before, the stream's History node shown
// in a plain single-selection list, read again each time the page is
// entered going forward so that another stream shows its own.

#include "VCMString.h"
#include "VWXWizardPage.h"

namespace KOLVEX {
namespace VWX {

class CAssociateIssueChangesetWizard;
class CListView;

class CAssociateIssueChangesetWizChangesPage : public CWizardPage
{
public:
  static const wchar_t PSZ_NO_CHANGESET_MSG[];
  static const wchar_t PSZ_INVALID_CHANGESET_MSG[];

  explicit CAssociateIssueChangesetWizChangesPage(CAssociateIssueChangesetWizard* pWizard);
  ~CAssociateIssueChangesetWizChangesPage() override;

  bool OnEnter(CWizard::TDirection nDirection) override;
  bool OnExit(CWizard::TDirection nDirection) override;

  // The ID text of the changeset of the first selected row; false, leaving
  // strID as it was, without a selected changeset row.
  bool GetChangeID(VCM::CString& strID) const;
  CListView* GetListView() const { return m_pListView; }

private:
  void Fill();

  CAssociateIssueChangesetWizard* m_pWizard;
  CListView* m_pListView;
};

} // namespace VWX
} // namespace KOLVEX
