#pragma once
// The changesets of a merge rule that are whose merge is in progress.

#include "VROMergePath.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergePathInProgressChangesetsNode : public TRecordNode<VRO::TMergePath>
{
public:
  CMergePathInProgressChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);
};

} // namespace VWX
} // namespace KOLVEX
