// Window task workers on the test display: the start method on a thread of
// its own, the completion at the next idle turn, the wait each holds, the
// logging kept off while any exists, and how a failed start reaches the
// completion.

#include "KVXBaseException.h"
#include "IdleDriver.h"
#include "KitFixture.h"
#include "VCMString.h"
#include "VDBDatabaseFactory.h"
#include "VWXApplication.h"
#include "VWXTaskLogGuard.h"
#include "VWXWindowTaskWorker.h"

#include <wx/log.h>
#include <wx/utils.h>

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

} // namespace
} // namespace KOLVEX
