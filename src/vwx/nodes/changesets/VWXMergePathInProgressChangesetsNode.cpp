#include "VWXMergePathInProgressChangesetsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMergePathInProgressChangesetsNode::CMergePathInProgressChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record)
  : TRecordNode<VRO::TMergePath>(NODE_TYPE_MERGE_PATH_IN_PROGRESS_CHANGESETS, pFactory, record, VCM::CString(L"In Progress"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
