/*
 * Shows the stream tree and reports the ID of the stream picked in it. OnCreateControls builds the
 * tree from the repository view of the wizard's factory, OnExit lets the tree check the selection,
 * and the wizard's GetStreamID reads the result.
 */
#include "VWXAssociateIssueChangesetWizStreamPg.h"

#include "VWXAssociateIssueChangesetWiz.h"
#include "VWXFrameBase.h"
#include "VWXMainFrame.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamTreeCtrl.h"
#include "VWXWindow.h"

namespace KOLVEX {
namespace VWX {

namespace {

// What the pickers' owners pass; the tree keeps it unapplied.
const long TREE_STYLE = 5;

} // namespace

// The tree is not made here, so m_pStreamTree stays null until OnCreateControls has run; OnExit
// and GetStreamID allow for that.
CAssociateIssueChangesetWizStreamPage::CAssociateIssueChangesetWizStreamPage(CAssociateIssueChangesetWizard* pWizard)
  : CWizardPage(pWizard, VCM::CString(L"IssueChangeMapStreamPg"), VCM::CString(L"Stream"),
                VCM::CString(L"Which stream does the changeset belong?")),
    m_pWizard(pWizard),
    m_pStreamTree(nullptr)
{
}

void CAssociateIssueChangesetWizStreamPage::OnCreateControls()
{
  CReposNodeFactory* pRepos = m_pWizard->GetReposFactory();
  m_pStreamTree = new CStreamTreeCtrl(this, pRepos != nullptr ? pRepos->GetReposView() : nullptr, 0,
                                      CStreamTreeCtrl::MODE_STREAM, TREE_STYLE);
  // Without a main frame the tree is still made and attached, only with no image list from here.
  if (CFrameBase* pFrame = GetMainFrameBase())
    m_pStreamTree->SetImageList(pFrame->GetImageList());
  CWindow::AttachCtrl(L"lstStreams", m_pStreamTree);
}

bool CAssociateIssueChangesetWizStreamPage::OnExit(CWizard::TDirection nDirection)
{
  if (nDirection != CWizard::DIR_FORWARD)
    return true;
  // A page whose tree was never made refuses to go forward.
  return m_pStreamTree != nullptr && m_pStreamTree->ValidateAndWarnUser(true);
}

unsigned int CAssociateIssueChangesetWizStreamPage::GetStreamID() const
{
  return m_pStreamTree != nullptr ? m_pStreamTree->GetStreamID() : 0;
}

} // namespace VWX
} // namespace KOLVEX
