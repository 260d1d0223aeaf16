/*
 * Builds the grouping node for local changesets with a fixed label and the same image twice, then
 * records its construction in the node call log.
 */
#include "VWXMyChangesetsNode.h"

#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CMyChangesetsNode::CMyChangesetsNode(CMappingNodeFactory* pFactory)
  : CNode(NODE_TYPE_MY_CHANGESETS, pFactory, IMG_APPLICATION, IMG_APPLICATION, L"Local Changesets",
          CNode::STYLE_CAN_OPEN)
{
  CNodeCallLog::Record(this, "CMyChangesetsNode");
}

} // namespace VWX
} // namespace KOLVEX
