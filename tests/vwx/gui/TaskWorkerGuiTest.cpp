// Window task workers on the test display: the start method on a thread of
// its own, the completion at the next idle turn, the wait each holds, the
// logging kept off while any exists, how a failed start reaches the
// completion, and completions that belong to a window which is gone.

#include "KVXBaseException.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "KitFixture.h"
#include "VCMDebugTrace.h"
#include "VCMString.h"
#include "VDBDatabaseFactory.h"
#include "VWXTaskLogGuard.h"
#include "VWXWindowTaskWorker.h"

#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <atomic>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::App;
using TEST::Idle;
using VWX::CWindowTaskWorker;

// Idle passes until no worker is left, within a bound.
bool IdleUntilNoWorkers()
{
  for (int i = 0; i < 1000 && App().GetCommandWorkerCount() > 0; ++i)
  {
    Idle();
    wxMilliSleep(2);
  }
  return App().GetCommandWorkerCount() == 0;
}

// Idle passes until the wait count is down to the value, within a bound.
bool IdleUntilWaitCount(int nCount)
{
  for (int i = 0; i < 1000 && App().GetWaitCount() != nCount; ++i)
  {
    Idle();
    wxMilliSleep(2);
  }
  return App().GetWaitCount() == nCount;
}

class ECoreFailure : public EBaseException
{
public:
  VCM::CString GetErrorMessage() const override { return VCM::CString(L"disk full"); }
};

// The object whose methods a task runs: the start runs the test's code on
// the worker thread, the completion records how the task ended.
class CTaskTarget : public wxObject
{
public:
  void Start(void* pData)
  {
    m_pStartData = pData;
    m_pBoundKey = VDB::CDatabaseFactory::GetInstanceKey();
    if (m_fnStart)
      m_fnStart();
  }
  void Complete(void* pData)
  {
    ++m_nCompletions;
    m_pCompletionData = pData;
    m_bFailureSeen = CWindowTaskWorker::HasCompletingTaskFailed();
    m_strFailure = CWindowTaskWorker::GetCompletingTaskFailure().utf8_string();
    m_nWaitAtCompletion = App().GetWaitCount();
  }

  std::function<void()> m_fnStart;
  std::atomic<const void*> m_pBoundKey{nullptr};
  void* m_pStartData = nullptr;
  void* m_pCompletionData = nullptr;
  int m_nCompletions = 0;
  bool m_bFailureSeen = false;
  std::string m_strFailure;
  int m_nWaitAtCompletion = -1;
};

// Holds the target's start method on its thread until opened.
class CGate
{
public:
  explicit CGate(CTaskTarget& tTarget) : m_tOpen(m_tPromise.get_future().share())
  {
    std::shared_future<void> tOpen = m_tOpen;
    tTarget.m_fnStart = [tOpen] { tOpen.wait(); };
  }
  void Open() { m_tPromise.set_value(); }

private:
  std::promise<void> m_tPromise;
  std::shared_future<void> m_tOpen;
};

CWindowTaskWorker* StartTask(CTaskTarget& tTarget, bool bCompletion, void* pData = nullptr)
{
  return new CWindowTaskWorker(nullptr, &tTarget, static_cast<CWindowTaskWorker::TMethod>(&CTaskTarget::Start),
                               bCompletion ? static_cast<CWindowTaskWorker::TMethod>(&CTaskTarget::Complete) : nullptr,
                               pData);
}

class TaskWorkerTest : public TEST::CKitFixture
{
protected:
  void TearDown() override
  {
    EXPECT_TRUE(IdleUntilNoWorkers());
    App().EnableWindowsAfterYield(true);
    TEST::CKitFixture::TearDown();
  }

  bool Logged(const std::string& strLine)
  {
    wxLog::FlushActive();
    for (const std::string& strError : m_pLog->GetErrors())
    {
      if (strError == strLine)
        return true;
    }
    return false;
  }
};

