#include "VWXMergeChangesetsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMergeChangesetsNode::CMergeChangesetsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_MERGE_CHANGESETS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Merge Changesets"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
