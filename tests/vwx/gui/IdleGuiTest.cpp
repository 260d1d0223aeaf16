// The application's idle pass on the test display, over fakes: the command
// workers' turn, the waiting state, the polled connections, the deferred
// raises and refreshes, the update queue with its workspace search, and
// the connection events handed to the workers.

#include "FakeConnection.h"
#include "FakeProxy.h"
#include "IdleDriver.h"
#include "KitFixture.h"
#include "VCMDebugTrace.h"
#include "VCMFilePath.h"
#include "VDBDatabaseFactory.h"
#include "VRMConnectionEvent.h"
#include "VRMConnectionImpl.h"
#include "VRMServerDisconnected.h"
#include "VROFile.h"
#include "VROReposViewProxy.h"
#include "VRMServerInfo.h"
#include "VDBUserReposRecord.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspaceNotInitialised.h"
#include "VWXImageFactory.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXWndDetail.h"

#include <wx/frame.h>
#include <wx/dialog.h>

#include <gdk/gdk.h>
#include <glib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::App;
using TEST::Idle;
using VWX::ICommandWorker;



// A worker that logs its idle turns and answers as told.
class CIdleWorker : public ICommandWorker
{
public:
  // Registers itself on construction, so the order in which a test declares its workers is their
  // order in the application's list. The log is held by reference and must be declared before the
  // worker.
  CIdleWorker(const char* pszName, std::vector<std::string>& aLog) : m_strName(pszName), m_aLog(aLog)
  {
    App().AddCommandWorker(this);
  }
  // Takes itself off the list, so a worker that leaves its scope or is deleted in its own callback
  // gets no later call.
  ~CIdleWorker() override { App().RemoveCommandWorker(this); }

  bool OnAppIdle() override { return Log("idle"); }
  bool OnConnected(VRM::CConnection*) override { return Log("connected"); }
  bool OnDisconnected(VRM::CConnection*) override { return Log("disconnected"); }
  bool OnDataReceived(VRM::CConnection*) override { return Log("received"); }
  bool OnDataSent(VRM::CConnection*) override { return Log("sent"); }

  // What a callback returns: true from the idle turn ends the turn and asks for another pass, true
  // from connected or received leads to a flush.
  bool m_bAnswer = false;
  // Runs inside the callback, where a test may delete the worker, throw, queue work or yield.
  std::function<void()> m_fnDuring;

private:
  // The answer and the code are taken first: the code may delete the worker.
  bool Log(const char* pszWhat)
  {
    // Logged before the code runs, so the line is there even when the code throws or deletes the
    // worker.
    m_aLog.push_back(m_strName + ":" + pszWhat);
    const bool bAnswer = m_bAnswer;
    // A copy, because the code may delete the worker or set m_fnDuring to null while it runs.
    // Calling the member itself would destroy the closure under its own feet.
    const std::function<void()> fnDuring = m_fnDuring;
    if (fnDuring)
      fnDuring();
    // Only locals may be used from here on: the worker may be gone.
    return bAnswer;
  }

  std::string m_strName;
  std::vector<std::string>& m_aLog;
};

// Counts how often the application reports the connection as lost, which has to be once per loss
// and not once per list entry.
class COfflineProxy : public TEST::CFakeProxy
{
public:
  void GoOffline() override { ++m_nOffline; }
  int m_nOffline = 0;
};

// A polled connection without a socket, listed once more by the test.
class CPolledConnection : public TEST::CFakeConnection
{
public:
  explicit CPolledConnection(VRM::IConnectionProxyBase* pProxy) { SetProxy(pProxy); }
};

// Holds the connection by reference count: the last such reference to go frees it, so a test takes
// the connection off the application's list before that.
typedef VRW::TObjectInvokeRef<CPolledConnection> TPolledRef;

// A transport connection whose flushes and reconnects the test sees.
class CEventConnection : public VRM::CConnectionImpl
{
public:
  using VRM::CConnectionImpl::CConnectionImpl;

  // Writes nothing and reports success. The count goes up before the hook runs, so a flush whose
  // hook raises further events is already counted.
  bool FlushWritesToPeer() override
  {
    ++m_nFlushes;
    if (m_fnOnFlush)
      m_fnOnFlush();
    return true;
  }
  // Runs the hook at the moment a redirect reconnects, then answers that the connection failed, so
  // no socket is opened.
  bool Connect(bool) override
  {
    if (m_fnOnConnect)
      m_fnOnConnect();
    return false;
  }

  int m_nFlushes = 0;
  std::function<void()> m_fnOnFlush;
  std::function<void()> m_fnOnConnect;
};

// Counts the calls and leaves out the base class's Raise, so the window manager has no part in the
// result.
class CRaisedFrame : public wxFrame
{
public:
  CRaisedFrame() : wxFrame(nullptr, wxID_ANY, L"raised") {}
  void Raise() override { ++m_nRaises; }
  int m_nRaises = 0;
};

// A detail window without a real window behind it. The refresh is counted before the hook runs, so
// a hook that queues the window again can be told from a second refresh.
class CRefreshedWindow : public VWX::IWndDetail
{
public:
  CRefreshedWindow() : IWndDetail(VWX::CPerspectivePtr(), WND_TYPE_LIST_VIEW, false) {}
  wxWindow* GetWxWnd() override { return nullptr; }
  void Populate() override {}
  void DoRefresh() override
  {
    ++m_nRefreshes;
    if (m_fnDuring)
      m_fnDuring();
  }
  int m_nRefreshes = 0;
  std::function<void()> m_fnDuring;
};

// Adds one to the caller's counter when it is destroyed. Delete() only queues the node and an idle
// pass frees it, so the counter has to live until that pass has run.
class CCountedNode : public VWX::CNode
{
public:
  explicit CCountedNode(int& nGone) : CNode(VWX::NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, VWX::IMG_APPLICATION, VWX::IMG_APPLICATION, VCM::CString(), 0), m_nGone(nGone) {}
  ~CCountedNode() override { ++m_nGone; }

private:
  int& m_nGone;
};

