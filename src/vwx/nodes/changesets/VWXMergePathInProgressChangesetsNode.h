#pragma once
// The changesets of a merge rule that someone is merging.

#include "VWXMergePathUnmergedChangesetsNodeBase.h"

namespace KOLVEX {
namespace VWX {

class CMergePathInProgressChangesetsNode : public CMergePathUnmergedChangesetsNodeBase
{
public:
  CMergePathInProgressChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);

  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes) override;
};

} // namespace VWX
} // namespace KOLVEX
