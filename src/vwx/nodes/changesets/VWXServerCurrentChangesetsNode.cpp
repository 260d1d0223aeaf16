#include "VWXServerCurrentChangesetsNode.h"

#include "VWXImageFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CServerCurrentChangesetsNode::CServerCurrentChangesetsNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_SERVER_CURRENT_CHANGESETS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Local Changesets"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
