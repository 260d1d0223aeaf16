// The list view on real windows: rows merged in place with selection and
// focus following the nodes, header sorts kept in the node, widths, change
// reports, command routing, the context menu, check marks, keys, tool
// tips, drags, change items, activation and leaving a node.

#include "GuiHarness.h"
#include "ListViewFixture.h"
#include "VWXApplication.h"
#include "VWXChangeItemNode.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXCurrentChangesetFolderItemNode.h"
#include "VWXDiffStatusbar.h"
#include "VWXFrame.h"
#include "VWXListLog.h"
#include "VWXPendingChangesetItemNode.h"

#include <wx/accel.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CListNode;
using TEST::CPoolPerspective;
using TEST::CSeamListView;
using TEST::MainFrame;
using TEST::RunInFullClient;
using TEST::TCallLog;
using TEST::TScene;
using TEST::RunPass;
using TEST::TNames;



// Compares the accelerators index by index, so their order counts as well as their keys and
// command numbers.
TEST(ListViewGuiTest, ClassAndAccelerators)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    EXPECT_STREQ(L"CListView", s.pView->GetClassInfo()->GetClassName());
    EXPECT_STREQ(L"wxListCtrl", s.pView->GetClassInfo()->GetBaseClassName1());
    // The class information has no way to construct a view by name, so CreateObject gives null.
    EXPECT_EQ(nullptr, wxClassInfo::FindClass("CListView")->CreateObject());
    const std::vector<std::tuple<int, int, int>> aExpected = {
      {wxACCEL_NORMAL, WXK_DELETE, 20166}, {wxACCEL_CTRL, 'C', 20171}, {wxACCEL_CTRL, 'X', 20301},
      {wxACCEL_CTRL, 'V', 20300},          {wxACCEL_CTRL, 'F', 20303}, {wxACCEL_NORMAL, WXK_F3, 20305},
      {wxACCEL_SHIFT, WXK_F3, 20306},      {wxACCEL_CTRL, 'G', 20326}};
    const std::vector<wxAcceleratorEntry>& aEntries = s.pView->GetAccelerators();
    // The sizes must agree before the loop, which indexes the expected list by the position in the
    // view's list.
    ASSERT_EQ(aExpected.size(), aEntries.size());
    for (size_t i = 0; i < aEntries.size(); ++i)
    {
      EXPECT_EQ(std::get<0>(aExpected[i]), aEntries[i].GetFlags()) << i;
      EXPECT_EQ(std::get<1>(aExpected[i]), aEntries[i].GetKeyCode()) << i;
      EXPECT_EQ(std::get<2>(aExpected[i]), aEntries[i].GetCommand()) << i;
    }
  });
}

// Sorts with one view and reads the order back with a second one, which shows that the order
// travels through the node and not through the control.
TEST(ListViewGuiTest, HeaderClicksSortAndTheNodeKeepsTheOrder)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    CListNode cherry(L"cherry"), apple(L"apple"), banana(L"banana");
    s.Show({&cherry, &apple, &banana});
    EXPECT_EQ(TNames({"cherry", "apple", "banana"}), s.Rows());
    s.ClickHeader(0);
    EXPECT_EQ(TNames({"apple", "banana", "cherry"}), s.Rows());
    // A second click on the same header turns the order round instead of sorting upwards again.
    s.ClickHeader(0);
    EXPECT_EQ(TNames({"cherry", "banana", "apple"}), s.Rows());
    // Leaving the node comes first, so the first view has let go of it before the second view
    // takes it over.
    s.pView->OnNavigateAway(true);
    CSeamListView* pSecond = s.MakeView(0, false);
    pSecond->SetNode(CNodePtr(&s.parent));
    pSecond->PopulateIfNecessary(false);
    TNames aRows;
    for (long i = 0; i < pSecond->GetItemCount(); ++i)
      aRows.push_back(pSecond->GetItemNode(i)->GetName().utf8_string());
    EXPECT_EQ(TNames({"cherry", "banana", "apple"}), aRows);
    // The item count reaches the status bar by the idle pass, so the text is read after one has
    // run.
    RunPass();
    ASSERT_NE(nullptr, MainFrame().GetDiffStatusBar());
    EXPECT_EQ("3 Items", MainFrame().GetDiffStatusBar()->GetStatusText(CDiffStatusbar::FIELD_TEXT).utf8_string());
  });
}

// Two rows share the cell text "b", so their order after the sort tells whether ties are kept.
TEST(ListViewGuiTest, SortsKeepTiesAndUseTheNodesOwnSort)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    CListNode b1(L"b1"), a(L"a"), b2(L"b2"), c(L"c");
    b1.SetCell(0, L"b");
    b2.SetCell(0, L"b");
    s.Show({&b1, &a, &b2, &c});
    // Set after the rows are shown, so the flag acts on the header's sort alone.
    s.parent.bOwnSortReversed = true;
    s.ClickHeader(0);
    // Reversed by the node's Sort, the texts run c, b, b, a. b1 stays before b2 as inserted;
    // sorting upwards and then turning the whole list round would have put b2 first.
    EXPECT_EQ(TNames({"c", "b1", "b2", "a"}), s.Rows());
  });
}

