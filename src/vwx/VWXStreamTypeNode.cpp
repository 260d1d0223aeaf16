/*
 * Builds a project item's node from its record and, when asked, gives it a task filter that refers
 * back to the node through a handle.
 */
#include "VWXStreamTypeNode.h"

#include "VWXFilterTaskObject.h"
#include "VWXImageFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamTypeNode::CStreamTypeNode(CNodeFactory* pFactory, const VRO::TStreamData& data)
  : CNode(NODE_TYPE_STREAM_TYPE_ITEM, pFactory, IMG_APPLICATION, IMG_APPLICATION, data.strName, 0), m_tData(data)
{
}

void CStreamTypeNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterTaskObject(perspective, CNodePtr(this)));
}

} // namespace VWX
} // namespace KOLVEX
