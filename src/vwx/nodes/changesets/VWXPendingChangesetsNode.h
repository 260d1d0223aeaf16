#pragma once
// A workspace's pending changesets, shown only while it has some: each
// opens its resolve window.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CPendingChangesetsNode : public CNode
{
public:
  explicit CPendingChangesetsNode(CMappingNodeFactory* pFactory);
  bool OnlyDisplayedWithChildren() const override { return true; }
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
};

} // namespace VWX
} // namespace KOLVEX
