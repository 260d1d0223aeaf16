#include "VWXReviewChangesetNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CReviewChangesetNode::CReviewChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change)
  : CChangeRecordNode(NODE_TYPE_REVIEW_CHANGESET, pFactory, change)
{
}

} // namespace VWX
} // namespace KOLVEX
