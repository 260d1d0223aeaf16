#include "VWXChangesetNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CChangesetNode::CChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change)
  : CChangeRecordNode(NODE_TYPE_CHANGESET, pFactory, change)
{
}

} // namespace VWX
} // namespace KOLVEX
