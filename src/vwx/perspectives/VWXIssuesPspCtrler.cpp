/*
 * Fills the tree of the Issues perspective and chooses what is selected and expanded at the start.
 * Populate builds the tree first, then asks the repository's view to go online, and only then
 * picks nodes from the factory. Without a repository or factory the tree stays as the base class
 * filled it.
 */
#include "VWXIssuesPspCtrler.h"

#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXIssueViewsNode.h"
#include "VWXIssuesPsp.h"
#include "VWXMyIssuesNode.h"
#include "VWXMyReviewsNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CIssuesPspCtrler::CIssuesPspCtrler(wxWindow* pParent, CIssuesPsp* pPerspective)
  : CTreeView(pParent, CPerspectivePtr(pPerspective), pPerspective->GetCtrlerRoot(),
              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxBORDER_NONE),
    CPspCtrler(CPerspectivePtr(pPerspective)),
    m_pPsp(pPerspective)
{
}

void CIssuesPspCtrler::Populate()
{
  CTreeView::Populate();
  if (m_pPsp == nullptr)
    return;
  CReposNodePtr repository = m_pPsp->GetReposNode();
  CReposNode* pRepos = static_cast<CReposNode*>(repository);
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  if (pFactory == nullptr)
    return;
  // Only to connect: the reference goes at once.
  if (VRO::CReposViewProxy* pView = pFactory->GetReposView())
    pView->GetReposViewOnline();
  CMyReviewsNodePtr reviews = pFactory->GetMyReviewsNode();
  CMyIssuesNodePtr issues = pFactory->GetMyIssuesNode();
  CMyReviewsNode* pReviews = static_cast<CMyReviewsNode*>(reviews);
  // With one review or more, My Reviews is selected; with none, or without that node, My Issues
  // is, if it exists. The review count is read after the online step above.
  if (pReviews != nullptr && pReviews->GetChildCount() > 0)
    SelectNode(CNodePtr(pReviews));
  else if (static_cast<CMyIssuesNode*>(issues) != nullptr)
    SelectNode(CNodePtr(issues));
  CIssueViewsNodePtr views = pFactory->GetIssueViewsNode();
  if (static_cast<CIssueViewsNode*>(views) != nullptr)
    ExpandNode(CNodePtr(views));
}

} // namespace VWX
} // namespace KOLVEX
