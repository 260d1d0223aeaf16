// A node's refresh with the main frame up: a failed production shown as
// one error row with the old children kept, refreshes queued for the idle
// pass, the change passed to windows and linked nodes, and the full frame
// refresh that redraws even an unchanged list.

#include "GuiHarness.h"
#include "TestNode.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXListLog.h"
#include "VWXWndDetail.h"

#include <wx/event.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CTestNode;
using TEST::MainFrame;
using TEST::NodeNames;
using TEST::RunInFullClient;
using TEST::TCallLog;

// Hands the frame one idle event directly. ProcessWindowEvent returns after the handlers have run,
// so queued refreshes are done when this returns, without waiting for the event loop.
void RunPass()
{
  wxIdleEvent tIdle;
  MainFrame().ProcessWindowEvent(tIdle);
}

// A window of the frame that logs the nodes it is told about, and may do
// more when told.
class CLoggingWindow : public IWndDetail
{
public:
  // The tests only construct the window and never register it by hand; from then on it is told of
  // changed nodes.
  explicit CLoggingWindow(TCallLog& tLog) : IWndDetail(CPerspectivePtr(), WND_TYPE_LIST_VIEW, false), m_tLog(tLog) {}
  wxWindow* GetWxWnd() override { return nullptr; }
  void Populate() override {}
  void Refresh(CNodePtr node, bool bDeep) override
  {
    // Logged before the callback runs, so calls the callback causes come later in the log. The
    // flag is written as 0 or 1, as in "Window N 1".
    m_tLog.aCalls.push_back("Window " + node->GetName().utf8_string() + " " + std::to_string(bDeep));
    if (fnOnRefresh)
      fnOnRefresh(node);
  }
  // May be empty, which means logging only. It may refresh nodes itself and so lead back into
  // Refresh of this same window.
  std::function<void(CNodePtr)> fnOnRefresh;

private:
  // Held by reference: the log must outlive the window, so the tests declare it first.
  TCallLog& m_tLog;
};

// The texts of the log rows added since, without their time of day.
std::vector<std::string> ErrorRowsSince(long nRowsBefore)
{
  // Events still pending are handled first, so that rows they add are counted too.
  wxTheApp->ProcessPendingEvents();
  std::vector<std::string> aRows;
  CListLog* pLog = MainFrame().GetListLog();
  // The row count taken earlier is also the index of the first new row; with no new rows the
  // result is empty.
  for (long i = nRowsBefore; i < pLog->GetItemCount(); ++i)
  {
    const std::string strRow = pLog->GetItemText(i).utf8_string();
    // Only the first separator is cut at: "<time> - Unhandled exception - boom" gives "Unhandled
    // exception - boom". A row without a separator is kept whole.
    const size_t nText = strRow.find(" - ");
    aRows.push_back(nText == std::string::npos ? strRow : strRow.substr(nText + 3));
  }
  return aRows;
}

TEST(NodeRefreshGuiTest, AFailedRefreshKeepsTheChildrenAndShowsOneErrorRow)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CTestNode parent(L"P"), a(L"A"), b(L"B");
    parent.Populate({&a, &b});
    parent.Log().Clear();
    // The plan leaves out B, so a refresh that went through would remove it; finding both children
    // afterwards shows the plan was not applied.
    parent.SetPlannedChildren({&a});
    parent.SetRefreshFailure(L"boom", 1);
    const long nRows = MainFrame().GetListLog()->GetItemCount();
    // Raised without a matching decrement, so the zero expected below needs a real reset: a
    // refresh that merely balanced its own count would leave this one standing.
    wxGetApp().IncrementWaitCount();
    parent.Refresh(0, true, false);
    EXPECT_EQ(ErrorRowsSince(nRows), std::vector<std::string>{"Unhandled exception - boom"});
    EXPECT_EQ(NodeNames(parent.GetChildren()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(NodeNames(b.GetParents()), std::vector<std::string>{"P"}) << "B keeps its parent";
    EXPECT_EQ(parent.Log().Count("SetDirty"), 0);
    EXPECT_TRUE(parent.IsInitialised());
    EXPECT_EQ(wxGetApp().GetWaitCount(), 0) << "the wait state is reset";
    EXPECT_FALSE(wxIsBusy()) << "the busy cursor ended";
  });
}

TEST(NodeRefreshGuiTest, ANeverPopulatedNodeThatFailedTriesAgain)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CTestNode parent(L"P"), a(L"A");
    parent.SetPlannedChildren({&a});
    parent.SetRefreshFailure(L"boom", 1);
    const long nRows = MainFrame().GetListLog()->GetItemCount();
    parent.Refresh(0, false, false);
    EXPECT_FALSE(parent.IsInitialised());
    EXPECT_EQ(parent.GetChildren().GetCount(), 0);
    EXPECT_EQ(a.GetParents().GetCount(), 0);
    EXPECT_EQ(ErrorRowsSince(nRows).size(), 1u);
    parent.SetRefreshFailure(L"");
    // The same call as before. The failed attempt left the node uninitialised, so this one
    // produces the children; the single SetDirty counted below covers both attempts, as the log is
    // not cleared.
    parent.Refresh(0, false, false);
    EXPECT_TRUE(parent.IsInitialised());
    EXPECT_EQ(NodeNames(parent.GetChildren()), std::vector<std::string>{"A"});
    EXPECT_EQ(parent.Log().Count("SetDirty P 0"), 1);
  });
}

