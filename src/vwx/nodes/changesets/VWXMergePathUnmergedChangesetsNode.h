#pragma once
// The changesets of a merge rule's source that the rule has not taken in and that wait in no other state.

#include "VWXMergePathUnmergedChangesetsNodeBase.h"

namespace KOLVEX {
namespace VWX {

class CMergePathUnmergedChangesetsNode : public CMergePathUnmergedChangesetsNodeBase
{
public:
  CMergePathUnmergedChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);

  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes) override;

protected:
  VRW::TObjectInvokeRef<VRO::CChangeEnum> EnumChanges(VRO::CReposView& view) override;
};

} // namespace VWX
} // namespace KOLVEX
