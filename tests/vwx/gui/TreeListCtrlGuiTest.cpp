// The owner-drawn tree list on a real window, with no node: real keys and
// clicks raise their events once, deletion keeps the selection honest,
// heading clicks order what is shown and nothing else, and without
// headings it is a plain tree.

#include "ControlsFixture.h"
#include "GuiHarness.h"
#include "VWXTreeListCtrl.h"

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/headerctrl.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace {

using VWX::CTreeListBody;
using VWX::CTreeListCtrl;

// Client data that counts its deletions.
class CCountedData : public wxTreeItemData
{
public:
  // Keeps a reference to the test's counter, which must therefore outlive the tree items that own
  // this data.
  explicit CCountedData(int& nDeleted) : m_nDeleted(nDeleted) {}
  ~CCountedData() override { ++m_nDeleted; }

private:
  int& m_nDeleted;
};

// Handles events for the given time instead of just sleeping, so simulated input, timers and
// paints get through meanwhile; the short sleep keeps the loop from spinning.
void Pause(int nMilliseconds)
{
  const wxLongLong nEnd = wxGetLocalTimeMillis() + nMilliseconds;
  while (wxGetLocalTimeMillis() < nEnd)
  {
    wxYield();
    wxMilliSleep(10);
  }
}

class TreeListCtrlTest : public TEST::CControlsFixture
{
public:
  // A copy of what a test needs from an event, since the event object itself is gone once its
  // handler returns.
  struct TEvent
  {
    wxEventType nType;
    wxTreeItemId item;
  };

  void SetUp() override
  {
    CControlsFixture::SetUp();
    // A fatal failure in the base set-up ends only that function, so it is tested here before the
    // host window is used.
    if (HasFatalFailure())
      return;
    m_pTree = MakeTree(0);
    m_pTree->AppendColumn(L"Name", 160, wxALIGN_LEFT, wxCOL_RESIZABLE | wxCOL_SORTABLE);
    m_pTree->AppendColumn(L"Size", 80, wxALIGN_RIGHT, wxCOL_RESIZABLE | wxCOL_SORTABLE);
    const wxTreeItemId root = m_pTree->GetRootItem();
    // Neither level is added in alphabetical order, so a sort is visible: gamma, alpha, Beta at
    // the top and a-two, a-one under alpha. The capital in Beta tells a sort that ignores case
    // from one that compares character codes, which would put it first.
    m_gamma = m_pTree->AppendItem(root, L"gamma");
    m_c1 = m_pTree->AppendItem(m_gamma, L"c1");
    m_alpha = m_pTree->AppendItem(root, L"alpha");
    m_aTwo = m_pTree->AppendItem(m_alpha, L"a-two");
    m_aOne = m_pTree->AppendItem(m_alpha, L"a-one");
    m_beta = m_pTree->AppendItem(root, L"Beta");
    m_pTree->SetItemText(m_gamma, 1, L"3");
    m_pTree->SetItemText(m_alpha, 1, L"1");
    m_pTree->SetItemText(m_beta, 1, L"2");
    for (const wxEventTypeTag<wxTreeEvent>& tType : {wxEVT_TREE_ITEM_EXPANDING, wxEVT_TREE_ITEM_COLLAPSING,
                                                     wxEVT_TREE_SEL_CHANGED, wxEVT_TREE_ITEM_ACTIVATED,
                                                     wxEVT_TREE_ITEM_MENU})
      m_pTree->Bind(tType, [this](wxTreeEvent& event) {
        m_aEvents.push_back({event.GetEventType(), event.GetItem()});
        EXPECT_EQ(event.GetEventObject(), m_pTree);
        // Skipping leaves the event untaken, so the control's own response to it still runs; the
        // activation test depends on that.
        event.Skip();
      });
  }

  CTreeListCtrl* MakeTree(long nStyle)
  {
    CTreeListCtrl* pTree = new CTreeListCtrl(m_pHost, wxID_ANY, wxPoint(0, 0), wxSize(460, 300), nStyle);
    m_pHost->Layout();
    // Set again after the layout, which may have changed the size, so that positions and scrolling
    // are worked out for a window of 460 by 300.
    pTree->SetSize(460, 300);
    return pTree;
  }

  CTreeListBody* Body() const { return m_pTree->GetBody(); }

  // Focus on the rows, and everything laid out and painted.
  bool Focus()
  {
    m_pHost->Raise();
    m_pTree->SetFocus();
    // The focus is expected on the body that draws the rows, not on the control that was asked to
    // take it.
    if (!TEST::WaitFor([&] { return wxWindow::FindFocus() == Body(); }))
      return false;
    Pause(100);
    // Drops what the preparation raised, so a test that selects or expands first and then calls
    // this counts from zero.
    m_aEvents.clear();
    return true;
  }

  // A screen point nDx pixels into the item's row and halfway down it. The item has to have a row:
  // otherwise the expectation fails, though a point is still returned.
  wxPoint RowPoint(const wxTreeItemId& item, int nDx)
  {
    wxRect tRow;
    EXPECT_TRUE(Body()->GetBoundingRect(item, tRow));
    return Body()->ClientToScreen(wxPoint(tRow.x + nDx, tRow.y + tRow.height / 2));
  }

  int Count(wxEventType nType) const
  {
    int nCount = 0;
    for (const TEvent& tEvent : m_aEvents)
      nCount += tEvent.nType == nType;
    return nCount;
  }

  // The first event of the type, waited for.
  wxTreeItemId WaitForEvent(wxEventType nType)
  {
    EXPECT_TRUE(TEST::WaitFor([&] { return Count(nType) > 0; }));
    // Time for a second one to follow.
    Pause(150);
    for (const TEvent& tEvent : m_aEvents)
      if (tEvent.nType == nType)
        return tEvent.item;
    // Reached when the wait above has already failed; the invalid id then fails the caller's
    // comparison too.
    return wxTreeItemId();
  }

  // Reads the body's rows from top to bottom, so sorting and collapsed items show here, while
  // Children walks the tree's own order.
  std::vector<std::wstring> Rows()
  {
    std::vector<std::wstring> astrRows;
    for (size_t nRow = 0; nRow < Body()->GetRowCount(); ++nRow)
      astrRows.push_back(m_pTree->GetItemText(Body()->GetRowItem(nRow)).ToStdWstring());
    return astrRows;
  }

  std::vector<std::wstring> Children(const wxTreeItemId& parent)
  {
    std::vector<std::wstring> astrChildren;
    for (wxTreeItemId child = m_pTree->GetFirstChild(parent); child.IsOk(); child = m_pTree->GetNextSibling(child))
      astrChildren.push_back(m_pTree->GetItemText(child).ToStdWstring());
    return astrChildren;
  }

  CTreeListCtrl* m_pTree = nullptr;
  wxTreeItemId m_gamma, m_c1, m_alpha, m_aTwo, m_aOne, m_beta;
  std::vector<TEvent> m_aEvents;
  wxUIActionSimulator& m_tInput = TEST::Input();
};

TEST_F(TreeListCtrlTest, KeysRaiseTheirEventOnce)
{
  // Items are named by pointers to the fixture's members, read through this object when a case
  // runs.
  struct TCase
  {
    const char* pszName;
    bool bExpanded;
    wxTreeItemId TreeListCtrlTest::*pSelected;
    int nKey;
    int nModifiers;
    wxEventType nEvent;
    // What the event carries and what is selected afterwards.
    wxTreeItemId TreeListCtrlTest::*pItem;
    wxTreeItemId TreeListCtrlTest::*pSelectedAfter;
    bool bExpandedAfter;
  };
  typedef TreeListCtrlTest T;
  const TCase aCases[] = {
    {"Right expands", false, &T::m_alpha, WXK_RIGHT, 0, wxEVT_TREE_ITEM_EXPANDING, &T::m_alpha, &T::m_alpha, true},
    {"Right goes to the first child", true, &T::m_alpha, WXK_RIGHT, 0, wxEVT_TREE_SEL_CHANGED, &T::m_aTwo, &T::m_aTwo,
     true},
    {"Left collapses", true, &T::m_alpha, WXK_LEFT, 0, wxEVT_TREE_ITEM_COLLAPSING, &T::m_alpha, &T::m_alpha, false},
    {"Left goes to the parent", true, &T::m_aOne, WXK_LEFT, 0, wxEVT_TREE_SEL_CHANGED, &T::m_alpha, &T::m_alpha,
     true},
    {"plus expands", false, &T::m_alpha, '+', wxMOD_SHIFT, wxEVT_TREE_ITEM_EXPANDING, &T::m_alpha, &T::m_alpha, true},
    {"minus collapses", true, &T::m_alpha, '-', 0, wxEVT_TREE_ITEM_COLLAPSING, &T::m_alpha, &T::m_alpha, false},
    {"Down", false, &T::m_alpha, WXK_DOWN, 0, wxEVT_TREE_SEL_CHANGED, &T::m_beta, &T::m_beta, false},
    {"Up", false, &T::m_alpha, WXK_UP, 0, wxEVT_TREE_SEL_CHANGED, &T::m_gamma, &T::m_gamma, false},
    {"End", true, &T::m_gamma, WXK_END, 0, wxEVT_TREE_SEL_CHANGED, &T::m_beta, &T::m_beta, true},
    {"Home", true, &T::m_beta, WXK_HOME, 0, wxEVT_TREE_SEL_CHANGED, &T::m_gamma, &T::m_gamma, true},
    {"Page down", true, &T::m_gamma, WXK_PAGEDOWN, 0, wxEVT_TREE_SEL_CHANGED, &T::m_beta, &T::m_beta, true},
    {"Enter activates", false, &T::m_beta, WXK_RETURN, 0, wxEVT_TREE_ITEM_ACTIVATED, &T::m_beta, &T::m_beta, false},
    {"the menu key", false, &T::m_beta, WXK_MENU, 0, wxEVT_TREE_ITEM_MENU, &T::m_beta, &T::m_beta, false},
    {"Shift+F10", false, &T::m_beta, WXK_F10, wxMOD_SHIFT, wxEVT_TREE_ITEM_MENU, &T::m_beta, &T::m_beta, false},
  };
  // The cases share one tree, so each sets alpha's expansion and the selection itself. For "Down"
  // alpha is collapsed and the rows are gamma, alpha, Beta, hence Beta comes next; expanded, it
  // would be a-two.
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    if (tCase.bExpanded)
      m_pTree->Expand(m_alpha);
    else
      m_pTree->Collapse(m_alpha);
    m_pTree->Select(this->*tCase.pSelected);
    ASSERT_TRUE(Focus());
    m_tInput.Char(tCase.nKey, tCase.nModifiers);
    EXPECT_EQ(WaitForEvent(tCase.nEvent), this->*tCase.pItem);
    // The wait before this left time for a repeat, so a key handled by two paths would be counted
    // twice.
    EXPECT_EQ(Count(tCase.nEvent), 1);
    EXPECT_EQ(m_pTree->GetSelection(), this->*tCase.pSelectedAfter);
    EXPECT_EQ(m_pTree->IsExpanded(m_alpha), tCase.bExpandedAfter);
  }
}

