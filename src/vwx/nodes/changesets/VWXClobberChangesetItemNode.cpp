/*
 * Gives the shared change-item node its own node type and adds no other behaviour.
 */
#include "VWXClobberChangesetItemNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CClobberChangesetItemNode::CClobberChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_CLOBBER_CHANGESET_ITEM, pFactory, item)
{
}

} // namespace VWX
} // namespace KOLVEX
