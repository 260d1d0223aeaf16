#pragma once
// One item of a changeset up for review. Its factory overwrites the item when
// the node is asked for again.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CReviewChangesetItemNode : public CChangeItemNode
{
public:
  CReviewChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item);
};

} // namespace VWX
} // namespace KOLVEX
