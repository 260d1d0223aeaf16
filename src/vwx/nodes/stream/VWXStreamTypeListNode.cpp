/*
 * Builds a list node without a caption, which takes both its factory and its key from the project
 * item it holds.
 */
#include "VWXStreamTypeListNode.h"

#include "VWXReposNodeFactory.h"
#include "VWXStreamTypeNode.h"

namespace KOLVEX {
namespace VWX {

CStreamTypeListNode::CStreamTypeListNode(CStreamTypeNodePtr item)
  : CNode(NODE_TYPE_STREAM_TYPE_LIST, FactoryOf(item), IMG_APPLICATION, IMG_APPLICATION, VCM::CString(),
          STYLE_CAN_OPEN),
    m_tItem(item)
{
}

// Static because it runs for the base class's initialiser, before m_tItem exists.
CNodeFactory* CStreamTypeListNode::FactoryOf(const CStreamTypeNodePtr& item)
{
  return item.operator->() != nullptr ? item->GetNodeFactory() : nullptr;
}

unsigned int CStreamTypeListNode::GetKey() const
{
  return m_tItem.operator->() != nullptr ? m_tItem->GetStreamData().nId : 0;
}

} // namespace VWX
} // namespace KOLVEX
