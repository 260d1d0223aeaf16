// The workspace root's update to latest and its switch to another stream.
// Each runs its one core call on a task of its own, through a clone of the
// server connection whose repository view the workspace uses meanwhile;
// the completion, back on the GUI thread, tells the user, renews the nodes
// and gives the workspace its own view back.

#include "KVXBaseException.h"
#include "VCMShortPath.h"
#include "VRMConnectionProxy.h"
#include "VRMProgressCancel.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWChangeEnum.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXGuiThreadCall.h"
#include "VWXMappingFolderNode.h"

#include "VRMProgressCancel.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamsNode.h"
#include "VWXUpdatePreviewDlg.h"
#include "VWXWindowTaskWorker.h"
#include "VWXWorkspaceClone.h"
#include "VWXWorkspacePropSheet.h"

#include <wx/log.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int UPDATE_STEPS = 5;

CFrame* MainFrame()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetFrame() : nullptr;
}

// Without an application object, as during shutdown, the message is dropped silently.
void Tell(const wchar_t* pszText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(pszText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

// Names the workspace by the destination of its first path map, shortened for display. A workspace
// without path maps gives an empty name between the quotes rather than an invalid index.
VCM::CString CMappingFolderNode::UpdateTitle(const VRW::CWorkspace& workspace)
{
  const VCM::CString strRoot =
    workspace.GetPathMapCount() > 0 ? workspace.GetPathMapDest(0).GeneratePath() : VCM::CString();
  return VCM::CString(
    wxString::Format(L"Updating '%s'", wxString(VCM::GetShortPath(strRoot, 40, L'/'))));
}

// ---- The update record ----------------------------------------------------------------

CMappingFolderNode::TUpdateWorkspaceParams::TUpdateWorkspaceParams(CPerspectivePtr perspective,
                                                                   CMappingFolderNodePtr node, int nIntegType,
                                                                   bool bRefresh, bool bOpenPerspective,
                                                                   unsigned int nTaskID, bool bQuiet)
  : perspective(perspective), node(node), pProgress(nullptr), nIntegType(nIntegType), nTaskID(nTaskID),
    pReposView(nullptr), pConnection(nullptr), bConflicts(false), bRefresh(bRefresh),
    bOpenPerspective(bOpenPerspective), bQuiet(bQuiet), bSucceeded(false)
{
  // The record opens the progress run and holds back the log window for as long as the update
  // lasts; its destructor undoes both. That ties the cleanup to the record's lifetime, whichever
  // way the update ends.
  CMappingFolderNode* pNode = static_cast<CMappingFolderNode*>(node);
  CMappingNodeFactory* pFactory = pNode != nullptr ? pNode->GetMappingFactory() : nullptr;
  pProgress = pFactory != nullptr ? pFactory->GetConnection() : nullptr;
  // This run is on the factory's connection. OnUpdateWorker opens another on the connection the
  // workspace has at that moment, which in an asynchronous update is the clone's.
  if (pProgress != nullptr && pFactory->GetWorkspace().IsOk())
    pProgress->OnMultiProgressBegin(UpdateTitle(*pFactory->GetWorkspace().GetObject()).wc_str(), UPDATE_STEPS);
  if (CFrame* pFrame = MainFrame())
    pFrame->SetLogWindowAllowed(false);
}

CMappingFolderNode::TUpdateWorkspaceParams::~TUpdateWorkspaceParams()
{
  if (CFrame* pFrame = MainFrame())
    pFrame->SetLogWindowAllowed(true);
  // Still set only when OnUpdateWorkerCompleted has not run, since that ends the progress and
  // clears the pointer; the test keeps the run from being ended twice.
  if (pProgress != nullptr)
  {
    pProgress->OnMultiProgressEnd();
    pProgress = nullptr;
  }
  // No completion took the record (its window gone, the client closing):
  // the workspace would keep the clone's view, which goes with the clone.
  CMappingFolderNode* pNode = static_cast<CMappingFolderNode*>(node);
  // The workspace is reached through the node again, because this record keeps no handle of its
  // own to it. After a completion the worker reference is already empty when this point is
  // reached.
  CMappingNodeFactory* pFactory = pNode != nullptr ? pNode->GetMappingFactory() : nullptr;
  VRW::CWorkspacePtr workspace(pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr());
  CWorkspaceClone::GiveBack(workspace.GetObject(), pReposView, pConnection, worker);
}

// ---- Update to latest --------------------------------------------------------------------

bool CMappingFolderNode::DoAsyncUpdate(CPerspectivePtr perspective, bool bRefresh, bool bOpenPerspective,
                                       unsigned int nTaskID, bool bQuiet)
{
  // The preview is shown only when the update will not open a perspective afterwards. Declining it
  // ends the matter before a record exists, so there is nothing to undo.
  if (!bOpenPerspective)
  {
    CUpdatePreviewDlg preview(perspective ? perspective.GetContainingWnd() : nullptr, GetMappingFactory());
    if (!preview.RunDialog())
      return false;
  }
  TUpdateWorkspaceParams* pParams = DoUpdateCommon(perspective, bRefresh, bOpenPerspective, nTaskID, false, bQuiet);
  if (pParams == nullptr)
    return false;
  // From here the task has the record: OnUpdateWorkerCompleted takes ownership of it, and the
  // deleter covers the case where no completion does. A return of true means that the update was
  // started, not that it succeeded.
  new CWindowTaskWorker(perspective ? perspective.GetContainingWnd() : nullptr, this,
                        static_cast<CWindowTaskWorker::TMethod>(&CMappingFolderNode::OnUpdateWorker),
                        static_cast<CWindowTaskWorker::TMethod>(&CMappingFolderNode::OnUpdateWorkerCompleted),
                        pParams, CWindowTaskWorker::Deleting<TUpdateWorkspaceParams>());
  return true;
}

// Runs the three stages, preparation, worker and completion, one after the other without a preview
// and without a cloned connection. True means that the update ran to its completion or that the
// completion was handed to the GUI thread; whether it succeeded is read from
// m_bLastUpdateSucceeded and its companions.
bool CMappingFolderNode::DoSynchronousUpdate(CPerspectivePtr perspective, bool bRefresh, bool bOpenPerspective,
                                             unsigned int nTaskID, bool bQuiet)
{
  if (!wxIsMainThread())
  {
    // The factories take no lock: what they hand out is had on the GUI
    // thread, and only the update's call is made here.
    TUpdateWorkspaceParams* pParams = CallOnGuiThread<TUpdateWorkspaceParams*>([&] {
      // Counted inside the GUI call, so that the counter is changed on the same thread as in the
      // branch below. It counts attempts, including those for which no record could be made.
      ++m_nSynchronousUpdates;
      return DoUpdateCommon(perspective, bRefresh, bOpenPerspective, nTaskID, true, bQuiet);
    });
    if (pParams == nullptr)
      return false;
    // The update itself stays on the calling thread, which leaves the GUI free while the server
    // works.
    OnUpdateWorker(pParams);
    if (RunOnGuiThread([this, pParams] { OnUpdateWorkerCompleted(pParams); }))
      return true;
    // Given up: the application is closing, and no completion owns it.
    delete pParams;
    return false;
  }
  ++m_nSynchronousUpdates;
  TUpdateWorkspaceParams* pParams = DoUpdateCommon(perspective, bRefresh, bOpenPerspective, nTaskID, true, bQuiet);
  if (pParams == nullptr)
    return false;
  OnUpdateWorker(pParams);
  OnUpdateWorkerCompleted(pParams);
  return true;
}

// Makes the record for both kinds of update, or returns null when connection or workspace is
// missing, before anything has been changed. The caller must see that the record reaches
// OnUpdateWorkerCompleted or is deleted, as the progress run and the log window depend on it.
CMappingFolderNode::TUpdateWorkspaceParams* CMappingFolderNode::DoUpdateCommon(CPerspectivePtr perspective,
                                                                                bool bRefresh, bool bOpenPerspective,
                                                                                unsigned int nTaskID,
                                                                                bool bSynchronous, bool bQuiet)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || pFactory->GetConnection() == nullptr || !pFactory->GetWorkspace().IsOk())
    return nullptr;
  // The integration type passed on to UpdateToLatest is 2 when the user's options ask for
  // automatic merging and 1 otherwise.
  const int nIntegType = VRO::COptionsConfig().GetAutoMerge() ? 2 : 1;
  VRW::CWorkspacePtr workspace(pFactory->GetWorkspace());
  TUpdateWorkspaceParams* pParams = new TUpdateWorkspaceParams(perspective, CMappingFolderNodePtr(this), nIntegType,
                                                               bRefresh, bOpenPerspective, nTaskID, bQuiet);
  // The workspace's own view and connection must be noted before the clone is put in their place;
  // taken afterwards, they would be the clone's, and RestoreView would give back the wrong ones.
  pParams->pReposView = workspace->GetReposViewProxy();
  pParams->pConnection = workspace->GetConnection();
  // A synchronous update leaves the worker reference empty and runs on the workspace's own view,
  // so restoring it later sets the same view again.
  if (!bSynchronous)
    CWorkspaceClone::Use(*workspace.GetObject(), pParams->worker);
  return pParams;
}

