#include "VWXShelveChangesetNode.h"

#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CShelveChangesetNode::CShelveChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change)
  : CChangeRecordNode(NODE_TYPE_SHELVE_CHANGESET, pFactory, change)
{
}

} // namespace VWX
} // namespace KOLVEX
