/*
 * Opens a changeset window for review by combining the base node's action and change with the
 * issue and number stored here. GetDisplayWnd builds new review data and a new window on each call
 * with a perspective.
 */
#include "VWXReviewChangesetDlgNode.h"

#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgReviewData.h"
#include "VWXPerspective.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CReviewChangesetDlgNode::CReviewChangesetDlgNode(CStreamNodeFactory* pFactory, const VRO::TChange& change,
                                                 TChangesetDlgAction nAction, const VRO::TIssue& issue,
                                                 unsigned int nNumber)
  : CStreamChangesetDlgNode(pFactory, change, nAction, NODE_TYPE_REVIEW_CHANGESET_DLG),
    m_tIssue(issue),
    m_nNumber(nNumber)
{
}

IWndDetail* CReviewChangesetDlgNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious,
                                                   unsigned int nFlags)
{
  // Without a perspective there is no containing window to be the parent, so the base class
  // decides. Otherwise the previous window is not reused.
  if (!perspective)
    return CNode::GetDisplayWnd(perspective, pPrevious, nFlags);
  CStreamNodeFactory* pFactory = static_cast<CStreamNodeFactory*>(GetNodeFactory());
  return new CChangesetDlg(perspective.GetContainingWnd(), perspective,
                           new CChangesetDlgReviewData(GetAction(), GetChange(), pFactory, m_tIssue, m_nNumber));
}

} // namespace VWX
} // namespace KOLVEX
