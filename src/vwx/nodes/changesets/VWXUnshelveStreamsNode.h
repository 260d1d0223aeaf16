#pragma once
// The streams that hold shelved changesets, in the unshelve dialog.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CUnshelveStreamsNode : public CNode
{
public:
  explicit CUnshelveStreamsNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
