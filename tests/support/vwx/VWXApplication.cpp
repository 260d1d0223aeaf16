/*
 * Keeps one registered application object per test program and plays its part towards connections,
 * command workers and message boxes. IdlePass polls the listed connections, and
 * HandOutConnectionEvent passes their events to the workers. Both work on copies of their lists,
 * since the calls they make can change the originals. m_lock guards the lists, counters and
 * scripted answers, and is released before a worker, a connection or the event loop is called,
 * because it is not recursive.
 */
#include "VWXApplication.h"

#include "VRMConnection.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMServerDisconnected.h"
#include "VRWObjectInvokeRef.h"
#include "VWXCommandWorker.h"
#include "VWXMultiProgressDlg.h"

#include <wx/app.h>
#include <wx/defs.h>
#include <wx/thread.h>

#include <algorithm>
#include <stdexcept>

namespace KOLVEX {
namespace VWX {

namespace {

std::mutex s_currentLock;
CApplication* s_pCurrent = nullptr;

// Clears a flag on every way out, exceptions included.
class CFlagGuard
{
public:
  explicit CFlagGuard(bool& bFlag) : m_bFlag(bFlag) { m_bFlag = true; }
  ~CFlagGuard() { m_bFlag = false; }
  CFlagGuard(const CFlagGuard&) = delete;
  CFlagGuard& operator=(const CFlagGuard&) = delete;

private:
  bool& m_bFlag;
};

} // namespace

// When this throws, the destructor does not run for the failed object, so the application already
// registered stays current.
CApplication::CApplication()
{
  std::lock_guard<std::mutex> lock(s_currentLock);
  if (s_pCurrent != nullptr)
    throw std::logic_error("a test program has one application at a time");
  s_pCurrent = this;
}

CApplication::~CApplication()
{
  std::lock_guard<std::mutex> lock(s_currentLock);
  s_pCurrent = nullptr;
}

// The lock covers only the pointer lookup; the caller must keep the application alive while it
// uses the reference.
CApplication& CApplication::Current()
{
  std::lock_guard<std::mutex> lock(s_currentLock);
  if (s_pCurrent == nullptr)
    throw std::logic_error("the test made no application");
  return *s_pCurrent;
}

void CApplication::SetFrame(CFrame* pFrame)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_pFrame = pFrame;
}

CFrame* CApplication::GetFrame() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_pFrame;
}

void CApplication::AddCommandWorker(ICommandWorker* pWorker)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aWorkers.push_back(pWorker);
}

// Drops every entry for the worker, so one that was added twice is gone after a single call.
void CApplication::RemoveCommandWorker(ICommandWorker* pWorker)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aWorkers.erase(std::remove(m_aWorkers.begin(), m_aWorkers.end(), pWorker), m_aWorkers.end());
}

void CApplication::HandOutConnectionEvent(VRM::CConnection* pConnection, unsigned int nEvent,
                                              bool bBeingRedirected, const std::function<void()>& fnFlushWrites)
{
  // An event raised by a worker during a hand-out is dropped, not queued for later.
  if (bBeingRedirected || m_bHandingOut)
    return;
  CFlagGuard handingOut(m_bHandingOut);
  std::vector<ICommandWorker*> aWorkers;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    // Copied so that a worker can add or remove workers without deadlock or a broken iteration.
    // The loop keeps to the copy: a worker added meanwhile hears only later events, and one
    // removed is still called, so it must live until the loop ends.
    aWorkers = m_aWorkers;
  }
  for (ICommandWorker* pWorker : aWorkers)
  {
    switch (nEvent)
    {
    case 0:
    case 2:
      pWorker->OnDisconnected(pConnection);
      break;
    case 1:
      // The worker is called whether or not there is a flush function. The flush follows each true
      // answer, so two workers answering true flush twice.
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

// Compares addresses only and never dereferences the pointer, so it can be asked about a
// connection that has since been destroyed and removed.
bool CApplication::IsListed(VRM::CConnection* pConnection) const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return std::find(m_aConnections.begin(), m_aConnections.end(), pConnection) != m_aConnections.end();
}

void CApplication::IdlePass()
{
  if (GetWaitCount() != 0)
    return;
  CFlagGuard inIdle(m_bInIdle);
  // A poll may drop or destroy other connections: each is taken only while
  // it is still listed, and held for its own poll.
  const std::vector<VRM::CConnection*> aConnections = GetConnections();
  for (VRM::CConnection* pConnection : aConnections)
  {
    if (!IsListed(pConnection))
      continue;
    // Declared outside the try block so that the reference also covers the handler, where the
    // connection is still used after its proxy has gone offline.
    VRW::TObjectInvokeRef<VRM::CConnection> hold(pConnection);
    try
    {
      pConnection->ProcessEvents(nullptr, nullptr, 0);
    }
    catch (const VRM::EServerDisconnected&)
    {
      VRM::IConnectionProxyBase* pProxy = pConnection->GetProxy();
      if (pProxy != nullptr)
        pProxy->GoOffline();
      RemoveConnection(pConnection);
    }
    catch (...)
    {
      // Connections later in the copy wait for the next pass; the guard still clears m_bInIdle.
      return;
    }
  }
}

std::vector<VRM::CConnection*> CApplication::GetConnections() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_aConnections;
}

