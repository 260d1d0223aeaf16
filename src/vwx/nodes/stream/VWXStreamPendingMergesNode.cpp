#include "VWXStreamPendingMergesNode.h"

#include "VWXImageFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamPendingMergesNode::CStreamPendingMergesNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_STREAM_PENDING_MERGES, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Unmerged Changes"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