class IdleTest : public TEST::CKitFixture
{
protected:
  // The test body's locals are gone by now, so a test takes its own connections off the list
  // itself. The last pass works off what is still queued while the kit fixture still stands, which
  // is why the base teardown comes last.
  void TearDown() override
  {
    App().EnableWindowsAfterYield(true);
    Idle();
    TEST::CKitFixture::TearDown();
  }
};

// The idle turn goes from the newest worker to the oldest. With the newer one answering true the
// older is not asked and the pass requests another; with both answering false both are asked and
// nothing more is requested.
TEST_F(IdleTest, NewerWorkerAnsweringTrueEndsTheTurnAndAsksForMore)
{
  std::vector<std::string> aLog;
  CIdleWorker tOlder("older", aLog);
  CIdleWorker tNewer("newer", aLog);
  tNewer.m_bAnswer = true;
  EXPECT_TRUE(Idle());
  EXPECT_EQ(aLog, std::vector<std::string>{"newer:idle"});

  aLog.clear();
  tNewer.m_bAnswer = false;
  EXPECT_FALSE(Idle());
  EXPECT_EQ(aLog, (std::vector<std::string>{"newer:idle", "older:idle"}));
}

// The worker's destructor takes it off the list while the turn is walking that list. The older
// worker must still get its turn, and the test must not delete the newer one again.
TEST_F(IdleTest, WorkerMayDeleteItselfInItsTurn)
{
  std::vector<std::string> aLog;
  CIdleWorker tOlder("older", aLog);
  CIdleWorker* pNewer = new CIdleWorker("newer", aLog);
  pNewer->m_fnDuring = [pNewer] { delete pNewer; };
  Idle();
  EXPECT_EQ(aLog, (std::vector<std::string>{"newer:idle", "older:idle"}));
}

// One piece of work of each kind is queued: a poll, a refresh, a node to free and a window to
// raise, with the database housekeeping beside them. None may happen while the wait count is above
// zero, and a single pass must do them all once it is back at zero.
TEST_F(IdleTest, WhileWaitingNothingRunsAndTheCursorStartsOnlyOverAModalDialog)
{
  COfflineProxy tProxy;
  TPolledRef tConnection(new CPolledConnection(&tProxy));
  App().AddConnection(tConnection.GetObject());
  CRefreshedWindow tWindow;
  App().AddDeferredRefresh(&tWindow);
  int nGone = 0;
  (new CCountedNode(nGone))->Delete();
  CRaisedFrame* pRaised = new CRaisedFrame;
  pRaised->Show();
  App().AddDeferredWindowRaise(pRaised);
  // The housekeeping count is a running total over the whole process, so it is compared with its
  // value from before the passes.
  const int64_t nHousekeeping = VDB::CDatabaseFactory::GetHousekeepingCount();

  // From another thread only the count moves: no cursor yet.
  std::thread([] { App().IncrementWaitCount(); }).join();
  Idle();
  EXPECT_EQ(tConnection->m_nPolls, 0);
  EXPECT_EQ(tWindow.m_nRefreshes, 0);
  EXPECT_EQ(nGone, 0);
  EXPECT_EQ(pRaised->m_nRaises, 0);
  EXPECT_EQ(VDB::CDatabaseFactory::GetHousekeepingCount(), nHousekeeping);
  EXPECT_FALSE(App().IsBusyCursorShown()) << "no modal dialog is open";

  // The count is still above zero here. The open modal dialog is the one thing that changed, so it
  // alone makes the next pass show the cursor.
  wxDialog* pModal = new wxDialog(App().GetFrame(), wxID_ANY, L"modal");
  App().GetFrame()->RunModalDialog(pModal);
  Idle();
  EXPECT_TRUE(App().IsBusyCursorShown());
  EXPECT_TRUE(wxIsBusy());
  App().GetFrame()->EndModalDialog();
  pModal->Destroy();

  // Back to zero: the next pass takes the busy cursor away again and does the work that was held
  // back.
  App().DecrementWaitCount();
  Idle();
  EXPECT_EQ(tConnection->m_nPolls, 1);
  EXPECT_EQ(tWindow.m_nRefreshes, 1);
  EXPECT_EQ(nGone, 1);
  EXPECT_EQ(pRaised->m_nRaises, 1);
  EXPECT_EQ(VDB::CDatabaseFactory::GetHousekeepingCount(), nHousekeeping + 1);
  EXPECT_FALSE(App().IsBusyCursorShown());
  App().RemoveConnection(tConnection.GetObject());
  pRaised->Destroy();
}

TEST_F(IdleTest, ConnectionListedTwiceIsPolledTwiceAndDroppedWholeWhenLost)
{
  COfflineProxy tProxy, tOtherProxy;
  TPolledRef tTwice(new CPolledConnection(&tProxy));
  TPolledRef tAfter(new CPolledConnection(&tOtherProxy));
  // The list is now twice, twice, after. A pass polls per entry, not per connection, hence two
  // polls and one.
  for (CPolledConnection* pConnection : {tTwice.GetObject(), tTwice.GetObject(), tAfter.GetObject()})
    App().AddConnection(pConnection);
  Idle();
  EXPECT_EQ(tTwice->m_nPolls, 2);
  EXPECT_EQ(tAfter->m_nPolls, 1);

  // The second pass polls the first entry, which throws: that makes 2 + 1 = 3 polls. Both entries
  // of the lost connection then go at once, its proxy goes offline once, and the walk has to go on
  // with the entry that moved up.
  tTwice->m_fnOnPoll = [] { throw VRM::EServerDisconnected(); };
  Idle();
  EXPECT_EQ(tProxy.m_nOffline, 1);
  EXPECT_EQ(tTwice->m_nPolls, 3) << "its second entry went with the first";
  EXPECT_EQ(tAfter->m_nPolls, 2) << "the entry moved into the removed place is polled in the same pass";
  EXPECT_FALSE(App().IsPolledConnection(tTwice.GetObject()));
  EXPECT_TRUE(App().IsPolledConnection(tAfter.GetObject()));
  // A further pass shows that the lost connection is really off the list: its polls stay at 3 and
  // its proxy is not told again.
  Idle();
  EXPECT_EQ(tTwice->m_nPolls, 3);
  EXPECT_EQ(tProxy.m_nOffline, 1);
  App().RemoveConnection(tAfter.GetObject());
}

