// The main frame's idle pass over fake nodes: the refresh queues and what
// they absorb, refreshes that cannot wait, requests from worker threads,
// notification sinks, failing passes, the stop conditions, nodes deleted
// while queued, other threads posting while passes run, and the idle
// timer. Passes are run by handing the frame an idle event.

#include "GuiHarness.h"
#include "FakeConnection.h"
#include "KVXBaseException.h"
#include "VCMBuffer.h"
#include "VRMConnectionProxy.h"
#include "VWXImageFactory.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXListLog.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"
#include "VWXPerspectivesTB.h"

#include <wx/dialog.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::MainFrame;
using TEST::RunInFullClient;


// Returns whether the pass asked for more idle time.
bool RunPass()
{
  // A fresh event for each pass, so MoreRequested tells what this pass alone asked for and nothing
  // is carried over from an earlier one.
  wxIdleEvent tIdle;
  MainFrame().ProcessWindowEvent(tIdle);
  return tIdle.MoreRequested();
}

// Stands for a failure of the client's own kind: it derives from EBaseException, so the pass
// catches and reports it, while the std::runtime_error of a later test goes through to the caller.
class EFakeFailure : public EBaseException
{
public:
  explicit EFakeFailure(const wchar_t* pszText) : m_strText(pszText) {}
  VCM::CString GetErrorMessage() const override { return m_strText; }

private:
  VCM::CString m_strText;
};

// A node that records its refreshes, redraws and notifications, with the
// thread each refresh ran on; its redraw may run a hook.
class CRecNode : public CNode
{
public:
  explicit CRecNode(const char* pszName = "") : CNode(VWX::NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, VWX::IMG_APPLICATION, VWX::IMG_APPLICATION, VCM::CString(), 0), strName(pszName) {}
  void SetDirty(bool bFlag) override
  {
    // Counted before the hook runs, so a redraw whose hook throws still counts as one; the base
    // SetDirty is then not reached.
    ++nRedraws;
    if (fnOnRedraw)
      fnOnRedraw();
    CNode::SetDirty(bFlag);
  }
  // One entry per delivery, not per notification. Kinds merged on the way show up as a single
  // value, as 0x1 and 0x8 do in one entry 0x9.
  void OnNotifications(unsigned int nKinds) override { aKinds.push_back(nKinds); }

  std::string strName;
  int nRefreshes = 0;
  int nRedraws = 0;
  // Holds the id of no thread until the first refresh, so comparing it with the current thread
  // also fails for a node that was never refreshed.
  std::thread::id tRefreshThread;
  std::vector<unsigned int> aKinds;
  std::function<void()> fnOnRedraw;

  // The children stay those the test linked.
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override
  {
    ++nRefreshes;
    tRefreshThread = std::this_thread::get_id();
    // Hands back the present children, so a refresh does not take the tree apart and a subtree
    // refresh still finds the nodes below.
    aChildren = GetChildren();
  }
};

// Joins the names in queue order with single spaces, so a comparison checks order as well as
// content. An empty queue gives an empty string.
std::string Names(const VCM::CArray<CNodePtr>& aQueue)
{
  std::string strNames;
  // The queue holds plain CNodePtr entries; the downcast is valid only while each queued node is a
  // CRecNode, so tests that use this must queue no other kind.
  for (int i = 0; i < aQueue.GetCount(); ++i)
    strNames += (strNames.empty() ? "" : " ") + static_cast<CRecNode*>(static_cast<CNode*>(aQueue[i]))->strName;
  return strNames;
}

// A small tree: root above a above b, and u apart.
struct TTree
{
  // Members are destroyed in reverse order, so b goes before a and a before root: a child is gone
  // before the node it hangs under.
  CRecNode root{"root"}, a{"a"}, b{"b"}, u{"u"};
  TTree()
  {
    root.AddChild(&a);
    a.AddChild(&b);
  }
  // Any letter other than r, a or b gives u.
  CRecNode& ByName(char c) { return c == 'r' ? root : c == 'a' ? a : c == 'b' ? b : u; }
};

// One row of the queue table: the steps are played in order, then both queues are compared with
// the expected names before a last pass drains them.
struct TQueueCase
{
  const char* pszName;
  // Nodes populated first, by their first letters.
  const char* pszPopulated;
  // Steps: "+x" alone, "*x" subtree, "fx" flag x refreshed alone, "Fx"
  // flag x refreshed with its subtree, "p" a pass.
  std::vector<std::string> aSteps;
  // Expected names in queue order, separated by spaces as Names() writes them; empty means the
  // queue must be empty.
  std::string strSingle;
  std::string strRecursive;
};

class RefreshQueues : public ::testing::TestWithParam<TQueueCase>
{
};

