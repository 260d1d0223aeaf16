// What the mouse, the keys, the wheel and the scroll bars do to a text
// view: clicks with Shift and Ctrl, each pane's own anchor, the context
// menu's row, double clicks on blocks, the keyboard table and the scroll
// steps.

#include "GuiHarness.h"
#include "TextViewFixture.h"

#include <wx/tooltip.h>
#include <wx/uiaction.h>

namespace KOLVEX {
namespace {

using TEST::CTextViewOwner;
// Rows count from 0. Comparing two of these also compares their order, so a selection is expected
// ascending and a recorded list in the order of its events.
typedef std::vector<unsigned int> TRows;

// Both ends belong to the result: Range(5, 9) gives 5, 6, 7, 8, 9. A start above the end gives an
// empty list.
TRows Range(unsigned int nFrom, unsigned int nTo)
{
  TRows aRows;
  for (unsigned int i = nFrom; i <= nTo; ++i)
    aRows.push_back(i);
  return aRows;
}

// Works on one owner with two panes. Events go to a pane, while the selection and the scroll
// position are read back from the owner, and only the anchor from the pane itself.
class TextPaneInputTest : public TEST::CTextViewFixture
{
protected:
  void SetUp() override
  {
    CTextViewFixture::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check
    // SetRows would go on with a fixture that is not complete.
    if (!HasFatalFailure())
      SetRows(200);
  }
  wxWindow* Left() const { return m_pOwner->GetLeft(); }
  wxWindow* Right() const { return m_pOwner->GetRight(); }
  // Sends the press alone, with no release after it, so the selection, the anchor and the focus
  // have to be right as soon as the button goes down.
  void Click(wxWindow* pPane, int nRow, bool bShift = false, bool bCtrl = false)
  {
    Mouse(pPane, wxEVT_LEFT_DOWN, nRow, bShift, bCtrl);
  }
  int Pos() const { return m_pOwner->GetScrollPos(wxVERTICAL); }
  // The page size in rows. The furthest vertical position is the row count less this value.
  int Thumb() const { return m_pOwner->GetScrollThumb(wxVERTICAL); }
  void ScrollTo(int nPos)
  {
    // Setting the position moves the bar but sends no scroll event, so the panes have to be told
    // in a second step.
    m_pOwner->SetScrollPos(wxVERTICAL, nPos, true);
    m_pOwner->UpdateTextCtrls();
  }
};

TEST_F(TextPaneInputTest, ClicksSelectWithShiftFromThePanesAnchorAndCtrlToggles)
{
  // The steps build on each other: each starts from the selection and the anchor the one before it
  // left. Ctrl+click moves the anchor even when it removes a row, and shift+click leaves it alone.
  // So after ctrl+click 8 the anchor is 8, and shift+ctrl+click 6 selects 6 to 8, dropping 2, 4
  // and 5.
  const struct
  {
    const char* pszStep;
    int nRow;
    bool bShift;
    bool bCtrl;
    TRows aSelected;
    unsigned int nAnchor;
  } aSteps[] = {
    {"click 5", 5, false, false, {5}, 5},
    {"shift+click 9", 9, true, false, Range(5, 9), 5},
    {"shift+click 2", 2, true, false, Range(2, 5), 5},
    {"ctrl+click 3 removes it", 3, false, true, {2, 4, 5}, 3},
    {"ctrl+click 8 adds it", 8, false, true, {2, 4, 5, 8}, 8},
    {"shift wins over ctrl", 6, true, true, Range(6, 8), 8},
    {"below the last row", 500, false, false, {}, 0},
    {"shift+click 3 from the reset anchor", 3, true, false, Range(0, 3), 0},
  };
  // A fixed size keeps the clicked rows inside the pane, and position 0 makes the row on the
  // screen the same as the row in the content.
  SizeHost(900, 420);
  ScrollTo(0);
  for (const auto& tStep : aSteps)
  {
    SCOPED_TRACE(tStep.pszStep);
    // The pane shows about 25 rows: row 500 is a position below the last
    // row once the view is scrolled to its end.
    if (tStep.nRow == 500)
    {
      // The 500 is only a mark. With 10 rows a click at row 20 lands in the pane but below the
      // content. The 200 rows are back before the checks, so the empty selection and the anchor 0
      // have to last through that change too.
      SetRows(10);
      Click(Left(), 20);
      SetRows(200);
    }
    else
      Click(Left(), tStep.nRow, tStep.bShift, tStep.bCtrl);
    EXPECT_EQ(m_pOwner->Selected(), tStep.aSelected);
    EXPECT_EQ(m_pOwner->GetLeft()->GetAnchorLine(), tStep.nAnchor);
    EXPECT_EQ(m_pOwner->GetFocusedCtrl(), "DiffWndLeft");
  }
  // The other pane keeps an anchor of its own.
  Click(Right(), 12);
  Click(Right(), 14, true);
  EXPECT_EQ(m_pOwner->Selected(), Range(12, 14));
  // The left pane's anchor is still 0 from the table's last step, so this selects 0 to 1. An
  // anchor shared with the right pane would be 12 and select 1 to 12.
  Click(Left(), 1, true);
  EXPECT_EQ(m_pOwner->Selected(), Range(0, 1));
  EXPECT_EQ(m_pOwner->GetFocusedCtrl(), "DiffWndLeft");
}

TEST_F(TextPaneInputTest, RightClickKeepsASelectionItFallsInAndAsksForTheMenuWithItsRow)
{
  // Row 5 lies inside this selection and row 9 outside it: the first right click must keep all
  // three rows, the second must replace them with its own.
  Select(Range(4, 6));
  Mouse(Left(), wxEVT_RIGHT_DOWN, 5);
  EXPECT_EQ(m_pOwner->Selected(), Range(4, 6));
  EXPECT_EQ(m_pOwner->Counts().aMenuLines, TRows{5});
  Mouse(Right(), wxEVT_RIGHT_DOWN, 9);
  EXPECT_EQ(m_pOwner->Selected(), TRows{9});
  // The record is not reset between the clicks, so it holds the rows of both menus in order.
  EXPECT_EQ(m_pOwner->Counts().aMenuLines, (TRows{5, 9}));
  EXPECT_EQ(m_pOwner->GetRight()->GetAnchorLine(), 0u) << "a right click moves no anchor";
  // Below the last row: focus, nothing selected, no menu.
  SetRows(3);
  Select({1});
  Mouse(Left(), wxEVT_RIGHT_DOWN, 10);
  EXPECT_EQ(m_pOwner->Selected(), TRows{1});
  EXPECT_EQ(m_pOwner->Counts().aMenuLines, (TRows{5, 9}));
  EXPECT_EQ(m_pOwner->GetFocusedCtrl(), "DiffWndLeft");
}

TEST_F(TextPaneInputTest, DoubleClickSelectsTheRowsBlockThenTellsTheOwner)
{
  // Forty rows in blocks of five, so row 7 belongs to 5 to 9. The cases take a block's middle,
  // first and last row, then the first and the last block of the content.
  SetRows(40, 5);
  const struct
  {
    int nRow;
    TRows aBlock;
  } aCases[] = {{7, Range(5, 9)}, {5, Range(5, 9)}, {9, Range(5, 9)}, {0, Range(0, 4)}, {39, Range(35, 39)}};
  for (const auto& tCase : aCases)
  {
    Mouse(Left(), wxEVT_LEFT_DCLICK, tCase.nRow);
    EXPECT_EQ(m_pOwner->Selected(), tCase.aBlock) << tCase.nRow;
  }
  // The owner is told the row that was hit and not the start of its block: 7, though the selection
  // begins at 5.
  EXPECT_EQ(m_pOwner->Counts().aDoubleClicks, (TRows{7, 5, 9, 0, 39}));
  // A one-row block, and a double click below the last row, which empties
  // the selection and is not passed on.
  SetRows(3);
  Mouse(Left(), wxEVT_LEFT_DCLICK, 1);
  EXPECT_EQ(m_pOwner->Selected(), TRows{1});
  Mouse(Left(), wxEVT_LEFT_DCLICK, 8);
  EXPECT_TRUE(m_pOwner->Selected().empty());
  // Five from the table and one for row 1; the double click at row 8 adds none.
  EXPECT_EQ(m_pOwner->Counts().aDoubleClicks.size(), 6u);
}

TEST_F(TextPaneInputTest, MovingTheMouseReportsExistingRowsOnly)
{
  // Rows 0 to 3 exist, so 3 and 4 lie on either side of the end.
  SetRows(4);
  for (int nRow : {0, 3, 4, 12})
    Mouse(Left(), wxEVT_MOTION, nRow);
  EXPECT_EQ(m_pOwner->Counts().aMovedOver, (TRows{0, 3}));
}

// Selection and caret before, the key, then selection, caret and position.
TEST_F(TextPaneInputTest, TheKeyboardTable)
{
  // The real values depend on how many rows fit, which is known only at run time. Both marks are
  // negative so that they can't be taken for a position.
  const int MAX = -1;
  const int AT_BOTTOM = -2;
  const struct
  {
    const char* pszName;
    TRows aSelected;
    // Set apart from the selection, so the two can disagree. With 10 to 14 selected and the caret
    // on 3, a plain Up goes to 9, one above the first selected row, and not to 2; Down goes to 15.
    unsigned int nCaret;
    int nPos;
    int nKey;
    bool bShift;
    bool bCtrl;
    TRows aAfter;
    unsigned int nCaretAfter;
    // MAX: the vertical maximum; AT_BOTTOM: the caret is the page's bottom
    // row.
    int nPosAfter;
  } aCases[] = {
    {"up aligns the caret to the first row", Range(10, 14), 3, 0, WXK_UP, false, false, {9}, 9, 0},
    {"down aligns it to the last row", Range(10, 14), 3, 0, WXK_DOWN, false, false, {15}, 15, 0},
    {"up on row 0", {0}, 0, 0, WXK_UP, false, false, {0}, 0, 0},
    {"down on the last row", {199}, 199, MAX, WXK_DOWN, false, false, {199}, 199, MAX},
    {"up with nothing selected scrolls", {}, 0, 7, WXK_UP, false, false, {}, 0, 6},
    {"down with ctrl scrolls", {4}, 4, 7, WXK_DOWN, false, true, {4}, 4, 8},
    {"shift+down grows", {5}, 5, 0, WXK_DOWN, true, false, {5, 6}, 6, 0},
    {"shift+up shrinks from the bottom", Range(5, 8), 8, 0, WXK_UP, true, false, Range(5, 7), 7, 0},
    {"shift+up grows upwards", {5}, 5, 0, WXK_UP, true, false, {4, 5}, 4, 0},
    {"down past the page scrolls the caret to the bottom", {40}, 40, 0, WXK_DOWN, false, false, {41}, 41, AT_BOTTOM},
    {"up above the page scrolls to the caret", {30}, 30, 30, WXK_UP, false, false, {29}, 29, 29},
    {"page up near the top stops at 0", {3}, 3, 5, WXK_PAGEUP, false, false, {3}, 3, 0},
    {"page down near the end stops at the range", {3}, 3, 170, WXK_PAGEDOWN, false, false, {3}, 3, MAX},
    {"page down with ctrl does nothing", {3}, 3, 5, WXK_PAGEDOWN, false, true, {3}, 3, 5},
    {"page up with shift does nothing", {3}, 3, 50, WXK_PAGEUP, true, false, {3}, 3, 50},
    {"ctrl+end selects the last row and shows it", {3}, 3, 0, WXK_END, false, true, {199}, 3, MAX},
    {"ctrl+home selects row 0", {30}, 30, 90, WXK_HOME, true, true, {0}, 30, 0},
    {"end keeps the selection", {3}, 3, 0, WXK_END, false, false, {3}, 3, 0},
    {"another key does nothing", {3}, 3, 0, 'A', false, false, {3}, 3, 0},
  };
  // With 25 rows on the page this is 175. A page down from 170 would reach 195 and has to stop
  // here.
  const int nMax = 200 - Thumb();
  // The bounds keep the cases meaningful: with more than 10 rows a page up from 5 runs past the
  // top, and with fewer than 40 row 41 lies off the first page, so moving to it must scroll.
  ASSERT_GT(Thumb(), 10);
  ASSERT_LT(Thumb(), 40) << "the cases assume about 25 rows on the page";
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    // Position, selection and caret are all set anew for each case, so the order of the cases
    // doesn't matter.
    ScrollTo(tCase.nPos == MAX ? nMax : tCase.nPos);
    Select(tCase.aSelected);
    m_pOwner->SetCaretLine(tCase.nCaret);
    // A key that has no effect, such as 'A', counts as handled too.
    EXPECT_FALSE(Key(Left(), tCase.nKey, tCase.bShift, tCase.bCtrl)) << "no key is passed on";
    EXPECT_EQ(m_pOwner->Selected(), tCase.aAfter);
    EXPECT_EQ(m_pOwner->GetCaretLine(), tCase.nCaretAfter);
    // Turns the marks into positions. With 25 rows on the page, a caret on 41 at the bottom means
    // position 16.
    int nExpected = tCase.nPosAfter;
    if (nExpected == MAX)
      nExpected = nMax;
    else if (nExpected == AT_BOTTOM)
      nExpected = static_cast<int>(tCase.nCaretAfter) - Thumb();
    EXPECT_EQ(Pos(), nExpected);
  }
}

TEST_F(TextPaneInputTest, ShiftDownThreeTimesThenShiftUp)
{
  // Here the start comes from a click instead of SetCaretLine. Three steps down take the moving
  // end from 5 to 8, and the step up gives back row 8 while row 5 stays.
  Click(Left(), 5);
  for (int i = 0; i < 3; ++i)
    Key(Left(), WXK_DOWN, true);
  EXPECT_EQ(m_pOwner->Selected(), Range(5, 8));
  Key(Left(), WXK_UP, true);
  EXPECT_EQ(m_pOwner->Selected(), Range(5, 7));
}

TEST_F(TextPaneInputTest, EndScrollsToTheWidestRowsEndAndHomeBack)
{
  std::vector<TEST::TTextRow> aRows = CTextViewOwner::MakeRows(50);
  // The widest row is not the selected one, so End has to go by the whole content's width and not
  // by row 2.
  aRows[17].strText = wxString(L'w', 400);
  m_pOwner->SetRows(aRows);
  Select({2});
  Key(Left(), WXK_END);
  const int nRange = m_pOwner->GetScrollRange(wxHORIZONTAL);
  EXPECT_GT(nRange, 0);
  // Range less thumb is the furthest a bar can go, so the end of the widest row is in view.
  EXPECT_EQ(m_pOwner->GetScrollPos(wxHORIZONTAL), nRange - m_pOwner->GetScrollThumb(wxHORIZONTAL));
  EXPECT_EQ(m_pOwner->GetLeft()->GetHorzPos(), static_cast<unsigned int>(m_pOwner->GetScrollPos(wxHORIZONTAL)));
  EXPECT_EQ(m_pOwner->Selected(), TRows{2});
  Key(Left(), WXK_END, true);
  EXPECT_GT(m_pOwner->GetScrollPos(wxHORIZONTAL), 0) << "shift+end does nothing";
  Key(Left(), WXK_HOME);
  EXPECT_EQ(m_pOwner->GetScrollPos(wxHORIZONTAL), 0);
  EXPECT_EQ(m_pOwner->Selected(), TRows{2});
}

TEST_F(TextPaneInputTest, RowsThatDoNotExistAreNeverSelected)
{
  // Without rows a last row worked out as count - 1 would wrap round to a huge unsigned number.
  // Both keys have to leave the selection empty instead.
  SetRows(0);
  Select({});
  for (bool bEnd : {true, false})
  {
    Key(Left(), bEnd ? WXK_END : WXK_HOME, false, true);
    EXPECT_TRUE(m_pOwner->Selected().empty()) << (bEnd ? "ctrl+end" : "ctrl+home");
  }
  m_pOwner->GotoLine(3);
  EXPECT_TRUE(m_pOwner->Selected().empty());
  SetRows(20);
  // GotoLine takes a row counted from 0, so 20 is the first one past the end and is brought back
  // to 19.
  m_pOwner->GotoLine(20);
  EXPECT_EQ(m_pOwner->Selected(), TRows{19});
  // This number doesn't fit a signed 32-bit int and could turn negative in a conversion. It has to
  // end on the last row just like 20.
  m_pOwner->GotoLine(4000000000u);
  EXPECT_EQ(m_pOwner->Selected(), TRows{19});
  m_pOwner->GotoLine(7);
  EXPECT_EQ(m_pOwner->Selected(), TRows{7});
}

TEST_F(TextPaneInputTest, ScrollStepsWheelAndTheScrollBarsFromTheCachedMetrics)
{
  SetRows(1000);
  const struct
  {
    const char* pszName;
    int nOrient;
    wxEventType nType;
    int nFrom;
    int nTo;
  } aCases[] = {
    {"vertical line down", wxVERTICAL, wxEVT_SCROLLWIN_LINEDOWN, 10, 11},
    {"vertical line up", wxVERTICAL, wxEVT_SCROLLWIN_LINEUP, 10, 9},
    {"vertical line up at 0", wxVERTICAL, wxEVT_SCROLLWIN_LINEUP, 0, 0},
    {"horizontal line down", wxHORIZONTAL, wxEVT_SCROLLWIN_LINEDOWN, 20, 30},
    {"horizontal line up", wxHORIZONTAL, wxEVT_SCROLLWIN_LINEUP, 5, 0},
    {"vertical top", wxVERTICAL, wxEVT_SCROLLWIN_TOP, 300, 0},
  };
  std::vector<TEST::TTextRow> aRows = CTextViewOwner::MakeRows(1000);
  // One very wide row gives the horizontal bar room to move. A step there is 10, from 20 to 30,
  // while a vertical step is one row; going back from 5 stops at 0.
  aRows[0].strText = wxString(L'w', 600);
  m_pOwner->SetRows(aRows);
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    // Only the bar is set, without UpdateTextCtrls, so the step has to start from the bar's own
    // position.
    m_pOwner->SetScrollPos(tCase.nOrient, tCase.nFrom, true);
    wxScrollWinEvent event(tCase.nType, 0, tCase.nOrient);
    // The event goes to the pane although the bars belong to the owner, so this also shows that
    // the pane hands it on. ProcessEvent runs the handler before it returns, so the result can be
    // read at once.
    Left()->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(m_pOwner->GetScrollPos(tCase.nOrient), tCase.nTo);
  }
  // Kept out of the table because its target depends on the page size.
  wxScrollWinEvent tBottom(wxEVT_SCROLLWIN_BOTTOM, 0, wxVERTICAL);
  Left()->GetEventHandler()->ProcessEvent(tBottom);
  EXPECT_EQ(Pos(), 1000 - Thumb());
  // The wheel: three rows a notch, and no further up than 0.
  ScrollTo(10);
  // The last argument is the direction: false goes down from 10 to 13, true goes back up. From 2,
  // three rows up would be -1, so the position stops at 0.
  MouseAtY(Left(), wxEVT_MOUSEWHEEL, 5, false);
  EXPECT_EQ(Pos(), 13);
  MouseAtY(Left(), wxEVT_MOUSEWHEEL, 5, true);
  EXPECT_EQ(Pos(), 10);
  ScrollTo(2);
  MouseAtY(Left(), wxEVT_MOUSEWHEEL, 5, true);
  EXPECT_EQ(Pos(), 0);
  EXPECT_EQ(m_pOwner->GetLeft()->GetTopLine(), 0u);
}

