/*
 * Stands in for the client's windows and event loop in a test program: it registers itself as the
 * one client side, passes calls on to fake windows and records what it was asked. A test scripts
 * answers and hooks beforehand and reads the records and counters afterwards. Connection events go
 * out to the registered workers, while IdlePass polls the listed connections. State is read and
 * changed under m_lock, which is not recursive, so workers, hooks, polls and fake windows are
 * called after it is released. Frame requests do nothing without a frame, and the progress dialog
 * is made on first use.
 */
#include "FakeClientSide.h"

#include "FakeCommandWorker.h"
#include "FakeFrame.h"
#include "FakeMergeDialog.h"
#include "FakePerspective.h"
#include "FakeProgressDlg.h"
#include "KVXValueGuard.h"
#include "VRMConnectBase.h"
#include "VRMConnectionEvent.h"
#include "VRMDetachedWorkspace.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMServerDisconnected.h"
#include "VRWObjectInvokeRef.h"

#include <wx/app.h>
#include <wx/defs.h>
#include <wx/thread.h>

#include <algorithm>
#include <stdexcept>

namespace KOLVEX {
namespace TEST {

namespace {

// Guards s_pCurrent alone; each object's own state has m_lock.
std::mutex s_currentLock;
CFakeClientSide* s_pCurrent = nullptr;

} // namespace

CFakeClientSide::CFakeClientSide()
{
  std::lock_guard<std::mutex> lock(s_currentLock);
  // Thrown before anything is installed, so the client side already there stays current; the
  // failed object's destructor does not run and cannot clear it.
  if (s_pCurrent != nullptr)
    throw std::logic_error("a test program has one client side at a time");
  s_pCurrent = this;
  // Runs with s_currentLock held, so nothing called from here may ask for Current(), which takes
  // the same lock.
  VRM::InstallClientSide(this);
}

CFakeClientSide::~CFakeClientSide()
{
  std::lock_guard<std::mutex> lock(s_currentLock);
  VRM::RemoveClientSide(this);
  s_pCurrent = nullptr;
}

CFakeClientSide& CFakeClientSide::Current()
{
  std::lock_guard<std::mutex> lock(s_currentLock);
  if (s_pCurrent == nullptr)
    throw std::logic_error("the test made no client side");
  // The lock covers the lookup only: the reference is good for as long as the test keeps its
  // client side.
  return *s_pCurrent;
}

void CFakeClientSide::SetFrame(CFakeFrame* pFrame)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_pFrame = pFrame;
}

CFakeFrame* CFakeClientSide::GetFrame() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_pFrame;
}

void CFakeClientSide::AddCommandWorker(IFakeCommandWorker* pWorker)
{
  std::lock_guard<std::mutex> lock(m_lock);
  // The pointer is borrowed, so a worker has to be removed before it is destroyed.
  m_aWorkers.push_back(pWorker);
}

void CFakeClientSide::RemoveCommandWorker(IFakeCommandWorker* pWorker)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aWorkers.erase(std::remove(m_aWorkers.begin(), m_aWorkers.end(), pWorker), m_aWorkers.end());
}

void CFakeClientSide::HandOutConnectionEvent(VRM::CConnection* pConnection, unsigned int nEvent,
                                              bool bBeingRedirected, const std::function<void()>& fnFlushWrites)
{
  // Events of a connection being redirected are dropped, and so are events raised by a worker
  // while another event is being handed out; neither is queued for later.
  if (bBeingRedirected || m_bHandingOut)
    return;
  TValueGuard tHandingOut(m_bHandingOut, true);
  // The workers are called from a copy, without the lock, so one of them may add or remove
  // workers; such a change counts from the next event on.
  std::vector<IFakeCommandWorker*> aWorkers;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    aWorkers = m_aWorkers;
  }
  for (IFakeCommandWorker* pWorker : aWorkers)
  {
    // Events 0 and 2 both reach the workers as a disconnect, and numbers above 4 are ignored. For
    // 1 and 3 a worker that returns true has the writes flushed before the next worker is called:
    // two such workers cause two flushes.
    switch (nEvent)
    {
    case 0:
    case 2:
      pWorker->OnDisconnected(pConnection);
      break;
    case 1:
      if (pWorker->OnConnected(pConnection) && fnFlushWrites)
        fnFlushWrites();
      break;
    case 3:
      if (pWorker->OnDataReceived(pConnection) && fnFlushWrites)
        fnFlushWrites();
      break;
    case 4:
      pWorker->OnDataSent(pConnection);
      break;
    default:
      break;
    }
  }
}

