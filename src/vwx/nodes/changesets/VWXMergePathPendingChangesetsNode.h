#pragma once
// The changesets of a merge rule that are waiting to be merged.

#include "VROMergePath.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergePathPendingChangesetsNode : public TRecordNode<VRO::TMergePath>
{
public:
  CMergePathPendingChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);
};

} // namespace VWX
} // namespace KOLVEX
