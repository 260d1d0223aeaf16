// The tree view on a real window: style, the delayed open of a selection,
// merges of changed children, deletion, the context menu, command routing
// and its failures, over test nodes.

#include "FakeClock.h"
#include "GuiHarness.h"
#include "TreeViewFixture.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXListLog.h"
#include "WaitFor.h"

#include <wx/display.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CTreeFixture;
using TEST::CTreeTestNode;
using TEST::MainFrame;
using TEST::RunInFullClient;

// The texts of the log rows added since, without their time.
std::vector<std::string> LogRowsSince(long nRowsBefore)
{
  // Runs the events still queued, so that rows they add are in the list before it is read.
  wxTheApp->ProcessPendingEvents();
  std::vector<std::string> aRows;
  CListLog* pLog = MainFrame().GetListLog();
  for (long i = nRowsBefore; i < pLog->GetItemCount(); ++i)
  {
    const std::string strRow = pLog->GetItemText(i).utf8_string();
    const size_t nText = strRow.find(" - ");
    // Cuts at the first separator only, so a message that contains " - " itself, such as
    // "Unhandled exception - x", stays whole.
    aRows.push_back(nText == std::string::npos ? strRow : strRow.substr(nText + 3));
  }
  return aRows;
}

// Calls the idle handler directly, so that the test decides where an idle turn falls between two
// steps of the fake clock.
void Idle(CTreeView& view)
{
  wxIdleEvent tIdle;
  view.OnIdle(tIdle);
}

// The event is handled before this returns, so its effects can be checked on the next line.
void SendTreeEvent(CTreeView& view, wxEventType nType, wxTreeItemId item)
{
  wxTreeEvent tEvent(nType, &view, item);
  view.ProcessWindowEvent(tEvent);
}

// A theme number and whether the view is expected to use twist buttons under it.
struct TStyleCase
{
  int nTheme;
  bool bTwist;
};

class TreeViewStyle : public ::testing::TestWithParam<TStyleCase>
{
};

TEST_P(TreeViewStyle, NoLinesLinesAtRootAndTwistButtonsUnlessDark)
{
  // The theme is given to the home, which has to exist before the client starts.
  TEST::CGuiHome tHome(0, GetParam().nTheme);
  RunInFullClient([&] {
    CTreeFixture tTree(true);
    const long nStyle = tTree.View().GetWindowStyleFlag();
    // The fixture passes only the button, root line and hidden root flags, so this flag and the
    // twist buttons must come from the view itself.
    EXPECT_NE(nStyle & wxTR_NO_LINES, 0);
    EXPECT_NE(nStyle & wxTR_LINES_AT_ROOT, 0);
    EXPECT_EQ((nStyle & wxTR_TWIST_BUTTONS) != 0, GetParam().bTwist);
    // The count takes in all levels but leaves out the root, so 0 means that not even a dummy was
    // added.
    EXPECT_EQ(tTree.View().GetChildrenCount(tTree.View().GetRootItem(), true), 0u) << "before Populate the only item is the root";
    EXPECT_EQ(tTree.View().GetItemText(tTree.View().GetRootItem()), "Kolvex");
  });
}

INSTANTIATE_TEST_SUITE_P(Themes, TreeViewStyle, ::testing::Values(TStyleCase{0, true}, TStyleCase{2, false}));