TEST_F(TaskWorkerTest, TaskWithoutCompletionReleasesItsWaitAndGoes)
{
  CTaskTarget tTarget;
  int nData = 0;
  StartTask(tTarget, false, &nData);
  EXPECT_EQ(App().GetWaitCount(), 1);
  EXPECT_TRUE(App().IsBusyCursorShown());
  EXPECT_EQ(App().GetCommandWorkerCount(), 1);
  EXPECT_TRUE(IdleUntilNoWorkers());
  EXPECT_EQ(App().GetWaitCount(), 0);
  EXPECT_EQ(tTarget.m_pStartData, &nData);
  EXPECT_EQ(VWX::CTaskLogGuard::GetCount(), 0) << "the worker was deleted";
  Idle();
  EXPECT_FALSE(App().IsBusyCursorShown()) << "the next pass at 0 ends the cursor";
}

TEST_F(TaskWorkerTest, TwoTasksCompleteOnTheGuiThreadAndReleaseOneWaitEach)
{
  CTaskTarget tFirst, tSecond;
  CGate tFirstGate(tFirst), tSecondGate(tSecond);
  int nData = 0;
  StartTask(tFirst, true, &nData);
  StartTask(tSecond, true);
  EXPECT_EQ(App().GetWaitCount(), 2);
  Idle();
  EXPECT_EQ(tFirst.m_nCompletions + tSecond.m_nCompletions, 0) << "no completion while the threads run";

  tFirstGate.Open();
  EXPECT_TRUE(IdleUntilWaitCount(1));
  EXPECT_EQ(tFirst.m_nCompletions, 1);
  EXPECT_EQ(tFirst.m_pCompletionData, &nData);
  EXPECT_EQ(tFirst.m_nWaitAtCompletion, 1) << "the wait is released before the completion";
  EXPECT_EQ(tSecond.m_nCompletions, 0);

  tSecondGate.Open();
  EXPECT_TRUE(IdleUntilNoWorkers());
  EXPECT_EQ(tSecond.m_nCompletions, 1);
  EXPECT_EQ(App().GetWaitCount(), 0);
  EXPECT_FALSE(tFirst.m_bFailureSeen);
  EXPECT_EQ(tFirst.m_strFailure, "");
}

TEST_F(TaskWorkerTest, LoggingStaysOffWhileAnyWorkerExistsWhicheverEndsFirst)
{
  for (bool bFirstEndsFirst : {true, false})
  {
    // The old recorder goes first, so that the new one's predecessor is the
    // target the fixture found.
    m_pLog.reset();
    m_pLog = std::make_unique<TEST::CLogRecorder>();
    CTaskTarget tFirst, tSecond;
    CGate tFirstGate(tFirst), tSecondGate(tSecond);
    StartTask(tFirst, true);
    StartTask(tSecond, true);
    wxLogError("while both run");
    (bFirstEndsFirst ? tFirstGate : tSecondGate).Open();
    EXPECT_TRUE(IdleUntilWaitCount(1));
    wxLogError("while one runs");
    (bFirstEndsFirst ? tSecondGate : tFirstGate).Open();
    EXPECT_TRUE(IdleUntilNoWorkers());
    wxLogError("after both");
    wxLog::FlushActive();
    EXPECT_EQ(m_pLog->GetErrors(), std::vector<std::string>{"after both"})
      << (bFirstEndsFirst ? "in the start order" : "in the other order");
  }
}

TEST_F(TaskWorkerTest, FailedStartIsLoggedAndReachesTheCompletion)
{
  const struct
  {
    const char* pszCase;
    std::function<void()> fnThrow;
    std::string strLine;
  } aCases[] = {
    {"core", [] { throw ECoreFailure(); }, "Task ended by exception: disk full"},
    {"standard", [] { throw std::runtime_error("bad state"); }, "Task ended by exception: bad state"},
    {"other", [] { throw 42; }, "Task ended by an unknown exception"},
  };
  for (const auto& tCase : aCases)
  {
    CTaskTarget tTarget;
    tTarget.m_fnStart = tCase.fnThrow;
    const int64_t nSet = VDB::CDatabaseFactory::GetInstanceKeysSet();
    const int64_t nTerminated = VDB::CDatabaseFactory::GetInstanceKeysTerminated();
    CWindowTaskWorker* pWorker = StartTask(tTarget, true);
    EXPECT_TRUE(IdleUntilNoWorkers()) << tCase.pszCase;
    EXPECT_EQ(tTarget.m_pBoundKey.load(), pWorker) << tCase.pszCase << ": the thread is bound to its worker";
    EXPECT_EQ(VDB::CDatabaseFactory::GetInstanceKeysSet() - nSet, 1) << tCase.pszCase;
    EXPECT_EQ(VDB::CDatabaseFactory::GetInstanceKeysTerminated() - nTerminated, 1) << tCase.pszCase;
    EXPECT_EQ(tTarget.m_nCompletions, 1) << tCase.pszCase;
    EXPECT_TRUE(tTarget.m_bFailureSeen) << tCase.pszCase;
    EXPECT_EQ(tTarget.m_strFailure, tCase.strLine) << tCase.pszCase;
    EXPECT_TRUE(Logged(tCase.strLine)) << tCase.pszCase;
    EXPECT_EQ(App().GetWaitCount(), 0) << tCase.pszCase;
  }
  EXPECT_FALSE(CWindowTaskWorker::HasCompletingTaskFailed()) << "outside a completion";
}