TEST_F(TreeListCtrlTest, ClicksRaiseTheirEventOnce)
{
  m_pTree->Select(m_beta);
  ASSERT_TRUE(Focus());

  // The expander toggles and leaves the selection alone.
  m_tInput.MouseMove(RowPoint(m_alpha, 8));
  // Eight pixels in, the pointer is on the expander; the clicks further down use 40 to land on the
  // text.
  m_tInput.MouseClick();
  EXPECT_EQ(WaitForEvent(wxEVT_TREE_ITEM_EXPANDING), m_alpha);
  EXPECT_EQ(Count(wxEVT_TREE_ITEM_EXPANDING), 1);
  EXPECT_EQ(Count(wxEVT_TREE_SEL_CHANGED), 0);
  EXPECT_TRUE(m_pTree->IsExpanded(m_alpha));
  EXPECT_EQ(m_pTree->GetSelection(), m_beta);
  // Lets the double-click time run out, so that the next press is taken as a single click and not
  // as the second of a pair.
  Pause(600);
  m_aEvents.clear();
  m_tInput.MouseClick();
  EXPECT_EQ(WaitForEvent(wxEVT_TREE_ITEM_COLLAPSING), m_alpha);
  EXPECT_FALSE(m_pTree->IsExpanded(m_alpha));
  EXPECT_EQ(m_pTree->GetSelection(), m_beta);

  // A click on the text selects.
  m_aEvents.clear();
  m_tInput.MouseMove(RowPoint(m_gamma, 40));
  m_tInput.MouseClick();
  EXPECT_EQ(WaitForEvent(wxEVT_TREE_SEL_CHANGED), m_gamma);
  EXPECT_EQ(Count(wxEVT_TREE_SEL_CHANGED), 1);
  EXPECT_EQ(m_pTree->GetSelection(), m_gamma);

  // A double click on a leaf activates it.
  Pause(600);
  m_aEvents.clear();
  m_tInput.MouseMove(RowPoint(m_beta, 40));
  m_tInput.MouseDblClick();
  EXPECT_EQ(WaitForEvent(wxEVT_TREE_ITEM_ACTIVATED), m_beta);
  EXPECT_EQ(Count(wxEVT_TREE_ITEM_ACTIVATED), 1);

  // A right click selects, then asks for the menu.
  Pause(600);
  m_aEvents.clear();
  m_tInput.MouseMove(RowPoint(m_alpha, 40));
  m_tInput.MouseClick(wxMOUSE_BTN_RIGHT);
  EXPECT_EQ(WaitForEvent(wxEVT_TREE_ITEM_MENU), m_alpha);
  EXPECT_EQ(Count(wxEVT_TREE_ITEM_MENU), 1);
  // With exactly two events recorded, the one before the menu must be the selection change, so a
  // menu handler finds the clicked row already selected.
  ASSERT_EQ(m_aEvents.size(), 2u);
  EXPECT_EQ(m_aEvents[0].nType, wxEVT_TREE_SEL_CHANGED);
  EXPECT_EQ(m_pTree->GetSelection(), m_alpha);
}