// The wait is counted from the latest selection, not from the first. By the end of the loop 150 ms
// have passed in all, but C has been selected for only 50, so nothing may open. Another 51 ms
// bring C to 101, and it alone opens.
TEST(TreeViewGuiTest, OpensOnlyWhereTheSelectionRestsAndAgainOnAClick)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    TEST::CFakeClock tClock;
    TEST::COpenRecordingPerspective tPsp;
    CTreeFixture tTree(true, CPerspectivePtr(&tPsp));
    CTreeTestNode& a = tTree.Node(L"A", CNode::STYLE_TREE_LEAF);
    CTreeTestNode& b = tTree.Node(L"B", CNode::STYLE_TREE_LEAF);
    CTreeTestNode& c = tTree.Node(L"C", CNode::STYLE_TREE_LEAF);
    tTree.Plan(tTree.root, {&a, &b, &c});
    tTree.View().Populate();
    tTree.View().Show();
    // Lets the events caused by showing the view run before the timed part starts.
    wxYield();

    for (CTreeTestNode* pNode : {&a, &b, &c})
    {
      tTree.View().SelectItem(tTree.Item(*pNode));
      // This idle turn comes right after the selection, and the one after the advance finds it 50
      // ms old.
      Idle(tTree.View());
      TEST::CFakeClock::Advance(50);
      Idle(tTree.View());
    }
    EXPECT_TRUE(tPsp.aOpened.empty()) << "50 ms is not a rest";
    TEST::CFakeClock::Advance(51);
    Idle(tTree.View());
    EXPECT_EQ(tPsp.aOpened, std::vector<std::string>{"C 4"});

    wxRect tLabel;
    ASSERT_TRUE(tTree.View().GetBoundingRect(tTree.Item(c), tLabel, true));
    wxMouseEvent tClick(wxEVT_LEFT_DOWN);
    // Two pixels into the label at half its height, so that the click hits the text and not the
    // expander beside it.
    tClick.SetPosition(tLabel.GetPosition() + wxPoint(2, tLabel.GetHeight() / 2));
    tClick.SetEventObject(&tTree.View());
    // C is selected already, so no selection change can cause the second open; it has to come from
    // the click.
    tTree.View().OnLeftDown(tClick);
    TEST::CFakeClock::Advance(101);
    Idle(tTree.View());
    EXPECT_EQ(tPsp.aOpened, (std::vector<std::string>{"C 4", "C 4"})) << "a click on the label opens again";
  });
}

// Nothing calls the idle handler here, unlike in the test above. The view has to come to its open
// by itself while WaitFor waits, or a selection would stay unopened until the user moved the
// mouse.
TEST(TreeViewGuiTest, ASelectionOpensWithoutFurtherInput)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    TEST::CFakeClock tClock;
    TEST::COpenRecordingPerspective tPsp;
    CTreeFixture tTree(true, CPerspectivePtr(&tPsp));
    CTreeTestNode& a = tTree.Node(L"A", CNode::STYLE_TREE_LEAF);
    tTree.Plan(tTree.root, {&a});
    tTree.View().Populate();
    tTree.View().SelectItem(tTree.Item(a));
    TEST::CFakeClock::Advance(101);
    // The limit of five seconds is a bound for a failing run; the wait ends as soon as something
    // was opened.
    EXPECT_TRUE(TEST::WaitFor([&] { return !tPsp.aOpened.empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(tPsp.aOpened, std::vector<std::string>{"A 4"});
  });
}

TEST(TreeViewGuiTest, ARightClickCancelsTheOpenAndTheMenuCommandsGoToItsNode)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    TEST::CFakeClock tClock;
    TEST::COpenRecordingPerspective tPsp;
    CTreeFixture tTree(true, CPerspectivePtr(&tPsp));
    CTreeTestNode& a = tTree.Node(L"A", CNode::STYLE_TREE_LEAF);
    CTreeTestNode& b = tTree.Node(L"B", CNode::STYLE_TREE_LEAF);
    tTree.Plan(tTree.root, {&a, &b});
    tTree.View().Populate();
    tTree.View().SelectItem(tTree.Item(a));
    Idle(tTree.View());
    // No idle turn follows this advance, so A is overdue but unopened when B replaces it. The
    // right click must then drop B's open as well, since the list is expected to stay empty after
    // another 200 ms.
    TEST::CFakeClock::Advance(200);
    tTree.View().SelectItem(tTree.Item(b));
    SendTreeEvent(tTree.View(), wxEVT_TREE_ITEM_RIGHT_CLICK, tTree.Item(b));
    TEST::CFakeClock::Advance(200);
    Idle(tTree.View());
    EXPECT_TRUE(tPsp.aOpened.empty());

    // The nodes record whatever command number they get, so the same number must turn up at B, the
    // node clicked, and not at A.
    wxCommandEvent tCommand(wxEVT_MENU, 20150);
    EXPECT_TRUE(tTree.View().ProcessEvent(tCommand));
    EXPECT_EQ(b.aCommands, std::vector<unsigned int>{20150});
    EXPECT_TRUE(a.aCommands.empty());
  });
}

