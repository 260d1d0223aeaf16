#pragma once
// The changesets of a merge rule that are not yet merged.

#include "VROMergePath.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergePathUnmergedChangesetsNode : public TRecordNode<VRO::TMergePath>
{
public:
  CMergePathUnmergedChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);
};

} // namespace VWX
} // namespace KOLVEX