// Enter raises an activation. The fixture's handler skips it, so nobody has taken it and the
// control expands alpha itself.
TEST_F(TreeListCtrlTest, AnActivationNobodyTakesTogglesTheItem)
{
  m_pTree->Select(m_alpha);
  ASSERT_TRUE(Focus());
  m_tInput.Char(WXK_RETURN);
  EXPECT_EQ(WaitForEvent(wxEVT_TREE_ITEM_ACTIVATED), m_alpha);
  EXPECT_TRUE(m_pTree->IsExpanded(m_alpha));

  // A handler that takes it keeps the item as it is.
  m_pTree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [](wxTreeEvent&) {});
  m_aEvents.clear();
  m_tInput.Char(WXK_RETURN);
  // Handlers bound later run first, and this one does not skip, so the fixture records no event
  // that could be waited for. A fixed time has to do before checking that alpha did not collapse.
  Pause(300);
  EXPECT_TRUE(m_pTree->IsExpanded(m_alpha));
}

TEST_F(TreeListCtrlTest, OnlyTheUserOrADeletionChangesTheSelectionWithAnEvent)
{
  m_pTree->Expand(m_alpha);
  m_aEvents.clear();
  // Selecting and unselecting from code raises no event, so the list stays empty through all three
  // calls.
  m_pTree->Select(m_aOne);
  m_pTree->Unselect(m_aOne);
  m_pTree->Select(m_aTwo);
  EXPECT_TRUE(m_aEvents.empty());
  EXPECT_EQ(m_pTree->GetSelection(), m_aTwo);

  // Another item goes quietly; the selection's parent takes it along.
  m_pTree->DeleteItem(m_beta);
  EXPECT_TRUE(m_aEvents.empty());
  m_pTree->DeleteItem(m_alpha);
  // The selected a-two goes with its parent alpha. One change is raised for it, carrying an
  // invalid item because nothing is selected any more.
  ASSERT_EQ(m_aEvents.size(), 1u);
  EXPECT_EQ(m_aEvents[0].nType, wxEVT_TREE_SEL_CHANGED);
  EXPECT_FALSE(m_aEvents[0].item.IsOk());
  EXPECT_FALSE(m_pTree->GetSelection().IsOk());
  EXPECT_EQ(Children(m_pTree->GetRootItem()), std::vector<std::wstring>({L"gamma"}));
  EXPECT_EQ(Rows(), std::vector<std::wstring>({L"gamma"}));

  // Null items: neutral answers, nothing done.
  EXPECT_FALSE(m_pTree->GetFirstChild(wxTreeItemId()).IsOk());
  EXPECT_FALSE(m_pTree->GetNextSibling(wxTreeItemId()).IsOk());
  EXPECT_FALSE(m_pTree->GetItemParent(wxTreeItemId()).IsOk());
  EXPECT_FALSE(m_pTree->AppendItem(wxTreeItemId(), L"x").IsOk());
  EXPECT_EQ(m_pTree->GetItemText(wxTreeItemId()), L"");
  EXPECT_EQ(m_pTree->GetItemData(wxTreeItemId()), nullptr);
  EXPECT_FALSE(m_pTree->IsExpanded(wxTreeItemId()));
  m_pTree->DeleteItem(wxTreeItemId());
  // The root cannot be deleted either: gamma is still there afterwards.
  m_pTree->DeleteItem(m_pTree->GetRootItem());
  EXPECT_EQ(Rows(), std::vector<std::wstring>({L"gamma"}));
}

