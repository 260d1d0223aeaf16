#include "VWXArchivedChangesetsNode.h"

#include "VWXImageFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CArchivedChangesetsNode::CArchivedChangesetsNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_ARCHIVED_CHANGESETS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"History"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
