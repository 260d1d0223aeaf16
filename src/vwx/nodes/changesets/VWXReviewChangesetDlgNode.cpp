#include "VWXReviewChangesetDlgNode.h"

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

} // namespace VWX
} // namespace KOLVEX
