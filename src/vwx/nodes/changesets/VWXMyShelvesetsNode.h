#pragma once
// The user's own shelved changesets in a repository.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMyShelvesetsNode : public CNode
{
public:
  explicit CMyShelvesetsNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
