#include "VWXMergePathExcludedChangesetsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMergePathExcludedChangesetsNode::CMergePathExcludedChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record)
  : TRecordNode<VRO::TMergePath>(NODE_TYPE_MERGE_PATH_EXCLUDED_CHANGESETS, pFactory, record, VCM::CString(L"Excluded"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
