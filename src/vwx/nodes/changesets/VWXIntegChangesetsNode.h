#pragma once
// A workspace's submitted changesets. So far the grouping node alone; its
// changesets come with the changeset lists.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CIntegChangesetsNode : public CNode
{
public:
  explicit CIntegChangesetsNode(CMappingNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