TEST_F(TreeListCtrlTest, ItemsOwnTheirDataAndKeepTheirOrderThroughDeletions)
{
  int nDeleted = 0;
  // Ten items get counted data in this part: the parent, six numbered children, "2b", "first" and
  // "not a sibling: first".
  const wxTreeItemId parent = m_pTree->AppendItem(m_pTree->GetRootItem(), L"many", -1, -1, new CCountedData(nDeleted));
  std::vector<wxTreeItemId> aItems;
  for (int i = 0; i < 6; ++i)
    aItems.push_back(m_pTree->AppendItem(parent, wxString::Format(L"%d", i), -1, -1, new CCountedData(nDeleted)));
  // The new item goes directly after the given sibling, here between 2 and 3.
  m_pTree->InsertItem(parent, aItems[2], L"2b", -1, -1, new CCountedData(nDeleted));
  m_pTree->PrependItem(parent, L"first", -1, -1, new CCountedData(nDeleted));
  // alpha has another parent, so it cannot serve as the place to insert after and the item goes to
  // the front, before "first".
  m_pTree->InsertItem(parent, m_alpha, L"not a sibling: first", -1, -1, new CCountedData(nDeleted));
  EXPECT_EQ(m_pTree->GetItemData(aItems[0])->GetId(), aItems[0]);
  m_pTree->DeleteItem(aItems[0]);
  m_pTree->DeleteItem(aItems[3]);
  m_pTree->DeleteItem(aItems[5]);
  EXPECT_EQ(nDeleted, 3);
  EXPECT_EQ(Children(parent), std::vector<std::wstring>({L"not a sibling: first", L"first", L"1", L"2", L"2b", L"4"}));
  // The index follows the deletions: 4 stood at place 7 of nine children, and two of the three
  // deleted ones, 0 and 3, stood before it, which leaves 5.
  EXPECT_EQ(VWX::CTreeListItem::FromId(aItems[4])->GetIndex(), 5u);
  m_pTree->SetItemData(aItems[4], new CCountedData(nDeleted));
  // Replacing the data deletes the old object at once: three deletions so far and one more.
  EXPECT_EQ(nDeleted, 4);
  m_pTree->DeleteItem(parent);
  // The parent and its six remaining children go together, 4 + 7 = 11. The replaced data is not
  // deleted a second time.
  EXPECT_EQ(nDeleted, 11);
  const wxTreeItemId last = m_pTree->AppendItem(m_beta, L"x", -1, -1, new CCountedData(nDeleted));
  EXPECT_EQ(m_pTree->GetItemParent(last), m_beta);
  m_pTree->DeleteAllItems();
  EXPECT_EQ(nDeleted, 12);
  EXPECT_FALSE(m_pTree->GetFirstChild(m_pTree->GetRootItem()).IsOk());
  EXPECT_EQ(Body()->GetRowCount(), 0u);
}