// The order changes from A, B, C to C, A, B. C must keep its item, since a new one would lose the
// expansion and the child below it, while A and B are expected to be made anew after it.
TEST(TreeViewGuiTest, AChildThatMovedUpKeepsItsItemAndTheOnesBeforeItAreNew)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CTreeFixture tTree(true);
    CTreeTestNode& a = tTree.Node(L"A", CNode::STYLE_TREE_LEAF);
    CTreeTestNode& b = tTree.Node(L"B", CNode::STYLE_TREE_LEAF);
    CTreeTestNode& c = tTree.Node(L"C");
    CTreeTestNode& c1 = tTree.Node(L"C1", CNode::STYLE_TREE_LEAF);
    tTree.Plan(tTree.root, {&a, &b, &c});
    tTree.Plan(c, {&c1});
    tTree.View().Populate();
    tTree.View().Expand(tTree.Item(c));
    // The item ids are kept for comparison, as equal texts alone would not show whether an item
    // was reused.
    const wxTreeItemId tOldC = tTree.Item(c);
    const wxTreeItemId tOldC1 = tTree.Item(c1);
    // Marks that a recreated item does not carry.
    tTree.View().SetItemTextColour(tTree.Item(a), *wxRED);
    tTree.View().SetItemTextColour(tTree.Item(b), *wxRED);

    // Plan changes the nodes' children; the explicit refresh below then names the level to merge.
    tTree.Plan(tTree.root, {&c, &a, &b});
    tTree.View().Refresh(CNodePtr(&tTree.root), false);

    EXPECT_EQ(tTree.ChildTexts(tTree.View().GetRootItem()), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_TRUE(tTree.Item(c) == tOldC);
    EXPECT_TRUE(tTree.Item(c1) == tOldC1);
    EXPECT_TRUE(tTree.View().IsExpanded(tOldC));
    EXPECT_NE(tTree.View().GetItemTextColour(tTree.Item(a)), *wxRED);
    EXPECT_NE(tTree.View().GetItemTextColour(tTree.Item(b)), *wxRED);
    // Root, A, B, C and C1 make five. Entries left behind for the old items of A and B would raise
    // the count.
    EXPECT_EQ(tTree.View().GetMappedCount(), 5) << "the view node and its four descendants";
  });
}

// Two kinds of childless node are told apart. A was never planned, so its children are unknown and
// a dummy keeps it expandable. B was planned with an empty list, so it has nothing to expand until
// B1 arrives.
TEST(TreeViewGuiTest, CollapsedItemsKeepTheirChildrenAndGainAnExpanderWhenTheirNodeGetsChildren)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CTreeFixture tTree(true);
    CTreeTestNode& a = tTree.Node(L"A");
    CTreeTestNode& b = tTree.Node(L"B");
    CTreeTestNode& b1 = tTree.Node(L"B1", CNode::STYLE_TREE_LEAF);
    tTree.Plan(tTree.root, {&a, &b});
    tTree.Plan(b, {});
    tTree.View().Populate();
    EXPECT_EQ(tTree.ChildTexts(tTree.Item(a)), std::vector<std::string>{"-"});
    EXPECT_TRUE(tTree.ChildTexts(tTree.Item(b)).empty()) << "a node known to have no children has no expander";

    // A deep refresh must not take A's dummy for a child that has vanished, or A could no longer
    // be expanded.
    tTree.View().Refresh(CNodePtr(&tTree.root), true);
    EXPECT_EQ(tTree.ChildTexts(tTree.Item(a)), std::vector<std::string>{"-"}) << "the dummy stays";

    tTree.Plan(b, {&b1});
    tTree.View().Refresh(CNodePtr(&b), false);
    // The real child is put in without a dummy, although B was never expanded.
    EXPECT_EQ(tTree.ChildTexts(tTree.Item(b)), std::vector<std::string>{"B1"});
    EXPECT_FALSE(tTree.View().IsExpanded(tTree.Item(b)));
  });
}

// Neither node is planned, so both start with a dummy and expanding them triggers the load. One
// load finds nothing and the other throws.
TEST(TreeViewGuiTest, ExpandingLoadsOrKeepsTheDummyWithAWarning)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CTreeFixture tTree(true);
    CTreeTestNode& empty = tTree.Node(L"Empty");
    CTreeTestNode& broken = tTree.Node(L"Broken");
    tTree.Plan(tTree.root, {&empty, &broken});
    tTree.View().Populate();
    ASSERT_EQ(tTree.ChildTexts(tTree.Item(empty)), std::vector<std::string>{"-"});

    tTree.View().Expand(tTree.Item(empty));
    EXPECT_TRUE(tTree.ChildTexts(tTree.Item(empty)).empty()) << "no children: the dummy goes";

    const long nRows = MainFrame().GetListLog()->GetItemCount();
    // Set after Populate, so that the failure belongs to the expansion alone.
    broken.strThrowOnLoad = "unreachable";
    tTree.View().Expand(tTree.Item(broken));
    // With the dummy still there the item keeps its expander, and the load can be tried again.
    EXPECT_EQ(tTree.ChildTexts(tTree.Item(broken)), std::vector<std::string>{"-"});
    EXPECT_EQ(LogRowsSince(nRows), std::vector<std::string>{"unreachable"});
    // The refreshing state must end even when the load throws; otherwise later refreshes would
    // return at once, as a nested one does.
    EXPECT_FALSE(tTree.View().IsRefreshing());
  });
}

