// The text diff window in a diff panel: how it opens, moves between the
// changes, shows its rows, warns, survives sides that fail, formats XML
// and keeps its selection within the rows after a recompare; its overview
// strip shows the rows compared last.

#include "TextDiffFixture.h"
#include "VCMArray.h"
#include "VRODiffFonts.h"
#include "VROMIMEAppConfig.h"
#include "VWXDiff.h"
#include "VWXDiffStatusbar.h"
#include "VWXDiffSummaryCtrl.h"
#include "VWXFindDlg.h"
#include "VWXTextCtrl.h"
#include "VWXTextDiffCtrl.h"
#include "VWXTextDiffWnd.h"
#include "VWXToolbar.h"
#include "WaitFor.h"

#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace KOLVEX {
namespace {

using VWX::CDiffStatusbar;
using VWX::CTextDiffCtrl;
// Opens a diff panel on two small files and reads back what a user would see: the selected rows,
// the numbers, the colours, the warning and the status fields. Tests that need the status bar run
// inside WithStatusBar, which makes the host frame and starts and stops the driver; the others use
// the fixture class, whose base is the same driver. Rows count from 0, while pane numbers and the
// status fields count from 1. Options such as ignored case are stored first, because a comparison
// takes them when the panel opens or recompares, not when they are set.
typedef std::vector<unsigned int> TRows;

// The tests append "/pp-fail.sh" to this path, so it is used as a directory without a closing
// slash.
const std::string SCRIPTS = KVX_PREPROCESS_SCRIPTS;

// Both ends belong to the range: Range(120, 122) gives 120, 121, 122, and Range(0, 1) gives two
// rows. A start past the end gives no rows.
TRows Range(unsigned int nFrom, unsigned int nTo)
{
  TRows aRows;
  for (unsigned int i = nFrom; i <= nTo; ++i)
    aRows.push_back(i);
  return aRows;
}

// 240 lines, changed at row 40, rows 120-122 and row 200.
void OpenThreeBlocks(TEST::CTextDiffDriver& tDriver, unsigned int nTopLine)
{
  std::string strRight;
  for (int i = 0; i < 240; ++i)
  {
    // Both sides have 240 lines, so a changed line faces the line it replaces, no placeholder is
    // needed and the row equals i. The five changed lines form three runs, which the status bar
    // counts as three changes.
    const bool bChanged = i == 40 || (i >= 120 && i <= 122) || i == 200;
    strRight += (bChanged ? "changed " : "line ") + std::to_string(i) + "\n";
  }
  // A top line of 0 makes the panel open on the first change; any other value the tests pass makes
  // it open at that row with nothing selected.
  tDriver.Open(tDriver.Write("left.txt", tDriver.NumberedLines(240)), tDriver.Write("right.txt", strRight), nTopLine);
}

// The body with the full client, whose main frame has the diff status bar,
// and a shown frame holding the panel.
void WithStatusBar(const std::function<void(TEST::CTextDiffDriver&)>& fnBody)
{
  // Declared outside the client's run, so it is destroyed only after RunInFullClient has returned.
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([&] {
    wxFrame* pHost = new wxFrame(nullptr, wxID_ANY, L"diff", wxDefaultPosition, wxSize(900, 500));
    pHost->Show();
    TEST::CTextDiffDriver tDriver;
    tDriver.Start(pHost);
    ASSERT_NE(tDriver.Bar(), nullptr) << "the main frame has a diff status bar";
    // An ASSERT that fails inside the body returns from the body alone, so Stop and Destroy below
    // still run.
    fnBody(tDriver);
    // The panel goes before the frame that is its parent; the other way round the driver would be
    // left with a pointer to a panel destroyed with the frame.
    tDriver.Stop();
    pHost->Destroy();
  });
}

// Adds readers that turn the control's state into plain strings and numbers, so that a test can
// compare a whole pane with one expected list. They read the driver's current control, so a panel
// must be open before the pane and warning readers are called.
class TextDiffTest : public TEST::CTextDiffFixture
{
protected:
  std::vector<std::string> PaneTexts(bool bRight) const
  {
    // There is one entry for each row of the comparison, not for each line of the file: a
    // placeholder row gives an empty string, which keeps the two sides' lists equally long.
    std::vector<std::string> aTexts;
    for (unsigned int i = 0; i < Ctrl()->GetNumberOfLines(); ++i)
      aTexts.push_back(Ctrl()->GetLineText(i, bRight ? VWX::DIFFWND_RIGHT : VWX::DIFFWND_LEFT).utf8_string());
    return aTexts;
  }
  std::vector<int> Numbers(bool bRight) const
  {
    std::vector<int> aNumbers;
    for (unsigned int i = 0; i < Ctrl()->GetNumberOfLines(); ++i)
    {
      // No row is expected to have the number -5, so a row whose number GetLineInfo leaves
      // untouched stands out. Starting from 0 would hide it, as 0 is the number of a placeholder
      // row.
      int nNumber = -5;
      VCM::CString strText;
      Ctrl()->GetLineInfo(i, bRight ? VWX::DIFFWND_RIGHT : VWX::DIFFWND_LEFT, nNumber, strText);
      aNumbers.push_back(nNumber);
    }
    return aNumbers;
  }
  std::string Warning() const
  {
    // A hidden bar is told apart from a shown one with an empty label, and a label left over in a
    // hidden bar is not reported.
    if (!Ctrl()->GetWarningBar()->IsShown())
      return "<hidden>";
    return Ctrl()->GetWarningText()->GetLabel().utf8_string();
  }
  static std::string ClipboardText()
  {
    if (!wxTheClipboard->Open())
      return "<no clipboard>";
    wxTextDataObject tData;
    // The result is kept so that Close runs whether or not there was text; a clipboard left open
    // would make the next Open fail. The two failures give different strings, so a failed
    // comparison tells which one it was.
    const bool bRead = wxTheClipboard->GetData(tData);
    wxTheClipboard->Close();
    return bRead ? tData.GetText().utf8_string() : std::string("<nothing>");
  }
  void SetCommand(const wxString& strCommand)
  {
    // Stored under text/plain, the type Open gives its files unless told otherwise. It has to be
    // called before the Open it is meant to affect.
    VRO::CMIMEAppConfig().SetDiffPreProcessCmd(Filter(L"text", L"plain"), strCommand);
  }
  static bool Has(const std::vector<std::string>& aTexts, const std::string& strText)
  {
    // Compares whole strings: an entry that merely contains strText does not count.
    return std::find(aTexts.begin(), aTexts.end(), strText) != aTexts.end();
  }
};

TEST(TextDiffStatusTest, OpensOnTheFirstChangeAndMovesBetweenChangesWithTheKeys)
{
  WithStatusBar([](TEST::CTextDiffDriver& D) {
    OpenThreeBlocks(D, 0);
    CTextDiffCtrl* pCtrl = D.Ctrl();
    ASSERT_NE(pCtrl, nullptr);
    EXPECT_EQ(pCtrl->GetNumberOfLines(), 240u);
    EXPECT_EQ(D.Selected(), TRows{40});
    EXPECT_EQ(D.Field(CDiffStatusbar::FIELD_DIFF), "Diff 1 of 3");
    EXPECT_EQ(D.Field(CDiffStatusbar::FIELD_LINE), "Line 41 of 240");
    // The block is in view.
    EXPECT_LE(pCtrl->GetTopLine(), 40u);
    // Together with the check before it this says top <= 40 < top + rows in the pane. The pane's
    // own line count serves as the number of rows in view.
    EXPECT_GT(pCtrl->GetTopLine() + pCtrl->GetLeftCtrl()->GetLineCount(), 40u);

    // F7 moves by block, not by row: from row 40 it selects all of rows 120 to 122. The line field
    // then tells the first of them, 120 + 1 = 121.
    ASSERT_TRUE(D.PressKey(pCtrl->GetRightCtrl(), WXK_F7));
    EXPECT_EQ(D.Selected(), Range(120, 122));
    EXPECT_EQ(D.Field(CDiffStatusbar::FIELD_DIFF), "Diff 2 of 3");
    EXPECT_EQ(D.Field(CDiffStatusbar::FIELD_LINE), "Line 121 of 240");
    ASSERT_TRUE(D.PressKey(pCtrl->GetRightCtrl(), WXK_F7, wxMOD_SHIFT));
    EXPECT_EQ(D.Selected(), TRows{40});
    EXPECT_EQ(D.Field(CDiffStatusbar::FIELD_DIFF), "Diff 1 of 3");

    // Two steps from row 40, over the block at 120 to the one at 200, which is the last.
    pCtrl->ShowNextChanges();
    pCtrl->ShowNextChanges();
    EXPECT_EQ(D.Selected(), TRows{200});
    EXPECT_EQ(D.Field(CDiffStatusbar::FIELD_DIFF), "Diff 3 of 3");
    VWX::CToolbar* pToolbar = D.m_pDiff->GetTextDiffWnd()->GetToolbar();
    // The tools take their enabled state from update-UI events, which normally arrive in idle
    // time. Asking for them here brings the states up to date before they are read.
    pToolbar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    EXPECT_FALSE(pToolbar->GetToolEnabled(CTextDiffCtrl::ID_NEXT_CHANGES)) << "nothing after the last block";
    EXPECT_TRUE(pToolbar->GetToolEnabled(CTextDiffCtrl::ID_PREVIOUS_CHANGES));
  });
}

TEST(TextDiffStatusTest, ATopLineOpensThereWithNothingSelected)
{
  WithStatusBar([](TEST::CTextDiffDriver& D) {
    OpenThreeBlocks(D, 50);
    // Row 50 lies between the changes at 40 and 120, and neither is selected. Without a selection
    // both status fields stay empty.
    EXPECT_TRUE(D.Selected().empty());
    EXPECT_EQ(D.Ctrl()->GetTopLine(), 50u);
    // The control, both panes and the panel each answer for the top line, and they must agree or
    // the two sides would show different rows next to each other.
    EXPECT_EQ(D.Ctrl()->GetLeftCtrl()->GetTopLine(), 50u);
    EXPECT_EQ(D.Ctrl()->GetRightCtrl()->GetTopLine(), 50u);
    EXPECT_EQ(D.m_pDiff->GetTopLine(), 50u);
    EXPECT_EQ(D.Field(CDiffStatusbar::FIELD_DIFF), "");
    EXPECT_EQ(D.Field(CDiffStatusbar::FIELD_LINE), "");
  });
}

// The overview strip keeps its pixel rows while the rows stay as they were,
// so it must learn of every comparison made again: a recompare with other
// options and a refill with other files, each of as many rows, are drawn as
// a strip made new over them draws them; a scroll or a selection keeps it.
TEST_F(TextDiffTest, TheOverviewStripShowsTheRowsComparedLast)
{
  // At the strip's own height, so that the rows its paints on the screen
  // keep are the ones read back here.
  int nHeight = 0;
  // The height is captured by reference because it is known only once the strip exists. It must be
  // set before the first call, as a bitmap of height 0 is no valid bitmap.
  auto fnPaint = [&](VWX::CDiffSummaryCtrl& strip) {
    wxBitmap tBitmap(10, nHeight, 24);
    {
      // The inner block ends the memory DC before the bitmap is converted; a bitmap should not be
      // read while a DC still has it selected.
      wxMemoryDC dc(tBitmap);
      strip.PaintStrip(dc, 10, nHeight);
    }
    return tBitmap.ConvertToImage();
  };
  auto fnSame = [](const wxImage& tOne, const wxImage& tOther) {
    // The sizes are compared first, so that std::equal, which is given no end for the second
    // buffer, stays inside it. An image holds three bytes for each pixel.
    return tOne.GetSize() == tOther.GetSize() &&
           std::equal(tOne.GetData(), tOne.GetData() + tOne.GetWidth() * tOne.GetHeight() * 3, tOther.GetData());
  };
  auto fnFresh = [&](CTextDiffCtrl& ctrl) {
    // A strip that has not painted before has no rows kept from an earlier comparison, so its
    // picture is the yardstick. It is a child of the control, hidden so that it does not show
    // there and destroyed as soon as its picture is taken.
    VWX::CDiffSummaryCtrl* pFresh = new VWX::CDiffSummaryCtrl(&ctrl, &ctrl);
    pFresh->Hide();
    const wxImage tFresh = fnPaint(*pFresh);
    pFresh->Destroy();
    return tFresh;
  };
  const VRO::TMIMEAppFilter filter = Filter(L"text", L"plain");
  // With case ignored "B" equals "b", so the six rows all match and the first picture is of a
  // strip without changes.
  VRO::CMIMEAppConfig().SetIgnoreMIMECase(filter, true);
  Open(Write("left.txt", "a\nB\nc\nd\ne\nf\n"), Write("right.txt", "a\nb\nc\nd\ne\nf\n"));
  CTextDiffCtrl* pCtrl = Ctrl();
  VWX::CDiffSummaryCtrl* pStrip = pCtrl->GetSummaryCtrl();
  ASSERT_NE(pStrip, nullptr);
  nHeight = pStrip->GetClientSize().GetHeight();
  // Six rows on at least 20 pixels leave about three pixels for each, enough for one changed row
  // to show.
  ASSERT_GE(nHeight, 20);
  const wxImage tSame = fnPaint(*pStrip);
  EXPECT_TRUE(fnSame(tSame, fnFresh(*pCtrl)));
  uint64_t nVersion = 0;
  ASSERT_TRUE(pCtrl->GetStatusesVersion(nVersion)) << "the strip would ask every row at every paint";
  uint64_t nAfterSteps = 0;
  pCtrl->ShowNextChanges();
  VCM::CArray<unsigned int> arrRows;
  arrRows.Add(3);
  pCtrl->SetSelection(arrRows);
  // The version stands for the rows' statuses. If scrolling or selecting raised it, the strip
  // would give up its kept rows for nothing.
  ASSERT_TRUE(pCtrl->GetStatusesVersion(nAfterSteps));
  EXPECT_EQ(nAfterSteps, nVersion) << "scrolling and selecting change no row's status";

  // Case noticed again: the second row differs, the rows as many.
  VRO::CMIMEAppConfig().SetIgnoreMIMECase(filter, false);
  // The recompare takes the option just stored without the panel being opened again. There are six
  // rows before and after, so the row count cannot tell the strip that anything changed.
  Command(CTextDiffCtrl::ID_RECOMPARE);
  ASSERT_EQ(pCtrl->GetNumberOfLines(), 6u);
  ASSERT_EQ(pCtrl->GetLineStatus(1, false), VWX::eLineModified);
  const wxImage tRecompared = fnPaint(*pStrip);
  // Both checks are needed: the first shows that the old picture was dropped, the second that the
  // new one is right.
  EXPECT_FALSE(fnSame(tRecompared, tSame));
  EXPECT_TRUE(fnSame(tRecompared, fnFresh(*pCtrl)));

  // Other files of as many rows, the change further down.
  Refill(Write("left2.txt", "a\nb\nc\nd\ne\nf\n"), Write("right2.txt", "a\nb\nc\nd\nE\nf\n"));
  // The control and the strip must be the same objects as before. A new strip would have nothing
  // kept, and the check below would pass without testing anything.
  ASSERT_EQ(Ctrl(), pCtrl);
  ASSERT_EQ(pCtrl->GetSummaryCtrl(), pStrip);
  ASSERT_EQ(pCtrl->GetNumberOfLines(), 6u);
  // The change has moved from row 1 to row 4, so the picture differs from the last one although
  // one row of six is modified in both.
  const wxImage tRefilled = fnPaint(*pStrip);
  EXPECT_FALSE(fnSame(tRefilled, tRecompared));
  EXPECT_TRUE(fnSame(tRefilled, fnFresh(*pCtrl)));
}

TEST_F(TextDiffTest, NavigationAtTheEdges)
{
  // Identical files.
  Open(Write("left.txt", NumberedLines(30)), Write("right.txt", NumberedLines(30)));
  EXPECT_TRUE(Selected().empty());
  EXPECT_FALSE(Enabled(CTextDiffCtrl::ID_NEXT_CHANGES));
  EXPECT_FALSE(Enabled(CTextDiffCtrl::ID_PREVIOUS_CHANGES));

  // Only the last row changed.
  Open(Write("left.txt", NumberedLines(30)), Write("right.txt", NumberedLines(29) + "changed\n"));
  // The last of 30 lines is row 29. Opening selects it, and no change is left to go to after it.
  EXPECT_EQ(Selected(), TRows{29});
  EXPECT_FALSE(Ctrl()->HasNextChanges());

  // A block at row 0, reached backwards from below: row 0 on top.
  Open(Write("left.txt", NumberedLines(200)), Write("right.txt", "X\nY\n" + NumberedLines(200).substr(14)), 150);
  ASSERT_EQ(Ctrl()->GetLineText(0, VWX::DIFFWND_RIGHT), "X");
  VCM::CArray<unsigned int> arrBelow;
  // Opening at row 150 selects nothing, so the step backwards is given a row to start from.
  arrBelow.Add(150);
  Ctrl()->SetSelection(arrBelow);
  Ctrl()->ShowPrevChanges();
  EXPECT_EQ(Selected(), Range(0, 1));
  EXPECT_EQ(Ctrl()->GetTopLine(), 0u);

  // No rows: nothing to move to, the column measured for "1".
  Open(Write("left.txt", ""), Write("right.txt", ""));
  // Two empty files give no row at all, not one empty row.
  EXPECT_EQ(Ctrl()->GetNumberOfLines(), 0u);
  EXPECT_FALSE(Enabled(CTextDiffCtrl::ID_NEXT_CHANGES));
  EXPECT_FALSE(Enabled(CTextDiffCtrl::ID_PREVIOUS_CHANGES));
  wxClientDC dc(Ctrl());
  // The DC has to measure with the control's own text font, or its width of "1" would not match
  // the column's. The column adds 10 pixels to it.
  dc.SetFont(Ctrl()->GetTextFont());
  EXPECT_EQ(Ctrl()->GetLineNumberWidth(), dc.GetTextExtent(L"1").GetWidth() + 10);
}

TEST_F(TextDiffTest, RowsNumbersCopyAndTheContextMenu)
{
  Open(Write("left.txt", "A\nB\nC\nD\n"), Write("right.txt", "A\nX\nY\nC\nD\n"), 10);
  // B is replaced by X and Y, which makes five rows. The left side has nothing to face Y, so its
  // row 2 is a placeholder numbered 0 and its count goes on with 3 in the next row.
  EXPECT_EQ(Numbers(false), (std::vector<int>{1, 2, 0, 3, 4}));
  EXPECT_EQ(Numbers(true), (std::vector<int>{1, 2, 3, 4, 5}));
  wxWindow* pLeft = Ctrl()->GetLeftCtrl();
  // The pane's height shared among its lines gives the height of one row; std::max keeps an empty
  // pane from causing a division by zero.
  const int nHeight = pLeft->GetSize().GetHeight() / std::max(Ctrl()->GetLeftCtrl()->GetLineCount(), 1);
  ASSERT_GT(nHeight, 0);
  // Row 1, then Shift+click on row 3 in the left pane, as a user clicks.
  auto Click = [&](int nRow, bool bShift) {
    wxMouseEvent event(wxEVT_LEFT_DOWN);
    event.SetEventObject(pLeft);
    event.m_x = 40;
    // Aims at the middle of the row, so that rounding in the row height does not hit a neighbour:
    // with rows of 20 pixels, row 3 is clicked at 70.
    event.m_y = nRow * nHeight + nHeight / 2;
    event.SetShiftDown(bShift);
    pLeft->GetEventHandler()->ProcessEvent(event);
  };
  Click(1, false);
  Click(3, true);
  ASSERT_EQ(Selected(), Range(1, 3));
  EXPECT_EQ(Ctrl()->GetFocusedPane(), "DiffWndLeft");
  // Ctrl+C from the keyboard, through the control's keys.
  ASSERT_TRUE(PressKey(pLeft, 'C', wxMOD_CONTROL));
  // The left side of rows 1 to 3 is B, the placeholder and C. The placeholder is copied as an
  // empty line, and each row ends with a line break.
  EXPECT_EQ(ClipboardText(), "B\n\nC\n");

  for (const wchar_t* pszPane : {VWX::DIFFWND_LEFT, VWX::DIFFWND_RIGHT})
    for (unsigned int nRow = 0; nRow < 5; ++nRow)
    {
      // A new menu for each row and pane, so that the count of four belongs to one call. Row 2 on
      // the left is a placeholder and gets the same menu.
      wxMenu menu;
      ASSERT_TRUE(Ctrl()->PopulateContextMenu(menu, nRow, pszPane));
      ASSERT_EQ(menu.GetMenuItemCount(), 4u);
      EXPECT_EQ(menu.FindItemByPosition(0)->GetItemLabel(), L"C&opy\tCtrl+C");
      EXPECT_EQ(menu.FindItemByPosition(0)->GetId(), CTextDiffCtrl::ID_COPY);
      EXPECT_EQ(menu.FindItemByPosition(0)->GetHelp(), L"Copy the selected text into the clipboard");
      EXPECT_TRUE(menu.FindItemByPosition(1)->IsSeparator());
      EXPECT_EQ(menu.FindItemByPosition(2)->GetItemLabel(), L"&Find\tCtrl+F");
      EXPECT_EQ(menu.FindItemByPosition(2)->GetHelp(), L"Find specified text in the document");
      EXPECT_EQ(menu.FindItemByPosition(3)->GetItemLabel(), L"&Goto\tCtrl+G");
      EXPECT_EQ(menu.FindItemByPosition(3)->GetId(), CTextDiffCtrl::ID_GOTO_LINE);
      EXPECT_EQ(menu.FindItemByPosition(3)->GetHelp(), L"Goto a specified line within the document");
    }
}

// Each cell's background at the bottom of a row's box, where no glyph
// reaches: M intra-line modified, m intra-line matching, ? anything else.
std::string Cells(const wxImage& tImage, CTextDiffCtrl* pCtrl, unsigned int nRow, int nCells)
{
  // The expected colours are those of the default scheme, so the result has a meaning only while
  // the panes are drawn with it.
  const VRO::TDiffFonts fonts = VRO::CMIMEAppConfig::GetDiffDefaultFontsScheme();
  wxClientDC dc(pCtrl);
  dc.SetFont(pCtrl->GetTextFont());
  // One width serves for each cell, which holds for a fixed-width font only; the caller checks
  // that first.
  const int nCell = dc.GetTextExtent(L"X").GetWidth();
  // Two pixels above the bottom of the row. With a line height of 18, row 2 is read at 36 + 18 - 2
  // = 52. Rows count from the top of the image, so the control must not be scrolled.
  const int y = static_cast<int>(nRow) * pCtrl->GetLineHeight() + pCtrl->GetLineHeight() - 2;
  std::string strCells;
  for (int i = 0; i < nCells; ++i)
  {
    const int x = pCtrl->GetTextMargin() + i * nCell + nCell / 2;
    const wxColour tAt(tImage.GetRed(x, y), tImage.GetGreen(x, y), tImage.GetBlue(x, y));
    const VRO::CColour tModified = fonts.aStyles[VRO::TDiffFonts::STYLE_INTRA_MODIFIED].GetBackgroundColour();
    const VRO::CColour tMatching = fonts.aStyles[VRO::TDiffFonts::STYLE_INTRA_MATCHING].GetBackgroundColour();
    if (tAt == wxColour(tModified.Red(), tModified.Green(), tModified.Blue()))
      strCells += 'M';
    else if (tAt == wxColour(tMatching.Red(), tMatching.Green(), tMatching.Blue()))
      strCells += 'm';
    else
      strCells += '?';
  }
  return strCells;
}

wxColour At(const wxImage& tImage, int x, int y)
{
  return wxColour(tImage.GetRed(x, y), tImage.GetGreen(x, y), tImage.GetBlue(x, y));
}

wxColour Background(int nStyle)
{
  // nStyle is an index into aStyles, one of the STYLE_ constants. The colour is rebuilt as a
  // wxColour so that it can be compared with what At reads.
  const VRO::CColour tColour =
    VRO::CMIMEAppConfig::GetDiffDefaultFontsScheme().aStyles[nStyle].GetBackgroundColour();
  return wxColour(tColour.Red(), tColour.Green(), tColour.Blue());
}

TEST_F(TextDiffTest, ModifiedLinesAreDrawnCellByCellAndTheSidesStayAligned)
{
  // Half the line stays: at the default 70 % it would be one change.
  ASSERT_TRUE(VRO::CMIMEAppConfig().SetMIMEIntraLinePercent(Filter(L"text", L"plain"), 50));
  Open(Write("left.txt", "int count = 0;\nx\nb\nc\nd\ne\n"), Write("right.txt", "int total = 0;\nx\ne\n"));
  // Opening selects the first change, and the colours read below are meant to be those of
  // unselected rows.
  Ctrl()->SetSelection(VCM::CArray<unsigned int>());
  ASSERT_EQ(Ctrl()->GetTopLine(), 0u);
  ASSERT_TRUE(Ctrl()->GetTextFont().IsFixedWidth());
  for (VWX::CTextCtrl* pPane : {Ctrl()->GetLeftCtrl(), Ctrl()->GetRightCtrl()})
  {
    const wxImage tImage = Grab(pPane);
    // "int " is four matching cells, the word five modified ones and " = 0;" five matching ones.
    // count and total share the letter o in the same place, yet the word is marked as a whole.
    EXPECT_EQ(Cells(tImage, Ctrl(), 0, 14), "mmmmMMMMMmmmmm") << pPane->GetName();
    const int yBox = Ctrl()->GetLineHeight() - 2;
    // The right pane's last pixels lie under the control's overlay scroll
    // bar's shade.
    EXPECT_EQ(At(tImage, tImage.GetWidth() - 40, yBox), Background(VRO::TDiffFonts::STYLE_INTRA_MATCHING))
      << "the fill reaches the edge of " << pPane->GetName();
  }
  // Rows 2-4 are only on the left: placeholders on the right, and the "e"s
  // face each other below them.
  const wxImage tLeft = Grab(Ctrl()->GetLeftCtrl());
  const wxImage tRight = Grab(Ctrl()->GetRightCtrl());
  for (int nRow = 2; nRow <= 4; ++nRow)
  {
    // The middle of the row, 30 pixels into the text. The left rows hold one letter each, so this
    // point is background and not glyph.
    const int y = nRow * Ctrl()->GetLineHeight() + Ctrl()->GetLineHeight() / 2;
    EXPECT_EQ(At(tLeft, Ctrl()->GetTextMargin() + 30, y), Background(VRO::TDiffFonts::STYLE_DELETED)) << nRow;
    EXPECT_EQ(At(tRight, Ctrl()->GetTextMargin() + 30, y), Background(VRO::TDiffFonts::STYLE_MISSING)) << nRow;
  }
  for (int nRow = 2; nRow <= 4; ++nRow)
    EXPECT_EQ(Ctrl()->GetLineStatus(nRow, true), VWX::eLineMissing) << nRow;
  // The left "e" is the sixth line and the right one the third; the three placeholders bring both
  // to row 5.
  EXPECT_EQ(Ctrl()->GetLineText(5, VWX::DIFFWND_LEFT), L"e");
  EXPECT_EQ(Ctrl()->GetLineText(5, VWX::DIFFWND_RIGHT), L"e");
}

TEST_F(TextDiffTest, TheWarningBarTellsWhatWasCutOrLeftOut)
{
  const std::string strLong = std::string(70000, 'x') + "\n";
  std::string strMany;
  // Two bytes for each line, reserved at once so that the string is not moved again and again
  // while a million lines are added.
  strMany.reserve(2 * 1048577);
  for (int i = 0; i < 1048577; ++i)
    strMany += "y\n";
  const std::string LONG_TEXT = "The diff window has truncated lines because they are too long.";
  const std::string MANY_TEXT = "The diff window will not show all lines because there are too many lines.";
  // When both apply, one "Warning: " stands in front and "; " joins the texts, the long lines
  // first. The last case shows that two short files leave the bar hidden.
  const struct
  {
    const char* pszName;
    std::string strRight;
    std::string strWarning;
  } aCases[] = {
    {"a long line", "a\n" + strLong, "Warning: " + LONG_TEXT},
    {"too many lines", strMany, "Warning: " + MANY_TEXT},
    {"both", strLong + strMany, "Warning: " + LONG_TEXT + "; " + MANY_TEXT},
    {"nothing to warn of", "a\n", "<hidden>"},
  };
  for (const auto& tCase : aCases)
  {
    Open(Write("left.txt", "a\n"), Write("right.txt", tCase.strRight));
    EXPECT_EQ(Warning(), tCase.strWarning) << tCase.pszName;
  }
  // The loop ended on a case without a warning, so a panel that shows the bar is opened again
  // before its looks are read.
  Open(Write("left.txt", "a\n"), Write("right.txt", "a\n" + strLong));
  EXPECT_EQ(Ctrl()->GetWarningBar()->GetBackgroundColour(), wxColour(255, 255, 0));
  const wxImage tBar = Grab(Ctrl()->GetWarningBar());
  ASSERT_TRUE(tBar.IsOk());
  // The set colour alone does not prove it is drawn, so a pixel in the corner, away from the
  // label, is read as well.
  EXPECT_EQ(wxColour(tBar.GetRed(1, 1), tBar.GetGreen(1, 1), tBar.GetBlue(1, 1)), wxColour(255, 255, 0));
  EXPECT_EQ(Ctrl()->GetWarningText()->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(Ctrl()->GetWarningText()->GetFont().GetPointSize(), 8);
}

TEST_F(TextDiffTest, AFailedCommandNamesTheSideLogsAnErrorAndShowsTheRawText)
{
  SetCommand(wxString::FromUTF8(SCRIPTS + "/pp-fail.sh %1 %2"));
  Open(Write("left.txt", "raw left\n"), Write("right.txt", "raw right\n"));
  // The command is stored for the type of both files, so both sides fail and both are named, the
  // left one first.
  EXPECT_EQ(Warning(), "Warning: Failed to preprocess 'left.txt'.; Failed to preprocess 'right.txt'.");
  EXPECT_TRUE(Has(m_pMessages->Errors(), "Failed to preprocess 'left.txt'."));
  EXPECT_TRUE(Has(m_pMessages->Errors(), "Failed to preprocess 'right.txt'."));
  EXPECT_EQ(PaneTexts(false), std::vector<std::string>{"raw left"});
  EXPECT_EQ(PaneTexts(true), std::vector<std::string>{"raw right"});
}

TEST_F(TextDiffTest, AMissingLeftFileIsAnEmptySideNamedInTheBarAndNoOldTextStays)
{
  Open(Write("left.txt", "old left 1\nold left 2\n"), Write("right.txt", "r1\nr2\n"));
  ASSERT_TRUE(Has(PaneTexts(false), "old left 1"));
  // The path names another file, but the headers still say left.txt, and that is the name the
  // warning and the log use.
  Refill(m_tFiles.File("does-not-exist.txt"), Write("right.txt", "r1\nr2\nr3\n"));
  // The right side's three lines make three rows, and the left has placeholders in each. The two
  // old lines must not show through.
  EXPECT_EQ(PaneTexts(false), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(Numbers(false), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Warning(), "Warning: Failed to preprocess 'left.txt'.");
  EXPECT_TRUE(Has(m_pMessages->Errors(), "Failed to preprocess 'left.txt'."));
}

TEST(TextDiffStatusTest, ALeftVersionThatDoesNotExistShowsEveryRightLineAdded)
{
  WithStatusBar([](TEST::CTextDiffDriver& D) {
    const wxString strRight = D.Write("right.txt", "one\ntwo\nthree\n");
    // Built here because Open takes two paths, while this left side has neither a version nor a
    // path. Storing it in m_pDiff lets Ctrl read it and Stop destroy it.
    D.m_pDiff = new VWX::CDiff(D.m_pDiffHost, nullptr, nullptr, VCM::CString(), nullptr, strRight, D.Type(), D.Type(),
                               D.Headers(), false, 0);
    // The panel was not made by Open, so it is fitted to the host here and given time to settle
    // before its rows are read.
    D.m_pDiff->SetSize(D.m_pDiffHost->GetClientSize());
    D.Settle();
    ASSERT_EQ(D.Ctrl()->GetNumberOfLines(), 3u);
    for (unsigned int i = 0; i < 3; ++i)
      EXPECT_EQ(D.Ctrl()->GetLineStatus(i, true), VWX::eLineRightOnly) << i;
    EXPECT_EQ(D.Selected(), Range(0, 2));
    EXPECT_EQ(D.Field(CDiffStatusbar::FIELD_DIFF), "Diff 1 of 1");
    // A side that does not exist is no failure, unlike a path that cannot be read, so no warning
    // is shown.
    EXPECT_FALSE(D.Ctrl()->GetWarningBar()->IsShown());
  });
}

TEST_F(TextDiffTest, XmlIsFormattedMalformedXmlShownRawAndNoEntityIsResolved)
{
  VRO::CMIMEAppConfig().SetFormatXML(Filter(L"text", L"plain"), true);
  const wxString strPlain = Write("plain.txt", "plain\n");
  Open(strPlain, Write("right.txt", "<a><b x=\"1\"/></a>\n"));
  // Each element gets a line of its own, a child indented by two spaces, so one line of the file
  // becomes three rows.
  EXPECT_EQ(PaneTexts(true), (std::vector<std::string>{"<a>", "  <b x=\"1\"/>", "</a>"}));
  EXPECT_EQ(Warning(), "Warning: Failed to preprocess 'left.txt'.") << "plain text is no XML";

  Open(Write("left.txt", "<a>\n"), Write("right.txt", "<a><b></a>\n"));
  // The b element is not closed, so the right text cannot be parsed. That is logged as
  // information, not as an error, and the line is shown as it was written.
  EXPECT_TRUE(Has(m_pMessages->Infos(), "Failed to parse xml. Reverting to displaying unformatted file content."));
  EXPECT_EQ(PaneTexts(true), std::vector<std::string>{"<a><b></a>"});

  // This must be the path of the file written next. If the entity pointed at no existing file, the
  // missing content would prove nothing.
  const std::string strSecret = m_tFiles.GetPath() + "/secret.txt";
  Write("secret.txt", "SECRET-CONTENT\n");
  Open(Write("left.txt", "<a/>\n"),
       Write("right.txt", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file://" + strSecret + "\">]>\n<a>&e;</a>\n"));
  for (const std::string& strText : PaneTexts(true))
    EXPECT_EQ(strText.find("SECRET-CONTENT"), std::string::npos) << strText;
}

// A recompare compares the sides as read with the options of now: case
// ignored, the lines pair up around the matches (241 rows); case noticed
// again, one block of 240. The rows selected past the end go.
TEST(TextDiffStatusTest, ARecompareWithFewerRowsDropsTheRowsThatAreGone)
{
  WithStatusBar([](TEST::CTextDiffDriver& D) {
    const VRO::TMIMEAppFilter filter = D.Filter(L"text", L"plain");
    VRO::CMIMEAppConfig().SetIgnoreMIMECase(filter, true);
    std::string strLeft = "x\n";
    std::string strRight;
    for (int i = 0; i < 239; ++i)
    {
      strLeft += "LINE " + std::to_string(i) + "\n";
      strRight += "line " + std::to_string(i) + "\n";
    }
    D.Open(D.Write("left.txt", strLeft), D.Write("right.txt", strRight + "y\n"), 5);
    // Ignoring case, LINE n pairs with line n in 239 rows. The x before them stands alone on the
    // left and the y after them alone on the right: 1 + 239 + 1 = 241.
    ASSERT_EQ(D.Ctrl()->GetNumberOfLines(), 241u);
    VCM::CArray<unsigned int> arrRows;
    // The selection runs to row 240, the last of 241 and the one that the recompare takes away.
    for (unsigned int i = 200; i <= 240; ++i)
      arrRows.Add(i);
    D.Ctrl()->SetSelection(arrRows);
    D.Command(CTextDiffCtrl::ID_FIND);
    VWX::CFindDlg* pFind = D.Ctrl()->GetFindDlg();
    ASSERT_NE(pFind, nullptr);
    // A text found nowhere gives Find Next something to look for without a hit that would move the
    // selection.
    pFind->GetFindCombo()->SetValue(L"no such text");
    pFind->Hide();
    VRO::CMIMEAppConfig().SetIgnoreMIMECase(filter, false);
    D.Command(CTextDiffCtrl::ID_RECOMPARE);
    // With case noticed no line equals another, so the 240 lines of each side face each other in
    // one block.
    ASSERT_EQ(D.Ctrl()->GetNumberOfLines(), 240u);
    EXPECT_EQ(D.Selected(), Range(200, 239));
    EXPECT_EQ(D.Field(CDiffStatusbar::FIELD_LINE), "Line 201 of 240");
    // Both commands run after the rows have shrunk: a selection that still held row 240 would have
    // them work on a row that no longer exists.
    D.Command(CTextDiffCtrl::ID_FIND_NEXT);
    D.Command(CTextDiffCtrl::ID_COPY);
    EXPECT_EQ(D.Selected(), Range(200, 239));
  });
}

} // namespace
} // namespace KOLVEX
