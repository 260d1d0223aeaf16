// The main frame's idle pass and what it works through: the requests other
// threads hand over, the refresh and redraw queues, the notification sinks,
// the nodes waiting for asynchronous replies, and the purge of a node that
// goes.

#include "VWXFrame.h"

#include "KVXBaseException.h"
#include "KVXValueGuard.h"
#include "VCMAutoMutex.h"
#include "VCMBuffer.h"
#include "VRMConnection.h"
#include "VRMConnectionProxyBase.h"
#include "VWXApplication.h"
#include "VWXListLog.h"
#include "VWXNotebook.h"
#include "VWXMappingFolderNodePtr.h"
#include "VWXOnIdleTimer.h"
#include "VWXPerspective.h"
#include "VWXPerspectivesTB.h"
#include "VWXStartProbe.h"
#include "VWXReposNode.h"

#include <wx/log.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

const int IDLE_TIMER_MS = 250;

// The process-wide guard of the idle pass.
bool s_bProcessingOnIdle = false;
// The first failed pass of the process is reported; later ones are silent.
bool s_bDisplayedOnIdlyExceptionMsg = false;

} // namespace

// A pass runs the work that waited for the GUI thread to be free: the
// requests other threads handed over, the connection status, the pending
// workspace, the refresh and redraw queues, hidden perspectives, the status
// text, one asynchronous reply or the pending notifications, and the log.
void CFrame::OnIdle(wxIdleEvent& event)
{
  event.Skip();
  CStartProbe::Idle();
  VCM::CAutoMutex tLock(m_tMutex);
  if (s_bProcessingOnIdle)
    return;
  ApplyHandovers();
  TValueGuard tProcessing(s_bProcessingOnIdle, true);
  bool bWaitersEmptied = false;
  try
  {
    RunIdleSteps(bWaitersEmptied);
    event.RequestMore(bWaitersEmptied);
  }
  catch (const EBaseException& e)
  {
    DropIdleQueues();
    if (!s_bDisplayedOnIdlyExceptionMsg)
    {
      s_bDisplayedOnIdlyExceptionMsg = true;
      VCM::CString strText;
      strText.DoFormatUnicode(L"Unhandled exception - '%s'", VCM::CString(e.GetErrorMessage()).wc_str());
      DisplayErrorMsg(strText, false);
      if (CApplication* pApp = CApplication::GetInstance())
        pApp->EnableWindowsAfterYield(true);
    }
  }
}

// Nothing but the connection status runs while a command is routed, the
// frame closes, the application waits or yields, or a worker holds it.
void CFrame::RunIdleSteps(bool& bWaitersEmptied)
{
  if (m_bConnectionStatusChanged.exchange(false))
  {
    try
    {
      UpdateConnectionStatus();
    }
    catch (const EBaseException&)
    {
      // Asked again by the next pass.
      m_bConnectionStatusChanged = true;
      throw;
    }
  }
  if (IsIdleWorkHeld())
    return;
  if (m_tPendingWorkspace.operator->() != nullptr)
  {
    CMappingFolderNodePtr workspace = m_tPendingWorkspace;
    CreateWorkspacePerspectiveNow(workspace);
    m_tPendingWorkspace = CMappingFolderNodePtr();
  }
  for (int i = 0; i < m_aSingleRefreshNodes.GetCount(); ++i)
    m_aSingleRefreshNodes[i]->Refresh(0, true, false);
  ClearSingleRefreshes();
  for (int i = 0; i < m_aRecursiveRefreshNodes.GetCount(); ++i)
    RunQueuedSubtreeRefresh(*m_aRecursiveRefreshNodes[i]);
  m_aRecursiveRefreshNodes.RemoveAll(false);
  for (int i = 0; i < m_aDirtyNodes.GetCount(); ++i)
    m_aDirtyNodes[i]->SetDirty(true);
  m_aDirtyNodes.RemoveAll(false);
  for (int i = 0; i < m_aPspsToHide.GetCount(); ++i)
  {
    if (wxWindow* pWindow = m_aPspsToHide[i]->GetWxWnd())
      pWindow->Show(false);
  }
  m_aPspsToHide.RemoveAll(false);
  ShowStatusText();
  bWaitersEmptied = ProcessAsyncMethods();
  if (m_pListLog != nullptr)
    m_pListLog->DoIdleUpdates();
  if (wxLog* pLog = wxLog::GetActiveTarget())
    pLog->Flush();
}