// Only the client's own failures are shown; any other goes on with the
// node as it was.
TEST(NodeRefreshGuiTest, OtherFailuresPropagateWithTheFlagsRestored)
{
  class CBrokenNode : public CTestNode
  {
  public:
    CBrokenNode() : CTestNode(L"broken") {}
    bool DoRefreshEx(VCM::CArray<CNodePtr>&) override
    {
      // Changes a flag before throwing, so that the check of IsOffline below has something to find
      // restored.
      SetOffline(true);
      throw std::runtime_error("not ours");
    }
  };
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CBrokenNode node;
    const long nRows = MainFrame().GetListLog()->GetItemCount();
    EXPECT_THROW(node.Refresh(0, true, false), std::runtime_error);
    EXPECT_FALSE(node.IsInitialised());
    EXPECT_FALSE(node.IsOffline());
    EXPECT_TRUE(ErrorRowsSince(nRows).empty());
    EXPECT_FALSE(wxIsBusy());
  });
}

TEST(NodeRefreshGuiTest, AQueuedRefreshChangesTheChildrenAtTheNextPass)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // The rest depends on the frame refreshing queued nodes when idle, so the test stops here if
    // it does not.
    ASSERT_TRUE(MainFrame().SupportIdleNodeRefresh());
    CTestNode parent(L"P"), a(L"A"), b(L"B");
    parent.Populate({&a});
    parent.SetPlannedChildren({&a, &b});
    parent.PerformRefresh(true);
    // PerformRefresh has only queued P; the children stay the old ones until the pass.
    EXPECT_EQ(NodeNames(parent.GetChildren()), std::vector<std::string>{"A"});
    EXPECT_EQ(NodeNames(MainFrame().GetSingleRefreshNodes()), std::vector<std::string>{"P"});
    RunPass();
    EXPECT_EQ(NodeNames(parent.GetChildren()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(MainFrame().GetSingleRefreshNodes().GetCount(), 0);
  });
}

TEST(NodeRefreshGuiTest, AChangeReachesTheWindowsThenTheDirtyThenTheRefreshLinks)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TCallLog log;
    CTestNode node(L"N"), dirty(L"D"), refreshed(L"R"), child(L"c");
    for (CTestNode* pNode : {&node, &dirty, &refreshed})
      pNode->ShareLog(&log);
    CLoggingWindow tWindow(log);
    // The second argument picks what a change does to the linked node: false marks it dirty, true
    // refreshes it.
    node.AddLink(&dirty, false);
    node.AddLink(&refreshed, true);
    refreshed.SetPlannedChildren({&child});
    node.SetDirty(true);
    // The window hears of N before any link is followed. N was marked with 1, but D is marked with
    // 0, so the flag does not travel along the link; R logs its refresh call although its children
    // are still to come.
    EXPECT_EQ(log.aCalls, (std::vector<std::string>{"SetDirty N 1", "Window N 1", "SetDirty D 0", "Window D 0",
                                                    "Refresh R 0 1 1"}));
    EXPECT_FALSE(refreshed.IsInitialised()) << "the refresh waits for the idle pass";
    EXPECT_EQ(NodeNames(MainFrame().GetSingleRefreshNodes()), std::vector<std::string>{"R"});
    RunPass();
    EXPECT_EQ(NodeNames(refreshed.GetChildren()), std::vector<std::string>{"c"});
    // The linked nodes are locals, so the links are taken off before the nodes go.
    node.RemoveLink(&dirty);
    node.RemoveLink(&refreshed);
  });
}

TEST(NodeRefreshGuiTest, TheFullFrameRefreshRedrawsAnUnchangedList)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TCallLog log;
    CTestNode node(L"N"), a(L"A");
    node.ShareLog(&log);
    node.Populate({&a});
    CLoggingWindow tWindow(log);
    bool bRefreshingSeen = false;
    tWindow.fnOnRefresh = [&](CNodePtr shown) {
      // The refresh below marks N dirty, which tells this window again, this time about N.
      // Returning here ends that round instead of refreshing without end.
      if (static_cast<CNode*>(shown) == &node)
        return;
      bRefreshingSeen = MainFrame().IsRefreshingFrame();
      node.Refresh(0, true, false);
    };
    // Populate may have logged calls of its own; the count below must cover the frame refresh
    // alone.
    log.Clear();
    MainFrame().RefreshFrame();
    ASSERT_TRUE(bRefreshingSeen);
    // The children are A before and after, yet N is marked dirty once, because its refresh ran
    // while the frame was refreshing.
    EXPECT_EQ(log.Count("SetDirty N 0"), 1);
    EXPECT_EQ(NodeNames(node.GetChildren()), std::vector<std::string>{"A"});
    // Without the callback, the next refresh of N is a plain one outside RefreshFrame, the
    // counterpart to the case above.
    tWindow.fnOnRefresh = nullptr;
    log.Clear();
    node.Refresh(0, true, false);
    EXPECT_EQ(log.Count("SetDirty"), 0) << "outside the full refresh nothing changed";
  });
}

} // namespace
} // namespace KOLVEX
