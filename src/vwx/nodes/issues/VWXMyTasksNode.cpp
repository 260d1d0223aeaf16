/*
 * Builds the "My Tasks" node; the second constructor lets a derived node pass its own type and
 * name and share the rest.
 */
#include "VWXMyTasksNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMyTasksNode::CMyTasksNode(CReposNodeFactory* pFactory)
  : CMyTasksNode(NODE_TYPE_MY_TASKS, pFactory, VCM::CString(L"My Tasks"))
{
}

CMyTasksNode::CMyTasksNode(TNodeType nType, CReposNodeFactory* pFactory, const VCM::CString& strName)
  : CNode(nType, pFactory, IMG_APPLICATION, IMG_APPLICATION, strName, STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
