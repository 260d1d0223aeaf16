#include "VWXStreamHierarchyNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamHierarchyNode::CStreamHierarchyNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_STREAM_HIERARCHY, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Stream Hierarchy"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
