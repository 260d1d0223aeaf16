#pragma once
// The changesets of a merge rule's source that the rule has not taken in and
// that wait in no other state; with another filter kind, those merged only
// in part.

#include "VWXMergePathUnmergedChangesetsNodeBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CMergePathUnmergedChangesetsNode : public CMergePathUnmergedChangesetsNodeBase
{
public:
  CMergePathUnmergedChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);

protected:
  // A list of the source's submitted changesets of that filter kind.
  CMergePathUnmergedChangesetsNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record, TNodeType nType,
                                   const VCM::CString& strTitle, uint32_t nFilterKind);

  VRW::TObjectInvokeRef<VRO::CChangeEnum> EnumChanges(VRO::CReposView& view) override;

private:
  uint32_t m_nFilterKind;
};

} // namespace VWX
} // namespace KOLVEX