bool CFrame::IsIdleWorkHeld() const
{
  if (m_bRoutingCommand || m_bSessionEnding)
    return true;
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr && (pApp->GetWaitCount() > 0 || pApp->GetCommandWorkerCount() > 0 || pApp->IsYielding());
}

// The pending status text, the waiters and the sinks stay for a later pass.
void CFrame::DropIdleQueues()
{
  m_tPendingWorkspace = CMappingFolderNodePtr();
  ClearSingleRefreshes();
  m_aRecursiveRefreshNodes.RemoveAll(false);
  m_aDirtyNodes.RemoveAll(false);
  m_aPspsToHide.RemoveAll(false);
}

bool CFrame::ProcessAsyncMethods()
{
  static bool s_bInIdle = false;
  if (m_aAsyncMethods.GetCount() == 0)
  {
    CApplication* pApp = CApplication::GetInstance();
    if (s_bInIdle || (pApp != nullptr && pApp->GetWaitCount() != 0))
      return false;
    TValueGuard tInIdle(s_bInIdle, true);
    DeliverNotifications();
    return false;
  }
  for (int i = m_aAsyncMethods.GetCount() - 1; i >= 0; --i)
  {
    TAsyncMethodItem& tItem = m_aAsyncMethods[i];
    VRW::TObjectInvokeRef<VRM::CConnection> connection =
      tItem.m_pProxy != nullptr ? tItem.m_pProxy->GetRawConnection() : VRW::TObjectInvokeRef<VRM::CConnection>();
    if (connection.GetObject() == nullptr)
    {
      // The connection is gone: the waiters hear that no reply comes.
      const unsigned int nCallID = tItem.m_nCallID;
      HandToWaiters(tItem.m_pProxy, nCallID, [nCallID](CNode& tNode) { tNode.OnAsyncMethodFailed(nCallID); });
      continue;
    }
    if (!connection->AsyncMethodCallFinished(tItem.m_nCallID))
      continue;
    DeliverAsyncReply(i);
    break;
  }
  return m_aAsyncMethods.GetCount() == 0;
}

// One reply, fetched once and read from its start by each waiter.
void CFrame::DeliverAsyncReply(int nIndex)
{
  TAsyncMethodItem& tItem = m_aAsyncMethods[nIndex];
  const unsigned int nCallID = tItem.m_nCallID;
  VRM::CConnectionProxyBase* pProxy = tItem.m_pProxy;
  VCM::CBuffer tReply;
  pProxy->GetRawConnection()->GetAsyncMethodCallResult(nCallID, tReply);
  HandToWaiters(pProxy, nCallID, [&](CNode& tNode) {
    tReply.RewindRead();
    tNode.OnAsyncMethodComplete(nCallID, tReply);
  });
}

// The one registered last first, each taken out of the entry before it
// runs: a waiter may delete another, which then leaves the entry through
// PurgeNode and is not reached. The entry goes afterwards.
void CFrame::HandToWaiters(VRM::CConnectionProxyBase* pProxy, unsigned int nCallID,
                           const std::function<void(CNode&)>& fnHand)
{
  for (;;)
  {
    const int nEntry = FindAsyncEntry(pProxy, nCallID);
    if (nEntry < 0 || m_aAsyncMethods[nEntry].m_aNodes.GetCount() == 0)
      break;
    VCM::CArray<CNodePtr>& aNodes = m_aAsyncMethods[nEntry].m_aNodes;
    CNodePtr node = aNodes[aNodes.GetCount() - 1];
    aNodes.RemoveAt(aNodes.GetCount() - 1, 1);
    if (node)
      fnHand(*static_cast<CNode*>(node));
  }
  const int nEntry = FindAsyncEntry(pProxy, nCallID);
  if (nEntry >= 0)
    m_aAsyncMethods.RemoveAt(nEntry, 1);
}

int CFrame::FindAsyncEntry(VRM::CConnectionProxyBase* pProxy, unsigned int nCallID) const
{
  for (int i = 0; i < m_aAsyncMethods.GetCount(); ++i)
  {
    if (m_aAsyncMethods[i].m_pProxy == pProxy && m_aAsyncMethods[i].m_nCallID == nCallID)
      return i;
  }
  return -1;
}

// A sink may deregister itself or others while it runs: the list is read
// afresh after each one.
void CFrame::DeliverNotifications()
{
  if (!m_bNotificationsPending)
    return;
  for (int i = 0; i < m_aNotificationSinks.GetCount(); ++i)
  {
    const unsigned int nPending = m_aNotificationSinks[i].m_nPending;
    if (nPending == 0)
      continue;
    m_aNotificationSinks[i].m_nPending = 0;
    if (CNode* pNode = m_aNotificationSinks[i].m_pNode)
      pNode->OnNotifications(nPending);
  }
  m_bNotificationsPending = false;
}

