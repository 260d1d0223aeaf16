#pragma once
// The node of a file the current changeset deletes.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CCurrentChangesetDelFileItemNode : public CChangeItemNode
{
public:
  CCurrentChangesetDelFileItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item);
  // The factory met the item again: the fresher record is kept.
  void UpdateChangeItem(const VRO::TChangeItem& item);
};

} // namespace VWX
} // namespace KOLVEX
