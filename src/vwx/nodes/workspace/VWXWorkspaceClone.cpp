/*
 * Moves a workspace onto a cloned server connection and back again. Use stores the clone in the
 * caller's reference, and GiveBack needs that same reference together with the view and connection
 * the caller noted before Use replaced them.
 */
#include "VWXWorkspaceClone.h"

#include "KVXBaseException.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VWX {

void CWorkspaceClone::Use(VRW::CWorkspace& workspace, VRW::TObjectInvokeRef<VRM::IConnectionProxyBase>& clone)
{
  VRO::CReposViewProxy* pView = workspace.GetReposViewProxy();
  if (pView == nullptr || workspace.GetConnection() == nullptr)
    return;
  clone = VRW::TObjectInvokeRef<VRM::IConnectionProxyBase>(workspace.GetConnection()->Clone());
  VRO::CReposViewProxy* pCloneView = nullptr;
  if (clone.IsOk() && clone->GetReposByID(pView->GetReposID(), pCloneView) && pCloneView != nullptr)
    workspace.SetReposViewProxy(pCloneView, clone.GetObject());
}

void CWorkspaceClone::GiveBack(VRW::CWorkspace* pWorkspace, VRO::CReposViewProxy* pView,
                               VRM::IConnectionProxyBase* pConnection,
                               VRW::TObjectInvokeRef<VRM::IConnectionProxyBase>& clone)
{
  if (!clone.IsOk())
    return;
  // The workspace's own view goes back before the clone is taken offline, so the workspace is not
  // left on a view whose connection has closed.
  if (pWorkspace != nullptr && pView != nullptr)
    pWorkspace->SetReposViewProxy(pView, pConnection);
  try
  {
    clone->GoOffline();
  }
  catch (const EBaseException&)
  {
  }
  clone = VRW::TObjectInvokeRef<VRM::IConnectionProxyBase>();
}

} // namespace VWX
} // namespace KOLVEX
