#pragma once
// The changesets of a merge rule that are partly merged.

#include "VROMergePath.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergePathPartialChangesetsNode : public TRecordNode<VRO::TMergePath>
{
public:
  CMergePathPartialChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);
};

} // namespace VWX
} // namespace KOLVEX
