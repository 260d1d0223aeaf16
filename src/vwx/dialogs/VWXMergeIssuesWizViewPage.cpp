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
  m_pViewTree = new CIssueViewTreeCtrl(this, pWizard->GetReposFactory());
  CWindow::AttachCtrl(L"lstViews", m_pViewTree);
}

uint32_t CMergeIssuesWizViewPage::GetIssueViewID() const
{
  const wxTreeItemId item = m_pViewTree->GetSelection();
  return item.IsOk() ? m_pViewTree->GetIssueViewID(item) : 0;
}

bool CMergeIssuesWizViewPage::OnExit(CWizard::TDirection nDirection)
{
  if (nDirection == CWizard::DIR_BACKWARD || GetIssueViewID() != 0)
    return true;
  wxGetApp().DisplayMessage(PSZ_NO_VIEW_MSG, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
  return false;
}

} // namespace VWX
} // namespace KOLVEX
