#pragma once
// The node of a folder the current changeset deletes.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CCurrentChangesetDelFolderItemNode : public CChangeItemNode
{
public:
  CCurrentChangesetDelFolderItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item);
  // The factory met the item again: the fresher record is kept.
  void UpdateChangeItem(const VRO::TChangeItem& item);
};

} // namespace VWX
} // namespace KOLVEX
