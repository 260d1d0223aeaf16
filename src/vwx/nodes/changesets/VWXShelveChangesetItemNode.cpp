#include "VWXShelveChangesetItemNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CShelveChangesetItemNode::CShelveChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_SHELVE_CHANGESET_ITEM, pFactory, item)
{
}

} // namespace VWX
} // namespace KOLVEX