// The rows in view repeat texts (a state, a client): fitting the columns
// lays out each distinct text once, headers included, and the widths still
// hold every text.
TEST(ListViewGuiTest, FittingTheColumnsLaysOutEachDistinctTextOnce)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // The nodes outlive the scene, whose view lets them go first.
    std::vector<std::unique_ptr<CListNode>> aOwned;
    // The third column repeats its header's text in each row, so header and cells share a single
    // entry in the measuring map: twelve cells and one header, measured once.
    TScene s;
    s.parent.SetColumns({L"Name", L"State", L"Same"});
    std::vector<CNode*> aChildren;
    for (int i = 0; i < 12; ++i)
    {
      aOwned.emplace_back(new CListNode((L"row" + std::to_wstring(i)).c_str()));
      aOwned.back()->SetCell(0, (L"row" + std::to_wstring(i)).c_str());
      aOwned.back()->SetCell(1, i % 2 == 0 ? L"Not Integrated" : L"Fully Integrated");
      aOwned.back()->SetCell(2, L"Same");
      aChildren.push_back(aOwned.back().get());
    }
    s.Show(aChildren);
    ASSERT_EQ(12, s.pView->GetItemCount());
    for (const auto& tMeasured : s.pView->mapMeasured)
      EXPECT_EQ(1, tMeasured.second) << tMeasured.first;
    // These two counts keep the loop above from passing on an empty map, and "row11" shows that
    // the last row was measured too.
    EXPECT_EQ(1u, s.pView->mapMeasured.count("Not Integrated"));
    EXPECT_EQ(1u, s.pView->mapMeasured.count("row11"));
    // Measured with the view's own font, or the extents could not be compared with the column
    // widths. The widths must be strictly greater, as a cell needs some room beside its text.
    wxClientDC dc(s.pView);
    dc.SetFont(s.pView->GetFont());
    EXPECT_GT(s.pView->GetColumnWidth(1), dc.GetTextExtent("Fully Integrated").GetWidth());
    EXPECT_GT(s.pView->GetColumnWidth(2), dc.GetTextExtent("Same").GetWidth());
  });
}

// An empty column list makes the view add one column without a header, as wide as the view itself.
TEST(ListViewGuiTest, ANodeWithoutColumnsGetsOneColumnThatFollowsTheWidth)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    s.parent.SetColumns({});
    CListNode a(L"a");
    s.Show({&a});
    EXPECT_EQ(1, s.pView->GetColumnCount());
    EXPECT_TRUE(s.pView->HasFlag(wxLC_NO_HEADER));
    EXPECT_EQ(s.pView->GetSize().GetWidth(), s.pView->GetColumnWidth(0));
    s.pView->SetSize(0, 0, 600, 300);
    // The size event is sent by hand so that the handler has run when the width is read, without
    // waiting for the toolkit to deliver one.
    wxSizeEvent tSize(wxSize(600, 300), s.pView->GetId());
    s.pView->GetEventHandler()->ProcessEvent(tSize);
    EXPECT_EQ(600, s.pView->GetColumnWidth(0));
    // The event carries a width of 5 while the window stays 600 wide; the column must not shrink
    // to those 5 pixels.
    wxSizeEvent tNarrow(wxSize(5, 300), s.pView->GetId());
    s.pView->GetEventHandler()->ProcessEvent(tNarrow);
    EXPECT_GT(s.pView->GetColumnWidth(0), 5);
  });
}

// B and C change places under a selection that covers both. Rows 1 and 2 are selected before and
// after, so it is the focus that tells a node followed from a row number kept: B moves from row 1
// to row 2 and takes the focus along.
TEST(ListViewGuiTest, AnInPlaceMergeKeepsSelectionAndFocusWithTheNodes)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    s.parent.SetMultiSelectFlag(true);
    CListNode a(L"A"), b(L"B"), c(L"C"), d(L"D");
    s.Show({&a, &b, &c, &d});
    s.Select({1, 2});
    s.pView->SetItemState(1, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    s.parent.Populate({&a, &c, &b, &d});
    s.pView->InsertItems();
    EXPECT_EQ(TNames({"A", "C", "B", "D"}), s.Rows());
    // The selection is listed in row order, hence C before B.
    EXPECT_EQ(TNames({"C", "B"}), s.Selected());
    EXPECT_EQ("B", s.Focused());
  });
}

// Separates the two kinds of merge: one that changes texts leaves the rows where they are, one
// that adds a row sorts them by the column clicked before.
TEST(ListViewGuiTest, AMergeThatOnlyUpdatesDoesNotSort)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    CListNode x(L"x"), y(L"y");
    s.Show({&x, &y});
    s.ClickHeader(0);
    // Changes the cell and not the node's name: Rows() goes on saying "x" while the row shows "z".
    x.SetCell(0, L"z");
    s.pView->InsertItems();
    EXPECT_EQ(TNames({"x", "y"}), s.Rows());
    EXPECT_EQ("z", s.pView->GetItemText(0).utf8_string());
    CListNode w(L"w");
    s.parent.Populate({&x, &y, &w});
    s.pView->InsertItems();
    // With the new row the sort compares w, y and z, and x, whose cell reads "z", goes last.
    EXPECT_EQ(TNames({"w", "y", "x"}), s.Rows());
  });
}

// Follows one node that is checked but may not be checked by the user through its insertion and
// the merge after it.
TEST(ListViewGuiTest, ANewChildThatCannotBeCheckedShowsUncheckedUntilTheNextMerge)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s(0, true);
    CListNode a(L"a");
    a.bCanCheck = false;
    // The qualified call goes past the recording override, so the mark is set without a log entry
    // and whatever bRefuseCheck says.
    a.CNode::SetChecked(true, false);
    s.Show({&a});
    const int k = static_cast<int>(s.parent.GetChildListImage(CNodePtr(&a), false));
    wxListItem tItem;
    tItem.SetId(0);
    tItem.SetMask(wxLIST_MASK_IMAGE);
    ASSERT_TRUE(s.pView->GetItem(tItem));
    // Each node picture k has two list pictures, 2k and 2k + 1. With k = 3 the fresh row shows 7,
    // and the next merge, which updates the row, turns it to 6.
    EXPECT_EQ(2 * k + 1, tItem.GetImage());
    s.pView->InsertItems();
    ASSERT_TRUE(s.pView->GetItem(tItem));
    EXPECT_EQ(2 * k, tItem.GetImage());
  });
}

