/*
 * Carries on after a resolve window's save: integrates what is still pending, synchronises the
 * workspace and opens the next conflict. Implement collects everything it needs on the calling
 * side, then hands RunTask a worker step and a completion. The two share one outcome object, which
 * the worker fills and the completion reads to choose a warning, refresh the factory and decide
 * whether to go on. A second functor, made beforehand, carries the perspective and factory to the
 * completion, so this one need not survive the task.
 */
#include "VWXPendingConflictFunctor.h"

#include "VRMConnectionProxy.h"
#include "VROIntegState.h"
#include "VROSyncState.h"
#include "VRWChangeEnum.h"
#include "VRWWorkspace.h"
#include "VWXChangesetDlgRefreshFactoryFunctor.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPendingChangesetNode.h"
#include "VWXPerspective.h"
#include "VWXWindowTaskWorker.h"

#include <wx/toplevel.h>

#include <memory>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t INTEGRATE_FAILED[] = L"Failed to integrate the pending changesets.";
const wchar_t SYNC_FAILED[] = L"Failed to synchronise the workspace to the latest revisions.";

// What the worker found, for its completion on the GUI thread.
struct TOutcome
{
  // Kept apart from bIntegrated, because an empty list also leaves that one false and must not be
  // reported as a failed integration.
  bool bNothingPending = false;
  bool bIntegrated = false;
  bool bSynchronised = false;
  bool bConflicts = false;
};

bool HasPending(VRW::CWorkspacePtr workspace)
{
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending =
    workspace.IsOk() ? workspace->GetPendingChanges() : VRW::TObjectInvokeRef<VRW::CChangeEnum>();
  return pending.IsOk() && pending->GetFirst();
}

void Warn(const wchar_t* pszText)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->DisplayWarningMsg(pszText);
}

} // namespace

CPendingConflictFunctor::CPendingConflictFunctor(CPerspectivePtr perspective, CMappingNodeFactory* pFactory,
                                                 int nIntegType)
  : m_perspective(perspective), m_pFactory(pFactory), m_nIntegType(nIntegType)
{
}

void CPendingConflictFunctor::Implement()
{
  if (m_pFactory == nullptr)
    return;
  // The lists that show the saved changeset first, as any workspace
  // window's save refreshes them.
  CChangesetDlgRefreshFactoryFunctor refresh;
  // Must be set before Implement is called, as the refresh functor is given its factory in no
  // other way here.
  refresh.m_pFactory = m_pFactory;
  refresh.Implement();
  VRW::CWorkspacePtr workspace = m_pFactory->GetWorkspace();
  if (!workspace.IsOk())
    return;
  // The weak reference turns null once the window is destroyed; the save is then treated as not
  // floating, and the next window opens in the perspective.
  wxWindow* pTop = m_pDlg ? wxGetTopLevelParent(m_pDlg.get()) : nullptr;
  const bool bFloating = dynamic_cast<CFloatingFrame*>(pTop) != nullptr;
  VRM::CConnectionProxy* pConnection = m_pFactory->GetConnection();
  const int nType = m_nIntegType;
  // Shared ownership keeps the outcome alive until both lambdas are gone, however long the task
  // outlasts this call.
  std::shared_ptr<TOutcome> pOutcome = std::make_shared<TOutcome>();
  CMappingNodeFactory* pFactory = m_pFactory;
  CPerspectivePtr perspective = m_perspective;
  // The functor goes with its window: what the completion needs is copied.
  auto pNext = std::make_shared<CPendingConflictFunctor>(perspective, pFactory, nType);
  // The completion belongs to where the next one opens: a floating
  // window's frame goes with the saved window, so the main frame holds it.
  wxWindow* pOwner = bFloating ? static_cast<wxWindow*>(CFrame::GetMainFrame())
                               : (perspective ? perspective.GetContainingWnd() : nullptr);
  RunTask(
    pOwner,
    [workspace, pConnection, nType, pOutcome] {
      if (!HasPending(workspace))
      {
        // Leaves before the synchronisation too; the completion then warns of nothing but still
        // refreshes.
        pOutcome->bNothingPending = true;
        return;
      }
      VRO::CIntegState state(pConnection, workspace, false, VCM::CString());
      // A start that fails is cleaned up and never finalised, and bIntegrated stays false, which
      // the completion reports.
      if (!state.Start(nType, false, 0))
      {
        state.Cleanup();
        return;
      }
      state.Finalise();
      pOutcome->bIntegrated = true;
      pOutcome->bConflicts = state.HasConflicts();
      VRO::CSyncState sync(workspace, nullptr);
      // The root folders are added before the synchronisation is started, as they are what it is
      // to cover.
      sync.AddRootFolders();
      // Either Finalise or Cleanup ends the synchronisation, never both; only a true answer from
      // Finalise counts as synchronised.
      if (sync.SyncToLatest(false))
        pOutcome->bSynchronised = sync.Finalise();
      else
        sync.Cleanup();
    },
    [pOutcome, pNext, bFloating] {
      CMappingNodeFactory* pFactory = pNext->m_pFactory;
      // At most one warning is shown. Integrated but not synchronised gives the second text;
      // neither integrated nor empty gives the first.
      if (!pOutcome->bNothingPending && !pOutcome->bIntegrated)
        Warn(INTEGRATE_FAILED);
      else if (pOutcome->bIntegrated && !pOutcome->bSynchronised)
        Warn(SYNC_FAILED);
      pFactory->Refresh(true);
      // Both steps run after failures as well, since an integration may have gone through before
      // the synchronisation failed.
      pFactory->ResetSynchronisedChangesetRef();
      // A failed synchronisation is no success: nothing further opens.
      if (pOutcome->bSynchronised && pOutcome->bConflicts)
        pNext->OpenNext(bFloating);
    });
}

void CPendingConflictFunctor::OpenNext(bool bFloating)
{
  VRW::CWorkspacePtr workspace = m_pFactory->GetWorkspace();
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending =
    workspace.IsOk() ? workspace->GetPendingChanges() : VRW::TObjectInvokeRef<VRW::CChangeEnum>();
  // The list is read afresh, as the integration has run since the first look; an empty one ends
  // the chain quietly.
  if (!pending.IsOk() || !pending->GetFirst())
    return;
  // No resolve data is handed over, and the flag is true because this is the first of the
  // enumeration, as the folder's own listing sets it.
  CNodePtr node(m_pFactory->GetPendingChangesetNode(pending->GetChange(), nullptr, true));
  if (!node)
    return;
  if (bFloating)
    (new CFloatingFrame(false))->OpenWindow(node, WND_LAUNCH_DEFAULT, 0);
  else if (m_perspective)
    m_perspective->OpenWindow(node, WND_LAUNCH_DEFAULT, 0);
}

} // namespace VWX
} // namespace KOLVEX
