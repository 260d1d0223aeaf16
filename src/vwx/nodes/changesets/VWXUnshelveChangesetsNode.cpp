#include "VWXUnshelveChangesetsNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CUnshelveChangesetsNode::CUnshelveChangesetsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_UNSHELVE_CHANGESETS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Shelved Changesets"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