// Walks through the reports one after another, each step starting from the rows the step before
// left. The children are changed quietly, so the rows lag behind until a report that concerns the
// view merges them.
TEST(ListViewGuiTest, ChangeReportsMergeOnlyWhenTheyConcernTheView)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    CListNode a(L"a"), b(L"b"), other(L"other"), grand(L"grand");
    s.Show({&a});
    s.parent.AddParent(CNodePtr(&grand));
    // In this mode a report that concerns the view merges at once, so the rows can be checked
    // right after each call.
    CApplication::GetInstance()->SetAppMode(CApplication::APP_MODE_HOSTED);
    s.Quietly({&a, &b});
    s.pView->Refresh(CNodePtr(&other), false);
    EXPECT_EQ(TNames({"a"}), s.Rows()) << "an unrelated node";
    s.pView->Refresh(CNodePtr(&grand), false);
    EXPECT_EQ(TNames({"a"}), s.Rows()) << "an ancestor without deep";
    s.pView->Refresh(CNodePtr(&grand), true);
    EXPECT_EQ(TNames({"a", "b"}), s.Rows()) << "an ancestor with deep";
    // No report is waiting here, yet DoRefresh merges: it does not depend on an earlier Refresh.
    s.Quietly({&b});
    s.pView->DoRefresh();
    EXPECT_EQ(TNames({"b"}), s.Rows()) << "nothing pending merges";
    // Populate reports its change by itself, but a frozen view keeps its old rows. Thawing with
    // true catches up; Quietly thaws with false and so leaves the rows old.
    s.pView->FreezeWnd();
    s.parent.Populate({&a});
    EXPECT_EQ(TNames({"b"}), s.Rows()) << "frozen";
    s.pView->ThawWnd(true);
    EXPECT_EQ(TNames({"a"}), s.Rows()) << "thawed with a merge";
    // Back in the full client's mode a report is put off: the same kind of Refresh changes nothing
    // until RunPass delivers the idle events.
    CApplication::GetInstance()->SetAppMode(CApplication::APP_MODE_GUI);
    s.Quietly({&a, &b});
    s.pView->Refresh(CNodePtr(&a), false);
    EXPECT_EQ(TNames({"a"}), s.Rows()) << "the full client waits for the idle pass";
    RunPass();
    EXPECT_EQ(TNames({"a", "b"}), s.Rows());
    // The link to the ancestor is taken out while both nodes are alive, since grand is destroyed
    // before the scene's parent.
    s.parent.RemoveParent(CNodePtr(&grand));
  });
}

// A width the user dragged must survive a merge that brings a longer text and a new row, and must
// be in the node once the view has left it.
TEST(ListViewGuiTest, DraggedWidthsStayAndGoIntoTheNode)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    s.parent.SetColumns({L"Name", L"Size"});
    CListNode a(L"a"), b(L"b"), c(L"c");
    // A cell shows the text up to its first line break. Where that part is empty, as in the next
    // row, the whole text is kept, so the cell does not look blank.
    a.SetCell(0, L"first\nsecond");
    b.SetCell(0, L"\nwhole");
    s.Show({&a, &b});
    EXPECT_EQ("first", s.pView->GetItemText(0).utf8_string());
    EXPECT_EQ("\nwhole", s.pView->GetItemText(1).utf8_string());
    s.pView->SetColumnWidth(0, 123);
    // Setting the width alone does not tell the view that a user did it; the end-of-drag event
    // does, and later merges then leave the width alone.
    wxListEvent tDrag(wxEVT_LIST_COL_END_DRAG, s.pView->GetId());
    tDrag.m_col = 0;
    s.pView->GetEventHandler()->ProcessEvent(tDrag);
    a.SetCell(0, L"a much much much much longer text than before");
    s.parent.Populate({&a, &b, &c});
    s.pView->InsertItems();
    EXPECT_EQ(123, s.pView->GetColumnWidth(0));
    const int nSecond = s.pView->GetColumnWidth(1);
    // Leaving writes the widths of all columns, the second included, although that one was not
    // dragged.
    s.pView->OnNavigateAway(true);
    EXPECT_EQ(123, s.parent.GetListColWidth(0));
    EXPECT_EQ(nSecond, s.parent.GetListColWidth(1));
  });
}

// The list is scrolled to row 250 and then shrinks to 10 rows, so the old scroll position lies far
// beyond the new end.
TEST(ListViewGuiTest, AShrunkRebuildShowsTheLastRowWithoutAnAssertion)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    std::vector<std::unique_ptr<CListNode>> aNodes;
    std::vector<CNode*> aAll;
    for (int i = 0; i < 300; ++i)
    {
      aNodes.emplace_back(new CListNode(std::to_wstring(i).c_str()));
      aAll.push_back(aNodes.back().get());
    }
    s.Show(aAll);
    s.pView->EnsureVisible(250);
    // Lets the toolkit carry out the scrolling, so that the shrinking really meets a scrolled
    // list.
    wxTheApp->Yield();
    s.parent.Populate(std::vector<CNode*>(aAll.begin(), aAll.begin() + 10));
    s.pView->InsertItems();
    EXPECT_EQ(10, s.pView->GetItemCount());
    wxRect tRect;
    ASSERT_TRUE(s.pView->GetItemRect(9, tRect));
    // Row 9 has to touch the visible area: its bottom not above the top edge and its top not below
    // the bottom edge.
    EXPECT_GE(tRect.GetBottom(), 0);
    EXPECT_LE(tRect.GetTop(), s.pView->GetClientSize().GetHeight());
  });
}

