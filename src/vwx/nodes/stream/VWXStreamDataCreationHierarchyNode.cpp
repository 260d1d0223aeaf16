#include "VWXStreamDataCreationHierarchyNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamDataCreationHierarchyNode::CStreamDataCreationHierarchyNode(CReposNodeFactory* pFactory, const VRO::TStreamData& record)
  : TRecordNode<VRO::TStreamData>(NODE_TYPE_STREAM_DATA_CREATION_HIERARCHY, pFactory, record, VCM::CString(L"Creation History"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