TEST_P(RefreshQueues, CoalesceRequests)
{
  const TQueueCase& tCase = GetParam();
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    // Without idle refreshing the requests would run at once and both queues would stay empty, so
    // the rows would say nothing about merging.
    ASSERT_TRUE(MainFrame().SupportIdleNodeRefresh());
    TTree tTree;
    for (const char* p = tCase.pszPopulated; *p != 0; ++p)
      tTree.ByName(*p).Refresh(0, true, false);
    for (const std::string& strStep : tCase.aSteps)
    {
      // A pass step has no node letter. It is handled before strStep[1] is read, which for a
      // one-letter string is the terminating zero and would select u.
      if (strStep == "p")
      {
        RunPass();
        continue;
      }
      CNodePtr node(&tTree.ByName(strStep[1]));
      // A new kind of step needs its own case here, since a letter without one is passed over
      // silently.
      switch (strStep[0])
      {
        case '+': MainFrame().SetNodeNeedsRefresh(node, false); break;
        case '*': MainFrame().SetNodeNeedsRefresh(node, true); break;
        case 'f': MainFrame().FlagNodeHasBeenRefreshed(node, false); break;
        case 'F': MainFrame().FlagNodeHasBeenRefreshed(node, true); break;
      }
    }
    // Take SubtreeDropsDescendantsKeepsOthers: "+b" and "+u" give the single queue "b u"; "*b"
    // moves b to the recursive queue, leaving "u"; "+a" makes it "u a"; "*a" takes a off the
    // single queue and replaces b in the recursive one, as b lies below a. What remains is "u" and
    // "a".
    EXPECT_EQ(tCase.strSingle, Names(MainFrame().GetSingleRefreshNodes()));
    EXPECT_EQ(tCase.strRecursive, Names(MainFrame().GetRecursiveRefreshNodes()));
    // Whatever the steps left behind, one pass must empty both queues; this also clears them
    // before the tree goes out of scope.
    RunPass();
    EXPECT_EQ("", Names(MainFrame().GetSingleRefreshNodes()));
    EXPECT_EQ("", Names(MainFrame().GetRecursiveRefreshNodes()));
  });
}

// A subtree request covers requests for nodes below it, whichever came first, and leaves unrelated
// nodes in place. Flagging a subtree takes the flagged node itself off both queues, but a
// descendant only if it was populated: with b populated, "+a +b +u Fr" drops b and keeps "a u".
// The walk thus goes on below a, though a was never populated. Flagging alone clears only the
// single queue, so u stays queued as a subtree after "fu".
INSTANTIATE_TEST_SUITE_P(
  Cases, RefreshQueues,
  ::testing::Values(
    TQueueCase{"AloneUnderQueuedSubtree", "", {"*r", "+b"}, "", "root"},
    TQueueCase{"SubtreeUnderQueuedSubtree", "", {"*a", "*b"}, "", "a"},
    TQueueCase{"SubtreeDropsDescendantsKeepsOthers", "", {"+b", "+u", "*b", "+a", "*a"}, "u", "a"},
    TQueueCase{"SubtreeAbsorbsQueuedSubtrees", "", {"*b", "*u", "*r"}, "", "u root"},
    TQueueCase{"AloneTwiceOnce", "", {"+a", "+a"}, "a", ""},
    TQueueCase{"AloneThenSubtree", "", {"+a", "*a"}, "", "a"},
    TQueueCase{"SubtreeTwiceOnce", "", {"*a", "*u", "*a"}, "", "a u"},
    TQueueCase{"FlagSubtreeKeepsNeverPopulated", "b", {"+a", "+b", "+u", "Fr"}, "a u", ""},
    TQueueCase{"FlagSubtreeRemovesTheNodeFromBoth", "", {"+a", "*u", "Fu", "Fa"}, "", ""},
    TQueueCase{"FlagAloneTouchesOnlySingle", "", {"+a", "+b", "*u", "fa", "fu"}, "b", "u"},
    // A node that has left the queue by any road is queued alone again.
    TQueueCase{"AloneAgainAfterAPass", "", {"+a", "+b", "p", "+b", "+a"}, "b a", ""},
    TQueueCase{"AloneAgainAfterItsFlag", "", {"+a", "fa", "+a"}, "a", ""},
    TQueueCase{"AloneAgainAfterItsOwnSubtree", "", {"+a", "*a", "Fa", "+a"}, "a", ""},
    TQueueCase{"AloneAgainAfterAnAncestorsSubtree", "b", {"+b", "*a", "Fa", "+b"}, "b", ""}),
  [](const ::testing::TestParamInfo<TQueueCase>& tInfo) { return std::string(tInfo.param.pszName); });

TEST(IdleRefreshGuiTest, QueuedRefreshesRunInTheNextPass)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TTree tTree;
    // Populates b, because a subtree refresh takes in only children that were populated before.
    // That call counts as a refresh itself, hence the reset on the next line.
    tTree.b.Refresh(0, true, false);
    tTree.b.nRefreshes = 0;
    MainFrame().SetNodeNeedsRefresh(CNodePtr(&tTree.u), false);
    MainFrame().SetNodeNeedsRefresh(CNodePtr(&tTree.a), true);
    // The counters never go down, so a sum of zero proves that neither node was refreshed yet.
    EXPECT_EQ(0, tTree.u.nRefreshes + tTree.a.nRefreshes);
    // Refreshing nodes is no reason to ask for more idle time; among these tests only a pass that
    // empties the list of waiters for asynchronous calls does so.
    EXPECT_FALSE(RunPass()) << "no waiter list was emptied";
    EXPECT_EQ(1, tTree.u.nRefreshes);
    EXPECT_EQ(1, tTree.a.nRefreshes);
    EXPECT_EQ(1, tTree.b.nRefreshes) << "the populated child refreshes with its parent";
    // A subtree refresh goes down from the requested node, not up to its parent.
    EXPECT_EQ(0, tTree.root.nRefreshes);
  });
}

// Cases in which the refresh runs at once: each sets its case up and
// returns what undoes it.
struct TImmediateCase
{
  const char* pszName;
  // Puts the client into the state and returns the function that restores it. The returned
  // function must own or copy what it needs, since the locals of the set-up are gone by the time
  // it is called.
  std::function<std::function<void()>()> fnSetUp;
};

