#include "VWXReviewChangesetsNode.h"

#include "VWXImageFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CReviewChangesetsNode::CReviewChangesetsNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_REVIEW_CHANGESETS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Review Changesets"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
