// Progress from worker threads: posted to the main frame at most twice a
// second, replayed on the GUI thread in a wx event loop, cancelled from the
// dialog, and kept alive by the events that carry the proxy.

#include "ProxyFixture.h"
#include "VRMCanDoProgressUpdatesInThisThread.h"
#include "VRMProgressCancel.h"
#include "WxBase.h"

#include <algorithm>
#include <atomic>

using namespace KOLVEX;
using KOLVEX::TEST::CFakeClock;
using KOLVEX::TEST::CProxyFixture;
using KOLVEX::TEST::RunPostedEvents;

namespace {

// Calls the proxy from short worker threads and checks what reaches the dialog once the posted
// events are replayed on the main thread. Most tests have two phases: after the worker has run,
// the dialog's log is still empty or the dialog not even made; after RunPostedEvents the log holds
// the calls in the order they were posted. OnWorker joins its thread before it returns, so results
// can be read without a lock.
class WorkerProgressTest : public CProxyFixture
{
protected:
  int CountUpdates() const
  {
    const std::vector<std::string> aCalls = DialogCalls();
    return static_cast<int>(std::count_if(aCalls.begin(), aCalls.end(),
                                          [](const std::string& s) { return s.rfind("Update(", 0) == 0; }));
  }
};

} // namespace

TEST_F(WorkerProgressTest, UpdatesArePostedAtMostEveryHalfSecond)
{
  struct TRow
  {
    const char* pszName;
    // Each update comes this long after the previous one, the first after
    // the proxy was made.
    std::vector<int64_t> aGapsMs;
    int nPosted;
  };
  // The half second is counted from the last posted update, or from the making of the proxy, and
  // exactly 500 ms is enough.
  const TRow aRows[] = {
    {"499 ms is too soon", {499}, 0},
    {"500 ms is posted", {500}, 1},
    {"two updates 100 ms apart post one", {500, 100}, 1},
    {"499 ms after a posted one is dropped", {500, 499}, 1},
    {"500 ms after it is posted", {500, 500}, 2},
  };
  for (const TRow& row : aRows)
  {
    SCOPED_TRACE(row.pszName);
    // The time of the last post belongs to the proxy, so a new one gives each row its own starting
    // point.
    VRW::TObjectInvokeRef<TEST::CTestProxyBase> pProxy(new TEST::CTestProxyBase());
    // Also makes the dialog here on the GUI thread, so the empty log checked below means no calls
    // and not merely no dialog.
    Dialog().ClearCalls();
    for (int64_t nGap : row.aGapsMs)
    {
      CFakeClock::Advance(nGap);
      OnWorker([&pProxy]() { pProxy->OnProgressUpdate(10, L"copying"); });
    }
    EXPECT_TRUE(DialogCalls().empty()) << "a worker never touches the dialog";
    RunPostedEvents(m_frame);
    EXPECT_EQ(CountUpdates(), row.nPosted);
  }
}

TEST_F(WorkerProgressTest, ACancelPendingOnTheDialogIsRaisedInTheWorker)
{
  Dialog().SetAllowCancel(true);
  ASSERT_TRUE(Dialog().PressCancel());
  // Makes the update due. Otherwise the half-second limit alone could explain why nothing was
  // posted.
  CFakeClock::Advance(500);
  bool bCancelled = false;
  // The exception has to be caught inside the thread function, because one that leaves a
  // std::thread ends the program. The flag carries the result out.
  OnWorker([this, &bCancelled]() {
    try
    {
      Proxy().OnProgressUpdate(10, L"copying");
    }
    catch (const VRM::EProgressCancel&)
    {
      bCancelled = true;
    }
  });
  EXPECT_TRUE(bCancelled);
  RunPostedEvents(m_frame);
  EXPECT_EQ(CountUpdates(), 0) << "a cancelled update is not posted";
}

TEST_F(WorkerProgressTest, ABusyDialogOrNoDialogLetsTheUpdateThrough)
{
  std::atomic<int> nCancelled{0};
  // Runs one update on a worker and counts a cancel instead of letting it leave the thread.
  auto fnUpdate = [this, &nCancelled](int nPosition, const wchar_t* pszText) {
    OnWorker([&]() {
      try
      {
        Proxy().OnProgressUpdate(nPosition, pszText);
      }
      catch (const VRM::EProgressCancel&)
      {
        ++nCancelled;
      }
    });
  };
  CFakeClock::Advance(500);
  fnUpdate(10, L"first");
  EXPECT_EQ(m_app.GetProgressWindowRaw(), nullptr) << "a worker must not make the dialog";

  Dialog().SetAllowCancel(true);
  ASSERT_TRUE(Dialog().PressCancel());
  {
    // Held by the GUI thread while OnWorker waits for the worker to finish. If the worker waited
    // for this lock, neither thread could go on.
    std::unique_lock<std::mutex> busy = Dialog().HoldLock();
    CFakeClock::Advance(500);
    fnUpdate(20, L"second");
    bool bDoCancel = true;
    OnWorker([this, &bDoCancel]() { bDoCancel = Proxy().OnProgressGetDoCancel(); });
    EXPECT_FALSE(bDoCancel) << "a busy dialog answers false";
  }
  EXPECT_EQ(nCancelled.load(), 0);
  // Drops what the setup recorded, so that only the replayed calls are compared.
  Dialog().ClearCalls();

  // Both were posted; replayed, each meets the pending cancel, which the
  // frame swallows.
  RunPostedEvents(m_frame);
  // Both calls are in the log although each ended in a cancel: the dialog records an update before
  // the exception is raised.
  EXPECT_EQ(DialogCalls(), std::vector<std::string>({"Update(10,first)", "Update(20,second)"}));
  EXPECT_EQ(m_frame.GetSwallowedExceptions(), 2);
}