class ImmediateRefresh : public ::testing::TestWithParam<TImmediateCase>
{
};

TEST_P(ImmediateRefresh, RunsAtOnceAndQueuesNothing)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CRecNode tAlone, tSubtree;
    const std::function<void()> fnUndo = GetParam().fnSetUp();
    // Checks that the set-up took effect; otherwise the requests below would be queued and the
    // failure would point at the wrong place.
    EXPECT_FALSE(MainFrame().SupportIdleNodeRefresh());
    MainFrame().SetNodeNeedsRefresh(CNodePtr(&tAlone), false);
    MainFrame().SetNodeNeedsRefresh(CNodePtr(&tSubtree), true);
    // No pass has run since the requests, so a count of one can only come from the calls
    // themselves.
    EXPECT_EQ(1, tAlone.nRefreshes);
    EXPECT_EQ(1, tSubtree.nRefreshes);
    EXPECT_EQ(std::this_thread::get_id(), tAlone.tRefreshThread);
    EXPECT_EQ(0, MainFrame().GetSingleRefreshNodes().GetCount() + MainFrame().GetRecursiveRefreshNodes().GetCount());
    fnUndo();
    // Checks that the undo worked, so the state does not leak into what runs after this case.
    EXPECT_TRUE(MainFrame().SupportIdleNodeRefresh());
  });
}

INSTANTIATE_TEST_SUITE_P(
  Cases, ImmediateRefresh,
  ::testing::Values(TImmediateCase{"ModalDialogRegistered",
                                   [] {
                                     // Shared with the undo function, which keeps the dialog alive
                                     // while the frame has it registered; it is destroyed only
                                     // after EndModalDialog, when the last copy of that function
                                     // goes.
                                     std::shared_ptr<wxDialog> pDialog(new wxDialog(&MainFrame(), wxID_ANY, "modal"));
                                     MainFrame().RunModalDialog(pDialog.get());
                                     return std::function<void()>([pDialog] { MainFrame().EndModalDialog(); });
                                   }},
                    TImmediateCase{"Hosted",
                                   [] {
                                     // The mode found here is copied into the undo function, so
                                     // the case restores whatever was set before and assumes no
                                     // particular start mode.
                                     const CApplication::TAppMode nWas = wxGetApp().GetAppMode();
                                     wxGetApp().SetAppMode(CApplication::APP_MODE_HOSTED);
                                     return std::function<void()>([nWas] { wxGetApp().SetAppMode(nWas); });
                                   }}),
  [](const ::testing::TestParamInfo<TImmediateCase>& tInfo) { return std::string(tInfo.param.pszName); });

TEST(IdleRefreshGuiTest, RequestsInsideAPassRunAtOnce)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CRecNode tRedrawn, tAsked;
    // Starts at -1 so that a hook that never ran cannot pass for an empty queue, which is 0.
    int nQueuedInside = -1;
    tRedrawn.fnOnRedraw = [&] {
      MainFrame().SetNodeNeedsRefresh(CNodePtr(&tAsked), false);
      nQueuedInside = MainFrame().GetSingleRefreshNodes().GetCount();
    };
    // A queued redraw is the way into the pass: the pass calls SetDirty, which runs the hook,
    // which then asks for a refresh while the pass is still at work.
    MainFrame().QueueNodeRedraw(CNodePtr(&tRedrawn));
    RunPass();
    EXPECT_EQ(1, tRedrawn.nRedraws);
    EXPECT_EQ(1, tAsked.nRefreshes);
    EXPECT_EQ(0, nQueuedInside);
  });
}

TEST(IdleRefreshGuiTest, WorkerThreadRequestsAreRefreshedOnTheGuiThread)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CRecNode tAlone, tSubtree;
    wxDialog tDialog(&MainFrame(), wxID_ANY, "modal");
    // With a dialog registered, a request on the GUI thread would run at once. The same request
    // from a worker must still be handed over, which is what this state puts to the test.
    MainFrame().RunModalDialog(&tDialog);
    std::thread tWorker([&] {
      MainFrame().SetNodeNeedsRefresh(CNodePtr(&tAlone), false);
      MainFrame().SetNodeNeedsRefresh(CNodePtr(&tSubtree), true);
    });
    // Joining first makes both requests complete and lets the counters be read without a race.
    tWorker.join();
    EXPECT_EQ(0, tAlone.nRefreshes + tSubtree.nRefreshes) << "nothing ran on the worker";
    // Runs while the dialog is still registered: an open dialog stops queueing on the GUI thread
    // but does not hold back requests handed over by workers.
    RunPass();
    MainFrame().EndModalDialog();
    EXPECT_EQ(1, tAlone.nRefreshes);
    EXPECT_EQ(1, tSubtree.nRefreshes);
    EXPECT_EQ(std::this_thread::get_id(), tAlone.tRefreshThread);
    EXPECT_EQ(std::this_thread::get_id(), tSubtree.tRefreshThread);
  });
}

