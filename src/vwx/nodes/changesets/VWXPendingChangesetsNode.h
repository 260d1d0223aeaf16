#pragma once
// A workspace's pending changesets, shown only while it has some. So far
// the grouping node alone; its changesets come with the changeset lists.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CPendingChangesetsNode : public CNode
{
public:
  explicit CPendingChangesetsNode(CMappingNodeFactory* pFactory);
  bool OnlyDisplayedWithChildren() const override { return true; }
};

} // namespace VWX
} // namespace KOLVEX