TEST_F(TreeListCtrlTest, HeadingClicksOrderTheRowsShownOnly)
{
  // Sixty rows under c1 are more than the window can show, which makes the scroll further down
  // necessary.
  const wxTreeItemId first = m_pTree->AppendItem(m_c1, L"row 00");
  for (int i = 1; i < 60; ++i)
    m_pTree->AppendItem(m_c1, wxString::Format(L"row %02d", i));
  m_pTree->Expand(m_alpha);
  ASSERT_TRUE(Focus());
  EXPECT_EQ(Rows(), std::vector<std::wstring>({L"gamma", L"alpha", L"a-two", L"a-one", L"Beta"}));
  wxHeaderCtrl* pHeader = m_pTree->GetHeader();
  ASSERT_NE(pHeader, nullptr);
  const wxPoint tHeading = pHeader->ClientToScreen(wxPoint(30, pHeader->GetClientSize().y / 2));
  m_tInput.MouseMove(tHeading);
  m_tInput.MouseClick();
  ASSERT_TRUE(TEST::WaitFor([&] { return Body()->GetSortColumn() == 0; }));
  // Siblings are sorted within their parent and without regard to case: a-one and a-two stay under
  // alpha, and Beta comes between alpha and gamma.
  EXPECT_EQ(Rows(), std::vector<std::wstring>({L"alpha", L"a-one", L"a-two", L"Beta", L"gamma"}));
  // The pointer is still on the heading; without the wait the two clicks could pass for a double
  // click.
  Pause(600);
  m_tInput.MouseClick();
  ASSERT_TRUE(TEST::WaitFor([&] { return !Body()->IsSortAscending(); }));
  EXPECT_EQ(Rows(), std::vector<std::wstring>({L"gamma", L"Beta", L"alpha", L"a-two", L"a-one"}));
  // The tree's own order is untouched by either sort, as walking the siblings shows.
  EXPECT_EQ(Children(m_pTree->GetRootItem()), std::vector<std::wstring>({L"gamma", L"alpha", L"Beta"}));
  EXPECT_EQ(Children(m_alpha), std::vector<std::wstring>({L"a-two", L"a-one"}));

  // The ids hold through the sort and a scroll.
  m_pTree->Expand(m_gamma);
  m_pTree->Expand(m_c1);
  // Shown last of its siblings, in reverse order.
  m_pTree->EnsureVisible(first);
  int nStartX = 0, nStartY = 0;
  Body()->GetViewStart(&nStartX, &nStartY);
  EXPECT_GT(nStartY, 0);
  m_pTree->SetItemText(m_aOne, 0, L"renamed");
  EXPECT_EQ(m_pTree->GetItemText(m_aOne), L"renamed");
  EXPECT_EQ(m_pTree->GetItemText(m_aTwo), L"a-two");
  EXPECT_EQ(m_pTree->GetItemParent(m_aOne), m_alpha);
  // In descending order alpha's branch is last. Renaming a-one to "renamed" moves it above a-two,
  // so a-two becomes the last row without another heading click.
  EXPECT_EQ(m_pTree->GetItemText(Body()->GetRowItem(Body()->GetRowCount() - 1)), L"a-two");
}