// Makes the server call and leaves the outcome in the record for OnUpdateWorkerCompleted, showing
// nothing to the user itself, as it can run off the GUI thread. Base exceptions end here and
// become an error text.
void CMappingFolderNode::OnUpdateWorker(void* pData)
{
  TUpdateWorkspaceParams* pParams = static_cast<TUpdateWorkspaceParams*>(pData);
  CMappingNodeFactory* pFactory = GetMappingFactory();
  VRW::CWorkspacePtr workspace(pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr());
  // In an asynchronous update this is already the clone's view, because DoUpdateCommon exchanged
  // it before the task was started.
  VRO::CReposViewProxy* pView = workspace.IsOk() ? workspace->GetReposViewProxy() : nullptr;
  // Declared outside the try and left null until the view is online, so that the handler does not
  // end a progress run when the failure came before one was opened.
  VRM::IConnectionProxyBase* pConnection = nullptr;
  try
  {
    VRW::TObjectInvokeRef<VRO::CReposView> online =
      pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
    if (!online.IsOk())
    {
      pParams->strError = L"the repository is not reachable";
      return;
    }
    pConnection = workspace->GetConnection();
    if (pConnection != nullptr)
      pConnection->OnMultiProgressBegin(UpdateTitle(*workspace.GetObject()).wc_str(), UPDATE_STEPS);
    VCM::CArray<VCM::CString> aConflicts;
    pParams->bSucceeded = online->UpdateToLatest(workspace, pParams->nIntegType, aConflicts, true);
    // Conflicts are noted apart from success: the completion offers the conflict dialog for them
    // even if the call reported failure.
    pParams->bConflicts = aConflicts.GetCount() > 0;
    if (!pParams->bSucceeded)
      pParams->strError = L"the server did not complete the update";
    if (pConnection != nullptr)
      pConnection->OnMultiProgressEnd();
  }
  catch (const EBaseException& e)
  {
    if (pConnection != nullptr)
      pConnection->OnMultiProgressEnd();
    pParams->strError = e.GetErrorMessage();
    // A cancel by the user arrives as an exception too. Its type is the one thing that tells it
    // from a real failure, so it is kept as a flag beside the text.
    pParams->bCancelled = dynamic_cast<const VRM::EProgressCancel*>(&e) != nullptr;
    wxLogError(L"Update ended: %s", wxString(e.GetErrorMessage()));
  }
}