TEST_F(TaskWorkerTest, ThrowingCompletionStillDeletesTheWorkerAndReleasesOneWait)
{
  class CThrowingTarget : public CTaskTarget
  {
  public:
    void Fail(void*) { throw std::runtime_error("completion failed"); }
  } tTarget;
  new CWindowTaskWorker(nullptr, &tTarget, static_cast<CWindowTaskWorker::TMethod>(&CTaskTarget::Start),
                        static_cast<CWindowTaskWorker::TMethod>(&CThrowingTarget::Fail), nullptr);
  EXPECT_TRUE(IdleUntilNoWorkers());
  EXPECT_EQ(App().GetWaitCount(), 0);
  Idle();
  EXPECT_EQ(App().GetWaitCount(), 0);
}

// ---- Completions that belong to a window ----------------------------------------------------

// A real idle turn, as the event loop runs it: the workers' turn first,
// then what was closed with Destroy is deleted.
bool IdleTurnsUntilNoWorkers()
{
  for (int i = 0; i < 1000 && App().GetCommandWorkerCount() > 0; ++i)
  {
    wxTheApp->ProcessIdle();
    wxMilliSleep(2);
  }
  wxTheApp->ProcessIdle();
  return App().GetCommandWorkerCount() == 0;
}

const char SKIPPED_LINE[] = "Task completion skipped: its window is gone";
const unsigned TRACE_TASKS = 8;

// The trace lines of the task workers while the object lives.
class CTaskTrace
{
public:
  CTaskTrace() : m_nOldMask(VCM::CDebugTrace::GetTraceMask()) { VCM::CDebugTrace::SetTraceMask(TRACE_TASKS); }
  ~CTaskTrace() { VCM::CDebugTrace::SetTraceMask(m_nOldMask); }
  CTaskTrace(const CTaskTrace&) = delete;
  CTaskTrace& operator=(const CTaskTrace&) = delete;

  int Skipped() const
  {
    int nCount = 0;
    for (const std::string& strLine : TEST::CTraceRecorder::Lines())
      nCount += strLine.find(SKIPPED_LINE) != std::string::npos ? 1 : 0;
    return nCount;
  }

private:
  unsigned m_nOldMask;
  TEST::CTraceRecorder m_tRecorder;
};

// How a case ends the dialog while its task runs.
enum class EDialogEnd
{
  STAYS_OPEN,
  DESTROYED,
  DELETED,
  PANEL_DESTROYED
};

// A dialog with a panel in it; the task's window is one of them.
struct TTaskDialog
{
  TTaskDialog()
    : pDialog(new wxDialog(nullptr, wxID_ANY, "task")), pPanel(new wxPanel(pDialog)), tDialog(pDialog), tPanel(pPanel)
  {
    pDialog->Show();
  }
  ~TTaskDialog()
  {
    if (tDialog)
      tDialog->Destroy();
    wxTheApp->ProcessIdle();
  }
  TTaskDialog(const TTaskDialog&) = delete;
  TTaskDialog& operator=(const TTaskDialog&) = delete;

  void End(EDialogEnd nEnd)
  {
    if (nEnd == EDialogEnd::DESTROYED)
      pDialog->Destroy();
    else if (nEnd == EDialogEnd::DELETED)
      delete pDialog;
    else if (nEnd == EDialogEnd::PANEL_DESTROYED)
      pPanel->Destroy();
  }

