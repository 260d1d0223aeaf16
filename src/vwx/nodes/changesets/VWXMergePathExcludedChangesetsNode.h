#pragma once
// The changesets of a merge rule that are excluded from the merge.

#include "VROMergePath.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergePathExcludedChangesetsNode : public TRecordNode<VRO::TMergePath>
{
public:
  CMergePathExcludedChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);
};

} // namespace VWX
} // namespace KOLVEX
