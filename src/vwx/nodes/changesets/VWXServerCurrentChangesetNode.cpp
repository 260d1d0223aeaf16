#include "VWXServerCurrentChangesetNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CServerCurrentChangesetNode::CServerCurrentChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change)
  : CChangeRecordNode(NODE_TYPE_SERVER_CURRENT_CHANGESET, pFactory, change)
{
}

} // namespace VWX
} // namespace KOLVEX
