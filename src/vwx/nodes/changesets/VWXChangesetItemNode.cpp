#include "VWXChangesetItemNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CChangesetItemNode::CChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_CHANGESET_ITEM, pFactory, item)
{
}

} // namespace VWX
} // namespace KOLVEX