// A clone made on a worker lists itself from its constructor, before its
// maker holds it: a pass that counted it then would free it on the way out.
TEST_F(IdleTest, AListedConnectionNobodyHoldsYetIsPassedOverAndLeftAlive)
{
  // Sets the caller's flag when it is freed, so the test can ask about its life without touching a
  // pointer that may dangle.
  class CMadeConnection : public CPolledConnection
  {
  public:
    CMadeConnection(VRM::IConnectionProxyBase* pProxy, bool& bGone) : CPolledConnection(pProxy), m_bGone(bGone) {}
    ~CMadeConnection() override { m_bGone = true; }
    bool& m_bGone;
  };
  COfflineProxy tProxy;
  bool bGone = false;
  // A raw pointer on purpose: nobody holds a reference yet. A pass that took one and let it go
  // would bring the count back to zero and free the object.
  CMadeConnection* pMade = new CMadeConnection(&tProxy, bGone);
  App().AddConnection(pMade);
  Idle();
  ASSERT_FALSE(bGone) << "the pass must not free what it never held";
  EXPECT_EQ(pMade->m_nPolls, 0);
  {
    // The first real reference. It is released at the end of this block and frees the connection,
    // so the connection is taken off the list before that.
    TPolledRef tHeld(pMade);
    Idle();
    EXPECT_EQ(tHeld->m_nPolls, 1) << "once held it is polled";
    App().RemoveConnection(pMade);
  }
  EXPECT_TRUE(bGone);
}

// Workers make and free clones of connections (each lists itself and takes
// itself off) while the GUI thread's idle passes walk the list.
TEST_F(IdleTest, ConnectionsMadeAndFreedOnAWorkerBesideIdlePassesLeaveTheListWhole)
{
  TEST::CFakeProxy tProxy;
  COfflineProxy tPolledProxy;
  TPolledRef tStays(new CPolledConnection(&tPolledProxy));
  App().AddConnection(tStays.GetObject());
  std::atomic<bool> bStop{false};
  std::atomic<int> nMade{0};
  // Clones are held in batches, so that the list grows and shrinks (and
  // moves in memory) while a pass reads it.
  std::thread tWorker([&] {
    // Goes on until it is told to stop and has made at least 2000 clones. In steps of 64 that is
    // reached with the 32nd batch, at 2048.
    while (!bStop.load() || nMade.load() < 2000)
    {
      // Declared inside the loop, so a batch of 64 is freed at the end of each turn and the list
      // shrinks again before the next batch.
      std::vector<VRW::TObjectInvokeRef<CEventConnection>> aClones;
      for (int i = 0; i < 64; ++i)
        aClones.emplace_back(new CEventConnection(&tProxy));
      nMade += 64;
    }
  });
  int nPasses = 0;
  // Both minimums must be met, so that a fast worker does not leave too few passes beside it, nor
  // a fast GUI thread too few clones.
  while (nMade.load() < 2000 || nPasses < 200)
  {
    Idle();
    ++nPasses;
  }
  bStop = true;
  tWorker.join();
  // An exact count: an entry skipped or visited twice while the list moved would make it differ
  // from the number of passes.
  EXPECT_EQ(tStays->m_nPolls, nPasses) << "the connection that stays is polled once in every pass";
  EXPECT_TRUE(App().IsPolledConnection(tStays.GetObject()));
  App().RemoveConnection(tStays.GetObject());
}

// Only the loss of the server drops a connection. Any other exception leaves it listed, is not
// logged and cuts the pass short, and since polling comes before the refreshes, the queued refresh
// waits for the next pass.
TEST_F(IdleTest, OtherExceptionsEndThePassSilentlyAndKeepTheConnection)
{
  COfflineProxy tProxy;
  TPolledRef tConnection(new CPolledConnection(&tProxy));
  App().AddConnection(tConnection.GetObject());
  tConnection->m_fnOnPoll = [] { throw std::runtime_error("socket trouble"); };
  CRefreshedWindow tWindow;
  App().AddDeferredRefresh(&tWindow);
  Idle();
  EXPECT_EQ(tWindow.m_nRefreshes, 0) << "the pass ended at the failure";
  EXPECT_EQ(tProxy.m_nOffline, 0);
  EXPECT_TRUE(App().IsPolledConnection(tConnection.GetObject()));
  EXPECT_TRUE(m_pLog->GetErrors().empty());
  // With the hook gone the poll succeeds, so the next pass gets as far as the refresh that is
  // still queued.
  tConnection->m_fnOnPoll = nullptr;
  Idle();
  EXPECT_EQ(tWindow.m_nRefreshes, 1);
  App().RemoveConnection(tConnection.GetObject());
}

TEST_F(IdleTest, DisabledWindowIsRaisedOnceWhenEnabledAndAGoneOneIsDropped)
{
  CRaisedFrame* pWindow = new CRaisedFrame;
  CRaisedFrame* pGone = new CRaisedFrame;
  pWindow->Show();
  pWindow->Disable();
  App().AddDeferredWindowRaise(pWindow);
  App().AddDeferredWindowRaise(pWindow);
  App().AddDeferredWindowRaise(pGone);
  // Three calls, two entries: the second call for the same window adds nothing.
  EXPECT_EQ(App().GetDeferredRaises().GetCount(), 2) << "a window queued twice is kept once";
  // Deleted directly, since Destroy() may put the deletion off: the frame has to be gone before
  // the next pass looks at the queue.
  delete pGone;

  Idle();
  // A second pass shows that the disabled window keeps its place instead of being dropped after
  // one try.
  Idle();
  EXPECT_EQ(pWindow->m_nRaises, 0);
  EXPECT_EQ(App().GetDeferredRaises().GetCount(), 1) << "the disabled one waits, the gone one is dropped";
  pWindow->Enable();
  // The first pass after enabling raises the window and takes it out of the queue; the second
  // shows that it is not raised again.
  Idle();
  Idle();
  EXPECT_EQ(pWindow->m_nRaises, 1);
  EXPECT_EQ(App().GetDeferredRaises().GetCount(), 0);
  pWindow->Destroy();
}

