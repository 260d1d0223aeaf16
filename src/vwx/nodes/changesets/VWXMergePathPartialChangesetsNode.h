#pragma once
// The changesets of a merge rule's source that are merged only in part: an
// unmerged list of another filter kind, whose rows move and merge alike.

#include "VWXMergePathUnmergedChangesetsNode.h"

namespace KOLVEX {
namespace VWX {

class CMergePathPartialChangesetsNode : public CMergePathUnmergedChangesetsNode
{
public:
  CMergePathPartialChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);
};

} // namespace VWX
} // namespace KOLVEX