TEST_F(TreeListCtrlTest, AnAutomaticColumnFitsItsWidestCellUntilTheUserSetsIt)
{
  // No width is given, so the column sizes itself, starting from its heading.
  const unsigned int nColumn = static_cast<unsigned int>(m_pTree->AppendColumn(L"Kind"));
  const int nHeading = m_pTree->GetColumnWidth(nColumn);
  EXPECT_GT(nHeading, Body()->GetTextExtent(L"Kind").x);
  m_pTree->SetItemText(m_beta, nColumn, L"a rather long description of the kind");
  // Called for its effect, not its result: it brings the row layout up to date, and the automatic
  // width with it, before the width is read.
  Body()->GetRowCount();
  const int nWide = m_pTree->GetColumnWidth(nColumn);
  EXPECT_GT(nWide, Body()->GetTextExtent(L"a rather long description of the kind").x);
  // Cells of collapsed rows are not laid out yet.
  m_pTree->SetItemText(m_c1, nColumn, L"a description longer still than the one before, by far");
  Body()->GetRowCount();
  EXPECT_EQ(m_pTree->GetColumnWidth(nColumn), nWide);
  m_pTree->Expand(m_gamma);
  Body()->GetRowCount();
  EXPECT_GT(m_pTree->GetColumnWidth(nColumn), nWide);
  // A width set explicitly ends the automatic sizing, so the longer text that follows leaves it at
  // 50.
  m_pTree->SetColumnWidth(nColumn, 50);
  m_pTree->SetItemText(m_alpha, nColumn, L"the longest text of them all, and then some more words");
  Body()->GetRowCount();
  EXPECT_EQ(m_pTree->GetColumnWidth(nColumn), 50);
  EXPECT_EQ(m_pTree->GetColumnWidth(0), 160);
}