// Sends one command under different selections and reads from the log which nodes were asked and
// in what order. The nodes answer false throughout, so each step of the route is reached and
// logged.
TEST(ListViewGuiTest, CommandsGoToTheNodesOfTheSelection)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    s.pView->m_bNodeSelectionMode = false;
    CListNode a(L"a"), b(L"b");
    s.Show({&a, &b});
    // Showing the rows may log calls of its own; they are dropped, as before each later step, so
    // that the log holds the calls of one command.
    s.tLog.Clear();
    s.Command(20390);
    // Without a selection the shown node stands in for the child as well: P is asked about itself,
    // then directly.
    EXPECT_EQ(TNames({"ChildListCmd P 20390 P", "ListCmd P 20390"}), s.tLog.aCalls) << "nothing selected";
    s.Select({0, 1});
    s.tLog.Clear();
    s.Command(20390);
    s.UpdateUI(20390);
    // Both the command and the query stop in the view here; no node hears of either.
    EXPECT_TRUE(s.tLog.aCalls.empty()) << "two rows without the multiple-selection flag";
    s.pView->SetItemState(1, 0, wxLIST_STATE_SELECTED);
    s.parent.SetMultiSelectFlag(true);
    s.tLog.Clear();
    s.Command(20390);
    // For one selected row the parent is asked about the child, then the child itself, and last
    // the parent again with the list of selected nodes. A true answer on the way would end the
    // route early.
    EXPECT_EQ(TNames({"ChildListCmd P 20390 a", "ListCmd a 20390", "ListMultiCmd P 20390 a"}), s.tLog.aCalls);
    s.tLog.Clear();
    s.UpdateUI(20390);
    // The query stops after two steps: with one row selected the parent's multiple-selection query
    // is not asked.
    EXPECT_EQ(TNames({"ChildListUpdateUI P 20390 a", "ListUpdateUI a 20390"}), s.tLog.aCalls);
    s.tLog.Clear();
    // The view answers the queries for these commands itself, so the log stays empty.
    for (int nId : {20201, 20202, 20144, 20127, 20128})
      s.UpdateUI(nId);
    EXPECT_TRUE(s.tLog.aCalls.empty());
    EXPECT_TRUE(s.UpdateUI(20144).second);
  });
}

// An exception from a node must not leave the event handler. The command counts as handled, and a
// query leaves its entry disabled.
TEST(ListViewGuiTest, ANodesExceptionIsReportedAndHandled)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    CListNode a(L"a");
    s.Show({&a});
    s.parent.strThrow = L"x";
    // The row count before the failure is also the index of the first row logged after it, which
    // is read at the end.
    const long nRows = MainFrame().GetListLog()->GetItemCount();
    EXPECT_TRUE(s.Command(20390));
    const std::pair<bool, bool> tAnswer = s.UpdateUI(20390);
    EXPECT_TRUE(tAnswer.first);
    EXPECT_FALSE(tAnswer.second);
    // The message arrives in the list log through pending events, so they are run before the log
    // is looked at.
    wxTheApp->ProcessPendingEvents();
    ASSERT_GT(MainFrame().GetListLog()->GetItemCount(), nRows);
    EXPECT_NE(std::string::npos, MainFrame().GetListLog()->GetItemText(nRows).utf8_string().find("Unhandled exception - x"));
  });
}

TEST(ListViewGuiTest, OptionFourMergesAfterAHandledCommandWhileTheViewLives)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s(CListView::OPTION_MERGE_AFTER_CMD);
    CListNode a(L"a"), b(L"b");
    s.Show({&a});
    // The merge depends on a node having handled the command, so the parent answers true. Nothing
    // is selected, which makes the parent the node asked.
    s.parent.bHandles = true;
    // Row b is added without a report, so its appearance can come from the merge after the command
    // and from nothing else.
    s.Quietly({&a, &b});
    s.Command(20390);
    EXPECT_EQ(TNames({"a", "b"}), s.Rows());
  });
}

// A right click inside the selection keeps it, one on another row replaces it, and a menu asked
// for without a position clears it.
TEST(ListViewGuiTest, RightClicksChooseTheSelectionAndTheMenuHasItsEnds)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s(0, true);
    s.parent.SetMultiSelectFlag(true);
    CListNode a(L"a"), b(L"b"), c(L"c");
    s.Show({&a, &b, &c});
    auto fnMenuAt = [&](long nRow) { s.ContextMenuAt(nRow); };
    s.Select({0, 1});
    fnMenuAt(1);
    EXPECT_EQ(TNames({"a", "b"}), s.Selected());
    fnMenuAt(2);
    EXPECT_EQ(TNames({"c"}), s.Selected());
    fnMenuAt(-1);
    EXPECT_TRUE(s.Selected().empty());
    s.pView->m_bEmptyAreaMenu = false;
    // The earlier calls left their entries in aMenu. Put back to "none", it stays so exactly when
    // no further menu is shown.
    s.pView->aMenu = {"none"};
    fnMenuAt(-1);
    EXPECT_EQ(TNames({"none"}), s.pView->aMenu);
    // From here c and its parent answer true to every command and query they are asked.
    c.bHandles = true;
    s.parent.bHandles = true;
    fnMenuAt(2);
    const TNames& aMenu = s.pView->aMenu;
    // The size is checked first because the next comparison takes the first five entries by
    // position.
    ASSERT_GE(aMenu.size(), 14u);
    EXPECT_EQ(TNames({"20118", "20126", "20127", "20128", "-"}), TNames(aMenu.begin(), aMenu.begin() + 5));
    // Separators are dropped, so the last eight commands are compared whatever groups they stand
    // in.
    TNames aEntries;
    for (const std::string& strEntry : aMenu)
      if (strEntry != "-")
        aEntries.push_back(strEntry);
    EXPECT_EQ(TNames({"20301", "20171", "20300", "20164", "20166", "20201", "20202", "20144"}),
              TNames(aEntries.end() - 8, aEntries.end()));
  });
}