// A node whose text starts another refresh of the view while one runs.
class CReentrantNode : public CTreeTestNode
{
public:
  CReentrantNode() : CTreeTestNode(L"Reentrant") {}
  VCM::CString GetTreeTxt() const override
  {
    // Both pointers are null until the test sets them, so the node answers plainly while the tree
    // is first populated.
    if (pView != nullptr && pOther != nullptr)
    {
      // Read before the inner refresh starts, so a true value can only come from the outer one.
      bSawGuard = pView->IsRefreshing();
      // The node's own refresh reaches the view too.
      pOther->Populate(aOtherChildren);
      pView->Refresh(CNodePtr(pOther), false);
    }
    return GetName();
  }
  CTreeView* pView = nullptr;
  CTreeTestNode* pOther = nullptr;
  std::vector<CNode*> aOtherChildren;
  // Mutable because it is set from GetTreeTxt, which is const.
  mutable bool bSawGuard = false;
};

// Refreshing the reentrant node asks for its text, and that in turn populates Other with O1 and
// refreshes it. The inner call must leave the view alone, so Other's item stays empty although its
// node has a child.
TEST(TreeViewGuiTest, ARefreshInsideAnotherReturnsAtOnce)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CTreeFixture tTree(true);
    CReentrantNode tNode;
    CTreeTestNode& other = tTree.Node(L"Other");
    CTreeTestNode& o1 = tTree.Node(L"O1", CNode::STYLE_TREE_LEAF);
    tTree.Plan(tTree.root, {&tNode, &other});
    // An empty plan keeps Other free of a dummy, so the later check for no child items is exact.
    tTree.Plan(other, {});
    tTree.View().Populate();
    tNode.aOtherChildren = {&o1};
    tNode.pView = &tTree.View();
    tNode.pOther = &other;
    tTree.View().Refresh(CNodePtr(&tNode), false);
    EXPECT_TRUE(tNode.bSawGuard);
    EXPECT_TRUE(tTree.ChildTexts(tTree.Item(other)).empty()) << "the inner refresh did nothing";
    // Switches the nested call off. Other's node already has O1 from the first round, so this
    // refresh only has to bring the view up to date.
    tNode.pView = nullptr;
    tTree.View().Refresh(CNodePtr(&other), false);
    EXPECT_EQ(tTree.ChildTexts(tTree.Item(other)), std::vector<std::string>{"O1"});
  });
}

// Top lies above the view node and has no item of its own. A shallow refresh of it concerns
// nothing the tree shows, so B stays out; a deep one covers the view node and everything under it,
// so B appears.
TEST(TreeViewGuiTest, ADeepRefreshOfAnAncestorOfTheViewNodeRefreshesTheWholeTree)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CTreeFixture tTree(true);
    CTreeTestNode& top = tTree.Node(L"Top");
    CTreeTestNode& a = tTree.Node(L"A", CNode::STYLE_TREE_LEAF);
    CTreeTestNode& b = tTree.Node(L"B", CNode::STYLE_TREE_LEAF);
    tTree.Plan(top, {&tTree.root});
    tTree.Plan(tTree.root, {&a});
    tTree.View().Populate();
    // Changed without a refresh of its own, which would reach the view.
    tTree.root.AddChild(&b);

    tTree.View().Refresh(CNodePtr(&top), false);
    EXPECT_EQ(tTree.ChildTexts(tTree.View().GetRootItem()), std::vector<std::string>{"A"});
    tTree.View().Refresh(CNodePtr(&top), true);
    EXPECT_EQ(tTree.ChildTexts(tTree.View().GetRootItem()), (std::vector<std::string>{"A", "B"}));
  });
}

