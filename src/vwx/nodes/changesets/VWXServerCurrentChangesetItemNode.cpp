/*
 * Presents one item of a changeset held by the server as a leaf with two cells, its path and its
 * lock type. Texts and image are worked out from the stored item at each call, so they follow the
 * item when it is replaced.
 */
#include "VWXServerCurrentChangesetItemNode.h"

#include "VWXHeldChangesetRules.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CServerCurrentChangesetItemNode::CServerCurrentChangesetItemNode(CStreamNodeFactory* pFactory,
                                                                 const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_SERVER_CURRENT_CHANGESET_ITEM, pFactory, item, IMG_DIFF, VCM::CString(),
                    STYLE_TREE_LEAF | STYLE_CAN_OPEN)
{
}

VCM::CString CServerCurrentChangesetItemNode::GetListColTxt(int nColumn)
{
  const VRO::TChangeItem& item = CChangeItemNode::GetChangeItem();
  switch (nColumn)
  {
  case N_FILENAME_COL:
    return item.pszPath.GeneratePath();
  case N_LOCKS_COL:
    return LockTypeText(item.dwLockFlags);
  default:
    return VCM::CString();
  }
}

EImageId CServerCurrentChangesetItemNode::GetTreeImage(bool) const
{
  // The image depends on the item and not on the IMG_DIFF given to the base in the constructor.
  return HeldItemImage(CChangeItemNode::GetChangeItem(), true);
}

bool CServerCurrentChangesetItemNode::GetChangeItem(VRO::TChangeItem& item) const
{
  // The item is copied out before the test, so the caller's record is overwritten even when the
  // result is false.
  item = CChangeItemNode::GetChangeItem();
  return !item.pszChangeID.IsEmpty();
}

} // namespace VWX
} // namespace KOLVEX
