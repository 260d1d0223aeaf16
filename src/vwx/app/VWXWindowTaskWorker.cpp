#include "VWXWindowTaskWorker.h"

#include "KVXBaseException.h"
#include "KVXValueGuard.h"
#include "VCMDebugTrace.h"
#include "VDBDatabaseFactory.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXGuiThreadCall.h"
#include "VWXTaskLogGuard.h"

#include <wx/app.h>
#include <wx/log.h>

#include <exception>
#include <memory>
#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t TASK_EXCEPTION[] = L"Task ended by exception: %s";
const wchar_t TASK_UNKNOWN_EXCEPTION[] = L"Task ended by an unknown exception";
const uint32_t TRACE_TASKS = 8;

// The thread's database binding, released however the task ends.
class CInstanceKeyBinding
{
public:
  explicit CInstanceKeyBinding(const void* pKey) : m_pKey(pKey) { VDB::CDatabaseFactory::SetInstanceKey(m_pKey); }
  ~CInstanceKeyBinding() { VDB::CDatabaseFactory::TerminateInstanceKey(m_pKey); }
  CInstanceKeyBinding(const CInstanceKeyBinding&) = delete;
  CInstanceKeyBinding& operator=(const CInstanceKeyBinding&) = delete;

private:
  const void* m_pKey;
};

// The functions a task of RunTask runs, as the target of its worker.
class CTaskFunctions : public wxObject
{
public:
  CTaskFunctions(std::function<void()> fnWork, std::function<void()> fnDone)
    : m_fnWork(std::move(fnWork)), m_fnDone(std::move(fnDone))
  {
  }

  void Work(void*)
  {
    if (m_fnWork)
      m_fnWork();
  }
  void Done(void*) { m_fnDone(); }

private:
  std::function<void()> m_fnWork;
  std::function<void()> m_fnDone;
};

VCM::CString ExceptionLine(const wxString& strMessage)
{
  VCM::CString strLine;
  strLine.DoFormatUnicode(TASK_EXCEPTION, strMessage.wc_str());
  return strLine;
}

} // namespace

// A window closed with Destroy lives on to the end of the idle pass, and
// the windows inside it with it: for a completion they are gone already.
bool IsGoneOrGoing(wxWindow* pWindow)
{
  if (pWindow == nullptr)
    return true;
  for (wxWindow* pAncestor = pWindow; pAncestor != nullptr; pAncestor = pAncestor->GetParent())
  {
    if (pAncestor->IsBeingDeleted() || (wxTheApp != nullptr && wxTheApp->IsScheduledForDestruction(pAncestor)))
      return true;
  }
  return false;
}

const CWindowTaskWorker* CWindowTaskWorker::s_pCompleting = nullptr;

CWindowTaskWorker::CWindowTaskWorker(wxWindow* pWindow, wxObject* pTarget, TMethod pfnStart, TMethod pfnCompletion,
                                     void* pData, TRelease fnRelease)
  : ICommandWorker(), wxThread(wxTHREAD_JOINABLE), m_pWindow(pWindow),
    m_pTargetWindow(dynamic_cast<wxWindow*>(pTarget)), m_bHadWindow(pWindow != nullptr),
    m_bTargetIsWindow(m_pTargetWindow.get() != nullptr), m_pTarget(pTarget), m_pfnStart(pfnStart),
    m_pfnCompletion(pfnCompletion), m_pData(pData), m_fnRelease(std::move(fnRelease)),
    m_pLogGuard(new CTaskLogGuard), m_bFailed(false),
    m_bStarted(false), m_bJoined(false)
{
  Start();
}

CWindowTaskWorker::CWindowTaskWorker(wxWindow* pWindow, std::unique_ptr<wxObject> pTarget, TMethod pfnStart,
                                     TMethod pfnCompletion)
  : ICommandWorker(), wxThread(wxTHREAD_JOINABLE), m_pWindow(pWindow), m_pTargetWindow(nullptr),
    m_bHadWindow(pWindow != nullptr), m_bTargetIsWindow(false), m_pTarget(pTarget.get()), m_pfnStart(pfnStart),
    m_pfnCompletion(pfnCompletion), m_pData(nullptr), m_pLogGuard(new CTaskLogGuard), m_bFailed(false),
    m_bStarted(false), m_bJoined(false), m_pOwnedTarget(std::move(pTarget))
{
  Start();
}

void CWindowTaskWorker::Start()
{
  CApplication& tApp = wxGetApp();
  tApp.BeginBusyCursor();
  tApp.IncrementWaitCount();
  tApp.AddCommandWorker(this);
  // A thread that does not start is found finished at the next idle turn.
  m_bStarted = Create() == wxTHREAD_NO_ERROR && Run() == wxTHREAD_NO_ERROR;
}