TEST_F(TreeListCtrlTest, WithoutHeadingsItIsAPlainTree)
{
  // The old tree's item ids are of no use from here on, and the fixture's event handlers went with
  // it; the new tree has none.
  m_pTree->Destroy();
  m_pTree = MakeTree(CTreeListCtrl::NO_HEADER);
  m_pTree->AppendColumn(L"");
  const wxTreeItemId top = m_pTree->AppendItem(m_pTree->GetRootItem(), L"top");
  const wxTreeItemId child = m_pTree->AppendItem(top, L"child");
  const wxTreeItemId grandchild = m_pTree->AppendItem(child, L"grandchild");
  // Showing the grandchild has to expand top and child first, which the checks below confirm.
  m_pTree->EnsureVisible(grandchild);
  EXPECT_EQ(m_pTree->GetHeader(), nullptr);
  // The body is the single child window; no heading was created, so the rows start at the
  // control's own top left corner.
  EXPECT_EQ(m_pTree->GetChildren().size(), 1u);
  EXPECT_TRUE(m_pTree->IsExpanded(top));
  EXPECT_TRUE(m_pTree->IsExpanded(child));
  wxRect tTop, tChild, tGrandchild;
  ASSERT_TRUE(Body()->GetBoundingRect(top, tTop));
  ASSERT_TRUE(Body()->GetBoundingRect(child, tChild));
  ASSERT_TRUE(Body()->GetBoundingRect(grandchild, tGrandchild));
  // Each level is indented by 16 pixels, so the grandchild starts 32 to the right of top.
  EXPECT_EQ(tChild.x - tTop.x, 16);
  EXPECT_EQ(tGrandchild.x - tChild.x, 16);
  EXPECT_EQ(tChild.y - tTop.y, Body()->GetRowHeight());
  EXPECT_EQ(Body()->GetPosition(), wxPoint(0, 0));
}

// The colour on the screen at a point of the window.
wxColour ScreenColour(wxWindow* pWindow, const wxPoint& tPoint)
{
  // Paints what is pending first, or the pixel read could still show the old contents.
  pWindow->Update();
  const wxImage tImage = TEST::ScreenPixels(wxRect(pWindow->ClientToScreen(tPoint), wxSize(1, 1))).ConvertToImage();
  return wxColour(tImage.GetRed(0, 0), tImage.GetGreen(0, 0), tImage.GetBlue(0, 0));
}

TEST_F(TreeListCtrlTest, TheOwnersColoursRepaint)
{
  ASSERT_TRUE(Focus());
  // A point five pixels above the lower edge, where the three collapsed rows do not reach and just
  // the background shows.
  const wxPoint tBelowRows(200, Body()->GetClientSize().y - 5);
  EXPECT_TRUE(m_pTree->SetBackgroundColour(wxColour(200, 30, 40)));
  // Setting the colour it already has reports no change.
  EXPECT_FALSE(m_pTree->SetBackgroundColour(wxColour(200, 30, 40)));
  // Polled, because the new colour reaches the screen some time after the call.
  EXPECT_TRUE(TEST::WaitFor([&] { return ScreenColour(Body(), tBelowRows) == wxColour(200, 30, 40); }));
  EXPECT_TRUE(m_pTree->SetForegroundColour(wxColour(0, 0, 255)));
  EXPECT_EQ(Body()->GetForegroundColour(), wxColour(0, 0, 255));
}

} // namespace
} // namespace KOLVEX