// The frame is never shown. Unlike a disabled window, which waits for its turn, a hidden one is
// dropped from the queue without a raise.
TEST_F(IdleTest, HiddenWindowIsNotRaisedAndStaysHidden)
{
  CRaisedFrame* pHidden = new CRaisedFrame;
  App().AddDeferredWindowRaise(pHidden);
  Idle();
  Idle();
  EXPECT_EQ(pHidden->m_nRaises, 0) << "raising a hidden window shows it";
  EXPECT_FALSE(pHidden->IsShown());
  EXPECT_EQ(App().GetDeferredRaises().GetCount(), 0) << "a hidden window does not wait in the queue";
  pHidden->Destroy();
}

TEST_F(IdleTest, RefreshQueuedTwiceRunsOnceAndWindowsQueuedDuringThePassRunInIt)
{
  CRefreshedWindow tFirst, tSecond;
  App().AddDeferredRefresh(&tFirst);
  App().AddDeferredRefresh(&tFirst);
  EXPECT_EQ(App().GetDeferredRefreshes().GetCount(), 1);
  // Runs while the pass is working through the queue. The window being refreshed must not come
  // round again, or a window that always queues itself would keep the pass from ending, while a
  // window new to the queue is still served.
  tFirst.m_fnDuring = [&] {
    App().AddDeferredRefresh(&tFirst);
    App().AddDeferredRefresh(&tSecond);
  };
  Idle();
  EXPECT_EQ(tFirst.m_nRefreshes, 1) << "queuing itself during its own refresh";
  EXPECT_EQ(tSecond.m_nRefreshes, 1);
  // The window's request to itself is used up as well, not left for the next pass.
  EXPECT_EQ(App().GetDeferredRefreshes().GetCount(), 0);
}

TEST_F(IdleTest, RefreshThatDropsAnotherWindowLeavesTheRestAlone)
{
  CRefreshedWindow tFirst, tGone, tThird;
  for (CRefreshedWindow* pWindow : {&tFirst, &tGone, &tThird})
    App().AddDeferredRefresh(pWindow);
  // Removes the entry right behind the one being worked on, so the third window moves into its
  // place. A walk that went by a stale position or a copied list would skip the third or refresh
  // the removed one.
  tFirst.m_fnDuring = [&] { App().RemoveDeferredRefresh(&tGone); };
  Idle();
  EXPECT_EQ(tFirst.m_nRefreshes, 1);
  EXPECT_EQ(tGone.m_nRefreshes, 0);
  EXPECT_EQ(tThird.m_nRefreshes, 1);
}

TEST_F(IdleTest, YieldInsideAnIdleHandlerDoesNotYield)
{
  std::vector<std::string> aLog;
  CIdleWorker tWorker("worker", aLog);
  bool bRan = false;
  // Starts as true, so the test also fails if the worker's code never ran.
  bool bRanInside = true;
  tWorker.m_fnDuring = [&] {
    // Leaves a pending event for the yield to run, if it yields at all.
    wxTheApp->CallAfter([&] { bRan = true; });
    App().YieldForProcessEvents();
    bRanInside = bRan;
    // Cleared so that an idle pass run by the later yield does not do this a second time. The
    // worker runs a copy, so clearing the member here is harmless to the running code.
    tWorker.m_fnDuring = nullptr;
  };
  Idle();
  EXPECT_FALSE(bRanInside);
  App().YieldForProcessEvents();
  EXPECT_TRUE(bRan) << "outside the idle pass the yield runs pending events";
}

// A connection read on a worker waits through the same yield as one on the
// GUI thread. Yields on both threads at once must leave the application
// not yielding: a yielding flag left set starves every worker's completion
// and the frame's idle work for good.
TEST_F(IdleTest, YieldsOnAWorkerBesideTheGuiThreadsLeaveItNotYielding)
{
  std::atomic<bool> bStop{false};
  std::atomic<long> nWorkerYields{0};
  std::thread tWorker([&] {
    while (!bStop.load())
    {
      App().YieldForProcessEvents();
      ++nWorkerYields;
    }
  });
  // Stops early when the flag reads as set between two of this thread's own yields. That alone is
  // no verdict: the flag is judged below, when the worker has been joined and nobody yields any
  // more.
  for (int i = 0; i < 50000 && !App().IsYielding(); ++i)
    App().YieldForProcessEvents();
  bStop = true;
  tWorker.join();
  EXPECT_GT(nWorkerYields.load(), 0);
  EXPECT_FALSE(App().IsYielding());
  std::vector<std::string> aLog;
  CIdleWorker tIdleWorker("worker", aLog);
  Idle();
  // An assertion that ends the test, because front() on an empty log would be undefined.
  ASSERT_FALSE(aLog.empty()) << "a worker still gets its idle turn";
  EXPECT_EQ(aLog.front(), "worker:idle");
}

// Turns the toolkit's own loop until nothing is ready to run: no event,
// no timer due and no idle pass asked for. Dispatching does not wake the
// idle pass itself, so work that nothing woke a pass for is still queued
// when this returns, as it would be in the client's loop going quiet. The
// round trip to the X server first brings in what it still had to send
// (about windows earlier tests made), which would otherwise arrive later
// and wake a pass of its own.
void RunUntilQuiet()
{
  // Repeated as long as GDK still has events, since handling one batch may bring in more.
  do
  {
    gdk_display_sync(gdk_display_get_default());
    // FALSE keeps the call from blocking: it returns false as soon as nothing is ready, and that
    // ends the inner loop.
    while (g_main_context_iteration(nullptr, FALSE))
      continue;
  } while (gdk_events_pending());
}