TEST_F(TextPaneInputTest, ScrollBarsComeFromTheCachedMetricsOnly)
{
  SetRows(1000);
  // A 300-pixel pane with rows of 15 pixels: 19 whole rows on a page.
  SizeHost(900, 300 + (m_pOwner->GetSize().GetHeight() - m_pOwner->GetLeft()->GetClientSize().GetHeight()));
  ASSERT_EQ(m_pOwner->GetLeft()->GetClientSize().GetHeight(), 300);
  // Made-up metrics that no row has: a row height of 15 and a text width of 5000. The bars can
  // show these numbers only if nothing is measured again.
  m_pOwner->SetMetrics(15, 5000);
  // Reset after the setup, so that the zeros below speak of AdjustScrollbars alone.
  m_pOwner->ResetCounts();
  m_pOwner->AdjustScrollbars();
  // 300 / 15 is 20, and the thumb is one less than that.
  EXPECT_EQ(m_pOwner->GetScrollThumb(wxVERTICAL), 19);
  EXPECT_EQ(m_pOwner->GetScrollRange(wxVERTICAL), 1000);
  EXPECT_EQ(m_pOwner->GetScrollRange(wxHORIZONTAL), 5000);
  EXPECT_EQ(m_pOwner->GetScrollThumb(wxHORIZONTAL), m_pOwner->GetRight()->GetClientSize().GetWidth() - 16);
  EXPECT_TRUE(m_pOwner->Counts().aLineTexts.empty());
  EXPECT_EQ(m_pOwner->Counts().nLineInfos, 0);
  EXPECT_EQ(m_pOwner->Counts().nFontChanges, 0);
}

