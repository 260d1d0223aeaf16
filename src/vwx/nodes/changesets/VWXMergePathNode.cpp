#include "VWXMergePathNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMergePathNode::CMergePathNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record)
  : TRecordNode<VRO::TMergePath>(NODE_TYPE_MERGE_PATH, pFactory, record, VCM::CString(), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