// Only the root is set to reverse order, yet A's children come out as A2, A1. The direction is
// therefore taken from the view node at every level and not from the parent of the level.
TEST(TreeViewGuiTest, ChildrenAreSortedAtEveryLevelByTheViewNodesOrder)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CTreeFixture tTree(true);
    CTreeTestNode& a = tTree.Node(L"A");
    CTreeTestNode& b = tTree.Node(L"B", CNode::STYLE_TREE_LEAF);
    CTreeTestNode& c = tTree.Node(L"C", CNode::STYLE_TREE_LEAF);
    CTreeTestNode& a1 = tTree.Node(L"A1", CNode::STYLE_TREE_LEAF);
    CTreeTestNode& a2 = tTree.Node(L"A2", CNode::STYLE_TREE_LEAF);
    // Both parents name a sort column; the field's default is -1.
    tTree.root.nSortCol = 0;
    a.nSortCol = 0;
    tTree.root.SetReverseOrder(true);
    tTree.Plan(tTree.root, {&b, &a, &c});
    tTree.Plan(a, {&a1, &a2});
    tTree.View().Populate();
    tTree.View().Expand(tTree.Item(a));
    EXPECT_EQ(tTree.ChildTexts(tTree.View().GetRootItem()), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(tTree.ChildTexts(tTree.Item(a)), (std::vector<std::string>{"A2", "A1"}));
  });
}

// A level of more children than one idle turn takes: the expansion returns
// with every row a window on this screen can show, while the rest is still
// to come, and the level ends whole, in the node's order.
TEST(TreeViewGuiTest, ALargeLevelShowsAScreenOfRowsAtOnceAndTheRestInOrderAfter)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CTreeFixture tTree(true);
    const int nChildren = 1234;
    std::vector<CTreeTestNode*> aChildren;
    std::vector<std::string> aExpected;
    for (int i = 0; i < nChildren; ++i)
    {
      const std::string strName = "n" + std::to_string(i);
      // The expected order is the planned one. Sorting by name would put n10 before n2, so a level
      // that was sorted by mistake would not match.
      aExpected.push_back(strName);
      aChildren.push_back(&tTree.Node(wxString(strName).wc_str(), CNode::STYLE_TREE_LEAF));
    }
    tTree.Plan(tTree.root, aChildren);
    tTree.View().Populate();
    // Counts direct children only, and before any wait, so it shows what Populate itself put in.
    const size_t nAtOnce = tTree.View().GetChildrenCount(tTree.View().GetRootItem(), false);
    // A row is at least a line of the tree's font high.
    const int nScreenRows = wxGetDisplaySize().GetHeight() / tTree.View().GetCharHeight();
    EXPECT_GE(nAtOnce, static_cast<size_t>(nScreenRows)) << "the rows a window shows are there at once";
    // The lower bound uses the primary display, but the window may stand on another one, so the
    // upper bound takes the tallest of all.
    int nTallest = 0;
    for (unsigned int i = 0; i < wxDisplay::GetCount(); ++i)
      nTallest = std::max(nTallest, wxDisplay(i).GetGeometry().GetHeight());
    // The extra row allows for one cut off at the lower edge. On a single screen 1080 pixels high
    // with lines of 18, the count must be at least 60 and at most 61.
    EXPECT_LE(nAtOnce, static_cast<size_t>(nTallest / tTree.View().GetCharHeight() + 1))
      << "no more than a window on the tallest screen can show: each is measured as it goes in";
    EXPECT_LT(nAtOnce, static_cast<size_t>(nChildren)) << "the rest waits for the idle turns";
    // An assertion, because comparing the order makes sense only once the level is complete.
    ASSERT_TRUE(TEST::WaitFor([&] { return !tTree.View().HasPendingChildren(); }));
    EXPECT_EQ(tTree.ChildTexts(tTree.View().GetRootItem()), aExpected);
  });
}

