#include "VWXMergePathsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMergePathsNode::CMergePathsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_MERGE_PATHS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Merge Rules"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