// Takes ownership of the record, publishes the outcome in the node's members and then undoes what
// DoUpdateCommon set up. The order matters at the end: the workspace gets its own view back before
// the clone's connection goes offline, or it would be left with a view that can no longer reach
// the server.
void CMappingFolderNode::OnUpdateWorkerCompleted(void* pData)
{
  std::unique_ptr<TUpdateWorkspaceParams> pParams(static_cast<TUpdateWorkspaceParams*>(pData));
  CMappingNodeFactory* pFactory = GetMappingFactory();
  m_bLastCompletionOnGui = wxIsMainThread();
  m_bLastUpdateSucceeded = pParams->bSucceeded;
  m_bLastUpdateCancelled = pParams->bCancelled;
  m_strLastUpdateError = pParams->strError;
  ++m_nEndedUpdates;
  if (pParams->pProgress != nullptr)
  {
    // Ended before the dialogs and refreshes below, so that the progress run does not stay open
    // behind them. Clearing the pointer tells the destructor that this is done.
    pParams->pProgress->OnMultiProgressEnd();
    pParams->pProgress = nullptr;
  }
  if (pParams->bConflicts && !pParams->bQuiet && pFactory != nullptr)
  {
    pParams->bConflicts = false;
    pFactory->LaunchConflictDlg(pParams->perspective);
  }
  if (pParams->bSucceeded && pFactory != nullptr)
    CompleteSucceededUpdate(*pParams, *pFactory);
  // After a success the view has been restored already and this repeats it harmlessly; after a
  // failure or a cancel it is the restoring call.
  RestoreView(pParams->pReposView, pParams->pConnection);
  if (pParams->worker.IsOk())
    pParams->worker->GoOffline();
  // With the reference cleared, the record's destructor, which runs on leaving this method, finds
  // no clone left to return.
  pParams->worker = VRW::TObjectInvokeRef<VRM::IConnectionProxyBase>();
}

