#include "VWXStreamDataHistoryActivityNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamDataHistoryActivityNode::CStreamDataHistoryActivityNode(CReposNodeFactory* pFactory, const VRO::TStreamData& record)
  : TRecordNode<VRO::TStreamData>(NODE_TYPE_STREAM_DATA_HISTORY_ACTIVITY, pFactory, record, VCM::CString(L"Recent Activity"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