// Removing A1 moves the selection to its parent A and opens that. Removing B leaves nothing
// selected, because its parent is the root, which is hidden and cannot be shown as selected.
TEST(TreeViewGuiTest, DeletingTheSelectedItemOpensItsParentAtOnceButNeverTheHiddenRoot)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    TEST::CFakeClock tClock;
    TEST::COpenRecordingPerspective tPsp;
    CTreeFixture tTree(true, CPerspectivePtr(&tPsp));
    CTreeTestNode& a = tTree.Node(L"A");
    CTreeTestNode& a1 = tTree.Node(L"A1", CNode::STYLE_TREE_LEAF);
    CTreeTestNode& b = tTree.Node(L"B", CNode::STYLE_TREE_LEAF);
    tTree.Plan(tTree.root, {&a, &b});
    tTree.Plan(a, {&a1});
    tTree.View().Populate();
    tTree.View().Expand(tTree.Item(a));
    // The clock is never advanced in this test, so the delayed open of A1 cannot fire and mix with
    // the results.
    tTree.View().SelectItem(tTree.Item(a1));

    tTree.Plan(a, {});
    tTree.View().Refresh(CNodePtr(&a), false);
    EXPECT_TRUE(tTree.View().GetSelection() == tTree.Item(a));
    // No idle turn was given, so this open must have happened during the refresh itself.
    EXPECT_EQ(tPsp.aOpened, std::vector<std::string>{"A 4"});
    EXPECT_FALSE(tTree.View().GetPendingItem().IsOk()) << "opened once, not again at idle";

    // Clears the first result, so that the empty list below speaks for the removal of B alone.
    tPsp.aOpened.clear();
    tTree.View().SelectItem(tTree.Item(b));
    tTree.Plan(tTree.root, {&a});
    tTree.View().Refresh(CNodePtr(&tTree.root), false);
    EXPECT_FALSE(tTree.View().GetSelection().IsOk());
    EXPECT_TRUE(tPsp.aOpened.empty());
    EXPECT_FALSE(tTree.View().SelectNodeIfPossible(CNodePtr(&tTree.root)));
    EXPECT_TRUE(tTree.View().SelectNodeIfPossible(CNodePtr(&a)));
  });
}

// Closes a menu from a timer, since the test's own code stands still while the menu is up. At 50
// ms a tick, Escape goes out at the third tick, after about 150 ms, and once more at the
// hundredth, after about 5 seconds, in case the first did not close it.
class CMenuCloser : public wxTimer
{
public:
  void Notify() override
  {
    if (++nTicks == 3 || nTicks == 100)
      TEST::Input().Char(WXK_ESCAPE);
  }
  int nTicks = 0;
};

// The number of children loaded under the open menu, and whether the item is expected to end up
// expanded.
struct TDismissCase
{
  int nChildren;
  bool bExpanded;
};

class TreeViewMenuDismissal : public ::testing::TestWithParam<TDismissCase>
{
};

// A command of the menu loaded the node's children while the menu was up.
TEST_P(TreeViewMenuDismissal, ExpandsACollapsedItemUpTo99Children)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CTreeFixture tTree(true);
    // Not planned before the menu opens, so its item starts collapsed over a dummy.
    CTreeTestNode& a = tTree.Node(L"A");
    std::vector<CTreeTestNode*> aChildren;
    for (int i = 0; i < GetParam().nChildren; ++i)
      aChildren.push_back(&tTree.Node(L"X", CNode::STYLE_TREE_LEAF));
    tTree.Plan(tTree.root, {&a});
    tTree.View().Populate();
    tTree.View().Show();
    MainFrame().Raise();
    bool bOpened = false;
    auto fnOpen = [&](wxMenuEvent& event) {
      event.Skip();
      // The load must run once, so later menu open events are passed on but otherwise ignored.
      if (bOpened)
        return;
      bOpened = true;
      tTree.Plan(a, aChildren);
      tTree.View().DoRefreshChildren(CNodePtr(&a), tTree.Item(a), true);
    };
    // The lambda is kept in a variable because Unbind has to be given the same object that was
    // bound.
    MainFrame().Bind(wxEVT_MENU_OPEN, fnOpen);
    CMenuCloser tCloser;
    tCloser.Start(50);
    // Returns only after the menu is closed, so the timer has to be running by now and can be
    // stopped right after.
    SendTreeEvent(tTree.View(), wxEVT_TREE_ITEM_MENU, tTree.Item(a));
    tCloser.Stop();
    MainFrame().Unbind(wxEVT_MENU_OPEN, fnOpen);
    ASSERT_TRUE(bOpened) << "the menu did not open";
    // The two cases sit on either side of the limit: 99 children expand the item, 100 leave it
    // collapsed.
    EXPECT_EQ(tTree.View().IsExpanded(tTree.Item(a)), GetParam().bExpanded);
    // The clicked item must be forgotten once the menu is gone, or later commands would still go
    // to it.
    EXPECT_FALSE(tTree.View().GetContextItem().IsOk());
  });
}