// Compares addresses without touching the connection, so it may be asked about one that has been
// destroyed since. It takes m_lock, so the caller must not hold it.
bool CFakeClientSide::IsListed(VRM::CConnection* pConnection) const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return std::find(m_aConnections.begin(), m_aConnections.end(), pConnection) != m_aConnections.end();
}

void CFakeClientSide::IdlePass()
{
  // While a wait is counted, no connection is polled.
  if (GetWaitCount() != 0)
    return;
  // Makes YieldForProcessEvents return at once, so that a poll which yields does not run the event
  // loop from inside the idle pass.
  TValueGuard tInIdle(m_bInIdle, true);
  // A poll may drop or destroy other connections: each is taken only while
  // it is still listed, and held for its own poll.
  const std::vector<VRM::CConnection*> aConnections = GetConnections();
  for (VRM::CConnection* pConnection : aConnections)
  {
    if (!IsListed(pConnection))
      continue;
    VRW::TObjectInvokeRef<VRM::CConnection> hold(pConnection);
    try
    {
      pConnection->ProcessEvents(nullptr, nullptr, 0);
    }
    catch (const VRM::EServerDisconnected&)
    {
      // A lost server ends this connection only: its proxy, if it has one, goes offline, the
      // connection leaves the list and the pass goes on with the next.
      VRM::IConnectionProxyBase* pProxy = pConnection->GetProxy();
      if (pProxy != nullptr)
        pProxy->GoOffline();
      RemoveConnection(pConnection);
    }
    catch (...)
    {
      // Any other exception is swallowed and ends the pass; the connections after this one are
      // left for the next pass.
      return;
    }
  }
}

std::vector<VRM::CConnection*> CFakeClientSide::GetConnections() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  // A copy, so the caller can walk it while connections come and go.
  return m_aConnections;
}

void CFakeClientSide::AddConnection(VRM::CConnection* pConnection)
{
  std::lock_guard<std::mutex> lock(m_lock);
  // Duplicates are not filtered: a connection added twice is polled twice in a pass, and
  // RemoveConnection takes out both entries.
  m_aConnections.push_back(pConnection);
}

void CFakeClientSide::RemoveConnection(VRM::CConnection* pConnection)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aConnections.erase(std::remove(m_aConnections.begin(), m_aConnections.end(), pConnection),
                       m_aConnections.end());
}

void CFakeClientSide::YieldForProcessEvents()
{
  // A yield during an idle pass is neither counted nor passed to the hook.
  if (m_bInIdle)
    return;
  std::function<void()> fnHook;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_nYields;
    // The hook is copied under the lock and called after it, so it may use this object, even to
    // replace itself with SetYieldHook.
    fnHook = m_fnOnYield;
  }
  if (fnHook)
    fnHook();
  // Without a wxWidgets application there are no events to process. The argument true makes a
  // yield within a yield return quietly instead of asserting.
  wxAppConsole* pApp = wxAppConsole::GetInstance();
  if (pApp != nullptr)
    pApp->Yield(true);
}

void CFakeClientSide::IncrementWaitCount()
{
  std::lock_guard<std::mutex> lock(m_lock);
  // Only the step from 0 to 1 on the main thread counts as a busy cursor start. Two nested waits
  // there, 0-1-2-1-0, give one start and, on the way back to 0, one idle wake-up; a worker
  // thread's wait changes the count alone.
  if (m_nWaitCount++ == 0 && wxThread::IsMain())
    ++m_nBusyCursorStarts;
}

void CFakeClientSide::DecrementWaitCount()
{
  std::lock_guard<std::mutex> lock(m_lock);
  // A surplus decrement is ignored, so the count does not fall below zero and a later wait still
  // starts from 0.
  if (m_nWaitCount == 0)
    return;
  if (--m_nWaitCount == 0 && wxThread::IsMain())
    ++m_nIdleWakeUps;
}

int CFakeClientSide::GetWaitCount() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nWaitCount;
}

int CFakeClientSide::GetBusyCursorStarts() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nBusyCursorStarts;
}

int CFakeClientSide::GetIdleWakeUps() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nIdleWakeUps;
}

int CFakeClientSide::GetYields() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nYields;
}

void CFakeClientSide::SetYieldHook(const std::function<void()>& fnHook)
{
  std::lock_guard<std::mutex> lock(m_lock);
  // An empty function takes the hook away.
  m_fnOnYield = fnHook;
}

