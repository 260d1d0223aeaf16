#pragma once
// The node of an item of a pending changeset.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CPendingChangesetItemNode : public CChangeItemNode
{
public:
  CPendingChangesetItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item);
};

} // namespace VWX
} // namespace KOLVEX