INSTANTIATE_TEST_SUITE_P(Counts, TreeViewMenuDismissal,
                         ::testing::Values(TDismissCase{99, true}, TDismissCase{100, false}));

// A node that counts its activations.
class CActivatedNode : public CTreeTestNode
{
public:
  CActivatedNode() : CTreeTestNode(L"Activated", CNode::STYLE_TREE_LEAF) {}
  // Returns true to say that the activation was dealt with.
  bool OnTreeActivateItem(CPerspectivePtr) override
  {
    ++nActivated;
    return true;
  }
  int nActivated = 0;
};

// The same click is sent twice, so the application mode is the only difference between the two
// results.
TEST(TreeViewGuiTest, ADoubleClickActivatesOnlyWhenHosted)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CTreeFixture tTree(true);
    CActivatedNode tNode;
    tTree.Plan(tTree.root, {&tNode});
    tTree.View().Populate();
    tTree.View().Show();
    wxYield();
    wxRect tLabel;
    ASSERT_TRUE(tTree.View().GetBoundingRect(tTree.Item(tNode), tLabel, true));
    wxMouseEvent tClick(wxEVT_LEFT_DCLICK);
    tClick.SetPosition(tLabel.GetPosition() + wxPoint(2, tLabel.GetHeight() / 2));
    tTree.View().OnDoubleClick(tClick);
    EXPECT_EQ(tNode.nActivated, 0) << "the full client only expands or collapses";
    wxGetApp().SetAppMode(CApplication::APP_MODE_HOSTED);
    tTree.View().OnDoubleClick(tClick);
    // The mode is put back before the result is checked, so the rest of the client's run sees the
    // usual one.
    wxGetApp().SetAppMode(CApplication::APP_MODE_GUI);
    EXPECT_EQ(tNode.nActivated, 1);
  });
}

// Three failures in turn: in a refresh, in a command and in the query for a command's state. Each
// must stay inside the view, and the event handlers must still report the event as handled.
TEST(TreeViewGuiTest, FailuresAreReportedAndCountAsHandled)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CTreeFixture tTree(true);
    CTreeTestNode& a = tTree.Node(L"A", CNode::STYLE_TREE_LEAF);
    CTreeTestNode& b = tTree.Node(L"B", CNode::STYLE_TREE_LEAF);
    tTree.Plan(tTree.root, {&a, &b});
    tTree.View().Populate();

    long nRows = MainFrame().GetListLog()->GetItemCount();
    // Set after Populate, so that B already has an item with its text when the failure comes.
    b.strThrowOnText = "x";
    tTree.View().Refresh(CNodePtr(&tTree.root), true);
    EXPECT_EQ(LogRowsSince(nRows), std::vector<std::string>{"Handled exception whilst refreshing tree (x)"});
    EXPECT_EQ(wxGetApp().GetWaitCount(), 0) << "the wait count is lowered again";
    // The texts are read from the items and not from the nodes, so B can be listed although asking
    // the node would throw.
    EXPECT_EQ(tTree.ChildTexts(tTree.View().GetRootItem()), (std::vector<std::string>{"A", "B"}));

    // No menu was opened, so the command goes to the selected node.
    tTree.View().SelectItem(tTree.Item(a));
    a.strThrow = "x";
    // Counted again, because the failed refresh has already added a row.
    nRows = MainFrame().GetListLog()->GetItemCount();
    wxCommandEvent tCommand(wxEVT_MENU, 20150);
    EXPECT_TRUE(tTree.View().ProcessEvent(tCommand));
    EXPECT_EQ(LogRowsSince(nRows), std::vector<std::string>{"Unhandled exception - x"});

    wxUpdateUIEvent tQuery(20150);
    EXPECT_TRUE(tTree.View().ProcessEvent(tQuery));
    // Shows that the view set the state itself; without this, a disabled result would not prove
    // that the failed query was answered.
    EXPECT_TRUE(tQuery.GetSetEnabled());
    EXPECT_FALSE(tQuery.GetEnabled());
    a.strThrow.clear();
    // A fresh event is needed, as the first one still carries the disabled state.
    wxUpdateUIEvent tAgain(20150);
    EXPECT_TRUE(tTree.View().ProcessEvent(tAgain));
    EXPECT_TRUE(tAgain.GetEnabled());
  });
}

} // namespace
} // namespace KOLVEX
