#pragma once
// The repository's online view for what its project items and the
// unshelve tree ask of the server: empty without a view, or when the view
// cannot be had online.

#include "VRWObjectInvokeRef.h"

namespace KOLVEX {
namespace VRO {
class CReposView;
}
namespace VWX {

class CReposNodeFactory;

VRW::TObjectInvokeRef<VRO::CReposView> GetReposOnlineView(const CReposNodeFactory* pFactory);

} // namespace VWX
} // namespace KOLVEX
