/*
 * Shows the repository's issue views and issues as a tree and drives a detail window and a filter
 * control from its selection. Selecting an issue view or My Issues passes that node to both;
 * another node empties both. Either control may be null.
 */
#include "VWXIssueTreeView.h"

#include "VWXFilterCtrl.h"
#include "VWXIssuesNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

namespace {

CNodePtr IssuesNodeOf(CReposNodeFactory* pFactory)
{
  // Called while the base class is being constructed, so it is a free function over the argument
  // and uses no member.
  return pFactory != nullptr ? CNodePtr(pFactory->GetIssuesNode()) : CNodePtr();
}

} // namespace

CIssueTreeView::CIssueTreeView(wxWindow* pParent, CPerspectivePtr perspective, IWndDetail* pDetailWnd,
                               CReposNodeFactory* pFactory, CFilterCtrl* pFilterCtrl)
  : CTreeView(pParent, perspective, IssuesNodeOf(pFactory),
              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxBORDER_NONE),
    m_pDetailWnd(pDetailWnd),
    m_pFilterCtrl(pFilterCtrl)
{
}

CIssueTreeView::~CIssueTreeView() = default;

// Issue views, their folders, issues, My Issues and its rows; not My
// Reviews, the search results or attachments.
bool CIssueTreeView::IncludeChildNode(CNodePtr child)
{
  switch (child.GetType())
  {
  case NODE_TYPE_ISSUE_VIEWS:
  case NODE_TYPE_ISSUE_VIEW:
  case NODE_TYPE_ISSUE_VIEW_FOLDER:
  case NODE_TYPE_ISSUE:
  case NODE_TYPE_MY_ISSUE:
  case NODE_TYPE_MY_ISSUES:
    return true;
  default:
    return false;
  }
}

void CIssueTreeView::DoItemSelected(wxTreeItemId item, TWndLaunchMode /*nMode*/)
{
  ForgetPendingOpenOf(item);
  CNodePtr node = GetNodeFromItemId(item);
  if (m_pDetailWnd == nullptr)
    return;
  // The detail window is told before its node changes, even when the item has no node.
  m_pDetailWnd->OnNavigateAway(false);
  if (!node)
    return;
  // Refreshing comes first, so the filter and the detail window get the node afterwards.
  if (node->GetRefreshOnOpen())
    node->Refresh(0, true, true);
  const TNodeType nType = node.GetType();
  if (nType == NODE_TYPE_ISSUE_VIEW || nType == NODE_TYPE_MY_ISSUES)
  {
    // The filter learns the node before the detail window is populated.
    if (m_pFilterCtrl != nullptr)
      m_pFilterCtrl->SetCurrentNode(node);
    m_pDetailWnd->SetNode(node);
    m_pDetailWnd->PopulateIfNecessary(true);
    return;
  }
  if (m_pFilterCtrl != nullptr)
    m_pFilterCtrl->SetCurrentNode(CNodePtr());
  m_pDetailWnd->SetNode(CNodePtr());
}

} // namespace VWX
} // namespace KOLVEX