// The list can change under its open context menu (a reconnect's refresh,
// another window's change): the menu's command goes to the rows it was
// opened on, wherever they now stand, and to nothing once they are gone,
// never to the rows chosen meanwhile or to the shown node.
TEST(ListViewGuiTest, AContextMenusCommandGoesToTheRowsItWasOpenedOn)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s(0, true);
    CListNode a(L"a"), b(L"b"), c(L"c");
    s.Show({&a, &b, &c});
    // Changes the list from inside the open menu and then sends the command from there, as a
    // choice by the user would. The log is cleared between the two, so calls caused by the change
    // do not count.
    auto fnMenuOn = [&](long nRow, const std::function<void()>& fnChange) {
      s.pView->fnWhileMenuOpen = [&] {
        fnChange();
        s.tLog.Clear();
        s.Command(20390);
      };
      s.ContextMenuAt(nRow);
      // The hook refers to this call's own arguments and must not outlive it.
      s.pView->fnWhileMenuOpen = nullptr;
    };
    const struct
    {
      const char* pszCase;
      long nRow;
      std::function<void()> fnChange;
      TNames aCalls;
      TNames aSelected;
    } aCases[] = {
      {"unchanged", 1, [] {}, {"ChildListCmd P 20390 b", "ListCmd b 20390"}, {"b"}},
      {"another row chosen", 1,
       [&] {
         // Row number -1 addresses all rows: the selection is cleared and then moved to c, away
         // from the row the menu belongs to.
         s.pView->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
         s.Select({2});
       },
       {"ChildListCmd P 20390 b", "ListCmd b 20390"},
       {"b"}},
      {"rows moved", 0,
       [&] {
         // The order is reversed, so a moves from row 0 to row 2. With the selection cleared as
         // well, neither the row number nor the selection leads to it any more.
         s.parent.Populate({&c, &b, &a});
         s.pView->InsertItems();
         s.pView->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
       },
       {"ChildListCmd P 20390 a", "ListCmd a 20390"},
       {"a"}},
      {"its row gone", 1,
       [&] {
         // With b gone the expected calls are empty: the command does not fall back to the shown
         // node, as it would with no menu open and nothing selected.
         s.parent.Populate({&c, &a});
         s.pView->InsertItems();
         s.pView->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
       },
       {},
       {}},
    };
    for (const auto& tCase : aCases)
    {
      // Each case starts from the same three rows, whatever the case before did to them.
      s.Show({&a, &b, &c});
      fnMenuOn(tCase.nRow, tCase.fnChange);
      EXPECT_EQ(tCase.aCalls, s.Calls({"ChildListCmd", "ListCmd", "ListMultiCmd"})) << tCase.pszCase;
      // The menu's rows are selected again afterwards, so in the "another row chosen" case b is
      // selected and not c.
      EXPECT_EQ(tCase.aSelected, s.Selected()) << tCase.pszCase;
    }
    // The last case left nothing selected. The same command now reaches the shown node, so the
    // rows remembered for the menu were forgotten when it closed.
    s.tLog.Clear();
    s.Command(20390);
    EXPECT_EQ(TNames({"ChildListCmd P 20390 P", "ListCmd P 20390"}), s.Calls({"ChildListCmd", "ListCmd"}))
      << "with the menu closed a command goes where the selection says";
  });
}

// With pictures 16 pixels wide the image covers x from 0 to 31 and the box its second half: 20
// falls on the box, 5 on the node's picture and 60 on the text.
TEST(ListViewGuiTest, TheSecondHalfOfTheImageTogglesTheMark)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s(0, true);
    CListNode a(L"a"), refusing(L"refusing"), fixed(L"fixed");
    for (CListNode* pNode : {&a, &refusing, &fixed})
      pNode->CNode::SetChecked(false, false);
    refusing.bRefuseCheck = true;
    fixed.bCanCheck = false;
    s.Show({&a, &refusing, &fixed});
    // True means that the view passed the press on and the control may select with it; false means
    // that the view used it up.
    auto fnClick = [&](long nRow, int x) {
      wxMouseEvent event(wxEVT_LEFT_DOWN);
      event.SetPosition(s.RowPoint(nRow, x));
      event.SetEventObject(s.pView);
      // Passed on, the press goes on to the rows window, which selects.
      return !s.pView->GetEventHandler()->ProcessEvent(event);
    };
    EXPECT_FALSE(fnClick(0, 20));
    EXPECT_TRUE(a.IsChecked());
    s.tLog.Clear();
    EXPECT_FALSE(fnClick(1, 20));
    EXPECT_FALSE(refusing.IsChecked());
    // The node is asked for 1 but refuses, and the parent is then told 0: the state the node
    // really has, not the one requested.
    EXPECT_EQ(TNames({"SetChecked refusing 1", "ChildChecked refusing 0"}), s.Calls({"SetChecked", "ChildChecked"}));
    s.tLog.Clear();
    EXPECT_TRUE(fnClick(2, 20)) << "a node that cannot be checked: the press selects";
    EXPECT_FALSE(fixed.IsChecked());
    EXPECT_TRUE(s.Calls({"SetChecked", "ChildChecked"}).empty());
    EXPECT_TRUE(fnClick(0, 5)) << "the left half selects";
    EXPECT_TRUE(fnClick(0, 60)) << "the text selects";
    EXPECT_TRUE(a.IsChecked());
    s.pView->m_bInputLock = true;
    // Locked, the view swallows a press on the text too, which it passed on a moment ago, and one
    // on the box changes no mark.
    EXPECT_FALSE(fnClick(0, 60)) << "locked";
    EXPECT_FALSE(fnClick(0, 20));
    EXPECT_TRUE(a.IsChecked());
  });
}