bool CFrame::SupportIdleNodeRefresh()
{
  if (!wxIsMainThread())
    return true;
  m_tMutex.Lock();
  CApplication* pApp = CApplication::GetInstance();
  const bool bSupported = m_bIdleNodeRefresh &&
                          !(pApp != nullptr && pApp->GetAppMode() == CApplication::APP_MODE_HOSTED) &&
                          !s_bProcessingOnIdle && HaveModalDialogs() == 0;
  m_tMutex.Unlock();
  return bSupported;
}

void CFrame::SetNodeNeedsRefresh(CNodePtr node, bool bRecursive)
{
  if (!node)
    return;
  if (!wxIsMainThread())
  {
    HandOverRefresh(node, bRecursive);
    return;
  }
  VCM::CAutoMutex tLock(m_tMutex);
  if (!SupportIdleNodeRefresh())
    node->Refresh(bRecursive ? -1 : 0, true, false);
  else
  {
    wxWakeUpIdle();
    QueueNodeRefresh(node, bRecursive);
  }
}

namespace {

const int MAX_ANCESTOR_LEVELS = 999999;

} // namespace

// A queued subtree refresh absorbs its descendants and a second request
// for the same subtree; a node already queued alone is not queued alone
// again. A subtree refresh that covers only the nodes listed before it
// absorbs no single one (that node may be one listed since), and joined
// subtree requests cover what either covers.
void CFrame::QueueNodeRefresh(CNodePtr node, bool bRecursive, uint64_t nListedBefore)
{
  for (int i = 0; i < m_aRecursiveRefreshNodes.GetCount(); ++i)
  {
    CNode& tQueued = *m_aRecursiveRefreshNodes[i];
    const bool bSameSubtree = bRecursive && &tQueued == static_cast<CNode*>(node);
    if (!bSameSubtree && !node->IsChildOf(m_aRecursiveRefreshNodes[i], MAX_ANCESTOR_LEVELS))
      continue;
    if (bRecursive)
    {
      tQueued.m_nQueuedBefore = std::max(tQueued.m_nQueuedBefore, nListedBefore);
      return;
    }
    if (tQueued.m_nQueuedBefore == CNode::LISTED_ANY)
      return;
  }
  const bool bCoversAll = nListedBefore == CNode::LISTED_ANY;
  if (node->m_bQueuedAlone)
  {
    if (!bRecursive)
      return;
    if (bCoversAll)
      UnqueueSingleRefresh(m_aSingleRefreshNodes.FindIdx(node));
  }
  if (!bRecursive)
  {
    node->m_bQueuedAlone = true;
    m_aSingleRefreshNodes.Add(node);
    return;
  }
  auto fnDescendant = [&node](const CNodePtr& queued) { return queued->IsChildOf(node, MAX_ANCESTOR_LEVELS); };
  if (bCoversAll)
    RemoveQueued(m_aSingleRefreshNodes, fnDescendant);
  RemoveQueued(m_aRecursiveRefreshNodes, [&](const CNodePtr& queued) {
    if (!fnDescendant(queued))
      return false;
    nListedBefore = std::max(nListedBefore, queued->m_nQueuedBefore);
    return true;
  });
  node->m_nQueuedBefore = nListedBefore;
  m_aRecursiveRefreshNodes.Add(node);
}

void CFrame::RunQueuedSubtreeRefresh(CNode& tNode)
{
  const TValueGuard<uint64_t> tCovered(CNode::s_nRefreshListedBefore, tNode.m_nQueuedBefore);
  tNode.m_nQueuedBefore = CNode::LISTED_ANY;
  tNode.Refresh(-1, true, false);
}

void CFrame::UnqueueSingleRefresh(int nIndex)
{
  m_aSingleRefreshNodes[nIndex]->m_bQueuedAlone = false;
  m_aSingleRefreshNodes.RemoveAt(nIndex, 1);
}

void CFrame::ClearSingleRefreshes()
{
  for (int i = 0; i < m_aSingleRefreshNodes.GetCount(); ++i)
    m_aSingleRefreshNodes[i]->m_bQueuedAlone = false;
  m_aSingleRefreshNodes.RemoveAll(false);
}

void CFrame::RemoveQueued(VCM::CArray<CNodePtr>& aQueue, const std::function<bool(const CNodePtr&)>& fnPick)
{
  for (int i = aQueue.GetCount() - 1; i >= 0; --i)
  {
    if (!fnPick(aQueue[i]))
      continue;
    if (&aQueue == &m_aSingleRefreshNodes)
      UnqueueSingleRefresh(i);
    else
      aQueue.RemoveAt(i, 1);
  }
}

