#include "VWXMergePathMergedChangesetsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMergePathMergedChangesetsNode::CMergePathMergedChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record)
  : TRecordNode<VRO::TMergePath>(NODE_TYPE_MERGE_PATH_MERGED_CHANGESETS, pFactory, record, VCM::CString(L"Merged"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
