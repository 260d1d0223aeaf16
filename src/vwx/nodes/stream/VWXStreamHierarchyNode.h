#pragma once
// The tree of a repository's streams by parent, opened in its own window.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamHierarchyNode : public CNode
{
public:
  explicit CStreamHierarchyNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
