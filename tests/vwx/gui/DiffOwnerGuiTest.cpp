// The diff owner in real windows: the colours of each status in each pane,
// block edges, a modified line drawn segment by segment from its edit
// script, selection in one pane only, the file type's options and font
// schemes, and what the owner keeps when it closes.

#include "DiffOwnerFixture.h"
#include "VRODiffFonts.h"
#include "VROMIMEAppConfig.h"

#include <wx/dcmemory.h>

namespace KOLVEX {
namespace {

using TEST::CDiffTestOwner;
using VWX::CDiffTextCtrlParent;
using VWX::TLineStatus;

// Set on a device context before the call under test; finding them afterwards proves that the call
// left the brush or the text colour alone.
const wxColour SENTINEL_COLOUR(1, 2, 3);
const wxColour SENTINEL_BRUSH(4, 5, 6);

wxColour ToColour(const VRO::CColour& colour)
{
  return wxColour(colour.Red(), colour.Green(), colour.Blue());
}

// The entry is used as an index without a check, so the -1 of a colour case has to be sorted out
// before this is called. The scheme is static, which keeps the returned reference valid after the
// call.
const VRO::CFontsInfo& DefaultStyle(int nEntry)
{
  static const VRO::TDiffFonts fonts = VRO::CMIMEAppConfig::GetDiffDefaultFontsScheme();
  return fonts.aStyles[nEntry];
}

// Adds pixel probes that turn a row of a pane into letters. Positions come from the owner's
// margin, cell width and line height, so no font metric is fixed in the tests; no scroll offset is
// added, so they hold for a pane that is not scrolled.
class DiffOwnerTest : public TEST::CDiffOwnerFixture
{
protected:
  // The left pane's client area and the pixel row of a row's box bottom,
  // where no glyph reaches.
  int BoxBottom(unsigned int nRow) const { return static_cast<int>(nRow) * m_pOwner->GetLineHeight() + m_pOwner->GetLineHeight() - 2; }
  int CellX(int nCell) const
  {
    // Half a cell is added to hit the middle of the cell: with a margin of 10 and cells 8 wide,
    // cell 3 gives 10 + 24 + 4 = 38.
    return m_pOwner->GetMargin() + nCell * m_pOwner->GetCellWidth() + m_pOwner->GetCellWidth() / 2;
  }
  // One letter per cell from 0 to 13 on a row: M intra-line modified, m
  // intra-line matching, 2 entry 2, ? anything else.
  std::string Cells(const wxImage& tImage, unsigned int nRow) const
  {
    const VRO::TDiffFonts fonts = VRO::CMIMEAppConfig::GetDiffDefaultFontsScheme();
    std::string strCells;
    // Fourteen cells are the length of "int count = 0;" and "int total = 0;", the texts the
    // callers draw.
    for (int nCell = 0; nCell < 14; ++nCell)
    {
      const int x = CellX(nCell);
      // The last pixel row but one of the box: with a line height of 16, row 1 covers 16 to 31 and
      // gives 30.
      const int y = BoxBottom(nRow);
      // The first match wins, so the three backgrounds have to differ for the letters to tell them
      // apart.
      if (Is(tImage, x, y, ToColour(fonts.aStyles[VRO::TDiffFonts::STYLE_INTRA_MODIFIED].GetBackgroundColour())))
        strCells += 'M';
      else if (Is(tImage, x, y, ToColour(fonts.aStyles[VRO::TDiffFonts::STYLE_INTRA_MATCHING].GetBackgroundColour())))
        strCells += 'm';
      else if (Is(tImage, x, y, ToColour(fonts.aStyles[VRO::TDiffFonts::STYLE_MODIFIED_MERGE].GetBackgroundColour())))
        strCells += '2';
      else
        strCells += '?';
    }
    return strCells;
  }
  void StoreScheme(int nScheme)
  {
    // A failed assertion leaves only this helper; the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(VRO::CMIMEAppConfig().SetMIMEDiffFontsScheme(TextPlain(), nScheme));
  }
};

// ---- Colours --------------------------------------------------------------------------------

struct TColourCase
{
  // The row handed to SetGDIColors; -1 is no row at all and has to be coloured like a matching
  // one.
  int nLine;
  int nStatus;
  // The style entry whose brush, font and text colour are set; -1 none.
  int nEntry;
  // Only the brush changes.
  bool bBrushOnly;
};

// Rows 0-7 carry statuses 1-7 and 9 in both panes.
const TColourCase COLOUR_CASES[] = {
  {-1, 0, VRO::TDiffFonts::STYLE_MATCHING, false},
  {0, 1, VRO::TDiffFonts::STYLE_MATCHING, false},
  {1, 2, VRO::TDiffFonts::STYLE_DELETED, false},
  {2, 3, VRO::TDiffFonts::STYLE_INSERTED, false},
  {3, 4, VRO::TDiffFonts::STYLE_MODIFIED, false},
  {4, 5, VRO::TDiffFonts::STYLE_CONFLICT, false},
  {5, 6, VRO::TDiffFonts::STYLE_MISSING, true},
  {6, 7, VRO::TDiffFonts::STYLE_MODIFIED_MERGE, false},
  {7, 9, -1, false},
};

TEST_F(DiffOwnerTest, EachStatusSetsItsBrushFontAndTextColourInBothPanes)
{
  std::vector<TLineStatus> aStatuses;
  // Row n carries status n + 1 up to row 6, and row 7 carries 9 because 8 is left out.
  for (int n : {1, 2, 3, 4, 5, 6, 7, 9})
    aStatuses.push_back(static_cast<TLineStatus>(n));
  m_pOwner->SetStatuses(aStatuses, aStatuses);
  const wxFont tSentinelFont(wxFontInfo(23).Family(wxFONTFAMILY_ROMAN).Italic());
  wxBitmap tBitmap(4, 4);
  for (const wchar_t* pszPane : {VWX::DIFFWND_LEFT, VWX::DIFFWND_RIGHT})
    for (const TColourCase& tCase : COLOUR_CASES)
    {
      SCOPED_TRACE(std::string(wxString(pszPane).utf8_str()) + " status " + std::to_string(tCase.nStatus));
      // A new context for each case starts from the sentinels again, and the old one lets go of
      // the bitmap, which can be selected into one context at a time.
      wxMemoryDC dc(tBitmap);
      dc.SetFont(tSentinelFont);
      dc.SetTextForeground(SENTINEL_COLOUR);
      dc.SetBrush(wxBrush(SENTINEL_BRUSH));
      m_pOwner->SetGDIColors(dc, tCase.nLine, pszPane);
      // Without an entry all three sentinels have to survive.
      if (tCase.nEntry < 0)
      {
        EXPECT_EQ(Rgb(dc.GetBrush().GetColour()), Rgb(SENTINEL_BRUSH));
        EXPECT_EQ(Rgb(dc.GetTextForeground()), Rgb(SENTINEL_COLOUR));
        EXPECT_TRUE(dc.GetFont() == tSentinelFont);
        continue;
      }
      const VRO::CFontsInfo& tStyle = DefaultStyle(tCase.nEntry);
      EXPECT_EQ(Rgb(dc.GetBrush().GetColour()), Rgb(ToColour(tStyle.GetBackgroundColour())));
      if (tCase.bBrushOnly)
      {
        EXPECT_EQ(Rgb(dc.GetTextForeground()), Rgb(SENTINEL_COLOUR));
        EXPECT_TRUE(dc.GetFont() == tSentinelFont);
        continue;
      }
      EXPECT_EQ(Rgb(dc.GetTextForeground()), Rgb(ToColour(tStyle.GetTextColour())));
      EXPECT_EQ(dc.GetFont().GetFamily(), wxFONTFAMILY_TELETYPE);
      EXPECT_EQ(dc.GetFont().GetWeight(), tStyle.GetWeight() == 92 ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
      // The size comes from the owner, not from the style entry, because the user can change it
      // for all fonts together.
      EXPECT_EQ(dc.GetFont().GetPointSize(), m_pOwner->GetFontSize());
    }
}

// The panes are told the comparison's statuses: a row with only a left
// line is missing on the right, one with only a right line missing on the
// left.
TEST_F(DiffOwnerTest, TheLeftPaneNeverSeesInsertedRowsNorTheRightDeletedOnes)
{
  // The matching c stands between b, which is only on the left, and X, which is only on the right,
  // so the two cannot pair up as one modified line.
  m_pOwner->Compare(L"a\nb\nc\nd\n", L"a\nc\nX\nd\n");
  // Drops what was recorded so far, so that the sets hold what the two repaints below ask for.
  m_pOwner->ResetAsked();
  // Grabbed for the repaint alone; the images are not looked at.
  Grab(m_pOwner->GetLeft());
  Grab(m_pOwner->GetRight());
  const std::set<int>& aLeft = m_pOwner->AskedStatuses(false);
  const std::set<int>& aRight = m_pOwner->AskedStatuses(true);
  EXPECT_EQ(aLeft.count(VWX::eLineRightOnly), 0u);
  EXPECT_EQ(aRight.count(VWX::eLineLeftOnly), 0u);
  EXPECT_EQ(aLeft.count(VWX::eLineLeftOnly), 1u);
  EXPECT_EQ(aLeft.count(VWX::eLineMissing), 1u);
  EXPECT_EQ(aRight.count(VWX::eLineRightOnly), 1u);
  EXPECT_EQ(aRight.count(VWX::eLineMissing), 1u);
}

// ---- Block edges ----------------------------------------------------------------------------

struct TEdgeCase
{
  // Row 0 is a top in both modes although it matches, while the later matching rows have edges
  // only when matching rows are included. Row 3 is a bottom even though row 4 differs too, since
  // the status changes from 4 to 2 there; row 4 is a block of its own, top and bottom at once.
  unsigned int nRow;
  bool bIncludeMatching;
  bool bTop;
  bool bBottom;
};

// Rows: 1 1 4 4 2 1 1.
const TEdgeCase EDGE_CASES[] = {
  {0, false, true, false}, {0, true, true, false}, {1, false, false, false}, {1, true, false, true},
  {2, false, true, false}, {3, false, false, true},  {4, false, true, true},   {5, false, false, false},
  {5, true, true, false},  {6, false, false, false}, {6, true, false, true},
};

TEST_F(DiffOwnerTest, BlockEdges)
{
  const std::vector<TLineStatus> aRows = {VWX::eLineSame, VWX::eLineSame, VWX::eLineModified, VWX::eLineModified,
                                          VWX::eLineLeftOnly, VWX::eLineSame, VWX::eLineSame};
  m_pOwner->SetStatuses(aRows, aRows);
  for (const TEdgeCase& tCase : EDGE_CASES)
  {
    SCOPED_TRACE("row " + std::to_string(tCase.nRow) + (tCase.bIncludeMatching ? " with" : " without") +
                 " matching");
    // Starts as false, so that true afterwards shows the call has written it.
    bool bDraw = false;
    // Both panes carry the same statuses, so the top is asked of the left one and the bottom of
    // the right one.
    EXPECT_EQ(m_pOwner->IsTopOfBlock(tCase.nRow, VWX::DIFFWND_LEFT, tCase.bIncludeMatching, &bDraw), tCase.bTop);
    EXPECT_TRUE(bDraw);
    bDraw = false;
    EXPECT_EQ(m_pOwner->IsBottomOfBlock(tCase.nRow, VWX::DIFFWND_RIGHT, tCase.bIncludeMatching, &bDraw),
              tCase.bBottom);
    EXPECT_TRUE(bDraw);
  }
  // The last row of a difference is a bottom without the matching rows.
  const std::vector<TLineStatus> aEnd = {VWX::eLineSame, VWX::eLineModified};
  m_pOwner->SetStatuses(aEnd, aEnd);
  // Null stands for a caller that does not want the draw flag.
  EXPECT_TRUE(m_pOwner->IsBottomOfBlock(1, VWX::DIFFWND_LEFT, false, nullptr));
}

// ---- Drawing a modified line ----------------------------------------------------------------

TEST_F(DiffOwnerTest, AModifiedLineIsDrawnSegmentBySegment)
{
  // Half the line stays: at the default 70 % it would be one change.
  ASSERT_TRUE(VRO::CMIMEAppConfig().SetMIMEIntraLinePercent(TextPlain(), 50));
  m_pOwner->Compare(L"int count = 0;\n", L"int total = 0;\n");
  // Has to stop the test when it fails, as the next line reads the first pair.
  ASSERT_EQ(m_pOwner->GetData().m_arrLinePairs.GetCount(), 1);
  // S4 is "int ", L5 is "count", R5 is "total" and S5 is " = 0;". Each pane leaves out the other's
  // segment and draws 4 + 5 + 5 = 14 cells, which gives the four m, five M and five m below.
  ASSERT_EQ(m_pOwner->GetData().m_arrLinePairs[0].m_refEdits.GetString(), L"S4L5R5S5");
  const VRO::TDiffFonts fonts = VRO::CMIMEAppConfig::GetDiffDefaultFontsScheme();
  const wxColour tIntraMatching = ToColour(fonts.aStyles[VRO::TDiffFonts::STYLE_INTRA_MATCHING].GetBackgroundColour());
  for (VWX::CTextCtrl* pPane : {m_pOwner->GetLeft(), m_pOwner->GetRight()})
  {
    const wxImage tImage = Grab(pPane);
    EXPECT_EQ(Cells(tImage, 0), "mmmmMMMMMmmmmm") << wxString(pPane->GetName()).utf8_str();
    // Three pixels from the right edge lie beyond the last segment, so this sees the background
    // that fills the rest of the row.
    EXPECT_TRUE(Is(tImage, tImage.GetWidth() - 3, BoxBottom(0), tIntraMatching)) << "the fill reaches the edge";
  }
}

TEST_F(DiffOwnerTest, AMergeModifiedLineIsDrawnInEntryTwoAndUnknownLettersAreSkipped)
{
  // A merge status paints the whole row in one entry whatever the script says. X3 is passed over
  // together with its count: if it took up three cells, the five M would start at cell 7 instead
  // of 4. D5 has to draw the same five cells on the left as L5.
  const struct
  {
    TLineStatus eStatus;
    const wchar_t* pszScript;
    const char* pszLeft;
    const char* pszRight;
  } aCases[] = {
    {VWX::eLineModifiedMerge, L"S4L5R5S5", "22222222222222", "22222222222222"},
    {VWX::eLineModified, L"S4X3L5R5S5", "mmmmMMMMMmmmmm", "mmmmMMMMMmmmmm"},
    {VWX::eLineModified, L"S4D5R5S5", "mmmmMMMMMmmmmm", "mmmmMMMMMmmmmm"},
  };
  const VRO::TDiffFonts fonts = VRO::CMIMEAppConfig::GetDiffDefaultFontsScheme();
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(wxString(tCase.pszScript).utf8_str());
    // The row is set by hand instead of being compared, so that the script can hold letters of the
    // test's choosing.
    m_pOwner->SetStatuses({tCase.eStatus}, {tCase.eStatus});
    m_pOwner->SetRowText(0, L"int count = 0;", L"int total = 0;", tCase.pszScript);
    const wxImage tLeft = Grab(m_pOwner->GetLeft());
    EXPECT_EQ(Cells(tLeft, 0), tCase.pszLeft);
    EXPECT_EQ(Cells(Grab(m_pOwner->GetRight()), 0), tCase.pszRight);
    if (tCase.eStatus == VWX::eLineModifiedMerge)
    {
      EXPECT_TRUE(Is(tLeft, tLeft.GetWidth() - 3, BoxBottom(0),
                     ToColour(fonts.aStyles[VRO::TDiffFonts::STYLE_MODIFIED_MERGE].GetBackgroundColour())));
    }
  }
}

// ---- Selection ------------------------------------------------------------------------------

TEST_F(DiffOwnerTest, ARowSelectedInOnePaneIsDrawnSelectedThereOnly)
{
  // Equal texts make every row a matching one, so a different background can only come from the
  // selection.
  m_pOwner->Compare(L"a\nb\nc\n", L"a\nb\nc\n");
  m_pOwner->SetFocusedPane(VWX::DIFFWND_LEFT);
  VCM::CArray<unsigned int> arrRows;
  arrRows.Add(1);
  m_pOwner->SetSelection(arrRows);
  EXPECT_TRUE(m_pOwner->IsLineSelected(1, VWX::DIFFWND_LEFT));
  EXPECT_FALSE(m_pOwner->IsLineSelected(1, VWX::DIFFWND_RIGHT));
  const wxColour tSelected = ToColour(VRO::CMIMEAppConfig::GetDiffDefaultFontsScheme().tSelected.GetBackgroundColour());
  // The middle of row 1: with a line height of 16 this is 16 + 8 = 24. The probes lie 20 pixels
  // from the right edge, away from the one-letter text.
  const int y = m_pOwner->GetLineHeight() + m_pOwner->GetLineHeight() / 2;
  const wxImage tLeft = Grab(m_pOwner->GetLeft());
  const wxImage tRight = Grab(m_pOwner->GetRight());
  EXPECT_TRUE(Is(tLeft, tLeft.GetWidth() - 20, y, tSelected));
  EXPECT_FALSE(Is(tRight, tRight.GetWidth() - 20, y, tSelected));
  // The selection is not set again; the same row has to show as selected in whichever pane has the
  // focus.
  m_pOwner->SetFocusedPane(VWX::DIFFWND_RIGHT);
  EXPECT_TRUE(Is(Grab(m_pOwner->GetRight()), tRight.GetWidth() - 20, y, tSelected)) << "the focus moved over";
}

// ---- Options and schemes --------------------------------------------------------------------

TEST_F(DiffOwnerTest, TheFileTypesOptionsAreTakenAndAFileWithoutTypeKeepsItsOwn)
{
  VRO::CMIMEAppConfig config;
  const VRO::TMIMEAppFilter filter = TextPlain();
  ASSERT_TRUE(config.SetShowMIMELineNo(filter, true));
  ASSERT_TRUE(config.SetShowMIMEWhitespace(filter, true));
  ASSERT_TRUE(config.SetIgnoreMIMEWhitespace(filter, false));
  ASSERT_TRUE(config.SetIgnoreMIMECase(filter, true));
  ASSERT_TRUE(config.SetInsertTabSpaces(filter, false));
  ASSERT_TRUE(config.SetMIMETabSize(filter, 8));
  ASSERT_TRUE(config.SetMIMEIntraLinePercent(filter, 40));
  ASSERT_TRUE(config.SetMIMEDiffFontsScheme(filter, 4));
  const struct
  {
    const wchar_t* pszType;
    const wchar_t* pszName;
    // The first case expects what was just stored for text/plain. The second has a type for which
    // nothing was stored, so it expects the options set by hand in the loop, and the default
    // scheme although scheme 4 is stored for the other type.
    CDiffTestOwner::TOptions tExpected;
    bool bDefaultScheme;
  } aCases[] = {
    {L"text/plain", L"right.txt", {true, true, false, true, false, 8, 40}, false},
    {L"text/x-none", L"right.zz", {true, false, true, true, true, 2, 10}, true},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(wxString(tCase.pszType).utf8_str());
    ReplaceOwner(tCase.pszType, tCase.pszName);
    // What a file without type keeps.
    m_pOwner->SetOptions({true, false, true, true, true, 2, 10});
    // Reads the file type's settings again. For text/plain the stored 8 and 40 replace the 2 and
    // 10 just set; the other type has nothing to read and keeps them.
    m_pOwner->Reinitialise();
    EXPECT_TRUE(m_pOwner->GetOptions() == tCase.tExpected);
    const VRO::TDiffFonts expected = tCase.bDefaultScheme ? VRO::CMIMEAppConfig::GetDiffDefaultFontsScheme()
                                                          : VRO::CMIMEAppConfig::GetDiffDarkFontsScheme();
    EXPECT_EQ(Rgb(m_pOwner->GetBrush(CDiffTextCtrlParent::BRUSH_MATCHING).GetColour()),
              Rgb(ToColour(expected.aStyles[VRO::TDiffFonts::STYLE_MATCHING].GetBackgroundColour())));
  }
}

TEST_F(DiffOwnerTest, SchemesOutOfRangePaintAsTheDefaultAndDarkIsDark)
{
  const wxColour tDefault = ToColour(DefaultStyle(VRO::TDiffFonts::STYLE_MATCHING).GetBackgroundColour());
  m_pOwner->Compare(L"same\n", L"same\n");
  // All three have to give the default's matching background. Scheme 4 below is the dark one, and
  // scheme 0 in the next test stands for the custom fonts.
  for (int nScheme : {5, -1, 1})
  {
    SCOPED_TRACE(nScheme);
    StoreScheme(nScheme);
    m_pOwner->Reinitialise();
    const wxImage tImage = Grab(m_pOwner->GetLeft());
    // Five pixels from the right edge, beyond the short text, so that no glyph is hit.
    EXPECT_EQ(Rgb(tImage, tImage.GetWidth() - 5, m_pOwner->GetLineHeight() / 2), Rgb(tDefault));
  }
  StoreScheme(4);
  m_pOwner->Reinitialise();
  const wxImage tDark = Grab(m_pOwner->GetLeft());
  const int x = tDark.GetWidth() - 5;
  const int y = m_pOwner->GetLineHeight() / 2;
  // A bound and not an exact colour: each channel has to lie in the lowest quarter of 0 to 255,
  // which leaves the shade free to change.
  EXPECT_LT(tDark.GetRed(x, y), 64);
  EXPECT_LT(tDark.GetGreen(x, y), 64);
  EXPECT_LT(tDark.GetBlue(x, y), 64);
}

TEST_F(DiffOwnerTest, CustomFontsPaintTheirColoursAndAHatchOverWhite)
{
  // Starts from the default scheme, so that only the two entries replaced below differ from it.
  VRO::TDiffFonts fonts = VRO::CMIMEAppConfig::GetDiffDefaultFontsScheme();
  const VRO::CColour hatch(10, 120, 200);
  fonts.aStyles[VRO::TDiffFonts::STYLE_MATCHING] =
    VRO::CFontsInfo(90, 90, false, L"", VRO::CColour(0, 0, 0), hatch, 113);
  fonts.aStyles[VRO::TDiffFonts::STYLE_DELETED] =
    VRO::CFontsInfo(90, 92, false, L"", VRO::CColour(0, 0, 0), VRO::CColour(20, 200, 20), 100);
  ASSERT_TRUE(VRO::CMIMEAppConfig().SetMIMEDiffFonts(TextPlain(), fonts));
  // Storing the fonts is not enough, the scheme has to point to them as well. No Reinitialise
  // follows, so Compare has to bring them in.
  StoreScheme(0);
  m_pOwner->Compare(L"same\ngone\n", L"same\n");
  const wxImage tImage = Grab(m_pOwner->GetLeft());
  // Counts pixels with a blue more than 80 above their red. The pure hatch colour has 200 - 10 =
  // 190, an even mix with white about 95, and white itself 0, so no pixel enters both counts.
  int nHatch = 0;
  int nWhite = 0;
  const int y0 = 2;
  // The sample is 36 columns wide near the right edge and leaves out two pixel rows at the top and
  // bottom of row 0: with a line height of 16, 12 rows and 432 pixels.
  for (int y = y0; y < m_pOwner->GetLineHeight() - 2; ++y)
    for (int x = tImage.GetWidth() - 40; x < tImage.GetWidth() - 4; ++x)
    {
      // The hatch lines are smoothed: blue over white, not the exact colour.
      nHatch += tImage.GetBlue(x, y) > tImage.GetRed(x, y) + 80 ? 1 : 0;
      nWhite += Is(tImage, x, y, *wxWHITE) ? 1 : 0;
    }
  EXPECT_GT(nHatch, 0) << "the hatch lines in the custom colour";
  EXPECT_GT(nWhite, nHatch) << "over white";
  // Row 1 holds "gone", which is only on the left and so takes the deleted entry; its background
  // has to be a plain fill.
  EXPECT_TRUE(Is(tImage, tImage.GetWidth() - 5, m_pOwner->GetLineHeight() + m_pOwner->GetLineHeight() / 2,
                 wxColour(20, 200, 20)));
}

TEST_F(DiffOwnerTest, FontSizeChangesEveryFontAndNoColour)
{
  m_pOwner->Compare(L"a\n", L"b\n");
  const wxColour tBefore = m_pOwner->GetTextColour(CDiffTextCtrlParent::TEXT_CONFLICT);
  m_pOwner->DoIncreaseFontSize();
  // Covers the font of each text style; the selected row's font is held separately and is checked
  // after the loop.
  for (int i = 0; i < CDiffTextCtrlParent::TEXT_STYLE_COUNT; ++i)
    EXPECT_EQ(m_pOwner->GetFont(static_cast<CDiffTextCtrlParent::TTextStyle>(i)).GetPointSize(), 10) << i;
  EXPECT_EQ(m_pOwner->GetSelectedFont().GetPointSize(), 10);
  EXPECT_EQ(Rgb(m_pOwner->GetTextColour(CDiffTextCtrlParent::TEXT_CONFLICT)), Rgb(tBefore));
}

// ---- What the owner keeps -------------------------------------------------------------------

TEST_F(DiffOwnerTest, TheFontSizeAndTheViewSettingsOutliveTheWindow)
{
  m_pOwner->Compare(L"a\n", L"b\n");
  EXPECT_TRUE(m_pOwner->GetViewHeaders());
  EXPECT_TRUE(m_pOwner->GetViewSummary());
  m_pOwner->DoIncreaseFontSize();
  // The first step leads to 10, as the test above shows, and the second to 12, so a step is not
  // always one point.
  m_pOwner->DoIncreaseFontSize();
  m_pOwner->SetViewSummary(false);
  // Closing has to have written the settings by the time it returns, as nothing waits before the
  // file is read.
  CloseOwner();
  // The file format writes a blank in a key as "\ ".
  const std::string strText = ClientSettingsText();
  EXPECT_TRUE(TEST::HasLine(strText, "[DiffMergeOptions]")) << strText;
  EXPECT_TRUE(TEST::HasLine(strText, "font\\ size=12")) << strText;
  EXPECT_TRUE(TEST::HasLine(strText, "view\\ summary=0")) << strText;
  // This one was not changed by the test and still has to be in the file.
  EXPECT_TRUE(TEST::HasLine(strText, "view\\ headers=1")) << strText;
  ReplaceOwner();
  // The new owner shares no state with the destroyed one, so these values come from what was
  // stored.
  EXPECT_EQ(m_pOwner->GetFontSize(), 12);
  EXPECT_FALSE(m_pOwner->GetViewSummary());
  EXPECT_TRUE(m_pOwner->GetViewHeaders());
}

// A window open while the options change elsewhere keeps its hands off
// them when it closes; what it changed itself it keeps.
TEST_F(DiffOwnerTest, ClosingAWindowKeepsOptionsChangedElsewhere)
{
  m_pOwner->Compare(L"a\n", L"b\n");
  ASSERT_EQ(m_pOwner->GetOptions().nTabSize, 4);
  ASSERT_TRUE(VRO::CMIMEAppConfig().SetMIMETabSize(TextPlain(), 8));
  // Taken from the owner's current options, so that the line numbers are the one thing this window
  // changes.
  CDiffTestOwner::TOptions tOptions = m_pOwner->GetOptions();
  tOptions.bShowLineNumbers = true;
  m_pOwner->SetOptions(tOptions);
  CloseOwner();
  const VRO::CMIMEAppConfig config;
  // The owner held 4 when the 8 was stored from outside; writing every option back on closing
  // would bring the 4 back.
  EXPECT_EQ(config.GetMIMETabSize(TextPlain()), 8);
  EXPECT_TRUE(config.ShowMIMELineNo(TextPlain()));
}

} // namespace
} // namespace KOLVEX
