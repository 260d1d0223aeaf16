#include "VWXPendingChangesetsNode.h"

#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CPendingChangesetsNode::CPendingChangesetsNode(CMappingNodeFactory* pFactory)
  : CNode(NODE_TYPE_PENDING_CHANGESETS, pFactory, IMG_APPLICATION, IMG_APPLICATION, L"Pending Changesets",
          CNode::STYLE_CAN_OPEN)
{
  CNodeCallLog::Record(this, "CPendingChangesetsNode");
}

} // namespace VWX
} // namespace KOLVEX
