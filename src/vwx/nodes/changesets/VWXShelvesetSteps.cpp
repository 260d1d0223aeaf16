/*
 * Builds the window that shows a shelveset and carries out its delete or ownership release on the
 * server. Neither function keeps state: the caller brings the record, the factory or the
 * connection, and learns the outcome from the result alone.
 */
#include "VWXShelvesetSteps.h"

#include "VRMIConnectionProxyBase.h"
#include "VROChangeItemSyncEnum.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgViewShelvesetData.h"
#include "VWXPerspective.h"

namespace KOLVEX {
namespace VWX {

CChangesetDlg* NewShelvesetWindow(const CPerspectivePtr& perspective, const VRO::TChange& change,
                                  CStreamNodeFactory* pFactory)
{
  if (pFactory == nullptr || !perspective)
    return nullptr;
  return new CChangesetDlg(perspective.GetContainingWnd(), perspective,
                           new CChangesetDlgViewShelvesetData(change, pFactory));
}

bool ApplyShelvesetStep(const VRW::TObjectInvokeRef<VRO::CChangeItemSyncEnum>& sync, uint32_t nChangeID,
                        EShelvesetStep eStep, VRM::IConnectionProxyBase* pConnection)
{
  if (!sync.IsOk())
    return false;
  const bool bDelete = eStep == EShelvesetStep::eDelete;
  // The server's operations answer true for a refusal.
  const bool bRefused = bDelete ? sync->DeleteShelveset(nChangeID) : sync->RemoveShelvesetOwnership(nChangeID);
  // The meaning turns round here: the server's true becomes false for the caller, which also gets
  // false, but no warning, when sync is not connected.
  if (!bRefused)
    return true;
  // Without a connection the refusal goes unannounced, but the result still reports it.
  if (pConnection != nullptr)
    pConnection->DoDisplayWarningMsg(
      L"%s", bDelete ? L"Failed to delete shelved changeset. See the event log for more details"
                     : L"Failed to remove shelved changeset ownership. See the event log for more details");
  return false;
}

} // namespace VWX
} // namespace KOLVEX