// Renews what a successful update has made stale. A quiet update still refreshes the factory if
// asked to, but opens no perspective and leaves this node's text and children as they are.
void CMappingFolderNode::CompleteSucceededUpdate(TUpdateWorkspaceParams& params, CMappingNodeFactory& factory)
{
  if (params.bRefresh)
    factory.Refresh(true);
  // The factory keeps the synchronised changeset it last read. Without this it would go on
  // answering with the one from before the update.
  factory.ResetSynchronisedChangesetRef();
  if (params.bOpenPerspective && !params.bQuiet)
  {
    if (CFrame* pFrame = MainFrame())
      pFrame->CreateWorkspacePerspective(CMappingFolderNodePtr(this));
  }
  // A task ID of 0 means that the update was not made for a task.
  if (params.nTaskID != 0)
  {
    VRW::CWorkspacePtr workspace;
    try
    {
      workspace = factory.GetWorkspace();
      if (workspace.IsOk())
        workspace->AssociateTask(params.nTaskID);
    }
    catch (const EBaseException& e)
    {
      // A failed association is shown but does not stop the rest: the files are already updated,
      // so the nodes still have to be renewed.
      if (VRM::CConnectionProxy* pConnection = factory.GetConnection())
        pConnection->DisplayErrorMsg(wxString::Format(
          L"Handled exception whilst refreshing workspace serverstatus (%s)", wxString(e.GetErrorMessage())));
    }
    CReposNodeFactory* pRepos = factory.GetReposFactory();
    if (params.bRefresh && pRepos != nullptr)
    {
      CStreamsNodePtr streams = pRepos->GetStreamsNode();
      if (CStreamsNode* pStreams = static_cast<CStreamsNode*>(streams))
        pStreams->Refresh(-1, true, true);
    }
  }
  // Done here as well as in the caller, because the refreshes below should read through the
  // workspace's own view and not through the clone, which is about to go offline.
  RestoreView(params.pReposView, params.pConnection);
  if (!params.bQuiet)
  {
    UpdateTreeText();
    if (params.bRefresh)
    {
      Refresh(-1, true, true);
      SetDirty(true);
      if (params.perspective)
        params.perspective->RefreshRepos();
    }
  }
}

// Sets view and connection together, as they belong to each other. Without a noted view nothing is
// changed, so a record that was never filled cannot take the workspace's view away.
void CMappingFolderNode::RestoreView(VRO::CReposViewProxy* pView, VRM::IConnectionProxyBase* pConnection)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  VRW::CWorkspacePtr workspace(pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr());
  if (workspace.IsOk() && pView != nullptr)
    workspace->SetReposViewProxy(pView, pConnection);
}

// ---- Switch to another stream ----------------------------------------------------------

// No completion took the record (its window gone, the client closing): the
// workspace would keep the clone's view, which goes with the clone.
CMappingFolderNode::TRebaseWorkspaceParams::~TRebaseWorkspaceParams()
{
  // The switch's record holds the workspace itself, so unlike the update's it needs no node or
  // factory to give the view back.
  CWorkspaceClone::GiveBack(workspace.GetObject(), pReposView, pConnection, worker);
}

