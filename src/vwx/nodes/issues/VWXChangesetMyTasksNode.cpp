#include "VWXChangesetMyTasksNode.h"

#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CChangesetMyTasksNode::CChangesetMyTasksNode(CMappingNodeFactory* pFactory, unsigned int nChangesetID)
  : CNode(NODE_TYPE_CHANGESET_MY_TASKS, pFactory, IMG_APPLICATION, IMG_APPLICATION, L"Tasks", CNode::STYLE_CAN_OPEN),
    m_nChangesetID(nChangesetID)
{
  CNodeCallLog::Record(this, "CChangesetMyTasksNode");
}

} // namespace VWX
} // namespace KOLVEX