// A synchronous call on the GUI thread holds the wait count like a method
// call and yields at each poll of its wait; a wait on a connection outside
// a method call yields without the count. Work deferred before the call or
// by an event the wait's yields run is passed over by every pass inside
// them, and must still be done once the loop goes quiet after the wait.
struct TYieldedWaitCase
{
  const char* pszName;
  // Whether the wait count is held around the yields, as a method call does; false stands for a
  // wait on a connection alone.
  bool bCounted;
  // Whether the work is queued by an event that one of the yields runs, instead of before the
  // first yield.
  bool bDeferredInsideTheWait;
  // Whether an idle pass is asked for along with the work, as the frame's
  // node refreshes do.
  bool bWoken;
  friend void PrintTo(const TYieldedWaitCase& tCase, std::ostream* pOut) { *pOut << tCase.pszName; }
};

class YieldedWaitTest : public IdleTest, public ::testing::WithParamInterface<TYieldedWaitCase>
{
};

TEST_P(YieldedWaitTest, WorkDeferredAroundTheWaitIsDoneOnceTheLoopGoesQuiet)
{
  const TYieldedWaitCase& tCase = GetParam();
  CRefreshedWindow tWindow;
  int nGone = 0;
  // Queues one refresh and one node to free, so that both kinds of deferred work are checked by
  // the same case.
  auto fnDefer = [&] {
    App().AddDeferredRefresh(&tWindow);
    (new CCountedNode(nGone))->Delete();
    if (tCase.bWoken)
      wxWakeUpIdle();
  };
  // Clears what is left over first. An idle pass still owed to earlier events could otherwise do
  // the work and hide that nothing woke a pass for it.
  RunUntilQuiet();
  if (!tCase.bDeferredInsideTheWait)
    fnDefer();
  if (tCase.bCounted)
    App().IncrementWaitCount();
  for (int i = 0; i < 3; ++i)
  {
    // The event is posted before the middle yield, which runs it. The third yield then passes by
    // with the work already in the queue.
    if (i == 1 && tCase.bDeferredInsideTheWait)
      wxTheApp->CallAfter(fnDefer);
    App().YieldForProcessEvents();
  }
  ASSERT_EQ(tWindow.m_nRefreshes, 0) << "passes inside the wait's yields leave the work queued";
  if (tCase.bCounted)
    App().DecrementWaitCount();
  // No call to Idle() here: the loop has to find its own way to a pass, which is the very thing
  // under test.
  RunUntilQuiet();
  EXPECT_EQ(tWindow.m_nRefreshes, 1);
  EXPECT_EQ(nGone, 1);
}

INSTANTIATE_TEST_SUITE_P(Waits, YieldedWaitTest,
                         ::testing::Values(TYieldedWaitCase{"CallDeferredBefore", true, false, false},
                                           TYieldedWaitCase{"CallDeferredInside", true, true, false},
                                           TYieldedWaitCase{"ConnectionWaitDeferredBefore", false, false, false},
                                           TYieldedWaitCase{"ConnectionWaitDeferredInside", false, true, false},
                                           TYieldedWaitCase{"ConnectionWaitWokenBefore", false, false, true},
                                           TYieldedWaitCase{"ConnectionWaitWokenInside", false, true, true}),
                         [](const ::testing::TestParamInfo<TYieldedWaitCase>& tInfo) {
                           // Becomes part of the test's name, so it must be unique in the table
                           // and made of letters, digits and underscores.
                           return std::string(tInfo.param.pszName);
                         });

// ---- Update queue ---------------------------------------------------------------------------

// A workspace over a root folder that counts the questions it is asked and
// answers its file records as scripted.
class CFakeWorkspace : public VRW::CWorkspace
{
public:
  explicit CFakeWorkspace(const wchar_t* pszRoot) : VRW::CWorkspace(VCM::CFilePath(pszRoot)) {}

  bool ManagesPath(const VCM::CFilePath& path, VCM::CFilePath* pServer, VCM::CFilePath* pRelative) override
  {
    // A question without a place for the relative path is counted as part of the workspace search,
    // one with it as a request for the path inside a workspace already found. The base class gives
    // the answer to both.
    ++(pRelative == nullptr ? m_nSearches : m_nRelativeAsks);
    return VRW::CWorkspace::ManagesPath(path, pServer, pRelative);
  }
  bool GetFileDetails(const VCM::CFilePath& relative, unsigned int& nID, VRO::TFile& file) override
  {
    // Noted before the hook may throw, so an entry that fails still shows as asked.
    m_aAsked.push_back(relative.GeneratePath().utf8_string());
    if (m_fnThrow)
      m_fnThrow();
    // The id is the number of files asked about so far: 1 for the first, 3 for the third.
    nID = static_cast<unsigned int>(m_aAsked.size());
    file.nID = nID;
    file.strName = relative.GetLastItem();
    // A file of this name has no record. The id and the file are filled in all the same, so the
    // caller has to go by the answer.
    return relative.GetLastItem() != L"unknown.txt";
  }

  int m_nSearches = 0;
  int m_nRelativeAsks = 0;
  std::vector<std::string> m_aAsked;
  std::function<void()> m_fnThrow;
};

// Stands in for the mapping nodes of one workspace: it knows a single file, known.txt, and writes
// down which parents it is asked to refresh instead of refreshing them.
class CRecordingMappingFactory : public VWX::CMappingNodeFactory
{
public:
  CRecordingMappingFactory(VWX::CReposNodeFactory* pRepos, CFakeWorkspace* pWorkspace)
    : VWX::CMappingNodeFactory(pRepos, VRW::CWorkspacePtr(pWorkspace)), m_tKnown(this, VRO::TFile(), 0, VCM::CFilePath())
  {
  }

  VWX::CMappingFileNodePtr GetMappingFileNode(const VRO::TFile& file, unsigned int, const VCM::CFilePath&,
                                              bool bCreate) override
  {
    // The update queue may look a node up but must not make one for a file nobody has opened in
    // the tree.
    EXPECT_FALSE(bCreate);
    return file.strName == L"known.txt" ? VWX::CMappingFileNodePtr(&m_tKnown) : VWX::CMappingFileNodePtr();
  }
  void RefreshParentNodes(VWX::CNodePtr node) override
  {
    // Told by address: the known node is a member of this factory.
    m_aRefreshed.push_back(static_cast<VWX::CNode*>(node) == &m_tKnown ? "known" : "other");
  }
  void RefreshParentNodes(const VCM::CArray<VWX::CNodePtr>& aNodes) override
  {
    // Called with an empty array for a file that has a record but no node, which gives "root of
    // 0".
    m_aRefreshed.push_back("root of " + std::to_string(aNodes.GetCount()));
  }

