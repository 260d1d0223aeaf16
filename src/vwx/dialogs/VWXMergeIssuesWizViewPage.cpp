/*
 * Shows the issue views in a tree and holds the wizard until one is selected. The tree keeps the
 * selection; the page asks it anew each time.
 */
#include "VWXMergeIssuesWizViewPage.h"

#include "VWXApplication.h"
#include "VWXIssueViewTreeCtrl.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMergeIssuesWizard.h"
#include "VWXWindow.h"

namespace KOLVEX {
namespace VWX {

const wchar_t CMergeIssuesWizViewPage::PSZ_NO_VIEW_MSG[] = L"You must select a valid issue view.";

CMergeIssuesWizViewPage::CMergeIssuesWizViewPage(CMergeIssuesWizard* pWizard)
  : CWizardPage(pWizard, VCM::CString(L"MergeIssuesViewPg"), VCM::CString(L"Issue View"),
                VCM::CString(L"Which view would you like to use?")),
    m_pViewTree(nullptr)
{
  m_pViewTree = new CIssueViewTreeCtrl(this, pWizard->GetReposFactory(), 0, CIssueViewTreeCtrl::MODE_ALL, wxID_ANY,
                                       wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS);
  CWindow::AttachCtrl(L"lstViews", m_pViewTree);
}

uint32_t CMergeIssuesWizViewPage::GetIssueViewID() const
{
  return m_pViewTree->GetIssueViewID();
}

bool CMergeIssuesWizViewPage::OnExit(CWizard::TDirection nDirection)
{
  // Going back needs no view. The folder test is separate because a folder has an ID too: a folder
  // with ID 7 passes the test for 0 but is still refused.
  if (nDirection == CWizard::DIR_BACKWARD || (!m_pViewTree->IsFolder() && GetIssueViewID() != 0))
    return true;
  wxGetApp().DisplayMessage(PSZ_NO_VIEW_MSG, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
  return false;
}

} // namespace VWX
} // namespace KOLVEX
