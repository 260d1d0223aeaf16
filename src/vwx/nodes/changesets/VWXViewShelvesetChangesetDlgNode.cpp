#include "VWXViewShelvesetChangesetDlgNode.h"

namespace KOLVEX {
namespace VWX {

CViewShelvesetChangesetDlgNode::CViewShelvesetChangesetDlgNode(CStreamNodeFactory* pFactory,
                                                               const VRO::TChange& change)
  : CStreamChangesetDlgNode(pFactory, change, CHANGESET_DLG_VIEW_SHELVED, NODE_TYPE_VIEW_SHELVESET_CHANGESET_DLG)
{
}

} // namespace VWX
} // namespace KOLVEX