  VWX::CMappingFileNode m_tKnown;
  std::vector<std::string> m_aRefreshed;
};

// Two workspaces of one repository of one server: "/other" under id 1,
// "/ws" under id 2, so the search asks "/other" first.
class UpdateQueueTest : public IdleTest
{
protected:
  void SetUp() override
  {
    IdleTest::SetUp();
    VRM::CServerInfo info;
    info.SetServer(L"127.0.0.1");
    info.SetConnectionID(3);
    VWX::CConnectionNode* pServer =
      static_cast<VWX::CConnectionNode*>(App().GetServerNodeFactory().GetConnectionNode(info));
    VDB::TUserReposRecord tRecord;
    tRecord.ReposID = 7;
    tRecord.ReposName = L"repos";
    m_tView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>(new VRO::CReposViewProxy(pServer->GetConnection(), tRecord));
    // Asking for the node comes before the lookup below, which needs the repository's factory
    // listed under its id, 7.
    pServer->GetConnectionFactory()->GetReposNode(m_tView.GetObject());
    VWX::CReposNodeFactory* pRepos = nullptr;
    // Ends the setup if the factory is missing, and the test body is then not run; the lines below
    // use the pointer unchecked.
    ASSERT_TRUE(pServer->GetConnectionFactory()->GetReposFactories().GetAt(7, pRepos));
    m_pOther = new CFakeWorkspace(L"/other");
    m_pWorkspace = new CFakeWorkspace(L"/ws");
    m_pOtherFactory = new CRecordingMappingFactory(pRepos, m_pOther);
    m_pFactory = new CRecordingMappingFactory(pRepos, m_pWorkspace);
    pRepos->SetMappingFactory(1, m_pOtherFactory);
    pRepos->SetMappingFactory(2, m_pFactory);
    // The mask is shared by the whole process, so it is kept here and put back in the teardown.
    m_nTraceMask = VCM::CDebugTrace::GetTraceMask();
    VCM::CDebugTrace::SetTraceMask(4);
    m_pTrace = std::make_unique<TEST::CTraceRecorder>();
  }
  void TearDown() override
  {
    m_pTrace.reset();
    VCM::CDebugTrace::SetTraceMask(m_nTraceMask);
    // Empties the node tree before the repository view is let go and before the base class's last
    // idle pass, which therefore finds no factories of this test.
    App().GetServerNodeFactory().Empty();
    m_tView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>();
    IdleTest::TearDown();
  }

  VRW::TObjectInvokeRef<VRO::CReposViewProxy> m_tView;
  CFakeWorkspace* m_pOther = nullptr;
  CFakeWorkspace* m_pWorkspace = nullptr;
  CRecordingMappingFactory* m_pOtherFactory = nullptr;
  CRecordingMappingFactory* m_pFactory = nullptr;
  uint32_t m_nTraceMask = 0;
  std::unique_ptr<TEST::CTraceRecorder> m_pTrace;
};

TEST_F(UpdateQueueTest, EntriesOfOneWorkspaceCostOneSearchAndRefreshTheirNodes)
{
  App().AddUpdateEvent(1, L"/ws/src/known.txt", true);
  App().AddUpdateEvent(2, L"/ws/src/new.txt", false);
  App().AddUpdateEvent(3, L"/ws/unknown.txt", false);
  Idle();
  // One search and not three: "/other" is asked for the first entry, and the next two are inside
  // the workspace already found.
  EXPECT_EQ(m_pOther->m_nSearches, 1);
  EXPECT_EQ(m_pWorkspace->m_nSearches, 1) << "the later entries reuse the workspace found for the first";
  EXPECT_EQ(m_pWorkspace->m_aAsked, (std::vector<std::string>{"src/known.txt", "src/new.txt", "unknown.txt"}));
  EXPECT_EQ(m_pFactory->m_aRefreshed, (std::vector<std::string>{"known", "root of 0"}))
    << "a node's parents, else the workspace root; a file without a record refreshes nothing";
  EXPECT_EQ(TEST::CTraceRecorder::Lines(),
            (std::vector<std::string>{"Processing update queue item for file '/ws/src/known.txt'",
                                      "Processing update queue item for file '/ws/src/new.txt'",
                                      "Processing update queue item for file '/ws/unknown.txt'"}));
  Idle();
  EXPECT_EQ(m_pWorkspace->m_aAsked.size(), 3u) << "the queue was emptied";
}

TEST_F(UpdateQueueTest, QueueWaitsWhileTheWaitCountIsAboveZero)
{
  // Counted up on another thread so that only the count changes and no cursor is involved.
  std::thread([] { App().IncrementWaitCount(); }).join();
  App().AddUpdateEvent(0, L"/ws/known.txt", false);
  Idle();
  EXPECT_TRUE(m_pWorkspace->m_aAsked.empty());
  App().DecrementWaitCount();
  Idle();
  EXPECT_EQ(m_pWorkspace->m_aAsked, std::vector<std::string>{"known.txt"});
}

TEST_F(UpdateQueueTest, PathNoWorkspaceManagesGivesNoTraceLine)
{
  App().AddUpdateEvent(0, L"/elsewhere/file.txt", false);
  // Begins with the same letters as "/ws" but is another folder, so a comparison of plain text
  // would wrongly take it.
  App().AddUpdateEvent(0, L"/wsx/file.txt", false);
  Idle();
  EXPECT_TRUE(TEST::CTraceRecorder::Lines().empty());
  EXPECT_TRUE(m_pWorkspace->m_aAsked.empty());
  EXPECT_EQ(m_pWorkspace->m_nSearches, 2) << "every entry is searched for: none was found before it";
}

