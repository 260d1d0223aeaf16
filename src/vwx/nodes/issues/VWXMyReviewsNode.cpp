#include "VWXMyReviewsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMyReviewsNode::CMyReviewsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_MY_REVIEWS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"My Reviews"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
