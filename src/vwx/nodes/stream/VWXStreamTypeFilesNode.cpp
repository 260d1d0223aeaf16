/*
 * Holds a handle to a project item and reads the key from the item's record at each call, so no
 * second copy can go stale.
 */
#include "VWXStreamTypeFilesNode.h"

#include "VWXReposNodeFactory.h"
#include "VWXStreamTypeNode.h"

namespace KOLVEX {
namespace VWX {

CStreamTypeFilesNode::CStreamTypeFilesNode(CReposNodeFactory* pFactory, CStreamTypeNodePtr item)
  : CNode(NODE_TYPE_STREAM_TYPE_FILES, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Files"),
          STYLE_CAN_OPEN),
    m_tItem(item)
{
}

unsigned int CStreamTypeFilesNode::GetKey() const
{
  return m_tItem.operator->() != nullptr ? m_tItem->GetStreamData().nId : 0;
}

} // namespace VWX
} // namespace KOLVEX
