#include "VWXIntegChangesetsNode.h"

#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CIntegChangesetsNode::CIntegChangesetsNode(CMappingNodeFactory* pFactory)
  : CNode(NODE_TYPE_INTEG_CHANGESETS, pFactory, IMG_APPLICATION, IMG_APPLICATION, L"Submitted Changesets",
          CNode::STYLE_CAN_OPEN)
{
  CNodeCallLog::Record(this, "CIntegChangesetsNode");
}

} // namespace VWX
} // namespace KOLVEX