// Alone then subtree leaves one subtree request; subtree then alone leaves
// both, as on the GUI thread: the order of handed-over requests counts.
TEST(IdleRefreshGuiTest, HandedOverRequestsKeepTheirOrder)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CRecNode tAloneFirst, tSubtreeFirst;
    // One worker makes all four requests, interleaving the two nodes, so their order is fixed and
    // each node sees its own pair in the opposite order to the other.
    std::thread tWorker([&] {
      MainFrame().SetNodeNeedsRefresh(CNodePtr(&tAloneFirst), false);
      MainFrame().SetNodeNeedsRefresh(CNodePtr(&tSubtreeFirst), true);
      MainFrame().SetNodeNeedsRefresh(CNodePtr(&tAloneFirst), true);
      MainFrame().SetNodeNeedsRefresh(CNodePtr(&tSubtreeFirst), false);
    });
    tWorker.join();
    RunPass();
    // The later subtree request replaces the waiting single one, so one refresh is left.
    EXPECT_EQ(1, tAloneFirst.nRefreshes);
    // The single request for the subtree's own top node is not absorbed, so the node is refreshed
    // once from each queue. This differs from a request for a node below a queued subtree, which
    // is dropped, as in AloneUnderQueuedSubtree.
    EXPECT_EQ(2, tSubtreeFirst.nRefreshes);
  });
}

// Proxies are only compared, never reached.
VRM::CConnectionProxyBase* Proxy(int n)
{
  // Static, so both addresses stay valid and distinct for the whole run. The argument must be 0 or
  // 1, and the result must not be dereferenced, as no proxy object lives there.
  static char aProxies[2];
  return reinterpret_cast<VRM::CConnectionProxyBase*>(&aProxies[n]);
}

struct TSinkCase
{
  const char* pszName;
  // What the sink registers: two keys and the mask of kinds it wants. A key of zero accepts any
  // key.
  unsigned int nFirstKey, nMask, nSecondKey;
  // Which proxy the notification comes from. The sink is registered on Proxy(0) in each case, so 1
  // means another proxy.
  int nProxy;
  // What is posted: the two keys with the kinds, a set of bits, between them.
  unsigned int nNtfFirst, nNtfKinds, nNtfSecond;
  std::vector<unsigned int> aDelivered;
};

class Sinks : public ::testing::TestWithParam<TSinkCase>
{
};

TEST_P(Sinks, MatchProxyMaskAndKeys)
{
  const TSinkCase& tCase = GetParam();
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CRecNode tSink;
    tSink.RegisterNotificationSink(Proxy(0), tCase.nFirstKey, tCase.nMask, tCase.nSecondKey);
    MainFrame().OnNotification(Proxy(tCase.nProxy), tCase.nNtfFirst, tCase.nNtfKinds, tCase.nNtfSecond);
    EXPECT_TRUE(tSink.aKinds.empty()) << "nothing is delivered before the pass";
    RunPass();
    EXPECT_EQ(tCase.aDelivered, tSink.aKinds);
    // The second pass would deliver again if the notification were matched but not taken off the
    // queue.
    RunPass();
    EXPECT_EQ(tCase.aDelivered, tSink.aKinds) << "delivered once";
  });
}

// A sink is reached when the proxy is the same, each nonzero key equals the posted one, and kinds
// and mask share a bit. The mask only selects and does not trim: mask 0x4 meets kinds 0x6 in one
// bit, and the sink gets the full 0x6. Mask 0x1 shares nothing with 0x6, and kinds of zero share
// nothing even with a full mask.
INSTANTIATE_TEST_SUITE_P(
  Cases, Sinks,
  ::testing::Values(TSinkCase{"KindsZeroMatchNothing", 0, 0xffffffffu, 0, 0, 1, 0, 2, {}},
                    TSinkCase{"KeysZeroMatchAnyKeysAllKindsKept", 0, 0x4, 0, 0, 7, 0x6, 9, {0x6}},
                    TSinkCase{"MaskMissesKinds", 0, 0x1, 0, 0, 7, 0x6, 9, {}},
                    TSinkCase{"OtherProxyNeverMatches", 0, 0xffffffffu, 0, 1, 7, 0x6, 9, {}},
                    TSinkCase{"FirstKeyDiffers", 5, 0xff, 0, 0, 7, 0x1, 9, {}},
                    TSinkCase{"SecondKeyDiffers", 0, 0xff, 5, 0, 7, 0x1, 9, {}},
                    TSinkCase{"BothKeysEqual", 7, 0xff, 9, 0, 7, 0x1, 9, {0x1}}),
  [](const ::testing::TestParamInfo<TSinkCase>& tInfo) { return std::string(tInfo.param.pszName); });

TEST(IdleRefreshGuiTest, NotificationsWaitWhileTheApplicationWaits)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CRecNode tSink;
    tSink.RegisterNotificationSink(Proxy(0), 0, 0xff, 0);
    MainFrame().OnNotification(Proxy(0), 1, 0x1, 1);
    // The wait is a count, so this needs its matching decrement below before a pass will deliver
    // anything.
    wxGetApp().IncrementWaitCount();
    RunPass();
    MainFrame().OnNotification(Proxy(0), 1, 0x8, 1);
    RunPass();
    EXPECT_TRUE(tSink.aKinds.empty());
    wxGetApp().DecrementWaitCount();
    RunPass();
    // Both notifications survived the two idle passes and were merged for the sink: 0x1 and 0x8
    // arrive as one call with 0x9.
    EXPECT_EQ(std::vector<unsigned int>{0x9}, tSink.aKinds);
  });
}

