#pragma once
// The changesets of a merge rule that are kept out of the merges.

#include "VWXMergePathUnmergedChangesetsNodeBase.h"

namespace KOLVEX {
namespace VWX {

class CMergePathExcludedChangesetsNode : public CMergePathUnmergedChangesetsNodeBase
{
public:
  CMergePathExcludedChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);
};

} // namespace VWX
} // namespace KOLVEX
