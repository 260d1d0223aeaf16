#include "VWXMergePathUnmergedChangesetsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMergePathUnmergedChangesetsNode::CMergePathUnmergedChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record)
  : TRecordNode<VRO::TMergePath>(NODE_TYPE_MERGE_PATH_UNMERGED_CHANGESETS, pFactory, record, VCM::CString(L"Unmerged"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
