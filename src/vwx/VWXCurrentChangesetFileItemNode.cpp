/*
 * Passes the node type of a changeset file to CChangeItemNode, with factory and item unchanged.
 */
#include "VWXCurrentChangesetFileItemNode.h"

namespace KOLVEX {
namespace VWX {

CCurrentChangesetFileItemNode::CCurrentChangesetFileItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM, pFactory, item)
{
}

} // namespace VWX
} // namespace KOLVEX
