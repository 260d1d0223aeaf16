#include "VWXStreamPlaceholderNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CStreamPlaceholderNode::CStreamPlaceholderNode(CReposNodeFactory* pFactory, const VRO::TChange& record)
  : TRecordNode<VRO::TChange>(NODE_TYPE_STREAM_PLACEHOLDER, pFactory, record, record.strDisplayID, STYLE_TREE_LEAF)
{
}

} // namespace VWX
} // namespace KOLVEX
