/*
 * Passes the node type of a changeset folder to CChangeItemNode, with the factory and item
 * unchanged.
 */
#include "VWXCurrentChangesetFolderItemNode.h"

namespace KOLVEX {
namespace VWX {

CCurrentChangesetFolderItemNode::CCurrentChangesetFolderItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_CURRENT_CHANGESET_FOLDER_ITEM, pFactory, item)
{
}

} // namespace VWX
} // namespace KOLVEX