void CFrame::FlagNodeHasBeenRefreshed(CNodePtr node, bool bRecursive)
{
  if (!node || !wxIsMainThread())
    return;
  m_tMutex.Lock();
  if (!s_bProcessingOnIdle)
  {
    if (!bRecursive)
    {
      // The queue holds a node once, so its mark tells whether it is there.
      if (node->m_bQueuedAlone)
        UnqueueSingleRefresh(m_aSingleRefreshNodes.FindIdx(node));
    }
    else
    {
      auto fnSatisfied = [&node](const CNodePtr& queued) {
        return queued == node || (queued->IsChildOf(node, MAX_ANCESTOR_LEVELS) && queued->IsInitialised());
      };
      RemoveQueued(m_aSingleRefreshNodes, fnSatisfied);
      RemoveQueued(m_aRecursiveRefreshNodes, fnSatisfied);
    }
  }
  m_tMutex.Unlock();
}

void CFrame::QueueNodeRedraw(CNodePtr node)
{
  if (!node)
    return;
  if (!wxIsMainThread())
  {
    HandOverRedraw(node);
    return;
  }
  m_tMutex.Lock();
  m_aDirtyNodes.Add(node);
  m_tMutex.Unlock();
  wxWakeUpIdle();
}

void CFrame::HandOverRefresh(CNode* pNode, bool bSubtree)
{
  {
    std::lock_guard<std::mutex> tLock(m_tHandoverMutex);
    m_tHandovers.aRefreshes.push_back(pNode);
    m_tHandovers.aSubtrees.push_back(bSubtree);
  }
  wxWakeUpIdle();
}

void CFrame::HandOverRedraw(CNode* pNode)
{
  {
    std::lock_guard<std::mutex> tLock(m_tHandoverMutex);
    m_tHandovers.aRedraws.push_back(pNode);
  }
  wxWakeUpIdle();
}

void CFrame::HandOverNotification(const THandedNotification& tNotification)
{
  {
    std::lock_guard<std::mutex> tLock(m_tHandoverMutex);
    m_tHandovers.aNotifications.push_back(tNotification);
  }
  wxWakeUpIdle();
}

// On the GUI thread under the frame mutex: what other threads asked for
// joins the queues as if asked here, but is always queued.
void CFrame::ApplyHandovers()
{
  THandovers tItems;
  {
    std::lock_guard<std::mutex> tLock(m_tHandoverMutex);
    std::swap(tItems, m_tHandovers);
  }
  for (size_t i = 0; i < tItems.aRefreshes.size(); ++i)
    QueueNodeRefresh(CNodePtr(tItems.aRefreshes[i]), tItems.aSubtrees[i]);
  for (CNode* pNode : tItems.aRedraws)
    m_aDirtyNodes.Add(CNodePtr(pNode));
  for (const THandedNotification& tNtf : tItems.aNotifications)
    RecordNotification(tNtf.pProxy, tNtf.nFirstKey, tNtf.nBits, tNtf.nSecondKey);
}

wxTimer* CFrame::GetIdleTimer() const
{
  return m_pIdleTimer;
}

void CFrame::StartIdleTimer()
{
  if (m_pIdleTimer == nullptr)
    m_pIdleTimer = new COnIdleTimer();
  m_pIdleTimer->Start(IDLE_TIMER_MS, wxTIMER_CONTINUOUS);
  m_bIdleTimerRunning = true;
}

void CFrame::RegisterNotificationSink(VRM::CConnectionProxyBase* pProxy, CNode* pNode, unsigned int nFirstKey,
                                      unsigned int nMask, unsigned int nSecondKey)
{
  TNotificationItem tItem;
  tItem.m_pProxy = pProxy;
  tItem.m_pNode = pNode;
  tItem.m_nFirstKey = nFirstKey;
  tItem.m_nMask = nMask;
  tItem.m_nSecondKey = nSecondKey;
  m_aNotificationSinks.Add(tItem);
}

void CFrame::DeregisterNotificationSink(CNode* pNode)
{
  for (int i = m_aNotificationSinks.GetCount() - 1; i >= 0; --i)
  {
    if (m_aNotificationSinks[i].m_pNode == pNode)
    {
      m_aNotificationSinks[i].m_pNode = nullptr;
      m_aNotificationSinks.RemoveAt(i, 1);
    }
  }
}