TEST_F(TextPaneInputTest, ThePaneIsAWindowOfItsNameAndTheFactoryMakesAnEmptyOne)
{
  EXPECT_EQ(Left()->GetName(), "DiffWndLeft");
  EXPECT_EQ(Right()->GetName(), "DiffWndRight");
  EXPECT_TRUE(Left()->HasFlag(wxBORDER_SIMPLE));
  // Without this flag keys such as Tab and Enter may be kept for dialog navigation and never reach
  // the pane.
  EXPECT_TRUE(Left()->HasFlag(wxWANTS_CHARS));
  EXPECT_EQ(m_pOwner->GetStrip()->GetSize().GetWidth(), 10);
  EXPECT_TRUE(m_pOwner->GetStrip()->HasFlag(wxBORDER_NONE));
  m_pOwner->GetLeft()->SetToolTipLabel(L"first");
  // The second label must replace the first, not join it.
  m_pOwner->GetLeft()->SetToolTipLabel(L"changed 12:00 by someone");
  ASSERT_NE(Left()->GetToolTip(), nullptr);
  EXPECT_EQ(Left()->GetToolTip()->GetTip(), "changed 12:00 by someone");
  // Looks the class up by its registered name and runs its default constructor. That name carries
  // no namespace, and an unregistered one would give a null pointer.
  wxObject* pMade = wxCreateDynamicObject(L"CTextCtrl");
  VWX::CTextCtrl* pPane = dynamic_cast<VWX::CTextCtrl*>(pMade);
  ASSERT_NE(pPane, nullptr);
  EXPECT_EQ(pPane->GetHandle(), nullptr) << "no window";
  // With no window and no owner there is no row height to divide by, so the count has to be 0.
  EXPECT_EQ(pPane->GetLineCount(), 0);
  delete pMade;
}

