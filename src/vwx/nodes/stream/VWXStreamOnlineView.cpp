/*
 * Follows the pointers from a stream's factory to the repository's connection, and asks for the
 * online view only if that connection is up or may connect by itself.
 */
#include "VWXStreamOnlineView.h"

#include "VRMIConnectionProxyBase.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

VRW::TObjectInvokeRef<VRO::CReposView> GetStreamOnlineView(const CStreamNodeFactory* pFactory)
{
  // A null at any step is carried down to pProxy, so the single test below covers them all and
  // pView is valid at the last return.
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRM::IConnectionProxyBase* pProxy = pView != nullptr ? pView->GetProxy() : nullptr;
  if (pProxy == nullptr || !(pProxy->IsConnected() || pProxy->ShouldAutoConnect()))
    return VRW::TObjectInvokeRef<VRO::CReposView>();
  return pView->GetReposViewOnline();
}

} // namespace VWX
} // namespace KOLVEX