// The box is the second half of an image twice as wide as a node picture,
// whose width the size mode sets.
TEST(ListViewGuiTest, TheBoxFollowsTheSizeMode)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s(0, true);
    CListNode a(L"a");
    a.CNode::SetChecked(false, false);
    s.Show({&a});
    auto fnClick = [&](int x) {
      wxMouseEvent event(wxEVT_LEFT_DOWN);
      event.SetPosition(s.RowPoint(0, x));
      event.SetEventObject(s.pView);
      return !s.pView->GetEventHandler()->ProcessEvent(event);
    };
    const struct
    {
      int nMode;
      int w;
    } aModes[] = {{0, 16}, {1, 20}, {2, 24}};
    // Each mode tries both edges of the box. For width 20, x = 19 selects, 20 toggles, 39 toggles
    // back and 40 selects, so the mark ends as it began and the next mode starts alike.
    for (const auto& tMode : aModes)
    {
      s.pView->nSizeMode = tMode.nMode;
      const bool bBefore = a.IsChecked();
      EXPECT_TRUE(fnClick(tMode.w - 1)) << "mode " << tMode.nMode << ": just left of the box selects";
      EXPECT_EQ(bBefore, a.IsChecked());
      EXPECT_FALSE(fnClick(tMode.w)) << "mode " << tMode.nMode << ": the box's first pixel toggles";
      EXPECT_NE(bBefore, a.IsChecked());
      EXPECT_FALSE(fnClick(2 * tMode.w - 1)) << "mode " << tMode.nMode << ": its last pixel toggles back";
      EXPECT_EQ(bBefore, a.IsChecked());
      EXPECT_TRUE(fnClick(2 * tMode.w)) << "mode " << tMode.nMode << ": right of the box selects";
      EXPECT_EQ(bBefore, a.IsChecked());
    }
  });
}

// The lock stops the other buttons too; unlocked, their presses go on to
// the control.
TEST(ListViewGuiTest, TheInputLockStopsRightAndMiddleClicks)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    CListNode a(L"a");
    s.Show({&a});
    auto fnPassedOn = [&](wxEventType nType) {
      wxMouseEvent event(nType);
      event.SetPosition(s.RowPoint(0, 40));
      event.SetEventObject(s.pView);
      return !s.pView->GetEventHandler()->ProcessEvent(event);
    };
    for (wxEventType nType : {wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN})
    {
      // The unlocked press comes first: it shows that the same event is passed on normally, so the
      // refusal after it is due to the lock.
      s.pView->m_bInputLock = false;
      EXPECT_TRUE(fnPassedOn(nType));
      s.pView->m_bInputLock = true;
      EXPECT_FALSE(fnPassedOn(nType));
    }
  });
}

// Space gives all selected rows one common state, the opposite of the first one's. Here a is
// unchecked, so all become checked, and b, checked already, stays so; toggling row by row would
// have unchecked it.
TEST(ListViewGuiTest, SpaceSetsTheSelectionToTheOppositeOfTheFirst)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s(0, true);
    s.parent.SetMultiSelectFlag(true);
    CListNode a(L"a"), b(L"b"), c(L"c");
    a.CNode::SetChecked(false, false);
    b.CNode::SetChecked(true, false);
    c.CNode::SetChecked(false, false);
    s.Show({&a, &b, &c});
    s.Select({0, 1, 2});
    wxKeyEvent tSpace(wxEVT_KEY_DOWN);
    tSpace.m_keyCode = WXK_SPACE;
    tSpace.SetEventObject(s.pView);
    s.pView->GetEventHandler()->ProcessEvent(tSpace);
    EXPECT_TRUE(a.IsChecked());
    EXPECT_TRUE(b.IsChecked());
    EXPECT_TRUE(c.IsChecked());
    // Without check boxes Space is the control's, and no mark changes.
    s.pView->m_bCheckBoxes = false;
    // False means unhandled: the control may use the key itself.
    EXPECT_FALSE(s.pView->GetEventHandler()->ProcessEvent(tSpace));
    EXPECT_TRUE(a.IsChecked());
    EXPECT_TRUE(b.IsChecked());
    s.pView->m_bCheckBoxes = true;
    s.Select({});
    s.pView->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    wxKeyEvent tAll(wxEVT_KEY_DOWN);
    tAll.m_keyCode = 'A';
    // Ctrl+A selects all rows, starting from an empty selection so that the three names can come
    // from the key alone.
    tAll.m_controlDown = true;
    tAll.SetEventObject(s.pView);
    s.pView->GetEventHandler()->ProcessEvent(tAll);
    EXPECT_EQ(TNames({"a", "b", "c"}), s.Selected());
    s.pView->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    // The lock covers the keyboard as well as the mouse: the same Ctrl+A now selects nothing.
    s.pView->m_bInputLock = true;
    s.pView->GetEventHandler()->ProcessEvent(tAll);
    EXPECT_TRUE(s.Selected().empty());
  });
}

// The text has twelve lines, 0 to 11, of which the tip keeps the first ten and no line break after
// the last.
TEST(ListViewGuiTest, ToolTipsKeepTenLines)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    CListNode a(L"a"), b(L"b");
    for (int i = 0; i < 12; ++i)
      a.strToolTip += VCM::CString(std::to_wstring(i).c_str()) + (i < 11 ? L"\n" : L"");
    s.Show({&a, &b});
    auto fnMove = [&](long nRow) {
      wxMouseEvent event(wxEVT_MOTION);
      event.SetPosition(s.RowPoint(nRow, 40));
      s.pView->GetEventHandler()->ProcessEvent(event);
    };
    fnMove(0);
    ASSERT_NE(nullptr, s.pView->GetToolTip());
    EXPECT_EQ("0\n1\n2\n3\n4\n5\n6\n7\n8\n9", s.pView->GetToolTip()->GetTip().utf8_string());
    fnMove(1);
    // A row without a text removes the tip altogether; otherwise the one of the row left behind
    // would stay up.
    EXPECT_EQ(nullptr, s.pView->GetToolTip());
  });
}

