#pragma once
// One file or folder change of a changeset the server holds for a
// workspace, with its lock type. Its factory overwrites the item when the
// node is asked for again.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CServerCurrentChangesetItemNode : public CChangeItemNode
{
public:
  // The columns of the held changeset's list of items.
  static const int N_FILENAME_COL = 0;
  static const int N_LOCKS_COL = 1;

  CServerCurrentChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item);

  VCM::CString GetListColTxt(int nColumn) override;
  EImageId GetTreeImage(bool bState) const override;
  using CChangeItemNode::GetChangeItem;
  // The item; false when it names no changeset.
  bool GetChangeItem(VRO::TChangeItem& item) const;
};

} // namespace VWX
} // namespace KOLVEX
