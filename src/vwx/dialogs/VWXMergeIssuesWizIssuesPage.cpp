/*
 * Lets the user tick issues and hands their IDs to the wizard one by one. A forward entry reloads
 * the repository's node for the wizard's current stream and view and then gives it to the list.
 * The first and next calls read the ticks back from that node's children, not from the list
 * control.
 */
#include "VWXMergeIssuesWizIssuesPage.h"

#include "VWXApplication.h"
#include "VWXIssueNode.h"
#include "VWXListView.h"
#include "VWXMergeIssuesNode.h"
#include "VWXMergeIssuesWizTypePage.h"
#include "VWXMergeIssuesWizViewPage.h"
#include "VWXMergeIssuesWizard.h"
#include "VWXReposNodeFactory.h"
#include "VWXWindow.h"

namespace KOLVEX {
namespace VWX {

const wchar_t CMergeIssuesWizIssuesPage::PSZ_NONE_CHECKED_MSG[] = L"You must check one or more issues.";

CMergeIssuesWizIssuesPage::CMergeIssuesWizIssuesPage(CMergeIssuesWizard* pWizard)
  : CWizardPage(pWizard, VCM::CString(L"MergeIssuesIssuesPg"), VCM::CString(L"Issues"),
                VCM::CString(L"Which Issues would you like to merge?")),
    m_pWizard(pWizard),
    m_pListView(nullptr),
    m_nSelPos(0)
{
  // Without a repository factory the node stays null: OnEnter then leaves the list alone, the walk
  // finds nothing and Finish is refused.
  if (CReposNodeFactory* pRepos = m_pWizard->GetReposFactory())
    m_ptrMergeIssuesNode = pRepos->GetMergeIssuesNode();
  m_pListView = new CListView(this, CPerspectivePtr(), IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY, wxLC_REPORT,
                              CListView::OPTION_POOLED);
  m_pListView->m_bCheckBoxes = true;
  m_pListView->m_bNodeSelectionMode = false;
  m_pListView->Initialise();
  CWindow::AttachCtrl(L"lstIssues", m_pListView);
}

CMergeIssuesWizIssuesPage::~CMergeIssuesWizIssuesPage()
{
  m_ptrMergeIssuesNode = CMergeIssuesNodePtr();
}

CWizardPage* CMergeIssuesWizIssuesPage::GetPrev()
{
  // The pages are chained type, view, issues, so the view page has to be stepped over here unless
  // a view was asked for.
  if (m_pWizard->GetMergeType() == CMergeIssuesWizard::MERGE_VIEW)
    return m_pWizard->GetViewPage();
  return m_pWizard->GetTypePage();
}

bool CMergeIssuesWizIssuesPage::OnEnter(CWizard::TDirection nDirection)
{
  CMergeIssuesNode* pNode = static_cast<CMergeIssuesNode*>(m_ptrMergeIssuesNode);
  if (nDirection != CWizard::DIR_FORWARD || pNode == nullptr)
    return true;
  m_pListView->OnNavigateAway(false);
  pNode->SetParams(m_pWizard->GetStreamID(), m_pWizard->GetIssueViewID());
  pNode->Refresh(0, true, false);
  // Done after the refresh, which settles the children, and before the list shows them.
  pNode->SetChildrenChecked(false);
  m_pListView->SetNode(CNodePtr(pNode));
  m_pListView->PopulateIfNecessary(true);
  return true;
}

bool CMergeIssuesWizIssuesPage::OnExit(CWizard::TDirection nDirection)
{
  uint32_t nIssueID = 0;
  // Only Finish needs a tick. The test moves m_nSelPos, which does no harm because a new walk
  // starts with GetFirstSelectedIssueID.
  if (nDirection != CWizard::DIR_FINISH || GetFirstSelectedIssueID(nIssueID))
    return true;
  wxGetApp().DisplayMessage(PSZ_NONE_CHECKED_MSG, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
  return false;
}

bool CMergeIssuesWizIssuesPage::GetFirstSelectedIssueID(uint32_t& nIssueID)
{
  m_nSelPos = 0;
  return GetNextSelectedIssueID(nIssueID);
}

bool CMergeIssuesWizIssuesPage::GetNextSelectedIssueID(uint32_t& nIssueID)
{
  CNode* pNode = static_cast<CMergeIssuesNode*>(m_ptrMergeIssuesNode);
  CNodePtr child;
  if (pNode == nullptr)
    return false;
  // The position moves on with each child, so the next call resumes behind the issue just
  // returned. With children 11 unticked, 12 ticked and 13 ticked, the calls give 12, then 13, then
  // false. Children that are no issues are passed over.
  while (pNode->GetNextChildItem(child, m_nSelPos))
  {
    const CIssueNode* pIssue = CMergeIssuesNode::AsIssue(child);
    if (pIssue != nullptr && pIssue->IsChecked())
    {
      nIssueID = pIssue->GetIssue().nId;
      return true;
    }
  }
  return false;
}

} // namespace VWX
} // namespace KOLVEX
