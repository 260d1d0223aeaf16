/*
 * Passes the node type of a deleted folder to CChangeItemNode, with the factory and item
 * unchanged.
 */
#include "VWXCurrentChangesetDelFolderItemNode.h"

namespace KOLVEX {
namespace VWX {

CCurrentChangesetDelFolderItemNode::CCurrentChangesetDelFolderItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_CURRENT_CHANGESET_DEL_FOLDER_ITEM, pFactory, item)
{
}

} // namespace VWX
} // namespace KOLVEX
