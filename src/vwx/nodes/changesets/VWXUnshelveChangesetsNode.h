#pragma once
// The shelved changesets the unshelve dialog offers.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CUnshelveChangesetsNode : public CNode
{
public:
  explicit CUnshelveChangesetsNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
