#pragma once
// The changesets of a merge rule that are waiting to be merged.

#include "VWXMergePathUnmergedChangesetsNodeBase.h"

namespace KOLVEX {
namespace VWX {

class CMergePathPendingChangesetsNode : public CMergePathUnmergedChangesetsNodeBase
{
public:
  CMergePathPendingChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);
};

} // namespace VWX
} // namespace KOLVEX
