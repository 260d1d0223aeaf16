#include "VWXMyTaskPendingMergeNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMyTaskPendingMergeNode::CMyTaskPendingMergeNode(CReposNodeFactory* pFactory, const unsigned int& nKey)
  : CKeyedNode(NODE_TYPE_MY_TASK_PENDING_MERGE, pFactory, nKey, VCM::CString(L"Pending Merge"), STYLE_TREE_LEAF)
{
}

} // namespace VWX
} // namespace KOLVEX