// A throwing pass drops what it did not get to; only the first failure of
// the process is shown.
TEST(IdleRefreshGuiTest, FailingPassesEmptyTheQueuesAndReportOnce)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CRecNode tThrows, tDropped, tLater;
    tThrows.fnOnRedraw = [] { throw EFakeFailure(L"first"); };
    tLater.fnOnRedraw = [] { throw EFakeFailure(L"second"); };
    MainFrame().QueueNodeRedraw(CNodePtr(&tThrows));
    MainFrame().QueueNodeRedraw(CNodePtr(&tDropped));
    MainFrame().SetKOLVEXStatusText(VCM::CString(L"kept"));
    const long nRowsBefore = MainFrame().GetListLog()->GetItemCount();
    // The exception ends inside the pass and does not reach this call. The next pass finds the
    // redraw queue empty, so neither node is tried again.
    RunPass();
    RunPass();
    EXPECT_EQ(1, tThrows.nRedraws);
    EXPECT_EQ(0, tDropped.nRedraws) << "the failed pass emptied the redraw queue";
    // The report reaches the log through a pending event, so the row exists only after those
    // events have been processed.
    wxTheApp->ProcessPendingEvents();
    const long nRows = MainFrame().GetListLog()->GetItemCount();
    // Stops here on a mismatch, because the next check reads the row at nRows - 1.
    ASSERT_EQ(nRowsBefore + 1, nRows);
    EXPECT_NE(std::string::npos,
              MainFrame().GetListLog()->GetItemText(nRows - 1).utf8_string().find("Unhandled exception - 'first'"));

    // A different node with a different text, so the unchanged row count shows that reporting
    // happens once in all, not once per node or message.
    MainFrame().QueueNodeRedraw(CNodePtr(&tLater));
    MainFrame().QueueNodeRedraw(CNodePtr(&tDropped));
    RunPass();
    RunPass();
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(1, tLater.nRedraws);
    EXPECT_EQ(0, tDropped.nRedraws);
    EXPECT_EQ(nRows, MainFrame().GetListLog()->GetItemCount()) << "later failures are silent";
  });
}

// Only failures of the client's own kind are the pass's to report; any
// other goes on to the caller, and the pass leaves nothing held.
TEST(IdleRefreshGuiTest, OtherExceptionsPropagateAndReleaseThePass)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CRecNode tThrows, tLater;
    // Lets the same hook throw in the first pass and stay quiet in the second, which may come to
    // tThrows again.
    bool bThrow = true;
    tThrows.fnOnRedraw = [&] {
      if (bThrow)
        throw std::runtime_error("not the client's");
    };
    MainFrame().QueueNodeRedraw(CNodePtr(&tThrows));
    MainFrame().QueueNodeRedraw(CNodePtr(&tLater));
    const long nRowsBefore = MainFrame().GetListLog()->GetItemCount();
    EXPECT_THROW(RunPass(), std::runtime_error);
    bThrow = false;
    // A guard left set would make the frame believe it is still inside a pass, and requests would
    // then run at once instead of being queued.
    EXPECT_TRUE(MainFrame().SupportIdleNodeRefresh()) << "the pass's guard is clear";
    RunPass();
    // Unlike after an EBaseException, the node behind the failing one is still queued and gets its
    // redraw.
    EXPECT_EQ(1, tLater.nRedraws) << "the next pass runs";
    // Handles any posted report first, so that an unchanged row count really means there was none.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(nRowsBefore, MainFrame().GetListLog()->GetItemCount()) << "nothing reported";
  });
}

// Each case makes the frame unable to run its work, and undoes it.
struct TStopCase
{
  const char* pszName;
  // Must call fnPass once while the frame is stopped and undo the stop before returning. The test
  // queues its work inside fnPass and expects a later pass to do that work exactly once.
  std::function<void(const std::function<void()>& fnPass)> fnWhileStopped;
};

class StopConditions : public ::testing::TestWithParam<TStopCase>
{
};

// The connection status step asks the perspective buttons about their
// state; counts those queries made inside passes.
class CStatusQueries
{
public:
  // Needs the perspectives toolbar to exist, so the stop test asserts that before it creates one
  // of these. The handler is bound to this object, which is why the destructor must unbind it with
  // the same arguments.
  CStatusQueries() { MainFrame().GetPerspectivesTB()->Bind(wxEVT_UPDATE_UI, &CStatusQueries::OnQuery, this); }
  ~CStatusQueries() { MainFrame().GetPerspectivesTB()->Unbind(wxEVT_UPDATE_UI, &CStatusQueries::OnQuery, this); }
  // The number of queries the pass made.
  int Pass()
  {
    m_nQueries = 0;
    // Update events can also be sent outside a pass, for instance while the toolkit handles other
    // events; the flag keeps those out of the count.
    m_bInPass = true;
    RunPass();
    m_bInPass = false;
    return m_nQueries;
  }

private:
  void OnQuery(wxUpdateUIEvent& event)
  {
    if (m_bInPass)
      ++m_nQueries;
    // Lets the event go on to the toolbar's own handlers, so that counting does not change how the
    // buttons are updated.
    event.Skip();
  }
  bool m_bInPass = false;
  int m_nQueries = 0;
};