CFakeProgressDlg* CFakeClientSide::GetProgressWindow()
{
  std::lock_guard<std::mutex> lock(m_lock);
  // Made by the first caller and kept, so later calls return the same dialog. It stays owned by
  // this object; callers must not delete it.
  if (!m_pProgressDlg)
    m_pProgressDlg.reset(new CFakeProgressDlg());
  return m_pProgressDlg.get();
}

CFakeProgressDlg* CFakeClientSide::GetProgressWindowRaw() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  // Null until something has called GetProgressWindow; asking here does not make the dialog.
  return m_pProgressDlg.get();
}

void CFakeClientSide::ScriptAnswer(int nAnswer)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aAnswers.push_back(nAnswer);
}

std::vector<CFakeClientSide::TMessageBox> CFakeClientSide::GetMessageBoxes() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_aMessageBoxes;
}

int CFakeClientSide::DisplayMessage(const VCM::CString& strMessage, long nStyle, wxWindow* pParent,
                                     const VCM::CString& strCaption, const VCM::CString& strConfigName)
{
  std::lock_guard<std::mutex> lock(m_lock);
  // Recorded before the answer is chosen, so a box without a scripted answer is listed too.
  m_aMessageBoxes.push_back(TMessageBox{strMessage, nStyle, pParent, strCaption, strConfigName});
  if (m_aAnswers.empty())
    return wxID_OK;
  // Answers are used once, in the order scripted: with wxID_NO as the only one, the first box
  // returns wxID_NO and the next wxID_OK.
  const int nAnswer = m_aAnswers.front();
  m_aAnswers.pop_front();
  return nAnswer;
}

void CFakeClientSide::ScriptChoice(int nPick)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aPicks.push_back(nPick);
}

std::vector<CFakeClientSide::TChoice> CFakeClientSide::GetChoices() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_aChoices;
}

int CFakeClientSide::ChooseFromList(wxWindow* pParent, const VCM::CString& strCaption, const VCM::CString& strPrompt,
                                    const std::vector<VCM::CString>& aEntries)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aChoices.push_back(TChoice{pParent, strCaption, strPrompt, aEntries});
  // Works like the message boxes, with 0 as the pick when none is scripted: after ScriptChoice(2),
  // two calls return 2 and then 0. The pick is not compared with the number of entries, so the
  // test has to script one that fits.
  if (m_aPicks.empty())
    return 0;
  const int nPick = m_aPicks.front();
  m_aPicks.pop_front();
  return nPick;
}

// ---- Connection events -----------------------------------------------------------------

void CFakeClientSide::HandleConnectionEvent(const VRM::CConnectionEvent& event)
{
  VRM::CConnectBase* pConnection = event.GetConnection();
  {
    std::lock_guard<std::mutex> lock(m_lock);
    // Recorded ahead of the filter in HandOutConnectionEvent, so GetHandedOn also lists events
    // that no worker saw, such as those of a redirected connection.
    m_aHandedOn.push_back(THandedOn{pConnection, static_cast<int>(event.GetConnectionEvent())});
  }
  // An event may come without a connection; it then counts as not redirected and its flush does
  // nothing.
  const bool bBeingRedirected = pConnection != nullptr && pConnection->IsBeingRedirected();
  HandOutConnectionEvent(pConnection, static_cast<unsigned int>(event.GetConnectionEvent()), bBeingRedirected,
                         [pConnection]() {
                           if (pConnection != nullptr)
                             pConnection->FlushWritesToPeer();
                         });
}

std::vector<CFakeClientSide::THandedOn> CFakeClientSide::GetHandedOn() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_aHandedOn;
}

// ---- The main frame ---------------------------------------------------------------------

wxEvtHandler* CFakeClientSide::GetMainFrame()
{
  // Null while the test has set no frame.
  return GetFrame();
}

void CFakeClientSide::SetStatusText(const VCM::CString& strText)
{
  // GetFrame releases m_lock before the frame is called, so the frame may call back into this
  // object. The other frame requests do the same.
  if (CFakeFrame* pFrame = GetFrame())
    pFrame->SetKOLVEXStatusText(strText);
}

void CFakeClientSide::NtfConnectionStatus()
{
  if (CFakeFrame* pFrame = GetFrame())
    pFrame->NtfConnectionStatus();
}

void CFakeClientSide::OnNotification(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nBits,
                                     unsigned int nSecondKey)
{
  if (CFakeFrame* pFrame = GetFrame())
    pFrame->OnNotification(pProxy, nFirstKey, nBits, nSecondKey);
}