void CFrame::OnNotification(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nBits,
                            unsigned int nSecondKey)
{
  if (!wxIsMainThread())
  {
    HandOverNotification(THandedNotification{pProxy, nFirstKey, nBits, nSecondKey});
    return;
  }
  m_tMutex.Lock();
  RecordNotification(pProxy, nFirstKey, nBits, nSecondKey);
  m_tMutex.Unlock();
}

// Every kind of the notification is kept, not only those of the mask.
void CFrame::RecordNotification(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nBits,
                                unsigned int nSecondKey)
{
  for (int i = 0; i < m_aNotificationSinks.GetCount(); ++i)
  {
    TNotificationItem& tItem = m_aNotificationSinks[i];
    if (tItem.m_pProxy != pProxy || (tItem.m_nMask & nBits) == 0)
      continue;
    if ((tItem.m_nFirstKey != 0 && tItem.m_nFirstKey != nFirstKey) ||
        (tItem.m_nSecondKey != 0 && tItem.m_nSecondKey != nSecondKey))
      continue;
    tItem.m_nPending |= nBits;
    m_bNotificationsPending = true;
  }
}

void CFrame::RegisterWaitingForAsyncMethodCall(CNode* pNode, VRM::CConnectionProxyBase* pProxy, unsigned int nCallID)
{
  for (int i = 0; i < m_aAsyncMethods.GetCount(); ++i)
  {
    if (m_aAsyncMethods[i].m_pProxy == pProxy && m_aAsyncMethods[i].m_nCallID == nCallID)
    {
      m_aAsyncMethods[i].m_aNodes.Add(CNodePtr(pNode));
      return;
    }
  }
  TAsyncMethodItem tItem;
  tItem.m_pProxy = pProxy;
  tItem.m_nCallID = nCallID;
  tItem.m_aNodes.Add(CNodePtr(pNode));
  m_aAsyncMethods.Add(tItem);
}

// An entry left without waiters stays, so that its reply is still fetched
// and dropped.
void CFrame::PurgeNode(const CNode* pNode)
{
  PurgeCopyNode(pNode);
  CNotebook::PurgeNodeEverywhere(pNode);
  const VCM::CArray<CPerspective*>& aPerspectives = GetPerspectives();
  for (int i = 0; i < aPerspectives.GetCount(); ++i)
    aPerspectives[i]->PurgeNode(pNode);
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->PurgeDeferredNodeDelete(pNode);
  m_tMutex.Lock();
  auto fnThisNode = [pNode](const CNodePtr& queued) { return static_cast<const CNode*>(queued) == pNode; };
  for (VCM::CArray<CNodePtr>* pQueue : {&m_aSingleRefreshNodes, &m_aRecursiveRefreshNodes, &m_aDirtyNodes})
    RemoveQueued(*pQueue, fnThisNode);
  // A workspace folder node is a node first: its address is the node's.
  if (static_cast<const void*>(m_tPendingWorkspace.operator->()) == static_cast<const void*>(pNode))
    m_tPendingWorkspace = CMappingFolderNodePtr();
  if (static_cast<const CNode*>(m_tReposContext.operator->()) == pNode)
    m_tReposContext = CReposNodePtr();
  for (int i = 0; i < m_aAsyncMethods.GetCount(); ++i)
  {
    VCM::CArray<CNodePtr>& aNodes = m_aAsyncMethods[i].m_aNodes;
    for (int j = aNodes.GetCount() - 1; j >= 0; --j)
    {
      if (static_cast<CNode*>(aNodes[j]) == pNode)
        aNodes.RemoveAt(j, 1);
    }
  }
  m_tMutex.Unlock();
  std::lock_guard<std::mutex> tLock(m_tHandoverMutex);
  // The requests and their kinds stay side by side.
  std::vector<CNode*>& aRefreshes = m_tHandovers.aRefreshes;
  std::vector<bool>& aSubtrees = m_tHandovers.aSubtrees;
  size_t nKept = 0;
  for (size_t i = 0; i < aRefreshes.size(); ++i)
  {
    if (aRefreshes[i] == pNode)
      continue;
    aRefreshes[nKept] = aRefreshes[i];
    aSubtrees[nKept] = aSubtrees[i];
    ++nKept;
  }
  aRefreshes.resize(nKept);
  aSubtrees.resize(nKept);
  std::vector<CNode*>& aRedraws = m_tHandovers.aRedraws;
  aRedraws.erase(std::remove(aRedraws.begin(), aRedraws.end(), pNode), aRedraws.end());
}

} // namespace VWX
} // namespace KOLVEX
