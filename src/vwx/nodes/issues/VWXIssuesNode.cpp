/*
 * Gathers the children of the issues tree from handles that the repository node factory gives out,
 * and passes toolbar work on to one of them. Both paths start at the factory and skip a child
 * whose handle is empty.
 */
#include "VWXIssuesNode.h"

#include "VWXIssueViewsNode.h"
#include "VWXMyIssuesNode.h"
#include "VWXMyReviewsNode.h"
#include "VWXReposNodeFactory.h"

#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

CIssuesNode::CIssuesNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_ISSUES, pFactory, IMG_ISSUE_FIRST, IMG_ISSUE_FIRST, VCM::CString(L"Issues"), STYLE_CAN_OPEN)
{
}

CReposNodeFactory* CIssuesNode::GetReposNodeFactory() const
{
  // The cast is unchecked and rests on the constructor, which accepts no other kind of factory.
  return static_cast<CReposNodeFactory*>(GetNodeFactory());
}

void CIssuesNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  // The flag stays set during the Refresh calls below, so a call that leads back here ends at once
  // instead of recursing.
  if (m_bRefreshing)
    return;
  CReposNodeFactory* pFactory = GetReposNodeFactory();
  if (pFactory == nullptr)
    return;
  m_bRefreshing = true;
  CMyReviewsNodePtr reviews = pFactory->GetMyReviewsNode();
  if (CNode* pReviews = static_cast<CMyReviewsNode*>(reviews))
  {
    pReviews->Refresh(0, true, true);
    aChildren.Add(CNodePtr(pReviews));
  }
  CMyIssuesNodePtr issues = pFactory->GetMyIssuesNode();
  if (CNode* pIssues = static_cast<CMyIssuesNode*>(issues))
  {
    pIssues->Refresh(0, true, true);
    aChildren.Add(CNodePtr(pIssues));
  }
  CIssueViewsNodePtr views = pFactory->GetIssueViewsNode();
  if (CNode* pViews = static_cast<CIssueViewsNode*>(views))
    aChildren.Add(CNodePtr(pViews));
  m_bRefreshing = false;
}

void CIssuesNode::AddToolbarBtns(wxToolBarBase* pToolBar)
{
  CReposNodeFactory* pFactory = GetReposNodeFactory();
  CMyIssuesNodePtr issues = pFactory != nullptr ? pFactory->GetMyIssuesNode() : CMyIssuesNodePtr();
  CMyIssuesNode* pIssues = static_cast<CMyIssuesNode*>(issues);
  // Tested before the separator goes in, so that no separator is added without a My Issues node to
  // follow it.
  if (pToolBar == nullptr || pIssues == nullptr)
    return;
  pToolBar->AddSeparator();
  pIssues->AddToolbarBtns(pToolBar);
}

} // namespace VWX
} // namespace KOLVEX
