#pragma once
// The Issue Changeset Wizard's "Stream" page: the repository's stream
// tree, made when the page is first shown. Going forward needs a stream;
// the tree itself tells the user what is wrong with the selection.

#include "VWXWizardPage.h"

namespace KOLVEX {
namespace VWX {

class CAssociateIssueChangesetWizard;
class CStreamTreeCtrl;

class CAssociateIssueChangesetWizStreamPage : public CWizardPage
{
public:
  explicit CAssociateIssueChangesetWizStreamPage(CAssociateIssueChangesetWizard* pWizard);

  void OnCreateControls() override;
  bool OnExit(CWizard::TDirection nDirection) override;

  unsigned int GetStreamID() const;
  CStreamTreeCtrl* GetStreamTree() const { return m_pStreamTree; }

private:
  CAssociateIssueChangesetWizard* m_pWizard;
  CStreamTreeCtrl* m_pStreamTree;
};

} // namespace VWX
} // namespace KOLVEX
