#pragma once
// The changesets a merge between two streams of a repository offers.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergeChangesetsNode : public CNode
{
public:
  explicit CMergeChangesetsNode(CReposNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
