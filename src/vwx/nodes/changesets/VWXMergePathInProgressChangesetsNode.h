#pragma once
// The changesets of a merge rule that someone is merging.

#include "VWXMergePathUnmergedChangesetsNodeBase.h"

namespace KOLVEX {
namespace VWX {

class CMergePathInProgressChangesetsNode : public CMergePathUnmergedChangesetsNodeBase
{
public:
  CMergePathInProgressChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);
};

} // namespace VWX
} // namespace KOLVEX
