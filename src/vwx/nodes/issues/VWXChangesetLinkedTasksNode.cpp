#include "VWXChangesetLinkedTasksNode.h"

#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CChangesetLinkedTasksNode::CChangesetLinkedTasksNode(CReposNodeFactory* pFactory, const unsigned int& nKey)
  : CKeyedNode(NODE_TYPE_CHANGESET_LINKED_TASKS, pFactory, nKey, VCM::CString(L"Linked Tasks"), STYLE_CAN_OPEN)
{
}

CChangesetLinkedTasksNode::CChangesetLinkedTasksNode(CStreamNodeFactory* pFactory, const unsigned int& nKey)
  : CKeyedNode(NODE_TYPE_CHANGESET_LINKED_TASKS, pFactory, nKey, VCM::CString(L"Linked Tasks"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
