#include "VWXReposOnlineView.h"

#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

VRW::TObjectInvokeRef<VRO::CReposView> GetReposOnlineView(const CReposNodeFactory* pFactory)
{
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  return pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
}

} // namespace VWX
} // namespace KOLVEX