  wxDialog* pDialog;
  wxPanel* pPanel;
  wxWeakRef<wxDialog> tDialog;
  wxWeakRef<wxPanel> tPanel;
};

// A target whose completion uses the task's window, as a dialog's code does.
class CWindowUser : public CTaskTarget
{
public:
  void UseWindow(void* pData)
  {
    Complete(pData);
    m_strSeenName = m_pWindow->GetName().utf8_string();
  }

  wxWindow* m_pWindow = nullptr;
  std::string m_strSeenName;
};

// What the start of a dialog's task is given: it says it has begun and
// waits until the test opens it.
struct TStartGate
{
  std::promise<void> tBegun;
  std::promise<void> tOpen;
};

// The target is the dialog itself; the count lives outside it. Once begun
// the start touches nothing of the dialog, which may then go while the
// thread runs, as an object may while a method of it runs.
class CTargetDialog : public wxDialog
{
public:
  explicit CTargetDialog(int& nCompletions) : wxDialog(nullptr, wxID_ANY, "target"), m_nCompletions(nCompletions) {}
  void Start(void* pData)
  {
    TStartGate* pGate = static_cast<TStartGate*>(pData);
    std::future<void> tOpen = pGate->tOpen.get_future();
    pGate->tBegun.set_value();
    tOpen.wait();
  }
  void Complete(void*)
  {
    ++m_nCompletions;
    SetTitle("completed");
  }

private:
  int& m_nCompletions;
};

TEST_F(TaskWorkerTest, CompletionRunsOnlyWhileItsWindowLives)
{
  const struct
  {
    const char* pszCase;
    EDialogEnd nEnd;
    bool bPanelIsWindow;
    int nCompletions;
  } aCases[] = {
    {"dialog stays open", EDialogEnd::STAYS_OPEN, false, 1},
    {"dialog closed with Destroy", EDialogEnd::DESTROYED, false, 0},
    {"dialog deleted at once", EDialogEnd::DELETED, false, 0},
    {"panel of the dialog, dialog closed with Destroy", EDialogEnd::DESTROYED, true, 0},
    {"panel destroyed, dialog open", EDialogEnd::PANEL_DESTROYED, true, 0},
  };
  for (const auto& tCase : aCases)
  {
    CTaskTrace tTrace;
    TTaskDialog tWindows;
    CWindowUser tTarget;
    CGate tGate(tTarget);
    wxWindow* pWindow = tCase.bPanelIsWindow ? static_cast<wxWindow*>(tWindows.pPanel) : tWindows.pDialog;
    tTarget.m_pWindow = pWindow;
    new CWindowTaskWorker(pWindow, &tTarget, static_cast<CWindowTaskWorker::TMethod>(&CTaskTarget::Start),
                          static_cast<CWindowTaskWorker::TMethod>(&CWindowUser::UseWindow), nullptr);
    tWindows.End(tCase.nEnd);
    tGate.Open();
    EXPECT_TRUE(IdleTurnsUntilNoWorkers()) << tCase.pszCase;
    EXPECT_EQ(tTarget.m_nCompletions, tCase.nCompletions) << tCase.pszCase;
    EXPECT_EQ(tTrace.Skipped(), 1 - tCase.nCompletions) << tCase.pszCase;
    EXPECT_EQ(App().GetWaitCount(), 0) << tCase.pszCase << ": the worker's own clean-up ran";
    EXPECT_EQ(VWX::CTaskLogGuard::GetCount(), 0) << tCase.pszCase;
    EXPECT_EQ(static_cast<bool>(tWindows.tDialog), tCase.nEnd == EDialogEnd::STAYS_OPEN ||
                                                       tCase.nEnd == EDialogEnd::PANEL_DESTROYED)
      << tCase.pszCase;
  }
}

// A task of the window over the record, whose release counts its calls.
CWindowTaskWorker* StartCountedTask(wxWindow* pWindow, CTaskTarget& tTarget, int& nRecord, int& nReleases)
{
  return new CWindowTaskWorker(pWindow, &tTarget, static_cast<CWindowTaskWorker::TMethod>(&CTaskTarget::Start),
                               static_cast<CWindowTaskWorker::TMethod>(&CTaskTarget::Complete), &nRecord,
                               [&nReleases, &nRecord](void* pData) {
                                 EXPECT_EQ(pData, &nRecord);
                                 ++nReleases;
                               });
}

