#include "VWXLinkedFoldersComponentNode.h"

#include "VWXImageFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CLinkedFoldersComponentNode::CLinkedFoldersComponentNode(CStreamNodeFactory* pFactory, const VCM::CFilePath& path)
  : CNode(NODE_TYPE_LINKED_FOLDERS_COMPONENT, pFactory, IMG_APPLICATION, IMG_APPLICATION,
          VCM::CString(L"Linked Folders"), STYLE_CAN_OPEN),
    m_tPath(path)
{
}

} // namespace VWX
} // namespace KOLVEX
