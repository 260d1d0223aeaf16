#include "VWXShelveChangesetNode.h"

#include "VROChangeItemEnum.h"
#include "VROReposView.h"
#include "VWXShelveChangesetItemNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

namespace KOLVEX {
namespace VWX {

CShelveChangesetNode::CShelveChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change)
  : CChangeRecordNode(NODE_TYPE_SHELVE_CHANGESET, pFactory, change)
{
}

// Offline, or when the server refuses, the list stays empty.
bool CShelveChangesetNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CStreamNodeFactory* pFactory = static_cast<CStreamNodeFactory*>(GetNodeFactory());
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items =
    view.IsOk() ? view->GetShelveChangeItemEnum(GetChange().nID) : VRW::TObjectInvokeRef<VRO::CChangeItemEnum>();
  if (!items.IsOk())
    return true;
  VRO::TChangeItem item;
  for (bool bMore = items->GetFirst(item); bMore; bMore = items->GetNext(item))
    aChildren.Add(CNodePtr(pFactory->GetShelveChangesetItemNode(item)));
  return true;
}

} // namespace VWX
} // namespace KOLVEX