// The record a task's methods share belongs to its completion; where none
// takes it (its window gone, the worker deleted unfinished at shut-down)
// the release frees it, once.
TEST_F(TaskWorkerTest, ARecordNoCompletionTookIsReleasedOnce)
{
  enum class EEnd
  {
    COMPLETED,
    WINDOW_GONE,
    DELETED_UNFINISHED
  };
  const struct
  {
    const char* pszCase;
    EEnd nEnd;
    int nReleases;
  } aCases[] = {
    {"completed: the completion owns the record", EEnd::COMPLETED, 0},
    {"completion skipped, its window gone", EEnd::WINDOW_GONE, 1},
    {"worker deleted before its idle turn", EEnd::DELETED_UNFINISHED, 1},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszCase);
    TTaskDialog tWindows;
    CTaskTarget tTarget;
    int nReleases = 0;
    int nRecord = 7;
    CWindowTaskWorker* pWorker = StartCountedTask(tWindows.pDialog, tTarget, nRecord, nReleases);
    if (tCase.nEnd == EEnd::WINDOW_GONE)
      tWindows.End(EDialogEnd::DELETED);
    if (tCase.nEnd == EEnd::DELETED_UNFINISHED)
    {
      // As the application's exit deletes its workers: the wait and the
      // busy cursor are the exit's to drop, as the fixture does here.
      delete pWorker;
      App().EnableWindowsAfterYield(true);
    }
    EXPECT_TRUE(IdleTurnsUntilNoWorkers());
    EXPECT_EQ(nReleases, tCase.nReleases);
    EXPECT_EQ(tTarget.m_nCompletions, tCase.nEnd == EEnd::COMPLETED ? 1 : 0);
    EXPECT_EQ(App().GetWaitCount(), 0);
  }
}

// At the application's exit each worker's thread ends before the
// connections are deleted, and so does its record: the record may name a
// connection's proxy (an update's progress), which is gone by the time the
// worker itself is deleted.
TEST_F(TaskWorkerTest, AtExitTheRecordGoesBeforeTheConnectionsClose)
{
  TTaskDialog tWindows;
  CTaskTarget tTarget;
  int nReleases = 0;
  int nRecord = 7;
  CWindowTaskWorker* pWorker = StartCountedTask(tWindows.pDialog, tTarget, nRecord, nReleases);
  pWorker->FinishBeforeConnectionsClose();
  EXPECT_EQ(nReleases, 1) << "released once the thread has ended";
  delete pWorker;
  App().EnableWindowsAfterYield(true);
  EXPECT_EQ(nReleases, 1) << "and not again with the worker";
  EXPECT_EQ(tTarget.m_nCompletions, 0);
  EXPECT_TRUE(IdleTurnsUntilNoWorkers());
  EXPECT_EQ(App().GetWaitCount(), 0);
}

// A record's release may yield to the event loop, as an update's record
// does when it ends its progress dialog. The worker the exit is finishing
// takes no idle turn meanwhile: it would delete itself under the exit and
// release the record a second time.
TEST_F(TaskWorkerTest, AtExitARecordWhoseReleaseYieldsIsReleasedOnceAndTheWorkerStays)
{
  TTaskDialog tWindows;
  CTaskTarget tTarget;
  int nReleases = 0;
  int nRecord = 7;
  int nWorkersInRelease = -1;
  CWindowTaskWorker* pWorker = new CWindowTaskWorker(
    tWindows.pDialog, &tTarget, static_cast<CWindowTaskWorker::TMethod>(&CTaskTarget::Start),
    static_cast<CWindowTaskWorker::TMethod>(&CTaskTarget::Complete), &nRecord, [&](void*) {
      ++nReleases;
      wxTheApp->ProcessIdle();
      nWorkersInRelease = App().GetCommandWorkerCount();
    });
  // The thread has ended and the completion waits for its idle turn, as
  // an update's does when the client closes right after its work.
  for (int i = 0; i < 5000 && pWorker->IsAlive(); ++i)
    wxMilliSleep(1);
  ASSERT_FALSE(pWorker->IsAlive());
  pWorker->FinishBeforeConnectionsClose();
  EXPECT_EQ(nReleases, 1);
  EXPECT_EQ(nWorkersInRelease, 1) << "the worker deleted itself during its record's release";
  EXPECT_EQ(tTarget.m_nCompletions, 0);
  EXPECT_EQ(App().GetCommandWorkerCount(), 1) << "the exit deletes the worker, not an idle turn";
  delete pWorker;
  App().EnableWindowsAfterYield(true);
  EXPECT_EQ(nReleases, 1) << "and not again with the worker";
  EXPECT_TRUE(IdleTurnsUntilNoWorkers());
  EXPECT_EQ(App().GetWaitCount(), 0);
}

