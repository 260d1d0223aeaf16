/*
 * Clones a connection and looks up in the clone the repository with the given view's ID.
 */
#include "VWXReposViewClone.h"

#include "VROReposViewProxy.h"

namespace KOLVEX {
namespace VWX {

VRO::CReposViewProxy* CReposViewClone::Make(VRO::CReposViewProxy* pView, VRM::IConnectionProxyBase* pConnection,
                                            VRW::TObjectInvokeRef<VRM::IConnectionProxyBase>& clone)
{
  if (pView == nullptr || pConnection == nullptr)
    return nullptr;
  clone = VRW::TObjectInvokeRef<VRM::IConnectionProxyBase>(pConnection->Clone());
  VRO::CReposViewProxy* pCloneView = nullptr;
  // A failed lookup still leaves the clone in the caller's reference, so a null answer does not
  // mean an empty reference.
  if (!clone.IsOk() || !clone->GetReposByID(pView->GetReposID(), pCloneView))
    return nullptr;
  return pCloneView;
}

} // namespace VWX
} // namespace KOLVEX
