#pragma once
// One item of the changeset that makes a stream the copy of another. Its
// factory overwrites the item when the node is asked for again.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CClobberChangesetItemNode : public CChangeItemNode
{
public:
  CClobberChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item);
};

} // namespace VWX
} // namespace KOLVEX