// A worker deleted while its thread still runs (at shut-down) waits for it:
// the thread uses the object until it returns. Meanwhile the GUI thread runs
// nothing handed to it, so a task waiting for such work gives it up.
CWindowTaskWorker::~CWindowTaskWorker()
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->SetLogWindowAllowed(true);
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->RemoveCommandWorker(this);
  m_pLogGuard.reset();
  JoinAtShutDown();
  ReleaseRecord();
}

void CWindowTaskWorker::FinishBeforeConnectionsClose()
{
  m_bFinishedAtExit = true;
  JoinAtShutDown();
  ReleaseRecord();
  // The functions of a task started through RunTask hold what their
  // lambdas captured (a submit's clone, a node, a view's reference): freed
  // with the worker they would reach connections deleted meanwhile.
  if (m_pOwnedTarget)
  {
    m_pTarget = nullptr;
    m_pOwnedTarget.reset();
  }
}

// The record is let go of before its release runs: a release that yields
// to the event loop (an update's record ends its progress dialog) must find
// nothing left to free if this is reached again meanwhile.
void CWindowTaskWorker::ReleaseRecord()
{
  m_pfnCompletion = nullptr;
  void* pData = std::exchange(m_pData, nullptr);
  if (!m_bRecordTaken && m_fnRelease && pData != nullptr)
    m_fnRelease(pData);
}

void CWindowTaskWorker::JoinAtShutDown()
{
  if (!m_bStarted || m_bJoined)
    return;
  CGuiCallsClosed tClosed;
  Wait();
  m_bJoined = true;
}

wxThread::ExitCode CWindowTaskWorker::Entry()
{
  try
  {
    CInstanceKeyBinding tBinding(this);
    RunStart();
  }
  catch (...)
  {
    Fail(TASK_UNKNOWN_EXCEPTION);
  }
  wxWakeUpIdle();
  return 0;
}

// Every kind of exception ends the task here: one escaping the thread
// would end the process.
void CWindowTaskWorker::RunStart()
{
  try
  {
    (m_pTarget->*m_pfnStart)(m_pData);
  }
  catch (const EBaseException& e)
  {
    Fail(ExceptionLine(e.GetErrorMessage()));
  }
  catch (const std::exception& e)
  {
    Fail(ExceptionLine(wxString::FromUTF8(e.what())));
  }
}

void CWindowTaskWorker::Fail(const VCM::CString& strLine)
{
  m_bFailed = true;
  m_strFailure = strLine;
  wxLogError(L"%s", strLine.wc_str());
}

// A worker the exit is finishing takes no turn: a yield inside its
// record's release would otherwise let it delete itself under the exit.
bool CWindowTaskWorker::OnAppIdle()
{
  if (m_bFinishedAtExit || IsAlive())
    return false;
  if (m_bStarted && !m_bJoined)
  {
    Wait();
    m_bJoined = true;
  }
  wxGetApp().DecrementWaitCount();
  // Deleted however the completion ends, so the wait is never released
  // twice.
  std::unique_ptr<CWindowTaskWorker> pSelf(this);
  Complete();
  return false;
}

bool CWindowTaskWorker::HasCompletionWindows() const
{
  if (m_bHadWindow && IsGoneOrGoing(m_pWindow.get()))
    return false;
  return !(m_bTargetIsWindow && IsGoneOrGoing(m_pTargetWindow.get()));
}

void CWindowTaskWorker::Complete()
{
  if (m_pfnCompletion == nullptr)
    return;
  if (!HasCompletionWindows())
  {
    VCM::CDebugTrace(TRACE_TASKS, __FILE__, __LINE__).Trace(L"Task completion skipped: its window is gone");
    return;
  }
  TValueGuard tCompleting(s_pCompleting, this);
  m_bRecordTaken = true;
  (m_pTarget->*m_pfnCompletion)(m_pData);
}

bool CWindowTaskWorker::HasCompletingTaskFailed()
{
  return s_pCompleting != nullptr && s_pCompleting->m_bFailed;
}

VCM::CString CWindowTaskWorker::GetCompletingTaskFailure()
{
  return s_pCompleting != nullptr ? s_pCompleting->m_strFailure : VCM::CString();
}

// The casts of the worker's method pointers stay here, out of new code.
void RunTask(wxWindow* pWindow, std::function<void()> fnWork, std::function<void()> fnDone)
{
  typedef CWindowTaskWorker::TMethod TMethod;
  const TMethod pfnDone = fnDone ? static_cast<TMethod>(&CTaskFunctions::Done) : nullptr;
  std::unique_ptr<wxObject> pFunctions(new CTaskFunctions(std::move(fnWork), std::move(fnDone)));
  new CWindowTaskWorker(pWindow, std::move(pFunctions), static_cast<TMethod>(&CTaskFunctions::Work), pfnDone);
}

} // namespace VWX
} // namespace KOLVEX
