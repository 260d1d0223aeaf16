#pragma once
// The changesets of a merge rule's source that are merged only in part.

#include "VWXMergePathUnmergedChangesetsNodeBase.h"

namespace KOLVEX {
namespace VWX {

class CMergePathPartialChangesetsNode : public CMergePathUnmergedChangesetsNodeBase
{
public:
  CMergePathPartialChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);

  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes) override;

protected:
  VRW::TObjectInvokeRef<VRO::CChangeEnum> EnumChanges(VRO::CReposView& view) override;
};

} // namespace VWX
} // namespace KOLVEX