TEST_F(WorkerProgressTest, EventsOfEveryKindReplayInOrderOnTheGuiThread)
{
  // Needed for the single update only. The other kinds are posted without a limit, as all seven
  // calls happen at the same clock time and none is lost.
  CFakeClock::Advance(500);
  OnWorker([this]() {
    Proxy().OnMultiProgressBegin(L"Copying", 3);
    Proxy().OnMultiProgressEnd();
    Proxy().OnProgressBegin(L"Step", 100, true, false);
    Proxy().OnProgressUpdate(40, L"Half");
    Proxy().OnProgressEnd();
    Proxy().OnProgressSetAllowCancel(false);
    Proxy().OnProgressSetDoCancel(false);
  });
  EXPECT_EQ(m_app.GetProgressWindowRaw(), nullptr);
  // The proxy's own value changes in the worker, while the dialog hears of it only in the replay,
  // as the last entry below.
  EXPECT_FALSE(Proxy().IsDoCancel()) << "the worker takes the change at once";

  RunPostedEvents(m_frame);

  // The step comes after the explicit run has ended, so its replay opens and closes a one-step run
  // of its own: SetMaxProgress(1) up to the second HideIfApplicable.
  EXPECT_EQ(DialogCalls(),
            std::vector<std::string>({"SetMaxProgress(3)", "SetMessage(Copying)", "EndProgress", "HideIfApplicable",
                                      "SetMaxProgress(1)", "SetMessage(Step)", "NextProgress(Step,100,1)",
                                      "Update(40,Half)", "EndProgress", "HideIfApplicable", "SetAllowCancel(0)",
                                      "SetDoCancel(0)"}));
  for (const TEST::CFakeProgressDlg::TCall& call : m_app.GetProgressWindowRaw()->GetCallsWithThreads())
    EXPECT_EQ(call.nThread, std::this_thread::get_id()) << call.strCall;
  EXPECT_EQ(Proxy().GetMultiProgressState(), 0);
  EXPECT_EQ(Proxy().GetWaitCount(), 0u);
  EXPECT_EQ(m_app.GetWaitCount(), 0);
}

TEST_F(WorkerProgressTest, AnEndReplayedBeforeTheNextBeginDoesNotUndoIt)
{
  OnWorker([this]() {
    Proxy().OnMultiProgressBegin(L"First", 1);
    Proxy().OnMultiProgressEnd();
    Proxy().OnMultiProgressBegin(L"Second", 2);
  });
  RunPostedEvents(m_frame);
  EXPECT_EQ(DialogCalls(), std::vector<std::string>({"SetMaxProgress(1)", "SetMessage(First)", "EndProgress",
                                                     "HideIfApplicable", "SetMaxProgress(2)", "SetMessage(Second)"}));
  // The second run is still open. If the first end took effect after the second begin, both values
  // would be 0.
  EXPECT_EQ(Proxy().GetMultiProgressState(), 1);
  EXPECT_EQ(m_app.GetWaitCount(), 1);
}

TEST_F(WorkerProgressTest, TheFrameSwallowsACancelRaisedWhileReplaying)
{
  Proxy().OnProgressBegin(L"Step", 100, true, false);
  CFakeClock::Advance(500);
  OnWorker([this]() {
    Proxy().OnProgressUpdate(30, L"late");
    Proxy().OnProgressSetAllowCancel(false);
  });
  // Pressed only after the worker has posted. Pressed earlier, the cancel would be thrown in the
  // worker and the update would never get to the frame.
  ASSERT_TRUE(Dialog().PressCancel());
  Dialog().ClearCalls();

  RunPostedEvents(m_frame);

  EXPECT_EQ(m_frame.GetSwallowedExceptions(), 1);
  EXPECT_EQ(DialogCalls(), std::vector<std::string>({"Update(30,late)", "SetAllowCancel(0)"}))
    << "the events behind the cancelled one still run";
}

TEST_F(WorkerProgressTest, APostedEventKeepsItsProxyAlive)
{
  VRW::TObjectInvokeRef<TEST::CTestProxyBase> pProxy(new TEST::CTestProxyBase());
  OnWorker([&pProxy]() { pProxy->OnProgressSetAllowCancel(true); });
  // One reference is the test's own and one belongs to the waiting event; the lambda captures by
  // reference and adds none.
  EXPECT_EQ(pProxy->GetRefCount(), 2);
  // Lets go of the test's reference, which leaves the event as the only owner until the replay.
  pProxy = VRW::TObjectInvokeRef<TEST::CTestProxyBase>();

  RunPostedEvents(m_frame);
  EXPECT_EQ(DialogCalls(), std::vector<std::string>({"SetAllowCancel(1)"}));
}

TEST_F(WorkerProgressTest, WithoutAMainFrameNothingIsPosted)
{
  m_app.SetFrame(nullptr);
  OnWorker([this]() { Proxy().OnProgressSetAllowCancel(true); });
  // Still one reference, so no event holding the proxy was left behind anywhere.
  EXPECT_EQ(m_pProxy->GetRefCount(), 1);
  m_app.SetFrame(&m_frame);
  RunPostedEvents(m_frame);
  EXPECT_TRUE(DialogCalls().empty());
}

TEST_F(WorkerProgressTest, OnlyTheMainThreadMayTouchWindows)
{
  EXPECT_TRUE(VRM::CanDoProgressUpdatesInThisThread());
  // Starts as true, so the check fails if the worker does not write its answer.
  bool bOnWorker = true;
  OnWorker([&bOnWorker]() { bOnWorker = VRM::CanDoProgressUpdatesInThisThread(); });
  EXPECT_FALSE(bOnWorker);
}
