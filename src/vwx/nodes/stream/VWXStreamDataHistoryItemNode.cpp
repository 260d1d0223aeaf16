#include "VWXStreamDataHistoryItemNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamDataHistoryItemNode::CStreamDataHistoryItemNode(CReposNodeFactory* pFactory, const VRO::TStreamDataHistory& record)
  : TRecordNode<VRO::TStreamDataHistory>(NODE_TYPE_STREAM_DATA_HISTORY_ITEM, pFactory, record, record.strName, STYLE_TREE_LEAF)
{
}

} // namespace VWX
} // namespace KOLVEX
