#pragma once
// A workspace's local changesets. So far the grouping node alone; its
// changesets come with the changeset lists.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CMyChangesetsNode : public CNode
{
public:
  explicit CMyChangesetsNode(CMappingNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
