#include "VWXStreamDataHistoryNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamDataHistoryNode::CStreamDataHistoryNode(CReposNodeFactory* pFactory, const VRO::TStreamData& record)
  : TRecordNode<VRO::TStreamData>(NODE_TYPE_STREAM_DATA_HISTORY, pFactory, record, VCM::CString(L"History"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
