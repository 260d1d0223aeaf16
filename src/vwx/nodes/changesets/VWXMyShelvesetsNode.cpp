#include "VWXMyShelvesetsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMyShelvesetsNode::CMyShelvesetsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_MY_SHELVESETS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"My Shelved Changesets"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