void CFakeClientSide::QueueConnectionNodeRedraw(const VRM::CServerInfo& info)
{
  CFakeFrame* pFrame = GetFrame();
  if (pFrame == nullptr)
    return;
  // No redraw is queued when the factory gives no node for this server.
  if (CFakeNode* pNode = m_tServerNodeFactory.GetConnectionNode(info))
    pFrame->QueueNodeRedraw(pNode);
}

void CFakeClientSide::PostToMainFrame(const wxEvent& event)
{
  // The event is copied into the handler's queue and handled later by the event loop, so the
  // sender may be another thread and does not see the effect on return.
  if (CFakeFrame* pFrame = GetFrame())
    pFrame->GetEventHandler()->AddPendingEvent(event);
}

bool CFakeClientSide::IsMainFrameModal()
{
  CFakeFrame* pFrame = GetFrame();
  return pFrame != nullptr && pFrame->GetModalState();
}

// ---- A message frame ----------------------------------------------------------------------

void CFakeClientSide::DisplayErrorMsg(wxEvtHandler* pFrame, const VCM::CString& strText, bool bShowBox)
{
  // The cast gives null for a null handler as well as for one that is not a fake frame, so the
  // message is dropped in both cases. The calls below that take a frame rely on the same cast.
  if (CFakeFrame* pFake = dynamic_cast<CFakeFrame*>(pFrame))
    pFake->DisplayErrorMsg(strText, bShowBox);
}

void CFakeClientSide::DisplayWarningMsg(wxEvtHandler* pFrame, const VCM::CString& strText)
{
  if (CFakeFrame* pFake = dynamic_cast<CFakeFrame*>(pFrame))
    pFake->DisplayWarningMsg(strText);
}

void CFakeClientSide::DisplayNtfMsg(wxEvtHandler* pFrame, const VCM::CString& strText)
{
  if (CFakeFrame* pFake = dynamic_cast<CFakeFrame*>(pFrame))
    pFake->DisplayNtfMsg(strText);
}

void CFakeClientSide::DisplayInfoMsg(wxEvtHandler* pFrame, const VCM::CString& strText)
{
  if (CFakeFrame* pFake = dynamic_cast<CFakeFrame*>(pFrame))
    pFake->DisplayInfoMsg(strText);
}

void CFakeClientSide::RefreshFrame(wxEvtHandler* pFrame)
{
  if (CFakeFrame* pFake = dynamic_cast<CFakeFrame*>(pFrame))
    pFake->Refresh(true, nullptr);
}

VCM::CString CFakeClientSide::GetTempFilePath(wxEvtHandler* pFrame, const VCM::CString& strName)
{
  CFakeFrame* pFake = dynamic_cast<CFakeFrame*>(pFrame);
  // An empty path tells the caller that there was no fake frame to ask.
  return pFake != nullptr ? pFake->GetTempFilePath(strName) : VCM::CString();
}

int CFakeClientSide::GetToolbarStatus(wxEvtHandler* pFrame)
{
  CFakeFrame* pFake = dynamic_cast<CFakeFrame*>(pFrame);
  return pFake != nullptr ? pFake->GetToolbarStatus() : 0;
}

// ---- The progress dialog --------------------------------------------------------------------

void CFakeClientSide::SetProgressMax(int nSteps)
{
  // Going through GetProgressWindow means that each of these calls makes the dialog if there is
  // none yet, even a mere question such as IsProgressShown.
  GetProgressWindow()->SetMaxProgress(nSteps);
}

void CFakeClientSide::SetProgressMessage(const wchar_t* pszMessage)
{
  GetProgressWindow()->SetMessage(pszMessage);
}

void CFakeClientSide::NextProgress(const wchar_t* pszText, int nRange, bool bAllowCancel)
{
  GetProgressWindow()->NextProgress(pszText, nRange, bAllowCancel);
}

void CFakeClientSide::UpdateProgress(int nPosition, const wchar_t* pszText)
{
  GetProgressWindow()->Update(nPosition, pszText);
}

void CFakeClientSide::EndProgress()
{
  GetProgressWindow()->EndProgress();
}

bool CFakeClientSide::IsProgressNearlyComplete()
{
  return GetProgressWindow()->IsNearlyComplete();
}

bool CFakeClientSide::IsProgressShown()
{
  return GetProgressWindow()->IsShown();
}

