#include "VWXMergeRuleView.h"

#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

VRW::TObjectInvokeRef<VRO::CReposView> GetMergeRuleView(const CReposNodeFactory* pFactory)
{
  VRO::CReposViewProxy* pProxy = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  if (pProxy == nullptr)
    return VRW::TObjectInvokeRef<VRO::CReposView>();
  return pProxy->GetReposViewOnline();
}

} // namespace VWX
} // namespace KOLVEX