// Checks whether this workspace can be switched, lets the user pick the stream and starts the
// switch. It returns once the task is started; the outcome is told by OnRebaseWorkerCompleted.
void CMappingFolderNode::DoRebase(CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (!IsTopLevelFolder() || pFactory == nullptr)
    return;
  VRW::CWorkspacePtr workspace(pFactory->GetWorkspace());
  if (!workspace.IsOk())
    return;
  if (!workspace->IsSimpleWorkspace())
  {
    Tell(L"You can't switch a multipath workspace to another stream");
    return;
  }
  VRM::IConnectionProxyBase* pConnection = workspace->GetConnection();
  // Local changes are looked at only for a server older than 2010.1.4 or when there is no
  // connection to ask; with a newer server the switch goes ahead with changes present.
  if (pConnection == nullptr || !pConnection->IsServerVersionAtLeast(2010, 1, 4, true))
  {
    VRW::TObjectInvokeRef<VRW::CChangeEnum> changes = workspace->GetLocalChanges();
    for (bool bMore = changes.IsOk() && changes->GetFirst(); bMore; bMore = changes->GetNext())
    {
      // Starts at 0, so a changeset without the property counts as empty. Empty changesets do not
      // stand in the way: with counts of 0, 0 and 3 it is the third that stops the switch.
      uint32_t nItems = 0;
      changes->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_ITEM_COUNT, nItems);
      if (nItems != 0)
      {
        Tell(L"You can't switch a workspace with current changes");
        return;
      }
    }
  }
  CWorkspacePropSheet sheet(MainFrame(), pFactory->GetReposFactory(), workspace);
  sheet.DisableAutoRebase();
  if (sheet.RunPropertySheet() != wxID_OK)
    return;
  CFrame* pFrame = MainFrame();
  // The tabs show the workspace as it is on the old stream. If they cannot all be closed, the
  // switch is given up before its task starts.
  if (pFrame != nullptr && !pFrame->CloseWorkspacePspTabs(CMappingFolderNodePtr(this)))
    return;
  DoAsyncRebase(perspective, sheet.GetStreamID(), true, false);
}

void CMappingFolderNode::DoAsyncRebase(CPerspectivePtr perspective, unsigned int nStreamID, bool bFirst,
                                       bool bSecond)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  VRW::CWorkspacePtr workspace(pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr());
  if (!workspace.IsOk())
    return;
  TRebaseWorkspaceParams* pParams = new TRebaseWorkspaceParams;
  pParams->perspective = perspective;
  pParams->workspace = workspace;
  pParams->nStreamID = nStreamID;
  // As in DoUpdateCommon, the workspace's own view and connection are noted before the clone takes
  // their place.
  pParams->pReposView = workspace->GetReposViewProxy();
  pParams->pConnection = workspace->GetConnection();
  pParams->bFirst = bFirst;
  pParams->bSecond = bSecond;
  CWorkspaceClone::Use(*workspace.GetObject(), pParams->worker);
  new CWindowTaskWorker(perspective ? perspective.GetContainingWnd() : nullptr, this,
                        static_cast<CWindowTaskWorker::TMethod>(&CMappingFolderNode::OnRebaseWorker),
                        static_cast<CWindowTaskWorker::TMethod>(&CMappingFolderNode::OnRebaseWorkerCompleted),
                        pParams, CWindowTaskWorker::Deleting<TRebaseWorkspaceParams>());
}

void CMappingFolderNode::OnRebaseWorker(void* pData)
{
  TRebaseWorkspaceParams* pParams = static_cast<TRebaseWorkspaceParams*>(pData);
  // A switch that ends in an exception failed: it says so afterwards.
  pParams->bFailed = true;
  try
  {
    pParams->bFailed = pParams->workspace->RebaseToStream(pParams->nStreamID, pParams->bFirst, pParams->bSecond);
  }
  catch (const EBaseException& e)
  {
    wxLogError(L"Rebase ended: %s", wxString(e.GetErrorMessage()));
  }
}

void CMappingFolderNode::OnRebaseWorkerCompleted(void* pData)
{
  std::unique_ptr<TRebaseWorkspaceParams> pParams(static_cast<TRebaseWorkspaceParams*>(pData));
  if (pParams->bFailed)
    Tell(L"Failed to switch workspace to another stream");
  // The view comes back before the nodes are refreshed, so that they read through the workspace's
  // own connection. They are renewed after a failed switch too, unlike after a failed update.
  RestoreView(pParams->pReposView, pParams->pConnection);
  UpdateTreeText();
  Refresh(-1, true, true);
  SetDirty(true);
  if (pParams->perspective)
    pParams->perspective->RefreshRepos();
  if (pParams->worker.IsOk())
    pParams->worker->GoOffline();
  pParams->worker = VRW::TObjectInvokeRef<VRM::IConnectionProxyBase>();
}

} // namespace VWX
} // namespace KOLVEX
