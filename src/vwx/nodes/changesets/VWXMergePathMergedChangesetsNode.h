#pragma once
// The changesets of a merge rule that are merged.

#include "VROMergePath.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergePathMergedChangesetsNode : public TRecordNode<VRO::TMergePath>
{
public:
  CMergePathMergedChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);
};

} // namespace VWX
} // namespace KOLVEX
