// The workspace node factory's synchronisation of chosen files and folders
// (to the latest revisions, a changeset or a moment) and the integration of
// the workspace's pending changesets, which runs on a task of its own and
// renews the nodes in its completion.

#include "KVXBaseException.h"
#include "VRMConnectionProxy.h"
#include "VROIntegState.h"
#include "VROIntegStateMerge.h"
#include "VROOptionsConfig.h"
#include "VROSyncState.h"
#include "VRWChangeEnum.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXMainFrame.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXSyncDetailsDlg.h"
#include "VWXWindowTaskWorker.h"

#include <memory>

namespace KOLVEX {
namespace VWX {

namespace {

// What an integration task carries from its start to its completion.
struct TIntegrateTask
{
  // Heap cell holding the connection whose multi-progress is open. EndProgress nulls the pointer
  // inside the cell but does not free the cell, so whoever disposes of the task must delete it
  // separately.
  VRM::IConnectionProxyBase** ppProgress = nullptr;
  CPerspectivePtr perspective;
  unsigned int nChangeID = 0;
  // Filled by IntegrateFound through a reference and read in the completion, which opens the
  // conflict dialog only when it is set.
  bool bConflicts = false;
  // What the core threw on the worker, told once back on the GUI thread.
  bool bThrew = false;
  VCM::CString strException;
};

// Ends the progress at most once: the first call nulls the inner pointer, so a second call on the
// same cell does nothing. A missing cell or a missing connection is accepted too.
void EndProgress(VRM::IConnectionProxyBase** ppProgress)
{
  if (ppProgress != nullptr && *ppProgress != nullptr)
  {
    (*ppProgress)->OnMultiProgressEnd();
    *ppProgress = nullptr;
  }
}

// Gives local time with zero-padded fields, so hour 7 and minute 5 read 07:05.
wxString FormatTime(const VCM::CTimestamp& time)
{
  return wxString::Format(L"%04d-%02d-%02d %02d:%02d:%02d", time.GetLocalYear(), time.GetLocalMonth(),
                          time.GetLocalDay(), time.GetLocalHour(), time.GetLocalMinute(), time.GetLocalSecond());
}

void BeginBusy()
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->BeginBusyCursor();
}

} // namespace

// Each node is tried as a file and then as a folder; a node that is neither adds nothing and
// raises no error. The caller still has to run the synchronisation and then call Finalise or
// Cleanup on the state.
void CMappingNodeFactory::AddSyncItems(VRO::CSyncState& state, const VCM::CArray<CNodePtr>& aNodes)
{
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    CMappingFileNodePtr file(aNodes[i]);
    if (static_cast<CMappingFileNode*>(file))
    {
      state.AddFile(file->GetFile().nID, file->GetParentFolderID(), file->GetPath());
      continue;
    }
    CMappingFolderNodePtr folder(aNodes[i]);
    if (static_cast<CMappingFolderNode*>(folder))
    {
      // Runs before GetFolderID, so that the state is given the id as it stands after the check.
      folder->CheckFolderID();
      state.AddFolder(folder->GetFolderID(), folder->GetParentFolderID(), folder->GetPath());
    }
  }
}

// Synchronises on the calling thread. Without a connection the work still runs, just without
// progress. Unlike FileSyncDetailed, it renews the parent nodes only after a successful
// synchronisation.
void CMappingNodeFactory::FileSyncLatest(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh)
{
  BeginBusy();
  VRM::CConnectionProxy* pConnection = GetConnection();
  if (pConnection != nullptr)
    pConnection->OnMultiProgressBegin(L"Synchronising to latest", 2);
  VRO::CSyncState state(VRW::CWorkspacePtr(m_tWorkspace), nullptr);
  AddSyncItems(state, aNodes);
  if (state.SyncToLatest(false))
  {
    state.Finalise();
    if (bRefresh)
      RefreshParentNodes(aNodes);
  }
  else
    state.Cleanup();
  if (pConnection != nullptr)
    pConnection->OnMultiProgressEnd();
  ResetSynchronisedChangesetRef();
}

