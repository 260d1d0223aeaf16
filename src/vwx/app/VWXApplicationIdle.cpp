// The application's idle pass and the queues it works through: command
// workers, file updates, the polled connections and the deferred window
// refreshes, raises and node deletions.

#include "VWXApplication.h"

#include "KVXBaseException.h"
#include "KVXValueGuard.h"
#include "VCMAutoMutex.h"
#include "VCMDebugTrace.h"
#include "VCMFilePath.h"
#include "VDBDatabaseFactory.h"
#include "VRMConnectBase.h"
#include "VRMConnectionEvent.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMServerDisconnected.h"
#include "VROFile.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspaceNotInitialised.h"
#include "VRWWorkspacePtr.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMultiProgressDlg.h"
#include "VWXNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXWndDetail.h"

#include <wx/log.h>
#include <wx/thread.h>
#include <wx/toplevel.h>

namespace KOLVEX {
namespace VWX {

bool s_bUpdatingQueueItems = false;

namespace {

const uint32_t TRACE_UPDATE_QUEUE = 4;

// Calls fn on each value of the map in the map's order until it answers
// true; answers whether one did.
template <class K, class V, class F>
bool AnyValue(const VCM::CMap<K, V>& map, F fn)
{
  __POSITION* pPosition = map.GetStartPosition();
  while (pPosition != nullptr)
  {
    K key = K();
    V value = V();
    map.GetNextAssoc(pPosition, key, value);
    if (value != nullptr && fn(value))
      return true;
  }
  return false;
}

} // namespace

// ---- Idle pass --------------------------------------------------------------------------------

void CApplication::OnIdle(wxIdleEvent& event)
{
  if (m_pFrame == nullptr)
    return;
  ++m_nIdleDepth;
  m_bIdleWakeUpPending = false;
  if (m_bYielding)
    m_bIdlePassedOverInYield = true;
  try
  {
    if (m_nIdleDepth == 1 && !m_bYielding && GiveWorkersTheirTurn())
      event.RequestMore();
    if (m_nWaitCount.load() != 0 || m_bProgressDlgActive)
    {
      if (!m_bBusyCursorShown && m_pFrame != nullptr && m_pFrame->HaveModalDialogs() != 0)
        BeginBusyCursor();
    }
    else
    {
      ProcessUpdateEvents();
      PollConnections();
      if (m_bBusyCursorShown)
        EndBusyCursor();
      CMultiProgressDlg* pProgress = GetProgressWindowRaw();
      if (pProgress != nullptr && pProgress->IsShown())
        pProgress->HideIfApplicable();
      VDB::CDatabaseFactory::PerformHousekeeping();
    }
    if (m_nWaitCount.load() == 0 && m_pFrame != nullptr && !m_bYielding)
    {
      ProcessDeferredRefreshes();
      if (m_pFrame != nullptr && m_pFrame->HaveModalDialogs() == 0)
      {
        ProcessDeferredRaises();
        if (m_nNodeDeleteHolds == 0)
          ProcessDeferredNodeDeletes();
      }
    }
  }
  catch (...)
  {
    // The idle pass drops failures silently; what was not processed stays
    // queued for the next pass.
  }
  event.Skip();
  --m_nIdleDepth;
}

// Newest first; the position moves on before each call, so a worker may
// unregister and delete itself in its turn.
bool CApplication::GiveWorkersTheirTurn()
{
  if (m_bFinishingWorkers)
    return false;
  __POSITION* pPosition = m_lstCommandWorkers.GetTailPosition();
  while (pPosition != nullptr)
  {
    ICommandWorker* pWorker = m_lstCommandWorkers.GetPrev(pPosition);
    if (pWorker->OnAppIdle())
      return true;
  }
  return false;
}

// The counted reference keeps the connection alive through its poll. After
// a poll the index moves on only while the entry polled is still there, so
// the entry that moved into a removed one's place gets its turn. A worker
// may add or remove a clone meanwhile: then an entry may wait for the next
// pass or be polled twice in this one, which costs nothing.
void CApplication::PollConnections()
{
  int nIndex = 0;
  while (VRM::CConnection* pConnection = TakePolledConnection(nIndex))
  {
    {
      VRW::TObjectInvokeRef<VRM::CConnection> tConnection(pConnection);
      pConnection->ReleaseRef();
      try
      {
        tConnection->ProcessEvents(nullptr, nullptr, 0);
      }
      catch (const VRM::EServerDisconnected&)
      {
        if (VRM::IConnectionProxyBase* pProxy = tConnection->GetProxy())
          pProxy->GoOffline();
        RemoveConnection(pConnection);
      }
    }
    StepPastPolledConnection(nIndex, pConnection);
  }
}

// The entry at nIndex or the first after it that still has a holder, with
// one unit of count taken for the caller; null past the end. A connection
// whose count is nought is still being made on a worker, or its destructor
// waits for the lock to take it off the list: it is passed over, and the
// lock keeps its memory there while its count is read.
VRM::CConnection* CApplication::TakePolledConnection(int& nIndex)
{
  VCM::CAutoMutex tLock(m_tPolledLock);
  for (; nIndex < m_aPolledConnections.GetCount(); ++nIndex)
  {
    VRM::CConnection* pConnection = m_aPolledConnections[nIndex];
    if (pConnection->TryAddRef())
      return pConnection;
  }
  return nullptr;
}

void CApplication::StepPastPolledConnection(int& nIndex, const VRM::CConnection* pConnection)
{
  VCM::CAutoMutex tLock(m_tPolledLock);
  if (nIndex < m_aPolledConnections.GetCount() && m_aPolledConnections[nIndex] == pConnection)
    ++nIndex;
}

// Windows queued during the pass are refreshed in it; one that queues
// itself again during its own refresh is refreshed once. The entry is
// removed by identity: a refresh may remove other entries, or its own.
void CApplication::ProcessDeferredRefreshes()
{
  while (m_aDeferredRefreshes.GetCount() > 0)
  {
    IWndDetail* pWindow = m_aDeferredRefreshes[0];
    pWindow->DoRefresh();
    const int nIndex = m_aDeferredRefreshes.FindIdx(pWindow);
    if (nIndex >= 0)
      m_aDeferredRefreshes.RemoveAt(nIndex, 1);
  }
}

// A window that is gone is dropped; one that is disabled waits for a pass
// in which it is enabled. One that is hidden is dropped too: raising it
// would show it, and a main frame kept hidden (the client hosted in
// another program) would pop up after every submit.
void CApplication::ProcessDeferredRaises()
{
  int nIndex = 0;
  while (nIndex < m_aDeferredRaises.GetCount())
  {
    wxWindow* pWindow = wxWindow::FindWindowById(m_aDeferredRaises[nIndex], nullptr);
    if (pWindow != nullptr && !pWindow->IsEnabled())
    {
      ++nIndex;
      continue;
    }
    m_aDeferredRaises.RemoveAt(nIndex, 1);
    if (pWindow != nullptr && pWindow->IsShown())
      pWindow->Raise();
  }
}

void CApplication::AddDeferredRefresh(IWndDetail* pWindow)
{
  if (pWindow != nullptr && m_aDeferredRefreshes.FindIdx(pWindow) < 0)
    m_aDeferredRefreshes.Add(pWindow);
}

void CApplication::RemoveDeferredRefresh(IWndDetail* pWindow)
{
  for (int i = m_aDeferredRefreshes.GetCount() - 1; i >= 0; --i)
  {
    if (m_aDeferredRefreshes[i] == pWindow)
      m_aDeferredRefreshes.RemoveAt(i, 1);
  }
}

void CApplication::AddDeferredWindowRaise(wxTopLevelWindow* pWindow)
{
  if (pWindow == nullptr)
    return;
  const long nId = pWindow->GetId();
  if (m_aDeferredRaises.FindIdx(nId) < 0)
    m_aDeferredRaises.Add(nId);
}

void CApplication::AddDeferredNodeDelete(CNodePtr node)
{
  if (!node)
    return;
  m_mapDeferredDeleteEntries[static_cast<CNode*>(node)].push_back(m_aDeferredDeletes.GetCount());
  m_aDeferredDeletes.Add(node);
}

// Entries are emptied, not removed, so that a pass under way keeps its
// place; a node with no entry left costs nothing here.
void CApplication::PurgeDeferredNodeDelete(const CNode* pNode)
{
  auto it = m_mapDeferredDeleteEntries.find(pNode);
  if (it == m_mapDeferredDeleteEntries.end())
    return;
  for (int nIndex : it->second)
    m_aDeferredDeletes[nIndex] = CNodePtr();
  m_mapDeferredDeleteEntries.erase(it);
}

// The head is taken off before its deletion: the node's destructor purges
// its other entries, and the children it queues join the end of this pass.
// A deletion that throws leaves the rest for the next pass.
void CApplication::ProcessDeferredNodeDeletes()
{
  while (m_nDeferredDeleteHead < m_aDeferredDeletes.GetCount())
  {
    CNode* pNode = static_cast<CNode*>(m_aDeferredDeletes[m_nDeferredDeleteHead]);
    m_aDeferredDeletes[m_nDeferredDeleteHead++] = CNodePtr();
    if (pNode == nullptr)
      continue;
    // A node's entries are in queue order, so the head is its first.
    auto it = m_mapDeferredDeleteEntries.find(pNode);
    if (it != m_mapDeferredDeleteEntries.end())
    {
      it->second.erase(it->second.begin());
      if (it->second.empty())
        m_mapDeferredDeleteEntries.erase(it);
    }
    pNode->DoDelete();
  }
  m_aDeferredDeletes.RemoveAll(false);
  m_nDeferredDeleteHead = 0;
}

void CApplication::ReleaseNodeDeletes()
{
  if (m_nNodeDeleteHolds > 0 && --m_nNodeDeleteHolds == 0 && m_aDeferredDeletes.GetCount() > 0)
    DoWakeUpIdle();
}

void CApplication::DoWakeUpIdle()
{
  if (m_bIdleWakeUpPending)
    return;
  m_bIdleWakeUpPending = true;
  wxWakeUpIdle();
}

// A connection read on a worker (a clone's listing, say) waits here too.
// Only the GUI thread may turn the event loop, and the yielding flag is the
// GUI thread's alone: a worker that set and reset it beside the GUI thread's
// own yield could leave it set for good, and then no worker's completion
// and none of the frame's idle work would run again.
void CApplication::YieldForProcessEvents()
{
  if (!wxThread::IsMain() || m_nIdleDepth != 0)
    return;
  {
    TValueGuard tYielding(m_bYielding, true);
    m_bIdlePassedOverInYield = false;
    CApplicationBase::Yield(true);
  }
  WakeUpIdleAfterYield();
}

// The toolkit's yield takes away the idle pass asked for before it, and a
// pass inside it leaves the deferred work (the frame's too) for one outside
// any yield. A wait that ends without a wake-up of its own (one on a
// connection outside a method call) would leave that work until some
// unrelated event came, so the next pass is asked for here. The flag may
// claim a pass is pending that the yield took away: it is not consulted.
void CApplication::WakeUpIdleAfterYield()
{
  if (!m_bIdlePassedOverInYield)
    return;
  m_bIdlePassedOverInYield = false;
  m_bIdleWakeUpPending = true;
  wxWakeUpIdle();
}

// ---- Connections and command workers ------------------------------------------------------------

void CApplication::AddConnection(VRM::CConnection* pConnection)
{
  VCM::CAutoMutex tLock(m_tPolledLock);
  m_aPolledConnections.Add(pConnection);
}

void CApplication::RemoveConnection(VRM::CConnection* pConnection)
{
  VCM::CAutoMutex tLock(m_tPolledLock);
  for (int i = m_aPolledConnections.GetCount() - 1; i >= 0; --i)
  {
    if (m_aPolledConnections[i] == pConnection)
      m_aPolledConnections.RemoveAt(i, 1);
  }
}

bool CApplication::IsPolledConnection(const VRM::CConnection* pConnection) const
{
  VCM::CAutoMutex tLock(m_tPolledLock);
  for (int i = 0; i < m_aPolledConnections.GetCount(); ++i)
  {
    if (m_aPolledConnections[i] == pConnection)
      return true;
  }
  return false;
}

void CApplication::AddCommandWorker(ICommandWorker* pWorker)
{
  m_lstCommandWorkers.AddTail(pWorker);
  wxWakeUpIdle();
}

void CApplication::RemoveCommandWorker(ICommandWorker* pWorker)
{
  if (__POSITION* pPosition = m_lstCommandWorkers.Find(pWorker))
    m_lstCommandWorkers.RemoveAt(pPosition);
}

// The command workers and their list are the GUI thread's, and they watch
// the connections the GUI thread uses (a repository's connect). An event
// raised where a worker's thread reads a connection (a clone's listing, a
// merge over the repository's connection) goes no further: that thread
// waits for its own replies, and its next poll flushes what is left to
// write, so nothing is lost by not telling the list.
void CApplication::HandleConnectionEvent(const VRM::CConnectionEvent& event)
{
  if (!wxThread::IsMain())
    return;
  TellCommandWorkers(event);
}

// The flush of a data-received or connected event can raise a data-sent
// event from inside the transport: the guard keeps that one from the
// workers. The position moves on before each call, so a worker may delete
// itself in its callback.
void CApplication::TellCommandWorkers(const VRM::CConnectionEvent& event)
{
  static bool s_bRecursive = false;
  __POSITION* pPosition = m_lstCommandWorkers.GetHeadPosition();
  VRM::CConnectBase* pConnection = event.GetConnection();
  if (s_bRecursive || (pConnection != nullptr && pConnection->IsBeingRedirected()))
    return;
  TValueGuard tRecursive(s_bRecursive, true);
  while (pPosition != nullptr)
  {
    ICommandWorker* pWorker = m_lstCommandWorkers.GetNext(pPosition);
    switch (event.GetConnectionEvent())
    {
      case VRM::CONNECTION_EVENT_DISCONNECTED:
      case VRM::CONNECTION_EVENT_LOST:
        pWorker->OnDisconnected(pConnection);
        break;
      case VRM::CONNECTION_EVENT_CONNECTED:
        if (pWorker->OnConnected(pConnection) && pConnection != nullptr)
          pConnection->FlushWritesToPeer();
        break;
      case VRM::CONNECTION_EVENT_DATA_RECEIVED:
        if (pWorker->OnDataReceived(pConnection) && pConnection != nullptr)
          pConnection->FlushWritesToPeer();
        break;
      case VRM::CONNECTION_EVENT_DATA_SENT:
        pWorker->OnDataSent(pConnection);
        break;
      default:
        break;
    }
  }
}

// ---- Update queue -------------------------------------------------------------------------------

void CApplication::AddUpdateEvent(int nType, const wchar_t* pszPath, bool bFlag)
{
  VCM::CAutoMutex tLock(m_tUpdateQueueLock);
  TUpdateEvent tEvent;
  tEvent.m_nType = nType;
  tEvent.m_tPath = m_tUpdatePathPool.AddString(pszPath != nullptr ? wxString(pszPath) : wxString());
  tEvent.m_bFlag = bFlag;
  m_aUpdateEvents.Add(tEvent);
}

// A nested call on the same thread (from code that yields inside the
// processing) finds the flag set and leaves the queue to the outer one.
void CApplication::ProcessUpdateEvents()
{
  VCM::CAutoMutex tLock(m_tUpdateQueueLock);
  if (s_bUpdatingQueueItems)
    return;
  TValueGuard tUpdating(s_bUpdatingQueueItems, true);
  try
  {
    ProcessQueuedUpdates();
  }
  catch (const VRW::EWorkspaceNotInitialised&)
  {
  }
  catch (const EBaseException& e)
  {
    wxLogError(L"Unexpected exception (%s) in ProcessUpdateEvents", e.GetErrorMessage().wc_str());
  }
  catch (...)
  {
    wxLogError(L"Unexpected exception in ProcessUpdateEvents");
  }
  m_aUpdateEvents.RemoveAll(false);
  m_tUpdatePathPool.Reset();
}

// Consecutive entries of one workspace reuse the workspace found for the
// first. Entries are copied out: processing may queue more.
void CApplication::ProcessQueuedUpdates()
{
  VRW::CWorkspacePtr tWorkspace;
  CMappingNodeFactory* pFactory = nullptr;
  VCM::CFilePath tPath;
  VCM::CFilePath tRelative;
  for (int i = 0; i < m_aUpdateEvents.GetCount(); ++i)
  {
    const VCM::CString strPath = m_aUpdateEvents[i].m_tPath.GetString();
    tPath.Parse(strPath, -1, false);
    if (!tWorkspace.IsOk() || !tWorkspace->ManagesPath(tPath, nullptr, &tRelative))
    {
      tWorkspace = FindWorkspaceForPath(tPath, pFactory);
      if (tWorkspace.IsOk())
        tWorkspace->ManagesPath(tPath, nullptr, &tRelative);
    }
    if (tWorkspace.IsOk())
      ProcessUpdate(*tWorkspace.GetObject(), *pFactory, strPath, tRelative);
  }
}

void CApplication::ProcessUpdate(VRW::CWorkspace& tWorkspace, CMappingNodeFactory& tFactory,
                                 const VCM::CString& strPath, const VCM::CFilePath& tRelative)
{
  VCM::CDebugTrace(TRACE_UPDATE_QUEUE).Trace(L"Processing update queue item for file '%s'\n", strPath.wc_str());
  unsigned int nID = 0;
  VRO::TFile tFile;
  if (!tWorkspace.GetFileDetails(tRelative, nID, tFile))
    return;
  const CNodePtr node(tFactory.GetMappingFileNode(tFile, nID, tRelative, false));
  if (node)
    tFactory.RefreshParentNodes(node);
  else
    tFactory.RefreshParentNodes(VCM::CArray<CNodePtr>());
}

VRW::TObjectRef<VRW::CWorkspace> CApplication::FindWorkspaceForPath(const VCM::CFilePath& path,
                                                                    CMappingNodeFactory*& pFactory)
{
  CMappingNodeFactory* pFound = nullptr;
  auto managesPath = [&path, &pFound](CMappingNodeFactory* pMapping) {
    const VRW::CWorkspacePtr& tWorkspace = pMapping->GetWorkspace();
    if (!tWorkspace.IsOk() || !tWorkspace->ManagesPath(path, nullptr, nullptr))
      return false;
    pFound = pMapping;
    return true;
  };
  auto inRepository = [&managesPath](CReposNodeFactory* pRepos) {
    return AnyValue(pRepos->GetMappingFactories(), managesPath);
  };
  auto onServer = [&inRepository](CConnectionNode* pNode) {
    CConnectionNodeFactory* pConnection = pNode->GetConnectionFactory();
    return pConnection != nullptr && AnyValue(pConnection->GetReposFactories(), inRepository);
  };
  if (!AnyValue(m_tServerNodeFactory.GetConnectionNodes(), onServer))
    return VRW::TObjectRef<VRW::CWorkspace>();
  pFactory = pFound;
  return pFound->GetWorkspace();
}

} // namespace VWX
} // namespace KOLVEX
