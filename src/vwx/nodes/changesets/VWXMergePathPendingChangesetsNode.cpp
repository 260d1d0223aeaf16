#include "VWXMergePathPendingChangesetsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMergePathPendingChangesetsNode::CMergePathPendingChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record)
  : TRecordNode<VRO::TMergePath>(NODE_TYPE_MERGE_PATH_PENDING_CHANGESETS, pFactory, record, VCM::CString(L"Pending"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