TEST_P(StopConditions, PassDoesNothingButTheConnectionStatus)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    ASSERT_NE(nullptr, MainFrame().GetPerspectivesTB());
    CStatusQueries tStatus;
    CRecNode tQueued, tRedrawn, tSink;
    tSink.RegisterNotificationSink(Proxy(0), 0, 0xff, 0);
    // The body runs inside the stopped state, three passes long. Nothing queued may be touched,
    // yet an announced status change is handled in the next pass and then counts as done, giving
    // zero, some and again zero queries.
    GetParam().fnWhileStopped([&] {
      MainFrame().SetNodeNeedsRefresh(CNodePtr(&tQueued), false);
      MainFrame().QueueNodeRedraw(CNodePtr(&tRedrawn));
      MainFrame().OnNotification(Proxy(0), 0, 0x2, 0);
      EXPECT_EQ(0, tStatus.Pass()) << "no status change was announced";
      MainFrame().NtfConnectionStatus();
      EXPECT_GT(tStatus.Pass(), 0) << "the connection status is brought up to date";
      EXPECT_EQ(0, tStatus.Pass()) << "once";
      EXPECT_EQ(0, tQueued.nRefreshes);
      EXPECT_EQ(0, tRedrawn.nRedraws);
      EXPECT_TRUE(tSink.aKinds.empty());
    });
    // The stop has ended, and the work queued during it is still there: a stopped pass postpones
    // work and does not drop it.
    RunPass();
    EXPECT_EQ(1, tQueued.nRefreshes) << "a later pass does the work";
    EXPECT_EQ(1, tRedrawn.nRedraws);
    EXPECT_EQ(std::vector<unsigned int>{0x2}, tSink.aKinds);
  });
}

// Has nothing to do; being registered is enough to stop the passes.
class CIdleWorker : public ICommandWorker
{
};

INSTANTIATE_TEST_SUITE_P(
  Cases, StopConditions,
  ::testing::Values(TStopCase{"WhileRouting",
                              [](const std::function<void()>& fnPass) {
                                // Bound to the host panel although the command is sent to the
                                // frame, so it runs only when the frame routes the command there,
                                // and the passes fall within that routing.
                                auto fnHandler = [&](wxCommandEvent&) { fnPass(); };
                                MainFrame().GetHostPanel()->Bind(wxEVT_MENU, fnHandler, 20150);
                                wxCommandEvent tCommand(wxEVT_MENU, 20150);
                                // Handled synchronously, so the handler has finished before the
                                // unbinding. The true result shows that the command did find a
                                // handler.
                                EXPECT_TRUE(MainFrame().ProcessEvent(tCommand));
                                // Functors are matched by the object they were bound from, so this
                                // must be the same named fnHandler and not an equal lambda written
                                // anew.
                                MainFrame().GetHostPanel()->Unbind(wxEVT_MENU, fnHandler, 20150);
                              }},
                    TStopCase{"ApplicationWaits",
                              [](const std::function<void()>& fnPass) {
                                wxGetApp().IncrementWaitCount();
                                fnPass();
                                wxGetApp().DecrementWaitCount();
                              }},
                    TStopCase{"WorkerRegistered",
                              [](const std::function<void()>& fnPass) {
                                CIdleWorker tWorker;
                                wxGetApp().AddCommandWorker(&tWorker);
                                fnPass();
                                // The worker lives on the stack and must be unregistered before it
                                // goes out of scope.
                                wxGetApp().RemoveCommandWorker(&tWorker);
                              }},
                    TStopCase{"WhileYielding",
                              [](const std::function<void()>& fnPass) {
                                // Becomes true only if the posted call ran and found the
                                // application yielding, so the case cannot pass by never getting
                                // there.
                                bool bRan = false;
                                wxTheApp->CallAfter([&] {
                                  bRan = wxGetApp().IsYielding();
                                  fnPass();
                                });
                                // Processes the posted call before returning, which the lambda
                                // needs because it refers to locals of this function.
                                wxGetApp().YieldForProcessEvents();
                                EXPECT_TRUE(bRan);
                              }}),
  [](const ::testing::TestParamInfo<TStopCase>& tInfo) { return std::string(tInfo.param.pszName); });

TEST(IdleRefreshGuiTest, NothingRunsOnceTheSessionEnds)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CStatusQueries tStatus;
    CRecNode tQueued;
    // Queued before the session ends, to show that the end also holds back work that was already
    // waiting.
    MainFrame().SetNodeNeedsRefresh(CNodePtr(&tQueued), false);
    MainFrame().NtfConnectionStatus();
    wxCloseEvent tEnd(wxEVT_QUERY_END_SESSION);
    MainFrame().OnQueryEndSession(tEnd);
    // There is no undo in this test: the frame stays in the ending state for all that follows.
    ASSERT_TRUE(MainFrame().IsSessionEnding());
    EXPECT_GT(tStatus.Pass(), 0) << "a status reported before the end is still brought up to date";
    MainFrame().NtfConnectionStatus();
    // Checked before the pass, so the flag is known never to have been set, not merely cleared by
    // it.
    EXPECT_FALSE(MainFrame().IsConnectionStatusChanged()) << "one reported after it is not kept";
    RunPass();
    EXPECT_EQ(0, tQueued.nRefreshes);
  });
}

