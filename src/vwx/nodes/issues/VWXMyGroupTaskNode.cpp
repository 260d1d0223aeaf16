/*
 * Builds a leaf tree node identified by its key, leaving its behaviour to CKeyedNode.
 */
#include "VWXMyGroupTaskNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMyGroupTaskNode::CMyGroupTaskNode(CReposNodeFactory* pFactory, const unsigned int& nKey)
  : CKeyedNode(NODE_TYPE_MY_GROUP_TASK, pFactory, nKey, VCM::CString(L"Group Task"), STYLE_TREE_LEAF)
{
}

} // namespace VWX
} // namespace KOLVEX
