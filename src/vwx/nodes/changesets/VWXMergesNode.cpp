#include "VWXMergesNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMergesNode::CMergesNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_MERGES, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Merging"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
