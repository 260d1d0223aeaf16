#include "VWXManageComponentsNode.h"

#include "VWXImageFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CManageComponentsNode::CManageComponentsNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_MANAGE_COMPONENTS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Manage Shared Folders"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