void CFakeClientSide::ShowProgress()
{
  CFakeProgressDlg* pDlg = GetProgressWindow();
  pDlg->ShowIfApplicable();
  // Centred on every call, whatever ShowIfApplicable did.
  pDlg->Centre(wxBOTH);
}

void CFakeClientSide::HideProgress()
{
  GetProgressWindow()->HideIfApplicable();
}

void CFakeClientSide::RefocusAfterProgress()
{
  CFakeWindow* pWindow = GetProgressWindow()->GetParent();
  CFakeFrame* pFrame = GetFrame();
  // An open modal dialog of the frame takes precedence over the progress dialog's parent, as the
  // focus belongs to the topmost window that can take input.
  if (pFrame != nullptr && pFrame->HaveModalDialogs())
    pWindow = pFrame->GetTopModalDlg();
  if (pWindow != nullptr)
  {
    // Enabled first, since a disabled window cannot take the focus.
    pWindow->Enable(true);
    pWindow->SetFocus();
  }
}

void CFakeClientSide::SetProgressAllowCancel(bool bAllow)
{
  GetProgressWindow()->SetAllowCancel(bAllow);
}

void CFakeClientSide::SetProgressDoCancel(bool bDoCancel)
{
  GetProgressWindow()->SetDoCancel(bDoCancel);
}

bool CFakeClientSide::GetProgressDoCancel(bool bMakeWindow)
{
  // With bMakeWindow false, a dialog that was never made is not made now and counts as not
  // cancelled.
  CFakeProgressDlg* pDlg = bMakeWindow ? GetProgressWindow() : GetProgressWindowRaw();
  return pDlg != nullptr && pDlg->GetDoCancel();
}

bool CFakeClientSide::IsProgressCancelPending()
{
  // Asks the raw pointer, so that checking for a cancel does not bring a dialog into being.
  CFakeProgressDlg* pDlg = GetProgressWindowRaw();
  return pDlg != nullptr && pDlg->IsPendingCancel();
}

// ---- The windows ------------------------------------------------------------------------------

void CFakeClientSide::DisplayDiffWindow(VWX::CPerspectivePtr perspective, VRM::IConnectionProxyBase* pProxy,
                                        VFH::CReadStream* pStream1, const VCM::CString& strName1,
                                        VFH::CReadStream* pStream2, const VCM::CString& strName2,
                                        const VDB::TMIMERecord& type1, const VDB::TMIMERecord& type2,
                                        const VWX::CDiffHeaders& headers)
{
  // The arguments go on unchanged to the fake found for this perspective; nothing is recorded
  // here.
  CFakePerspective::From(perspective)
    .DisplayDiffWindow(pProxy, pStream1, strName1, pStream2, strName2, type1, type2, headers);
}

void CFakeClientSide::OpenEditor(VWX::CPerspectivePtr perspective, VRM::IConnectionProxyBase* pProxy,
                                 const VCM::CString& strTitle, const VCM::CString& strPath,
                                 const VDB::TMIMERecord& fileType, bool bEditable, VWX::EImageId nImage,
                                 VRW::TObjectRef<VRW::CWorkspace> workspace, const VCM::CFilePath& workspacePath,
                                 VWX::CMappingNodeFactory* pFactory)
{
  CFakePerspective::From(perspective)
    .OpenEditor(pProxy, strTitle, strPath, fileType, bEditable, nImage, workspace, workspacePath, pFactory);
}

// Made before the workspace is detached, as the real dialog reads its
// streams while it is made.
bool CFakeClientSide::RunMergeDialog(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1,
                                     VFH::CReadStream* pFile2, const VCM::CString& strResultPath,
                                     const VDB::TMIMERecord& fileType, const VCM::CString& strTitle,
                                     const VCM::CString& strFile1Header, const VCM::CString& strFile2Header,
                                     bool bToolbarFlag, VRW::CWorkspacePtr& workspace)
{
  CFakeMergeDialog dialog(pParent, pBase, pFile1, pFile2, strResultPath, fileType, strTitle, strFile1Header,
                          strFile2Header, bToolbarFlag);
  {
    // The inner block limits the detachment to the modal run: it is over before the result is
    // read, and also when ShowModal throws.
    VRM::CDetachedWorkspace detached(workspace);
    dialog.ShowModal();
  }
  // The result comes from the dialog's saved state, not from the code ShowModal returns.
  return dialog.IsSaved();
}

} // namespace TEST
} // namespace KOLVEX