// Turns the event loop until the check holds, five seconds at most.
static bool YieldUntil(const std::function<bool()>& fnDone)
{
  // The wait ends as soon as the check holds and takes no time if it already does. The pauses
  // between turns keep the loop from spinning.
  const wxLongLong nEnd = wxGetLocalTimeMillis() + 5000;
  while (!fnDone() && wxGetLocalTimeMillis() < nEnd)
  {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  // Checked once more, so a change made in the last turn before the time ran out still counts.
  return fnDone();
}

// The pointer itself over the rows, through the toolkit: the rows window's
// motion reaches the view.
TEST(ListViewGuiTest, HoveringARowShowsItsToolTip)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    CListNode a(L"a"), b(L"b");
    a.strToolTip = L"first row";
    s.Show({&a, &b});
    s.pHost->Raise();
    const auto& fnWaitFor = YieldUntil;
    // RowPoint gives y = -1 while the row cannot be hit, so this waits until the rows are laid out
    // and on screen before the pointer moves.
    ASSERT_TRUE(fnWaitFor([&] { return s.pView->IsShownOnScreen() && s.RowPoint(1, 40).y >= 0; }));
    // The row's rectangle is in the view's coordinates, the header counted.
    auto fnHover = [&](long nRow) {
      wxRect tRect;
      s.pView->GetItemRect(nRow, tRect);
      // The simulated pointer works in screen coordinates, so the middle of the row is converted
      // from the view's.
      TEST::Input().MouseMove(s.pView->ClientToScreen(wxPoint(40, tRect.y + tRect.height / 2)));
    };
    fnHover(0);
    EXPECT_TRUE(fnWaitFor([&] {
      return s.pView->GetToolTip() != nullptr && s.pView->GetToolTip()->GetTip() == "first row";
    }));
    fnHover(1);
    EXPECT_TRUE(fnWaitFor([&] { return s.pView->GetToolTip() == nullptr; })) << "a row without a tool tip";
  });
}

// A real right click, through the toolkit, on each row of a list with a
// header: the menu is the row's, whichever row it is (the last row
// included, below which there is no row to land on).
TEST(ListViewGuiTest, ARightClickOnARowThroughTheToolkitChoosesThatRow)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s(0, true);
    CListNode a(L"a"), b(L"b"), c(L"c");
    s.Show({&a, &b, &c});
    s.pHost->Raise();
    const auto& fnWaitFor = YieldUntil;
    ASSERT_TRUE(fnWaitFor([&] { return s.pView->IsShownOnScreen() && s.RowPoint(2, 40).y >= 0; }));
    // Neighbouring cases name different rows, so a selection left over from the click before
    // cannot pass for the new one.
    for (const auto& tCase : {std::make_pair(2L, "c"), std::make_pair(0L, "a"), std::make_pair(1L, "b")})
    {
      wxRect tRect;
      ASSERT_TRUE(s.pView->GetItemRect(tCase.first, tRect));
      // Emptied for each click: entries found later prove that this click opened a menu.
      s.pView->aMenu.clear();
      wxUIActionSimulator& tInput = TEST::Input();
      tInput.MouseMove(s.pView->ClientToScreen(wxPoint(40, tRect.y + tRect.height / 2)));
      // The pointer settles first, as a hand's does before it clicks.
      const wxLongLong nSettled = wxGetLocalTimeMillis() + 300;
      // Used as a plain delay of 300 milliseconds that keeps events running; the result does not
      // matter.
      fnWaitFor([&] { return wxGetLocalTimeMillis() >= nSettled; });
      tInput.MouseClick(wxMOUSE_BTN_RIGHT);
      EXPECT_TRUE(fnWaitFor([&] { return !s.pView->aMenu.empty(); })) << "no menu for row " << tCase.second;
      EXPECT_EQ(TNames({tCase.second}), s.Selected()) << "right click on row " << tCase.second;
    }
  });
}

// What a drag carries depends on all its rows: files if each has a path, nodes if one has none,
// and nothing if one of them may not be dragged.
TEST(ListViewGuiTest, DragsCarryFilesOrNodesOrNothing)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    s.parent.SetMultiSelectFlag(true);
    CListNode a(L"a"), b(L"b"), stuck(L"stuck");
    a.strFile = L"/tmp/a";
    b.strFile = L"/tmp/b";
    stuck.bCanDrag = false;
    s.Show({&a, &b, &stuck});
    auto fnDrag = [&](std::initializer_list<long> aRows) {
      s.pView->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
      s.Select(aRows);
      s.pView->strDrag.clear();
      // Something is copied before each drag, so the check below shows that beginning a drag
      // empties the copied items, even in the last case, where no drag follows.
      MainFrame().AddCopyNode(CNodePtr(&a));
      wxListEvent event(wxEVT_LIST_BEGIN_DRAG, s.pView->GetId());
      event.SetEventObject(s.pView);
      s.pView->GetEventHandler()->ProcessEvent(event);
      EXPECT_FALSE(MainFrame().HaveCopiedItems());
      return s.pView->strDrag;
    };
    // Files are offered for copying only, while nodes, further down, are dragged with moving as
    // the default.
    EXPECT_EQ("files /tmp/a /tmp/b", fnDrag({0, 1}));
    EXPECT_EQ(wxDrag_CopyOnly, s.pView->nDragFlags);
    b.strFile.clear();
    EXPECT_EQ("nodes", fnDrag({0, 1}));
    EXPECT_EQ(wxDrag_DefaultMove, s.pView->nDragFlags);
    // The one row that may not be dragged stops the whole drag, although b could go alone.
    EXPECT_EQ("", fnDrag({1, 2}));
  });
}

