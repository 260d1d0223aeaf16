#include "VWXUnshelveStreamsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CUnshelveStreamsNode::CUnshelveStreamsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_UNSHELVE_STREAMS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Streams"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
