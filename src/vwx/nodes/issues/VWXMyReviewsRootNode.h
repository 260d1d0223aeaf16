#pragma once
// The root of the my-reviews view, once per application; the reviews under it come with the review subsystem.

#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXServerNodeFactory.h"

namespace KOLVEX {
namespace VWX {

class CMyReviewsRootNode : public CNode
{
public:
  explicit CMyReviewsRootNode(CServerNodeFactory* pFactory)
    : CNode(NODE_TYPE_MY_REVIEWS_ROOT, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"My Reviews"), STYLE_CAN_OPEN)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
