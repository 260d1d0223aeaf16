/*
 * Gives the change item node its own node type; the rest comes from the base.
 */
#include "VWXPendingChangesetItemNode.h"

namespace KOLVEX {
namespace VWX {

CPendingChangesetItemNode::CPendingChangesetItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_PENDING_CHANGESET_ITEM, pFactory, item)
{
}

} // namespace VWX
} // namespace KOLVEX