void CApplication::AddConnection(VRM::CConnection* pConnection)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aConnections.push_back(pConnection);
}

void CApplication::RemoveConnection(VRM::CConnection* pConnection)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aConnections.erase(std::remove(m_aConnections.begin(), m_aConnections.end(), pConnection),
                       m_aConnections.end());
}

void CApplication::YieldForProcessEvents()
{
  // A poll that asks for a yield gets none, so pending events are not dispatched in the middle of
  // the pass. Such a request is not counted either.
  if (m_bInIdle)
    return;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_nYields;
  }
  wxAppConsole* pApp = wxAppConsole::GetInstance();
  // Passing true makes a nested yield return quietly instead of raising an assertion.
  if (pApp != nullptr)
    pApp->Yield(true);
}

void CApplication::IncrementWaitCount()
{
  std::lock_guard<std::mutex> lock(m_lock);
  // The old value is tested: going from 0 to 1 counts a start, from 1 to 2 does not. The increment
  // comes first in the condition, so it happens on any thread, while the start is counted on the
  // main thread only.
  if (m_nWaitCount++ == 0 && wxThread::IsMain())
    ++m_nBusyCursorStarts;
}

void CApplication::DecrementWaitCount()
{
  std::lock_guard<std::mutex> lock(m_lock);
  // A fall without a matching raise is ignored, which keeps the count from going negative and
  // blocking idle passes.
  if (m_nWaitCount == 0)
    return;
  if (--m_nWaitCount == 0 && wxThread::IsMain())
    ++m_nIdleWakeUps;
}

int CApplication::GetWaitCount() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nWaitCount;
}

int CApplication::GetBusyCursorStarts() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nBusyCursorStarts;
}

int CApplication::GetIdleWakeUps() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nIdleWakeUps;
}

int CApplication::GetYields() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nYields;
}

CMultiProgressDlg* CApplication::GetProgressWindow()
{
  std::lock_guard<std::mutex> lock(m_lock);
  // Built while m_lock is held, so the dialog's constructor must not call back into methods that
  // take it. The application keeps ownership of the returned pointer.
  if (!m_pProgressDlg)
    m_pProgressDlg.reset(new CMultiProgressDlg());
  return m_pProgressDlg.get();
}

CMultiProgressDlg* CApplication::GetProgressWindowRaw() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_pProgressDlg.get();
}

void CApplication::ScriptAnswer(int nAnswer)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aAnswers.push_back(nAnswer);
}

std::vector<CApplication::TMessageBox> CApplication::GetMessageBoxes() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_aMessageBoxes;
}

int CApplication::DisplayMessage(const VCM::CString& strMessage, long nStyle, wxWindow* pParent,
                                     const VCM::CString& strCaption, const VCM::CString& strConfigName)
{
  std::lock_guard<std::mutex> lock(m_lock);
  // Recorded before the answer is chosen, so boxes that get the default answer are listed too.
  m_aMessageBoxes.push_back(TMessageBox{strMessage, nStyle, pParent, strCaption, strConfigName});
  if (m_aAnswers.empty())
    return wxID_OK;
  // Answers are used in the order they were scripted: after wxID_YES and wxID_NO, the first box
  // gets wxID_YES, the second wxID_NO and a third wxID_OK.
  const int nAnswer = m_aAnswers.front();
  m_aAnswers.pop_front();
  return nAnswer;
}

} // namespace VWX
} // namespace KOLVEX

// Throws std::logic_error when no application exists at the time of the call.
KOLVEX::VWX::CApplication& wxGetApp()
{
  return KOLVEX::VWX::CApplication::Current();
}
