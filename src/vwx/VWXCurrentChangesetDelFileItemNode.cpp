/*
 * Passes the node type of a deleted file to CChangeItemNode, with the factory and item unchanged.
 */
#include "VWXCurrentChangesetDelFileItemNode.h"

namespace KOLVEX {
namespace VWX {

CCurrentChangesetDelFileItemNode::CCurrentChangesetDelFileItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_CURRENT_CHANGESET_DEL_FILE_ITEM, pFactory, item)
{
}

} // namespace VWX
} // namespace KOLVEX
