#include "VWXServerCurrentChangesetItemNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CServerCurrentChangesetItemNode::CServerCurrentChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_SERVER_CURRENT_CHANGESET_ITEM, pFactory, item)
{
}

} // namespace VWX
} // namespace KOLVEX