// A node deleted while it waits in every queue leaves them all; the
// sanitizer build finds any pass that still reaches it.
TEST(IdleRefreshGuiTest, DeletedNodeLeavesEveryQueue)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // On the heap so that the test decides when each node dies, while it is still queued.
    CRecNode* pAlone = new CRecNode;
    CRecNode* pSubtree = new CRecNode;
    CRecNode* pWaiter = new CRecNode;
    // Shares the redraw queue with pAlone; its one redraw at the end shows that removing a deleted
    // node leaves its neighbours in place.
    CRecNode tStays;
    MainFrame().SetNodeNeedsRefresh(CNodePtr(pAlone), false);
    MainFrame().SetNodeNeedsRefresh(CNodePtr(pSubtree), true);
    MainFrame().QueueNodeRedraw(CNodePtr(pAlone));
    MainFrame().QueueNodeRedraw(CNodePtr(&tStays));
    MainFrame().RegisterWaitingForAsyncMethodCall(pWaiter, nullptr, 7);
    pAlone->RegisterNotificationSink(Proxy(0), 0, 0xff, 0);
    MainFrame().OnNotification(Proxy(0), 0, 0x1, 0);
    // Requests from another thread are handed over rather than run, so the nodes now also wait
    // among the requests the GUI thread has not yet taken over.
    std::thread tWorker([&] {
      MainFrame().SetNodeNeedsRefresh(CNodePtr(pAlone), true);
      MainFrame().QueueNodeRedraw(CNodePtr(pSubtree));
      MainFrame().OnNotification(Proxy(0), 0, 0x2, 0);
    });
    // The worker must be done with the pointers before the nodes are deleted.
    tWorker.join();
    delete pAlone;
    delete pSubtree;
    delete pWaiter;
    // Checked before any pass: deletion itself takes the nodes off these queues.
    EXPECT_EQ(0, MainFrame().GetSingleRefreshNodes().GetCount() + MainFrame().GetRecursiveRefreshNodes().GetCount());
    // Two passes, because a pass that empties the waiter list leaves notifications to the next
    // one; the second reaches whatever the first left.
    RunPass();
    RunPass();
    EXPECT_EQ(1, tStays.nRedraws);
  });
}

// Four threads post notifications and redraws while the GUI thread runs
// passes: every kind reaches the sink and every node is redrawn.
TEST(IdleRefreshGuiTest, OtherThreadsPostWhilePassesRun)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    const int THREADS = 4, POSTS = 200;
    CRecNode tSink;
    tSink.RegisterNotificationSink(Proxy(0), 0, 0xffffffffu, 0);
    // Filled completely before the threads start, so the vector is only read while they run.
    std::vector<std::unique_ptr<CRecNode>> aNodes;
    for (int i = 0; i < THREADS * POSTS; ++i)
      aNodes.emplace_back(new CRecNode);
    std::atomic<int> nDone{0};
    unsigned int nPosted = 0;
    std::vector<std::thread> aThreads;
    for (int t = 0; t < THREADS; ++t)
    {
      nPosted |= 1u << (t * 8 + (POSTS - 1) % 8);
      // Each thread owns eight bits: thread 2 at post 11 sets bit 2 * 8 + 11 % 8 = 19. Four
      // threads use up 32 bits, so a fifth would need a wider type.
      for (int i = 0; i < POSTS; ++i)
        nPosted |= 1u << (t * 8 + i % 8);
      // The thread number is copied because the loop goes on changing t; the rest is taken by
      // reference and stays valid until the joins below.
      aThreads.emplace_back([&, t] {
        for (int i = 0; i < POSTS; ++i)
        {
          MainFrame().OnNotification(Proxy(0), 1, 1u << (t * 8 + i % 8), 1);
          // The index gives each node to one thread and one post, so exactly one redraw per node
          // is expected: thread 1 at post 5 takes node 205.
          MainFrame().QueueNodeRedraw(CNodePtr(aNodes[t * POSTS + i].get()));
        }
        ++nDone;
      });
    }
    // Keeps passes overlapping with the posting. Once all four threads have counted themselves
    // done, every post has been made, though some may still wait for a pass.
    while (nDone.load() < THREADS)
      RunPass();
    for (std::thread& tThread : aThreads)
      tThread.join();
    RunPass();
    RunPass();
    // Posts are merged in ways that depend on timing, so the number of deliveries means nothing;
    // only the union of their bits is fixed.
    unsigned int nReceived = 0;
    for (unsigned int nKinds : tSink.aKinds)
      nReceived |= nKinds;
    EXPECT_EQ(nPosted, nReceived);
    int nRedrawn = 0;
    // Counts nodes redrawn exactly once, so a lost redraw and a doubled one both lower the sum.
    for (const std::unique_ptr<CRecNode>& pNode : aNodes)
      nRedrawn += pNode->nRedraws == 1 ? 1 : 0;
    EXPECT_EQ(THREADS * POSTS, nRedrawn);
  });
}

// A connection whose calls finish when the test says, each with a reply
// of one number: the call id times ten.
class CReplyConnection : public TEST::CFakeConnection
{
public:
  bool AsyncMethodCallFinished(unsigned int nCallID) override { return aFinished.count(nCallID) != 0; }
  void GetAsyncMethodCallResult(unsigned int nCallID, VCM::CBuffer& reply) override
  {
    // Counts fetches per call, which shows whether two waiters for one call share a reply.
    ++aFetches[nCallID];
    reply.Add(static_cast<uint32_t>(nCallID * 10));
  }
  std::set<unsigned int> aFinished;
  std::map<unsigned int, int> aFetches;
};

class CReplyProxy : public VRM::CConnectionProxy
{
public:
  CReplyProxy() : VRM::CConnectionProxy(VRM::CServerInfo(), true), m_oConnection(new CReplyConnection) {}
  VRW::TObjectInvokeRef<VRM::CConnection> GetRawConnection() const override
  {
    // Refers to the same connection each time, so what the test sets through Connection() is what
    // the frame sees.
    return VRW::TObjectInvokeRef<VRM::CConnection>(m_oConnection.GetObject());
  }
  CReplyConnection& Connection() { return *m_oConnection.GetObject(); }

private:
  VRW::TObjectInvokeRef<CReplyConnection> m_oConnection;
};