// The change items come from the shown node's children and not from the rows, so an item the
// perspective hides is still collected.
TEST(ListViewGuiTest, ChangeItemsOfTheCheckedStateIncludeHiddenRows)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    VRO::TChangeItem tFile, tFolder, tPending, tOther;
    tFile.nItem = 7;
    tFile.pszPath = VCM::CFilePath(L"file");
    tFolder.nItem = 8;
    tFolder.pszPath = VCM::CFilePath(L"folder");
    tPending.nItem = 9;
    tPending.pszPath = VCM::CFilePath(L"pending");
    CCurrentChangesetFileItemNode file(nullptr, tFile);
    CCurrentChangesetFolderItemNode folder(nullptr, tFolder);
    CPendingChangesetItemNode pending(nullptr, tPending);
    CListNode integ(L"integ", 0, NODE_TYPE_INTEG_CHANGESET_ITEM);
    file.SetChecked(true, false);
    folder.SetChecked(false, false);
    pending.SetChecked(true, false);
    integ.CNode::SetChecked(true, false);
    // Hides the third child by its name: four children, three rows.
    s.pPerspective->aHidden.insert(L"pending");
    s.Show({&file, &folder, &pending, &integ});
    EXPECT_EQ(3, s.pView->GetItemCount());
    VCM::CArray<unsigned int> aItems;
    s.pView->GetSelectedChangeItems(aItems, true);
    // Numbers 7 and 9 are the checked items, 9 belonging to the hidden one. The node integ is
    // checked too but adds no number.
    ASSERT_EQ(2, aItems.GetCount());
    EXPECT_EQ(7u, aItems[0]);
    EXPECT_EQ(9u, aItems[1]);
    // The same array is passed again and holds a single number afterwards, so the call replaces
    // the contents instead of adding to them.
    s.pView->GetSelectedChangeItems(aItems, false);
    ASSERT_EQ(1, aItems.GetCount());
    EXPECT_EQ(8u, aItems[0]);
  });
}

TEST(ListViewGuiTest, ActivationAndTheOpenCommands)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s;
    CListNode open(L"open", CNode::STYLE_CAN_OPEN), closed(L"closed"), own(L"own", CNode::STYLE_CAN_OPEN);
    own.bActivates = true;
    s.Show({&open, &closed, &own});
    auto fnActivate = [&](long nRow) {
      wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, s.pView->GetId());
      event.m_itemIndex = nRow;
      event.SetEventObject(s.pView);
      s.pView->GetEventHandler()->ProcessEvent(event);
    };
    fnActivate(0);
    fnActivate(1);
    fnActivate(2);
    // One entry for three activations: closed lacks the style that lets it open, and own handles
    // the activation itself, after which the view opens nothing.
    EXPECT_EQ(TNames({"open 0 0"}), s.pPerspective->aOpened);
    s.Select({0});
    EXPECT_TRUE(s.UpdateUI(20127).second);
    s.Command(20127);
    s.Command(20128);
    // The middle number is the launch mode: 0 for the activation, 1 for command 20127 and 3 for
    // 20128.
    EXPECT_EQ(TNames({"open 0 0", "open 1 0", "open 3 0"}), s.pPerspective->aOpened);
    // Select adds to the selection, so rows 0 and 1 are now both selected.
    s.Select({1});
    EXPECT_FALSE(s.UpdateUI(20128).second) << "two rows";
    s.pView->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    EXPECT_FALSE(s.UpdateUI(20128).second) << "a row that cannot open";
  });
}

TEST(ListViewGuiTest, OptionEightLeavesActivationToTheOwner)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s(CListView::OPTION_OWNER_ACTIVATES);
    CListNode open(L"open", CNode::STYLE_CAN_OPEN);
    s.Show({&open});
    wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, s.pView->GetId());
    event.m_itemIndex = 0;
    event.SetEventObject(s.pView);
    s.pView->GetEventHandler()->ProcessEvent(event);
    // Skipped, the event travels on to the window that owns the view, which is then the one to act
    // on it.
    EXPECT_TRUE(event.GetSkipped());
    EXPECT_TRUE(s.pPerspective->aOpened.empty());
  });
}

// Leaving with false hands the view back to its perspective. Node, columns and rows are gone by
// then, while the sort column and the note that widths were dragged remain.
TEST(ListViewGuiTest, APooledViewGoesBackEmptyAndKeepsItsSettings)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TScene s(CListView::OPTION_POOLED | CSavableListCtrl::FLAG_HIDDEN);
    CListNode a(L"a"), b(L"b");
    s.Show({&a, &b});
    s.ClickHeader(0);
    wxListEvent tDrag(wxEVT_LIST_COL_END_DRAG, s.pView->GetId());
    s.pView->GetEventHandler()->ProcessEvent(tDrag);
    s.pView->OnNavigateAway(false);
    ASSERT_EQ(1u, s.pPerspective->aReleased.size());
    // The pool holds pointers to the detail interface, so the view's pointer is converted to that
    // type before the two are compared.
    EXPECT_EQ(static_cast<IWndDetail*>(s.pView), s.pPerspective->aReleased[0]);
    EXPECT_FALSE(s.pView->GetNode());
    EXPECT_EQ(0, s.pView->GetColumnCount());
    EXPECT_EQ(0, s.pView->GetItemCount());
    EXPECT_TRUE(s.pView->HasResizedColumns());
    EXPECT_EQ(0, s.pView->GetSortColumn());
  });
}

} // namespace
} // namespace KOLVEX