TEST_F(TextPaneInputTest, EverySizeChangeIsToldToTheOwner)
{
  m_pOwner->ResetCounts();
  SizeHost(700, 300);
  const int nShrunk = m_pOwner->Counts().nResized;
  // A lower bound, since the toolkit may send more than one size event to a pane for one resize.
  EXPECT_GE(nShrunk, 2) << "both panes shrank";
  SizeHost(700, 300);
  EXPECT_EQ(m_pOwner->Counts().nResized, nShrunk) << "no change, nothing told";
  SizeHost(900, 420);
  EXPECT_GE(m_pOwner->Counts().nResized, nShrunk + 2);
  // The pane counts the rows it can show from its full height.
  EXPECT_EQ(m_pOwner->GetLeft()->GetLineCount(), Left()->GetSize().GetHeight() / m_pOwner->GetLineHeight());
}

TEST_F(TextPaneInputTest, ARealClickAndArrowKeyReachThePane)
{
  ScrollTo(0);
  wxUIActionSimulator& tInput = TEST::Input();
  const int nHeight = m_pOwner->GetLineHeight();
  // The middle of row 4, away from its edges: with rows of 15 pixels, y is 67. The simulator wants
  // screen coordinates.
  tInput.MouseMove(Left()->ClientToScreen(wxPoint(60, 4 * nHeight + nHeight / 2)));
  Settle();
  tInput.MouseClick();
  // Simulated input comes back through the display and the event loop, so the result has to be
  // waited for.
  ASSERT_TRUE(TEST::WaitFor([&] { return m_pOwner->Selected() == TRows{4}; }));
  // A real key goes to whatever window has the focus, so the arrow may be sent only once the pane
  // has it.
  ASSERT_TRUE(TEST::WaitFor([&] { return Left()->HasFocus(); }));
  tInput.Char(WXK_DOWN);
  EXPECT_TRUE(TEST::WaitFor([&] { return m_pOwner->Selected() == TRows{5}; }));
}

} // namespace
} // namespace KOLVEX