// Each reads the reply from its start and records what it read.
class CReplyNode : public CRecNode
{
public:
  // The nodes write to one shared log, which records the order across nodes. It must outlive them,
  // so the tests declare it first.
  CReplyNode(std::vector<std::string>& aLog, const char* pszName) : CRecNode(pszName), m_aLog(aLog) {}
  void OnAsyncMethodComplete(unsigned int nCallID, VCM::CBuffer& reply) override
  {
    // Both waiters for a call are given its reply, and each must read the full value; a buffer
    // left where the first one stopped reading would not give the second its 30.
    uint32_t nValue = 0;
    reply.Get(nValue);
    m_aLog.push_back(strName + ":" + std::to_string(nCallID) + "=" + std::to_string(nValue));
  }

private:
  std::vector<std::string>& m_aLog;
};

TEST(IdleRefreshGuiTest, RepliesReachTheirWaitersOnePerPass)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    VRW::TObjectInvokeRef<CReplyProxy> tProxy(new CReplyProxy);
    std::vector<std::string> aLog;
    CReplyNode tFirst(aLog, "first"), tSecond(aLog, "second"), tNear(aLog, "near");
    tFirst.RegisterWaitingForAsyncMethodCall(tProxy.GetObject(), 3);
    tSecond.RegisterWaitingForAsyncMethodCall(tProxy.GetObject(), 3);
    tNear.RegisterWaitingForAsyncMethodCall(tProxy.GetObject(), 4);
    EXPECT_FALSE(RunPass()) << "nothing finished";
    EXPECT_TRUE(aLog.empty());
    // Two waiters for call 3 were registered before the one for call 4. The first pass takes the
    // call at the end of the list, 4, and leaves 3, so it asks for nothing more. The second serves
    // both waiters for 3, latest first, and empties the list, which makes it return true.
    tProxy->Connection().aFinished = {3, 4};
    EXPECT_FALSE(RunPass());
    EXPECT_EQ(std::vector<std::string>{"near:4=40"}, aLog) << "only the call nearest the end";
    EXPECT_TRUE(RunPass()) << "this pass empties the waiter list";
    EXPECT_EQ((std::vector<std::string>{"near:4=40", "second:3=30", "first:3=30"}), aLog);
    EXPECT_EQ(1, tProxy->Connection().aFetches[3]) << "one reply fetched for both waiters";
    EXPECT_FALSE(RunPass());
  });
}

// A proxy without a connection stands for one that is gone.
class CWaitingNode : public CRecNode
{
public:
  explicit CWaitingNode(std::vector<std::string>& aLog, const char* pszName) : CRecNode(pszName), m_aLog(aLog) {}
  void OnAsyncMethodFailed(unsigned int nCallID) override
  {
    m_aLog.push_back(strName + ":" + std::to_string(nCallID));
  }

private:
  std::vector<std::string>& m_aLog;
};

TEST(IdleRefreshGuiTest, GoneConnectionFailsEachWaiterAndEmptyingAsksForMore)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    std::vector<std::string> aLog;
    CWaitingNode tFirst(aLog, "first"), tSecond(aLog, "second"), tOther(aLog, "other");
    CRecNode tSink;
    tSink.RegisterNotificationSink(Proxy(0), 0, 0xff, 0);
    // A null proxy has no connection to ask, so the waiters fail at once. Unlike finished replies,
    // which are served one call per pass, both calls are failed in the same pass.
    tFirst.RegisterWaitingForAsyncMethodCall(nullptr, 3);
    tSecond.RegisterWaitingForAsyncMethodCall(nullptr, 3);
    tOther.RegisterWaitingForAsyncMethodCall(nullptr, 4);
    MainFrame().OnNotification(Proxy(0), 0, 0x1, 0);
    EXPECT_TRUE(RunPass()) << "the pass that empties the waiter list asks for more";
    EXPECT_EQ((std::vector<std::string>{"other:4", "second:3", "first:3"}), aLog);
    EXPECT_TRUE(tSink.aKinds.empty()) << "notifications wait for the next pass";
    EXPECT_FALSE(RunPass());
    EXPECT_EQ(std::vector<unsigned int>{0x1}, tSink.aKinds);
  });
}

TEST(IdleRefreshGuiTest, IdleTimerRunsEvery250Milliseconds)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // No timer exists until it is asked for, so its ticks add no passes to those the other tests
    // run by hand.
    EXPECT_EQ(nullptr, MainFrame().GetIdleTimer());
    MainFrame().StartIdleTimer();
    wxTimer* pTimer = MainFrame().GetIdleTimer();
    ASSERT_NE(nullptr, pTimer);
    EXPECT_TRUE(pTimer->IsRunning());
    EXPECT_EQ(250, pTimer->GetInterval());
    EXPECT_FALSE(pTimer->IsOneShot());
    // The timer is its own owner, so its ticks go to the timer object and not to the frame as
    // timer events.
    EXPECT_EQ(pTimer, pTimer->GetOwner());
    // Stops the ticks, so that no timed pass follows once the checks are done.
    pTimer->Stop();
  });
}

} // namespace
} // namespace KOLVEX