TEST_F(UpdateQueueTest, FailureOnTheFirstEntryDiscardsAllThree)
{
  // The uninitialised workspace is passed over without a log line, a core exception is logged with
  // its text, and any other one with a general line. The entries are discarded in all three cases.
  const struct
  {
    const char* pszCase;
    std::function<void()> fnThrow;
    std::vector<std::string> aErrors;
  } aCases[] = {
    {"not initialised", [] { throw VRW::EWorkspaceNotInitialised(); }, {}},
    {"core", [] { throw VRM::EServerDisconnected(); },
     {"Unexpected exception (Connection to server lost) in ProcessUpdateEvents"}},
    {"other", [] { throw std::runtime_error("bad"); }, {"Unexpected exception in ProcessUpdateEvents"}},
  };
  for (const auto& tCase : aCases)
  {
    m_pWorkspace->m_aAsked.clear();
    m_pWorkspace->m_fnThrow = tCase.fnThrow;
    // A new recorder for each case, so the errors of the case before are not counted again.
    std::unique_ptr<TEST::CLogRecorder> pLog = std::make_unique<TEST::CLogRecorder>();
    for (const wchar_t* pszPath : {L"/ws/a.txt", L"/ws/b.txt", L"/ws/c.txt"})
      App().AddUpdateEvent(0, pszPath, false);
    Idle();
    EXPECT_EQ(m_pWorkspace->m_aAsked, std::vector<std::string>{"a.txt"}) << tCase.pszCase;
    EXPECT_EQ(pLog->GetErrors(), tCase.aErrors) << tCase.pszCase;
    // The hook is taken away before the second pass. Entries that were only waiting would now go
    // through, so a count that stays at 1 proves they are gone.
    m_pWorkspace->m_fnThrow = nullptr;
    Idle();
    EXPECT_EQ(m_pWorkspace->m_aAsked.size(), 1u) << tCase.pszCase << ": the rest were discarded";
    EXPECT_TRUE(m_pFactory->m_aRefreshed.empty()) << tCase.pszCase;
  }
}

TEST_F(UpdateQueueTest, EntriesAddedFromOtherThreadsAreAllProcessed)
{
  std::vector<std::thread> aThreads;
  for (int i = 0; i < 4; ++i)
  {
    aThreads.emplace_back([i] {
      for (int j = 0; j < 25; ++j)
        App().AddUpdateEvent(i, (L"/ws/t" + std::to_wstring(i) + L"/f" + std::to_wstring(j) + L".txt").c_str(), false);
    });
  }
  // All threads are done before the pass, so the 4 x 25 = 100 entries are in the queue and one
  // pass must take them all.
  for (std::thread& tThread : aThreads)
    tThread.join();
  Idle();
  EXPECT_EQ(m_pWorkspace->m_aAsked.size(), 100u);
}

TEST_F(UpdateQueueTest, FindWorkspaceForPathLeavesTheFactoryAloneWhenNoneManagesIt)
{
  VWX::CMappingNodeFactory* pFactory = nullptr;
  VRW::TObjectRef<VRW::CWorkspace> tFound = App().FindWorkspaceForPath(VCM::CFilePath(L"/ws/x/y.txt"), pFactory);
  EXPECT_EQ(tFound.GetObject(), m_pWorkspace);
  EXPECT_EQ(pFactory, m_pFactory);
  // Set to a real factory beforehand: a search that finds nothing but clears the pointer would be
  // noticed.
  VWX::CMappingNodeFactory* pUntouched = m_pOtherFactory;
  EXPECT_FALSE(App().FindWorkspaceForPath(VCM::CFilePath(L"/none/y.txt"), pUntouched).IsOk());
  EXPECT_EQ(pUntouched, m_pOtherFactory);
  m_pFactory->ReleaseWorkspace();
  EXPECT_FALSE(App().FindWorkspaceForPath(VCM::CFilePath(L"/ws/x/y.txt"), pFactory).IsOk())
    << "a factory whose workspace is gone is skipped";
}

// ---- Connection events ------------------------------------------------------------------------

class ConnectionEventTest : public IdleTest
{
protected:
  void SetUp() override
  {
    IdleTest::SetUp();
    m_tConnection = VRW::TObjectInvokeRef<CEventConnection>(new CEventConnection(&m_tProxy));
  }
  // Lets the connection go before the base class's last idle pass, and while the proxy it points
  // to still exists.
  void TearDown() override
  {
    m_tConnection = VRW::TObjectInvokeRef<CEventConnection>();
    IdleTest::TearDown();
  }

  // Takes a plain number so that a test can also raise types no callback belongs to. The event is
  // handled at once, on the thread that calls.
  void Raise(int nType)
  {
    const VRM::CConnectionEvent tEvent(m_tConnection.GetObject(), static_cast<VRM::TConnectionEvent>(nType), 0);
    App().HandleConnectionEvent(tEvent);
  }

  TEST::CFakeProxy m_tProxy;
  VRW::TObjectInvokeRef<CEventConnection> m_tConnection;
};

// Connection events go to the oldest worker first, the reverse of the idle turn. The flush follows
// each true answer, so two workers answering true to type 1 or 3 give two flushes. Types 0, 2 and
// 4 flush nothing whatever the answer, and 5 and 9 reach nobody.
TEST_F(ConnectionEventTest, EachTypeReachesItsCallbackOldestFirstAndFlushesAfterTrueFrom1And3)
{
  const struct
  {
    int nType;
    bool bAnswer;
    const char* pszCall;
    int nFlushes;
  } aCases[] = {
    {0, true, "disconnected", 0}, {1, true, "connected", 2}, {1, false, "connected", 0},
    {2, true, "disconnected", 0}, {3, true, "received", 2},  {3, false, "received", 0},
    {4, true, "sent", 0},         {5, true, nullptr, 0},     {9, true, nullptr, 0},
  };
  for (const auto& tCase : aCases)
  {
    std::vector<std::string> aLog;
    CIdleWorker tOlder("older", aLog), tNewer("newer", aLog);
    tOlder.m_bAnswer = tNewer.m_bAnswer = tCase.bAnswer;
    // The connection is shared by all the cases, so its count starts over for each.
    m_tConnection->m_nFlushes = 0;
    Raise(tCase.nType);
    std::vector<std::string> aExpected;
    if (tCase.pszCall != nullptr)
      aExpected = {std::string("older:") + tCase.pszCall, std::string("newer:") + tCase.pszCall};
    EXPECT_EQ(aLog, aExpected) << "type " << tCase.nType;
    EXPECT_EQ(m_tConnection->m_nFlushes, tCase.nFlushes) << "type " << tCase.nType;
  }
}

