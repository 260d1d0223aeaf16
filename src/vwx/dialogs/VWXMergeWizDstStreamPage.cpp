/*
 * Shows the repository's stream tree and reports the selected stream as the merge's destination.
 * The tree is built in the constructor, so it exists before the page is first shown and
 * OnCreateControls has nothing left to do. The wizard calls GetStreamID whenever it needs the
 * destination, so a changed selection counts at once.
 */
#include "VWXMergeWizDstStreamPage.h"

#include "VWXFrameBase.h"
#include "VWXMainFrame.h"
#include "VWXMergeWizard.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamTreeCtrl.h"
#include "VWXWindow.h"

namespace KOLVEX {
namespace VWX {

namespace {

// What the pickers' owners pass; the tree keeps it unapplied.
const long TREE_STYLE = 5;

} // namespace

CMergeWizDstStreamPage::CMergeWizDstStreamPage(CMergeWizard* pWizard)
  : CWizardPage(pWizard, VCM::CString(L"MergeStreamPg"), VCM::CString(L"Destination Stream"),
                VCM::CString(L"Which stream would you like to merge changes to?")),
    m_pWizard(pWizard), m_pStreamTree(nullptr)
{
  CReposNodeFactory* pRepos = m_pWizard->GetReposFactory();
  m_pStreamTree = new CStreamTreeCtrl(this, pRepos != nullptr ? pRepos->GetReposView() : nullptr, 0,
                                      CStreamTreeCtrl::MODE_STREAM, TREE_STYLE);
  if (CFrameBase* pFrame = GetMainFrameBase())
    m_pStreamTree->SetImageList(pFrame->GetImageList());
  CWindow::AttachCtrl(L"lstStreams", m_pStreamTree);
  // The source page uses the same MergeStreamPg layout; this page hides the layout's btnAdvanced
  // where it finds one.
  if (wxWindow* pAdvanced = FindWindow(L"btnAdvanced"))
    pAdvanced->Show(false);
}

// A merge between streams may still name its destination later.
bool CMergeWizDstStreamPage::OnExit(CWizard::TDirection /*nDirection*/)
{
  return true;
}

void CMergeWizDstStreamPage::OnCreateControls() {}

unsigned int CMergeWizDstStreamPage::GetStreamID() const
{
  return m_pStreamTree != nullptr ? m_pStreamTree->GetStreamID() : 0;
}

} // namespace VWX
} // namespace KOLVEX
