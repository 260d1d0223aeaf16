#pragma once
// The node of a folder of the current changeset.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CCurrentChangesetFolderItemNode : public CChangeItemNode
{
public:
  CCurrentChangesetFolderItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item);
  // The workspace node the item stands for, when its factory holds one;
  // an empty handle otherwise. Nothing is made for it.
  CNodePtr GetLinkNode() const;
  // The factory met the item again: the fresher record is kept.
  void UpdateFolderChangeItem(const VRO::TChangeItem& item);
};

} // namespace VWX
} // namespace KOLVEX
