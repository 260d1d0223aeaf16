#pragma once
// The repository's live view for the merge rule nodes and their lists:
// empty while the repository is offline, so that the lists show nothing and
// stay marked for a later refresh.

#include "VRWObjectInvokeRef.h"

namespace KOLVEX {
namespace VRO {
class CReposView;
}
namespace VWX {

class CReposNodeFactory;

VRW::TObjectInvokeRef<VRO::CReposView> GetMergeRuleView(const CReposNodeFactory* pFactory);

} // namespace VWX
} // namespace KOLVEX
