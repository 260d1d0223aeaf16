#include "VWXMergePathPartialChangesetsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMergePathPartialChangesetsNode::CMergePathPartialChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record)
  : TRecordNode<VRO::TMergePath>(NODE_TYPE_MERGE_PATH_PARTIAL_CHANGESETS, pFactory, record, VCM::CString(L"Partially Merged"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
