/*
 * Builds an openable node titled "Server Tasks" and hands its key on to the keyed node base.
 */
#include "VWXStreamAssignTasksNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamAssignTasksNode::CStreamAssignTasksNode(CReposNodeFactory* pFactory, const unsigned int& nKey)
  : CKeyedNode(NODE_TYPE_STREAM_ASSIGN_TASKS, pFactory, nKey, VCM::CString(L"Server Tasks"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
