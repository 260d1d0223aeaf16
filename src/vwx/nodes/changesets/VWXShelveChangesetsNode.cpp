#include "VWXShelveChangesetsNode.h"

#include "VWXImageFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CShelveChangesetsNode::CShelveChangesetsNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_SHELVE_CHANGESETS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Shelved Changesets"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