// A changeset passed in is used at once; an empty one brings up the dialog, which then decides
// between a changeset, a moment and the latest revisions.
void CMappingNodeFactory::FileSyncDetailed(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh,
                                           VCM::CString strChangeset)
{
  enum
  {
    TO_LATEST,
    TO_TIME,
    // The preset target covers both the changeset passed in and the one chosen in the dialog, so
    // only the two other choices have to set nTarget.
    TO_CHANGESET
  } nTarget = TO_CHANGESET;
  VCM::CTimestamp time;
  if (strChangeset.empty())
  {
    CSyncDetailsDlg dialog(GetMainFrameWindow(),
                           m_pReposFactory != nullptr ? m_pReposFactory->GetReposView() : nullptr, m_tWorkspace);
    // Leaving here is free of consequences: the busy cursor, the sync state and the progress all
    // start further down.
    if (!dialog.RunDialog())
      return;
    if (dialog.m_bToChangeset)
      strChangeset = dialog.m_strChangeset;
    else if (dialog.m_bToDateTime)
    {
      nTarget = TO_TIME;
      time = dialog.m_tDateTime;
    }
    else
      nTarget = TO_LATEST;
  }
  BeginBusy();
  VRO::CSyncState state(VRW::CWorkspacePtr(m_tWorkspace), nullptr);
  AddSyncItems(state, aNodes);
  VRM::CConnectionProxy* pConnection = GetConnection();
  bool bDone = false;
  if (nTarget == TO_LATEST)
  {
    if (pConnection != nullptr)
      pConnection->OnMultiProgressBegin(L"Synchronising to latest", 2);
    bDone = state.SyncToLatest(true);
  }
  else if (nTarget == TO_TIME)
  {
    if (pConnection != nullptr)
      pConnection->OnMultiProgressBegin(wxString::Format(L"Synchronising to '%s'", FormatTime(time)).wc_str(), 2);
    bDone = state.SyncToDateTime(time);
  }
  else
  {
    if (pConnection != nullptr)
      pConnection->OnMultiProgressBegin(
        wxString::Format(L"Synchronising to changeset '%s'", wxString(strChangeset)).wc_str(), 2);
    bDone = state.SyncToChangeset(strChangeset);
  }
  // Each of the three branches opened its progress and left its result in bDone, so the closing
  // steps are shared from here on.
  if (bDone)
    state.Finalise();
  else
    state.Cleanup();
  if (pConnection != nullptr)
    pConnection->OnMultiProgressEnd();
  // Does not depend on bDone: the nodes are renewed after a failed synchronisation as well.
  if (bRefresh)
    RefreshParentNodes(aNodes);
  ResetSynchronisedChangesetRef();
}

// Opens the progress, then runs worker and completion one after the other, either directly or
// through a CWindowTaskWorker. The completion deletes the task record, so pTask must not be
// touched after it.
void CMappingNodeFactory::IntegratePendingChanges(CPerspectivePtr perspective, unsigned int nChangeID,
                                                  bool bSynchronous)
{
  TIntegrateTask* pTask = new TIntegrateTask;
  pTask->ppProgress = new VRM::IConnectionProxyBase*(m_tWorkspace.IsOk() ? m_tWorkspace->GetConnection() : nullptr);
  pTask->perspective = perspective;
  pTask->nChangeID = nChangeID;
  if (*pTask->ppProgress != nullptr)
    (*pTask->ppProgress)->OnMultiProgressBegin(L"Integrating pending changesets", 3);
  if (bSynchronous)
  {
    OnIntegratePendingWorker(pTask);
    OnIntegratePendingWorkerComplete(pTask);
    return;
  }
  new CWindowTaskWorker(perspective ? perspective.GetContainingWnd() : nullptr, this,
                        static_cast<CWindowTaskWorker::TMethod>(&CMappingNodeFactory::OnIntegratePendingWorker),
                        static_cast<CWindowTaskWorker::TMethod>(&CMappingNodeFactory::OnIntegratePendingWorkerComplete),
                        pTask, [](void* pData) {
                          // The record has no destructor of its own that frees the progress cell,
                          // so the cell is deleted here before pSkipped lets the record go.
                          std::unique_ptr<TIntegrateTask> pSkipped(static_cast<TIntegrateTask*>(pData));
                          delete pSkipped->ppProgress;
                        });
}