// A worker that keeps every default: the two answers that flush are true,
// and its idle turn asks for nothing more.
TEST_F(ConnectionEventTest, DefaultWorkerFlushesAfterConnectAndReceiveAndAsksNoMoreIdle)
{
  ICommandWorker tWorker;
  App().AddCommandWorker(&tWorker);
  for (int nType = 0; nType <= 5; ++nType)
    Raise(nType);
  // Of the types 0 to 5, only 1 and 3 flush, once each.
  EXPECT_EQ(m_tConnection->m_nFlushes, 2);
  std::vector<std::string> aLog;
  CIdleWorker tOlder("older", aLog);
  // Taken off and added again to make it the newest, so that its idle turn comes first. Left as
  // the older one, it would be asked last and its answer would show nothing about the other
  // worker's turn.
  App().RemoveCommandWorker(&tWorker);
  App().AddCommandWorker(&tWorker);
  Idle();
  EXPECT_EQ(aLog, std::vector<std::string>{"older:idle"}) << "the default turn answered false";
  // A plain ICommandWorker does not take itself off the list, so the application would be left
  // with a pointer to a dead local.
  App().RemoveCommandWorker(&tWorker);
}

// The first worker leaves the list while the event is being handed out, and the second moves up
// into its place. It must still be called, and once only.
TEST_F(ConnectionEventTest, WorkerDeletingItselfDoesNotStopTheLaterOnes)
{
  std::vector<std::string> aLog;
  CIdleWorker* pFirst = new CIdleWorker("first", aLog);
  CIdleWorker tSecond("second", aLog);
  pFirst->m_fnDuring = [pFirst] { delete pFirst; };
  Raise(1);
  EXPECT_EQ(aLog, (std::vector<std::string>{"first:connected", "second:connected"}));
}

TEST_F(ConnectionEventTest, RedirectedConnectionsEventsReachNoWorker)
{
  std::vector<std::string> aLog;
  CIdleWorker tWorker("worker", aLog);
  // Runs inside the reconnect that the redirect makes, so both events are raised while the
  // redirect is still under way.
  m_tConnection->m_fnOnConnect = [this] {
    Raise(1);
    Raise(3);
  };
  m_tConnection->OnReconnectThroughProxy(VCM::CString(L"127.0.0.1"), 1);
  EXPECT_TRUE(aLog.empty());
  // The reconnect failed, as Connect answers false, and events must get through again all the
  // same.
  Raise(1);
  EXPECT_EQ(aLog, std::vector<std::string>{"worker:connected"}) << "once the redirect is over";
}

TEST_F(ConnectionEventTest, DataSentRaisedInsideTheFlushReachesNoWorker)
{
  std::vector<std::string> aLog;
  CIdleWorker tWorker("worker", aLog);
  tWorker.m_bAnswer = true;
  // Raised from the flush that follows the worker's answer, so while the received event is still
  // being handled. Handing it out would call the worker again from inside its own event.
  m_tConnection->m_fnOnFlush = [this] { Raise(4); };
  Raise(3);
  EXPECT_EQ(aLog, std::vector<std::string>{"worker:received"});
  EXPECT_EQ(m_tConnection->m_nFlushes, 1);
}

TEST_F(ConnectionEventTest, WorkerExceptionPassesOnAndTheNextEventIsHandedOutAgain)
{
  std::vector<std::string> aLog;
  CIdleWorker tFirst("first", aLog), tSecond("second", aLog);
  tFirst.m_fnDuring = [] { throw std::runtime_error("worker failed"); };
  // The exception reaches whoever raised the event, and the second worker is not told of that
  // event.
  EXPECT_THROW(Raise(3), std::runtime_error);
  EXPECT_EQ(aLog, std::vector<std::string>{"first:received"});
  tFirst.m_fnDuring = nullptr;
  aLog.clear();
  // An event raised inside another is held back from the workers. The mark for that has to be
  // cleared when an exception leaves, or this event and those after it would be lost.
  Raise(4);
  EXPECT_EQ(aLog, (std::vector<std::string>{"first:sent", "second:sent"}));
}

// The workers are the GUI thread's: a connection read on a worker's thread
// raises its events there, and they must not walk the list beside the GUI.
TEST_F(ConnectionEventTest, EventsRaisedOnAWorkersThreadReachNoWorkerAndFlushNothing)
{
  std::vector<std::string> aLog;
  CIdleWorker tWorker("worker", aLog);
  // Answers true, so that an event which did get through would show as a flush as well as in the
  // log.
  tWorker.m_bAnswer = true;
  std::thread([this] {
    for (int nType = 0; nType <= 5; ++nType)
      Raise(nType);
  }).join();
  EXPECT_TRUE(aLog.empty());
  EXPECT_EQ(m_tConnection->m_nFlushes, 0) << "the raising thread's next poll flushes";
  Raise(3);
  EXPECT_EQ(aLog, std::vector<std::string>{"worker:received"}) << "on the GUI thread they still do";
}

TEST_F(ConnectionEventTest, EventsPostedToTheFrameReachTheWorkers)
{
  std::vector<std::string> aLog;
  CIdleWorker tWorker("worker", aLog);
  VRM::CConnectionEvent tEvent(m_tConnection.GetObject(), VRM::CONNECTION_EVENT_DATA_SENT, 0);
  // Goes through the frame's event table instead of calling the application directly. ProcessEvent
  // handles the event before it returns, so the log can be read at once.
  App().GetFrame()->GetEventHandler()->ProcessEvent(tEvent);
  EXPECT_EQ(aLog, std::vector<std::string>{"worker:sent"});
}

} // namespace
} // namespace KOLVEX
