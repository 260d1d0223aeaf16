#include "VWXStreamsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamsNode::CStreamsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_STREAMS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Streams"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