// Shows nothing itself: conflicts and exception text are left in the task record for the
// completion to act on.
void CMappingNodeFactory::OnIntegratePendingWorker(void* pData)
{
  TIntegrateTask* pTask = static_cast<TIntegrateTask*>(pData);
  VRW::CWorkspacePtr workspace(m_tWorkspace);
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending =
    workspace.IsOk() ? workspace->GetPendingChanges() : VRW::TObjectInvokeRef<VRW::CChangeEnum>();
  // With an id of 0, or one that Find does not know, the first pending changeset is taken. If
  // there is none, bFound is false and the integration is passed over.
  const bool bFound =
    pending.IsOk() && ((pTask->nChangeID != 0 && pending->Find(pTask->nChangeID)) || pending->GetFirst());
  try
  {
    if (bFound)
      IntegrateFound(pending, pTask->nChangeID, pTask->bConflicts);
  }
  catch (const EBaseException& e)
  {
    // The exception stops here, so the progress below is still ended and the completion can report
    // the text.
    pTask->bThrew = true;
    pTask->strException = e.GetErrorMessage();
  }
  EndProgress(pTask->ppProgress);
}

// Expects the enumerator to stand on a changeset already, as the worker's Find or GetFirst left
// it, because the properties read here choose the kind of integration state.
void CMappingNodeFactory::IntegrateFound(VRW::TObjectInvokeRef<VRW::CChangeEnum>& pending, unsigned int nChangeID,
                                         bool& bConflicts)
{
  VRO::COptionsConfig options;
  VRW::CWorkspacePtr workspace(m_tWorkspace);
  VRM::CConnectionProxy* pConnection = GetConnection();
  std::unique_ptr<VRO::CIntegState> state;
  bool bMerge = false;
  pending->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_NEEDS_INTEGRATION, bMerge);
  if (bMerge)
    state.reset(new VRO::CIntegStateMerge(pConnection, workspace, options.GetCreateNewChangeset(), VCM::CString()));
  else
    state.reset(new VRO::CIntegState(pConnection, workspace, options.GetCreateNewChangeset(), VCM::CString()));
  if (state->Start(options.GetAutoMerge() ? 2 : 1, false, nChangeID))
    state->Finalise();
  else
    state->Cleanup();
  // Has to be read before the reset below destroys the state. It is taken after a failed Start
  // too.
  bConflicts = state->HasConflicts();
  // Ends the integration state before SynchroniseAfterIntegration sets up a sync state on the same
  // workspace.
  state.reset();
  SynchroniseAfterIntegration(workspace);
}

void CMappingNodeFactory::SynchroniseAfterIntegration(VRW::CWorkspacePtr workspace)
{
  VRO::CSyncState sync(workspace, nullptr);
  // The root folder with parent 0 and an empty path stands for the whole workspace, not just the
  // folders the changeset touched.
  sync.AddFolder(workspace->GetRootFolderID(), 0, VCM::CFilePath());
  if (sync.SyncToLatest(false))
    sync.Finalise();
  else
    sync.Cleanup();
}

// Takes ownership of the record. The nodes are renewed and the synchronised changeset reference is
// reset even when the worker threw or found nothing to integrate.
void CMappingNodeFactory::OnIntegratePendingWorkerComplete(void* pData)
{
  std::unique_ptr<TIntegrateTask> pTask(static_cast<TIntegrateTask*>(pData));
  VRM::CConnectionProxy* pConnection = GetConnection();
  if (pTask->bThrew && pConnection != nullptr)
    pConnection->DoDisplayWarningMsg(L"Handled exception when processing changeset command '%d' (%s)",
                                     static_cast<int>(ID_INTEGRATE_COMMAND),
                                     static_cast<const wchar_t*>(pTask->strException.wc_str()));
  if (pTask->bConflicts)
    LaunchConflictDlg(pTask->perspective);
  Refresh(true);
  ResetSynchronisedChangesetRef();
  // Does nothing if the worker has already ended the progress; the cell itself is still there and
  // is freed next.
  EndProgress(pTask->ppProgress);
  delete pTask->ppProgress;
}

} // namespace VWX
} // namespace KOLVEX
