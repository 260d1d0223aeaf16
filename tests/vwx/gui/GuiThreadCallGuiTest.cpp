// Work handed from a worker thread to the GUI thread in the full client: it
// runs there and its result or exception comes back; while the GUI thread
// waits for the worker, or once the main frame is going, the work is given
// up instead, so that neither thread waits for the other for ever.

#include "GuiHarness.h"
#include "IdleDriver.h"
#include "KVXBaseException.h"
#include "VWXGuiThreadCall.h"
#include "VWXWindowTaskWorker.h"

#include <wx/thread.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::App;
using TEST::RunInFullClient;

// Runs the function on a thread of its own while the GUI thread keeps
// passing its events, and gives back what it returned.
template <class T>
T OnWorker(const std::function<T()>& fnWork)
{
  std::future<T> tResult = std::async(std::launch::async, fnWork);
  while (tResult.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready)
    wxTheApp->ProcessPendingEvents();
  return tResult.get();
}

class ECoreFailure : public EBaseException
{
public:
  VCM::CString GetErrorMessage() const override { return VCM::CString(L"no such stream"); }
};

TEST(GuiThreadCallGuiTest, TheWorkRunsOnTheGuiThreadAndItsResultOrExceptionComesBack)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    EXPECT_EQ(CallOnGuiThread<int>([] { return wxIsMainThread() ? 7 : -1; }), 7) << "on the GUI thread at once";
    EXPECT_EQ(OnWorker<int>([] { return CallOnGuiThread<int>([] { return wxIsMainThread() ? 42 : -1; }); }), 42);
    const std::string strCaught = OnWorker<std::string>([] {
      try
      {
        RunOnGuiThread([] { throw ECoreFailure(); });
      }
      catch (const EBaseException& e)
      {
        return std::string(e.GetErrorMessage().utf8_string());
      }
      return std::string("nothing thrown");
    });
    EXPECT_EQ(strCaught, "no such stream");
  });
}

TEST(GuiThreadCallGuiTest, WhileTheCallsAreClosedTheWorkIsGivenUpAndNeverRuns)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    std::atomic<int> nRuns{0};
    {
      CGuiCallsClosed tClosed;
      EXPECT_FALSE(OnWorker<bool>([&nRuns] { return RunOnGuiThread([&nRuns] { ++nRuns; }); }));
    }
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(nRuns.load(), 0);
    EXPECT_EQ(CallOnGuiThread<int>([] { return 1; }), 1) << "open again";
  });
}

// A worker whose task waits for the GUI thread, deleted before the GUI
// thread ran that work: its destructor waits for the thread, and the thread
// gives the work up instead of waiting for the GUI thread.
class CWaitingTask : public wxObject
{
public:
  void Start(void*)
  {
    bStarted = true;
    bGotWork = RunOnGuiThread([this] { ++nRuns; });
  }
  std::atomic<bool> bStarted{false};
  std::atomic<bool> bGotWork{true};
  std::atomic<int> nRuns{0};
};

TEST(GuiThreadCallGuiTest, AWorkerDeletedWhileItsTaskWaitsForTheGuiThreadEnds)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CWaitingTask tTask;
    CWindowTaskWorker* pWorker =
      new CWindowTaskWorker(nullptr, &tTask, static_cast<CWindowTaskWorker::TMethod>(&CWaitingTask::Start), nullptr,
                            nullptr);
    while (!tTask.bStarted)
      wxMilliSleep(1);
    wxMilliSleep(20);
    delete pWorker;
    EXPECT_FALSE(tTask.bGotWork.load()) << "given up";
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(tTask.nRuns.load(), 0) << "and never run afterwards";
    // The wait the worker's idle turn would have released.
    App().DecrementWaitCount();
    EXPECT_EQ(App().GetCommandWorkerCount(), 0);
  });
}

} // namespace
} // namespace KOLVEX
