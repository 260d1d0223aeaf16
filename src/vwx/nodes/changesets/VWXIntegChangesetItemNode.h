#pragma once
// The node of an item of a workspace's submitted changeset. So far its
// change item; its columns come with the changeset lists.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CIntegChangesetItemNode : public CChangeItemNode
{
public:
  CIntegChangesetItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item);
  // The factory met the item again: the fresher record is kept.
  void UpdateCurrentChangeItem(const VRO::TChangeItem& item);
};

} // namespace VWX
} // namespace KOLVEX