TEST_F(TaskWorkerTest, CompletionOfADialogRunsOnlyWhileTheDialogLives)
{
  for (bool bDeleted : {false, true})
  {
    CTaskTrace tTrace;
    int nCompletions = 0;
    TStartGate tGate;
    std::future<void> tBegun = tGate.tBegun.get_future();
    CTargetDialog* pDialog = new CTargetDialog(nCompletions);
    wxWeakRef<wxDialog> tDialog(pDialog);
    new CWindowTaskWorker(nullptr, pDialog, static_cast<CWindowTaskWorker::TMethod>(&CTargetDialog::Start),
                          static_cast<CWindowTaskWorker::TMethod>(&CTargetDialog::Complete), &tGate);
    tBegun.wait();
    if (bDeleted)
      delete pDialog;
    tGate.tOpen.set_value();
    EXPECT_TRUE(IdleTurnsUntilNoWorkers());
    EXPECT_EQ(nCompletions, bDeleted ? 0 : 1) << (bDeleted ? "deleted" : "open");
    EXPECT_EQ(tTrace.Skipped(), bDeleted ? 1 : 0);
    EXPECT_EQ(App().GetWaitCount(), 0);
    if (tDialog)
    {
      EXPECT_EQ(tDialog->GetTitle(), "completed");
      tDialog->Destroy();
      wxTheApp->ProcessIdle();
    }
  }
}

TEST_F(TaskWorkerTest, RunTaskWorksOffTheGuiThreadAndCompletesOnItWhileTheWindowLives)
{
  const struct
  {
    const char* pszCase;
    bool bWindow;
    EDialogEnd nEnd;
    int nCompletions;
  } aCases[] = {
    {"no window", false, EDialogEnd::STAYS_OPEN, 1},
    {"dialog stays open", true, EDialogEnd::STAYS_OPEN, 1},
    {"dialog closed with Destroy", true, EDialogEnd::DESTROYED, 0},
    {"dialog deleted at once", true, EDialogEnd::DELETED, 0},
  };
  for (const auto& tCase : aCases)
  {
    CTaskTrace tTrace;
    TTaskDialog tWindows;
    std::promise<void> tOpen;
    std::shared_future<void> tOpened = tOpen.get_future().share();
    std::atomic<int> nWorkOffGui{0}, nWorkOnGui{0};
    int nDoneOnGui = 0, nDoneOffGui = 0;
    VWX::RunTask(
      tCase.bWindow ? tWindows.pDialog : nullptr,
      [&, tOpened] {
        tOpened.wait();
        ++(wxIsMainThread() ? nWorkOnGui : nWorkOffGui);
      },
      [&] { ++(wxIsMainThread() ? nDoneOnGui : nDoneOffGui); });
    tWindows.End(tCase.nEnd);
    tOpen.set_value();
    EXPECT_TRUE(IdleTurnsUntilNoWorkers()) << tCase.pszCase;
    EXPECT_EQ(nWorkOffGui.load(), 1) << tCase.pszCase;
    EXPECT_EQ(nWorkOnGui.load(), 0) << tCase.pszCase;
    EXPECT_EQ(nDoneOnGui, tCase.nCompletions) << tCase.pszCase;
    EXPECT_EQ(nDoneOffGui, 0) << tCase.pszCase;
    EXPECT_EQ(tTrace.Skipped(), 1 - tCase.nCompletions) << tCase.pszCase;
    EXPECT_EQ(App().GetWaitCount(), 0) << tCase.pszCase;
  }
}

} // namespace
} // namespace KOLVEX
