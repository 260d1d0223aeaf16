// The themed notebook and its flat tab art: the art each theme takes, the
// plain page-changed events, and the tabs, buttons, sizes and window-list
// menu drawn and measured on memory device contexts.

#include "ControlsFixture.h"
#include "GuiHarness.h"
#include "VWXNotebookBase.h"
#include "VWXNotebookDarkArt.h"
#include "VWXNotebookLightArt.h"

#include <wx/aui/dockart.h>
#include <wx/bookctrl.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace KOLVEX {
namespace {

using VWX::CNotebookArtCmn;
using VWX::CNotebookBase;

// Renders tabs, buttons and glyphs through the notebook's art classes into 24-bit memory bitmaps,
// then checks the pixels by exact colour, so most checks need no real notebook on screen.
// NotebookArtTest supplies a row window that the art draws for, together with helpers that draw
// one tab and count the pixels of a colour in an area. CRecordingArt overrides the caption, popup
// and mouse hooks, so that shortened captions and the window-list menu can be checked without a
// user. Text sizes are measured at run time in the same normal font and compared as offsets,
// because they differ between systems. The last fixture creates a real CNotebookBase under each
// theme and checks its art, its colours and its events.
const wxColour BLUE(0, 122, 204);
const wxColour DARK(45, 45, 48);
const int ROW_WIDTH = 400;
const int ROW_HEIGHT = 30;

// The light art with its text and its menu watched.
class CRecordingArt : public VWX::CNotebookLightArt
{
public:
  // Holds each caption as it reaches DrawCaption, which is after shortening. It grows with every
  // tab drawn, so a test that draws more than one has to clear it in between.
  std::vector<wxString> m_aCaptions;
  // Holds id, label and check mark of the menu entries. Nothing clears it between menus, so
  // compare it before ShowDropDown is called a second time.
  std::vector<std::tuple<int, std::string, bool>> m_aItems;
  wxPoint m_tMenuAt;
  wxPoint m_tMouse;
  // The menu id to answer with; 0 stands for a menu dismissed without a choice.
  int m_nChoose = 0;

protected:
  void DrawCaption(wxDC& dc, const wxString& strText, int nX, int nY) override
  {
    // The base class still draws the text, so the pixels stay those of the plain light art.
    m_aCaptions.push_back(strText);
    VWX::CNotebookLightArt::DrawCaption(dc, strText, nX, nY);
  }
  // Takes the place of the real popup, which would block until a user answers. It records the menu
  // and then sends the choice itself, before it returns, as ShowDropDown needs the answer by then.
  void PopupWindowList(wxWindow* pWnd, wxMenu& tMenu, const wxPoint& tPosition) override
  {
    m_tMenuAt = tPosition;
    for (wxMenuItem* pItem : tMenu.GetMenuItems())
      m_aItems.emplace_back(pItem->GetId(), std::string(pItem->GetItemLabelText().utf8_str()), pItem->IsChecked());
    if (m_nChoose == 0)
      return;
    wxCommandEvent tChosen(wxEVT_MENU, m_nChoose);
    // The event goes to the top of the window's handler chain and not straight to the window,
    // because ShowDropDown puts a handler of its own there to catch the chosen id.
    pWnd->GetEventHandler()->ProcessEvent(tChosen);
  }
  wxPoint GetMouseInWindow(wxWindow*) override { return m_tMouse; }
};

// Gives each art test a row window to draw for. The theme number goes on to the controls fixture:
// 1 is the light theme and 2 the dark one.
class NotebookArtTest : public TEST::CControlsFixture
{
protected:
  explicit NotebookArtTest(int nTheme = 1) : TEST::CControlsFixture(nTheme) {}

  void SetUp() override
  {
    TEST::CControlsFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the row would be created on a host that may not exist.
    if (HasFatalFailure())
      return;
    m_pRow = new wxWindow(m_pHost, wxID_ANY, wxPoint(0, 0), wxSize(ROW_WIDTH, ROW_HEIGHT));
  }

  // Makes a page with no window behind it, which is enough for drawing a tab. Hover is off, so
  // that nothing but the active flag and the close state changes the look.
  static wxAuiNotebookPage Page(const wxString& strCaption, bool bActive)
  {
    wxAuiNotebookPage tPage;
    tPage.window = nullptr;
    tPage.caption = strCaption;
    tPage.active = bActive;
    tPage.hover = false;
    return tPage;
  }

  // One tab at x 10 on the row's background; gives the tab's rectangle.
  wxImage DrawOneTab(CNotebookArtCmn& art, const wxAuiNotebookPage& tPage, wxRect* pTab = nullptr,
                     int nCloseState = wxAUI_BUTTON_STATE_HIDDEN, wxRect* pButton = nullptr)
  {
    wxBitmap tBitmap(ROW_WIDTH, ROW_HEIGHT, 24);
    wxRect tTab, tButton;
    int nExtent = 0;
    {
      // The inner block ends the memory DC before the bitmap is converted; a bitmap should not be
      // read while it is still selected into a DC.
      wxMemoryDC dc(tBitmap);
      art.DrawBackground(dc, m_pRow, wxRect(0, 0, ROW_WIDTH, ROW_HEIGHT));
      // The tab may use up to 300 pixels from x 10, so there is row to its left, and to its right
      // when the caption is short, where the band can be told from the tab.
      art.DrawTab(dc, m_pRow, tPage, wxRect(10, 0, 300, ROW_HEIGHT), nCloseState, &tTab, &tButton, &nExtent);
    }
    if (pTab != nullptr)
      *pTab = tTab;
    if (pButton != nullptr)
      *pButton = tButton;
    return tBitmap.ConvertToImage();
  }

  static wxColour At(const wxImage& tImage, int x, int y)
  {
    return wxColour(tImage.GetRed(x, y), tImage.GetGreen(x, y), tImage.GetBlue(x, y));
  }
  // Counts exact matches only, so the blended pixels at the edges of smoothed text belong to no
  // colour. The area must lie within the image.
  static int Count(const wxImage& tImage, const wxRect& tArea, const wxColour& tColour)
  {
    int nCount = 0;
    // GetBottom and GetRight give the last pixel inside the rectangle, hence the + 1. With y 0 and
    // height 30, GetBottom is 29 and the rows 0 to 29 are read.
    for (int y = tArea.y; y < tArea.GetBottom() + 1; ++y)
      for (int x = tArea.x; x < tArea.GetRight() + 1; ++x)
        nCount += At(tImage, x, y) == tColour ? 1 : 0;
    return nCount;
  }
  // Measures on a DC of its own, so that an expected size never depends on a font the art has set.
  static wxSize TextExtent(const wxString& strText)
  {
    wxBitmap tBitmap(10, 10, 24);
    wxMemoryDC dc(tBitmap);
    dc.SetFont(*wxNORMAL_FONT);
    return dc.GetTextExtent(strText);
  }

  // A child of m_pHost, which destroys it; the tests don't delete it.
  wxWindow* m_pRow = nullptr;
};

TEST_F(NotebookArtTest, ActiveTabIsBlueWithWhiteTextAndTheBandSpansTheRow)
{
  VWX::CNotebookLightArt art;
  wxRect tTab;
  const wxImage tImage = DrawOneTab(art, Page(L"Alpha", true), &tTab);
  EXPECT_EQ(At(tImage, tTab.x + 1, tTab.y + 1), BLUE);
  // One pixel is taken off each side to keep the border and the band out of the count. What is
  // left holds the fill and the caption.
  const wxRect tInside(tTab.x + 1, tTab.y + 1, tTab.width - 2, tTab.height - 2);
  EXPECT_GT(Count(tImage, tInside, *wxWHITE), 0);
  EXPECT_EQ(Count(tImage, tInside, *wxBLACK), 0);
  // B is the tab's bottom line; the band's middle row runs across the row.
  const int nBandRow = tTab.GetBottom();
  EXPECT_EQ(Count(tImage, wxRect(0, nBandRow, ROW_WIDTH, 1), BLUE), ROW_WIDTH);
  // The next check proves something only if the row's last pixel lies outside the tab.
  ASSERT_LT(tTab.GetRight(), ROW_WIDTH - 1);
  EXPECT_EQ(At(tImage, ROW_WIDTH - 1, nBandRow), BLUE);
}

TEST_F(NotebookArtTest, AnInactiveTabTakesTheRowColourAndDrawsNoBand)
{
  // The expected colour is read from the system, since the button face differs between desktops.
  const wxColour tFace = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  VWX::CNotebookLightArt light;
  wxRect tTab;
  wxImage tImage = DrawOneTab(light, Page(L"Alpha", false), &tTab);
  EXPECT_EQ(At(tImage, tTab.x + 1, tTab.y + 1), tFace);
  EXPECT_EQ(Count(tImage, wxRect(0, 0, ROW_WIDTH, ROW_HEIGHT), BLUE), 0);
  EXPECT_GT(Count(tImage, tTab, *wxBLACK), 0) << "black text on the light theme";
}

// Runs the same helpers with the fixture set to the dark theme, from which the dark art's tab
// background is expected.
class DarkNotebookArtTest : public NotebookArtTest
{
protected:
  DarkNotebookArtTest() : NotebookArtTest(2) {}
};

TEST_F(DarkNotebookArtTest, AnInactiveTabTakesTheThemeBackgroundWithWhiteText)
{
  VWX::CNotebookDarkArt dark;
  wxRect tTab;
  const wxImage tImage = DrawOneTab(dark, Page(L"Alpha", false), &tTab);
  EXPECT_EQ(At(tImage, tTab.x + 1, tTab.y + 1), DARK);
  EXPECT_EQ(Count(tImage, wxRect(0, 0, ROW_WIDTH, ROW_HEIGHT), BLUE), 0);
  EXPECT_GT(Count(tImage, tTab, *wxWHITE), 0);
}

TEST_F(NotebookArtTest, TabsAtTheBottomHaveTheBandAtTheTop)
{
  VWX::CNotebookLightArt art;
  // The flag alone moves the band: page, row and rectangle are those of the tests with tabs at the
  // top.
  art.SetFlags(wxAUI_NB_BOTTOM);
  const wxImage tImage = DrawOneTab(art, Page(L"Alpha", true));
  EXPECT_EQ(Count(tImage, wxRect(0, 1, ROW_WIDTH, 1), BLUE), ROW_WIDTH);
}

TEST_F(NotebookArtTest, PageBitmapsAreNeverDrawn)
{
  wxImage tRed(16, 16);
  // Pure red occurs in none of the colours expected of the art, so a single red pixel would mean
  // that the bitmap was drawn.
  tRed.SetRGB(wxRect(0, 0, 16, 16), 255, 0, 0);
  for (bool bActive : {true, false})
  {
    VWX::CNotebookLightArt art;
    wxAuiNotebookPage tPage = Page(L"Alpha", bActive);
    tPage.bitmap = wxBitmapBundle(wxBitmap(tRed));
    const wxImage tImage = DrawOneTab(art, tPage);
    EXPECT_EQ(Count(tImage, wxRect(0, 0, ROW_WIDTH, ROW_HEIGHT), *wxRED), 0) << bActive;
  }
}

TEST_F(NotebookArtTest, ALongCaptionIsShortenedAndAnEmptyOneDrawsNothingAtTheHeightOfText)
{
  CRecordingArt art;
  // Fixed width makes the tab narrower than the caption; otherwise the tab would grow with its
  // text and nothing would be cut.
  art.SetFlags(wxAUI_NB_TAB_FIXED_WIDTH);
  DrawOneTab(art, Page(L"A caption far longer than a tab of a hundred pixels", true));
  ASSERT_EQ(art.m_aCaptions.size(), 1u);
  EXPECT_TRUE(art.m_aCaptions[0].EndsWith(L"...")) << art.m_aCaptions[0];

  art.m_aCaptions.clear();
  wxRect tEmpty, tXj;
  DrawOneTab(art, Page(wxString(), true), &tEmpty);
  EXPECT_TRUE(art.m_aCaptions.empty());
  DrawOneTab(art, Page(L"Xj", true), &tXj);
  EXPECT_EQ(tEmpty.height, tXj.height);
  // 6 is the vertical padding around the text, so a height above it shows that an empty caption
  // still reserves a line of text.
  EXPECT_GT(tEmpty.height, 6);
}

TEST_F(NotebookArtTest, TabSizeFollowsTheNormalFontWhateverFontIsSet)
{
  VWX::CNotebookLightArt art;
  wxBitmap tBitmap(10, 10, 24);
  wxMemoryDC dc(tBitmap);
  const wxSize tText = TextExtent(L"Alpha");
  int nExtent = 0;
  // The width is the text plus 26 and the height the text plus 6. A caption measuring 30 by 15
  // would give a tab of 56 by 21.
  EXPECT_EQ(art.GetTabSize(dc, m_pRow, L"Alpha", wxBitmapBundle(), true, 0, &nExtent),
            wxSize(tText.x + 26, tText.y + 6));
  EXPECT_EQ(nExtent, tText.x + 26);
  // A 20 point bold font would measure clearly larger, so equal sizes after the three setters show
  // that none of them affects the measuring.
  const wxFont tBig(wxFontInfo(20).Bold());
  art.SetNormalFont(tBig);
  art.SetSelectedFont(tBig);
  art.SetMeasuringFont(tBig);
  EXPECT_EQ(art.GetTabSize(dc, m_pRow, L"Alpha", wxBitmapBundle(), false, 0, &nExtent),
            wxSize(tText.x + 26, tText.y + 6));

  wxClientDC tRowDC(m_pRow);
  tRowDC.SetFont(*wxNORMAL_FONT);
  // The row is 3 pixels higher than a tab's text height plus 6. The sample text has capitals and a
  // descender, and the empty page array shows that no page is needed for the measuring.
  EXPECT_EQ(art.GetBestTabCtrlSize(m_pRow, wxAuiNotebookPageArray(), wxSize()),
            tRowDC.GetTextExtent(L"ABCDEFGHIj").y + 9);
}

TEST_F(NotebookArtTest, FixedTabWidthFromTheRowWidthTheButtonsAndTheCount)
{
  const unsigned int BOTH = wxAUI_NB_CLOSE_BUTTON | wxAUI_NB_WINDOWLIST_BUTTON;
  const struct
  {
    int nRow;
    unsigned int nFlags;
    size_t nCount;
    // At 1000 pixels, five tabs take 5 * 192 = 960 and leave 40 over. Two tabs would get far more
    // than 220 each and are held there; twenty would get less than 50 and are raised to 100. In a
    // row of 150 the width falls below that minimum, to 73, and a count of 0 gives the same as 1.
    int nWidth;
  } aCases[] = {{1000, BOTH, 2, 220}, {1000, BOTH, 5, 192}, {1000, BOTH, 20, 100},
                {1000, 0, 0, 100},    {150, 0, 0, 73},      {150, 0, 1, 73}};
  for (const auto& c : aCases)
  {
    VWX::CNotebookLightArt art;
    art.SetFlags(c.nFlags);
    art.SetSizingInfo(wxSize(c.nRow, ROW_HEIGHT), c.nCount);
    EXPECT_EQ(art.GetFixedTabWidth(), c.nWidth) << c.nRow << " " << c.nFlags << " " << c.nCount;
  }

  VWX::CNotebookLightArt art;
  art.SetFlags(BOTH | wxAUI_NB_TAB_FIXED_WIDTH);
  art.SetSizingInfo(wxSize(1000, ROW_HEIGHT), 5);
  wxBitmap tBitmap(10, 10, 24);
  wxMemoryDC dc(tBitmap);
  int nExtent = 0;
  // 192 is the width from the table above for five tabs; with the fixed-width flag it replaces
  // text plus 26.
  EXPECT_EQ(art.GetTabSize(dc, m_pRow, L"Alpha", wxBitmapBundle(), true, 0, &nExtent).x, 192);
  // The caller owns the clone. It must carry over the sizing and the flags, because it is asked
  // for sizes without being set up again.
  std::unique_ptr<wxAuiTabArt> pClone(art.Clone());
  ASSERT_NE(dynamic_cast<VWX::CNotebookLightArt*>(pClone.get()), nullptr);
  EXPECT_EQ(static_cast<CNotebookArtCmn*>(pClone.get())->GetFixedTabWidth(), 192);
  EXPECT_EQ(pClone->GetTabSize(dc, m_pRow, L"Alpha", wxBitmapBundle(), true, 0, &nExtent).x, 192)
    << "the clone keeps the flags too";
}

TEST_F(NotebookArtTest, ShorteningKeepsTheLongestPrefixThatFitsWithDots)
{
  wxBitmap tBitmap(10, 10, 24);
  wxMemoryDC dc(tBitmap);
  dc.SetFont(*wxNORMAL_FONT);
  // Measures on the DC that ShortenText gets, dots included, so a limit taken from it is exact to
  // the pixel. One pixel less than "ABCD..." must therefore drop the D and give "ABC...". Where
  // not even one letter fits, the dots alone remain, while an empty text stays empty even for a
  // negative width.
  auto nWidth = [&dc](const wxString& s) { return dc.GetTextExtent(s).x; };
  const struct
  {
    const wchar_t* pszText;
    int nWidth;
    const wchar_t* pszResult;
  } aCases[] = {
    {L"Alpha", nWidth(L"Alpha"), L"Alpha"},
    {L"ABCDEFGHIJ", nWidth(L"ABC..."), L"ABC..."},
    {L"ABCDEFGHIJ", nWidth(L"ABCD...") - 1, L"ABC..."},
    {L"ABCDEFGHIJ", nWidth(L"A...") - 1, L"..."},
    {L"ABCDEFGHIJ", -5, L"..."},
    {L"", -5, L""},
  };
  for (const auto& c : aCases)
    EXPECT_EQ(CNotebookArtCmn::ShortenText(dc, c.pszText, c.nWidth), c.pszResult) << c.pszText << " " << c.nWidth;
}

TEST_F(NotebookArtTest, GlyphsComeFromTheirBitsWithTheGreyMask)
{
  // A glyph is 16 by 16 with two bytes to a row, so these six bytes fill rows 0 to 2 and the last
  // two are row 2, the one checked below. The other rows stay all ones.
  const unsigned char aCloseRow2[] = {0xff, 0xff, 0xff, 0xff, 0x07, 0xf0};
  unsigned char aBits[32];
  std::fill(std::begin(aBits), std::end(aBits), 0xff);
  std::copy(std::begin(aCloseRow2), std::end(aCloseRow2), aBits);
  const wxImage tMade = CNotebookArtCmn::MakeGlyphImage(aBits, *wxRED);
  ASSERT_TRUE(tMade.HasMask());
  EXPECT_EQ(wxColour(tMade.GetMaskRed(), tMade.GetMaskGreen(), tMade.GetMaskBlue()), wxColour(123, 123, 123));
  // Set bits take the mask colour and turn transparent; clear bits take the colour passed in.
  EXPECT_EQ(At(tMade, 0, 0), wxColour(123, 123, 123));

  // The art's own glyphs, drawn: only their 0 bits reach the device.
  VWX::CNotebookLightArt art;
  // ConvertToImage may carry transparency as a mask or as alpha, so the loop asks IsTransparent
  // before it looks at a pixel's colour.
  const wxImage tClose = art.GetActiveCloseBitmap().ConvertToImage();
  const wxImage tList = art.GetActiveWindowListBitmap().ConvertToImage();
  for (int x = 0; x < 16; ++x)
  {
    EXPECT_EQ(At(tMade, x, 2) == *wxRED, x >= 3 && x <= 11) << x;
    EXPECT_EQ(!tClose.IsTransparent(x, 2) && At(tClose, x, 2) == *wxWHITE, x >= 3 && x <= 11) << x;
    EXPECT_EQ(!tList.IsTransparent(x, 6) && At(tList, x, 6) == *wxBLACK, x >= 4 && x <= 10) << x;
  }
}

TEST_F(NotebookArtTest, RowButtonsDrawTheirGlyphsWhereTheyBelong)
{
  // Green is neither a glyph colour nor the disabled grey, so each pixel that is still green was
  // left untouched.
  const wxColour GREEN(0, 200, 0);
  const wxColour GREY(128, 128, 128);
  auto Draw = [&](int nId, int nState, int nOrientation, wxRect* pOut) {
    VWX::CNotebookLightArt art;
    wxBitmap tBitmap(200, 20, 24);
    {
      wxMemoryDC dc(tBitmap);
      dc.SetBackground(wxBrush(GREEN));
      dc.Clear();
      art.DrawButton(dc, m_pRow, wxRect(100, 0, 50, 16), nId, nState, nOrientation, pOut);
    }
    return tBitmap.ConvertToImage();
  };
  const wxRect tAll(0, 0, 200, 20);
  for (int nId : {wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_WINDOWLIST, wxAUI_BUTTON_LEFT, wxAUI_BUTTON_RIGHT})
  {
    wxRect tOut;
    const wxColour tActive = nId == wxAUI_BUTTON_CLOSE ? *wxWHITE : *wxBLACK;
    wxImage tImage = Draw(nId, wxAUI_BUTTON_STATE_NORMAL, wxLEFT, &tOut);
    EXPECT_EQ(tOut, wxRect(100, 0, 16, 16)) << nId;
    EXPECT_GT(Count(tImage, tOut, tActive), 0) << nId;
    // The green pixels of the whole bitmap and the glyph pixels inside the button must add up to
    // all 4000. Anything drawn outside the rectangle or in another colour would break the sum.
    EXPECT_EQ(Count(tImage, tAll, GREEN) + Count(tImage, tOut, tActive), 200 * 20) << nId;
    tImage = Draw(nId, wxAUI_BUTTON_STATE_DISABLED, wxRIGHT, &tOut);
    // Right-aligned in a rectangle from x 100 and 50 wide, a 16 pixel button starts at 100 + 50 -
    // 16 = 134.
    EXPECT_EQ(tOut, wxRect(134, 0, 16, 16)) << nId;
    EXPECT_GT(Count(tImage, tOut, GREY), 0) << nId;
    EXPECT_EQ(Count(tImage, tOut, tActive), 0) << nId;
  }
  // An id the art has no glyph for must draw nothing and leave the caller's rectangle alone, so it
  // starts with values that no button would produce.
  wxRect tUntouched(1, 2, 3, 4);
  const wxImage tImage = Draw(wxAUI_BUTTON_OPTIONS, wxAUI_BUTTON_STATE_NORMAL, wxLEFT, &tUntouched);
  EXPECT_EQ(Count(tImage, tAll, GREEN), 200 * 20);
  EXPECT_EQ(tUntouched, wxRect(1, 2, 3, 4));
}

TEST_F(NotebookArtTest, AHoveredCloseButtonDrawsALighterSquareBehindTheGlyph)
{
  VWX::CNotebookLightArt art;
  wxRect tTab, tButton;
  const wxImage tImage = DrawOneTab(art, Page(L"Alpha", true), &tTab, wxAUI_BUTTON_STATE_HOVER, &tButton);
  ASSERT_EQ(tButton.width, 16);
  // Rows 0 and 1 of the close glyph are clear: the square shows there.
  EXPECT_EQ(At(tImage, tButton.x + 7, tButton.y + 1), BLUE.ChangeLightness(120));
  // The top row is the darker outline of the square and the row below it the lighter fill.
  EXPECT_EQ(At(tImage, tButton.x + 7, tButton.y), BLUE.ChangeLightness(75));
  EXPECT_EQ(At(tImage, tButton.x + 16, tButton.y + 1), BLUE) << "15 pixels wide";
}

TEST_F(NotebookArtTest, TheWindowListOffersEveryPageAndGivesTheChosenIndex)
{
  wxAuiNotebookPageArray aPages;
  for (const wchar_t* psz : {L"one", L"two", L"three"})
    aPages.Add(Page(psz, false));
  CRecordingArt art;
  art.m_tMouse = wxPoint(250, 3);
  // Entry ids start at 1000, so 1002 is the third page and comes back as index 2.
  art.m_nChoose = 1002;
  EXPECT_EQ(art.ShowDropDown(m_pRow, aPages, 1), 2);
  const std::vector<std::tuple<int, std::string, bool>> aExpected = {
    {1000, "one", false}, {1001, "two", true}, {1002, "three", false}};
  EXPECT_EQ(art.m_aItems, aExpected);
  // The menu opens 100 pixels to the left of the mouse, 250 - 100 = 150, at the bottom edge of the
  // row.
  EXPECT_EQ(art.m_tMenuAt, wxPoint(150, m_pRow->GetClientRect().GetBottom()));

  art.m_nChoose = 0;
  EXPECT_EQ(art.ShowDropDown(m_pRow, aPages, 1), -1);
  // ShowDropDown has to take its handler off again even if nothing was chosen; one left behind
  // would catch later menu events of the row.
  EXPECT_EQ(m_pRow->GetEventHandler(), m_pRow) << "the choosing handler is gone";
  // Left of x 100 the menu would start outside the row, so the position is held at 0: 99 and 100
  // both give 0, and 250 gives 150.
  const std::pair<int, int> aX[] = {{50, 0}, {99, 0}, {100, 0}, {250, 150}};
  for (const auto& x : aX)
  {
    art.m_tMouse = wxPoint(x.first, 0);
    art.ShowDropDown(m_pRow, aPages, -1);
    EXPECT_EQ(art.m_tMenuAt.x, x.second) << x.first;
  }
}

// ---- The notebook in each theme ----------------------------------------------------------

class NotebookThemeTest : public TEST::CControlsFixture, public ::testing::WithParamInterface<int>
{
protected:
  NotebookThemeTest() : TEST::CControlsFixture(GetParam()) {}
};

TEST_P(NotebookThemeTest, TakesTheThemesArtAndBackgroundAndReportsPlainPageChanges)
{
  CNotebookBase* pBook = new CNotebookBase(m_pHost, 4711, wxDefaultPosition, wxSize(400, 200), wxAUI_NB_DEFAULT_STYLE);
  wxAuiTabArt* pArt = pBook->GetArtProvider();
  switch (GetParam())
  {
  case 0:
    // Theme 0 keeps an art that is not one of the flat ones.
    EXPECT_EQ(dynamic_cast<CNotebookArtCmn*>(pArt), nullptr);
    break;
  case 1:
    EXPECT_NE(dynamic_cast<VWX::CNotebookLightArt*>(pArt), nullptr);
    break;
  default:
    EXPECT_NE(dynamic_cast<VWX::CNotebookDarkArt*>(pArt), nullptr);
  }
  const wxColour tBackground = GetParam() == 2 ? DARK : *wxWHITE;
  EXPECT_EQ(pBook->GetBackgroundColour(), tBackground);
  EXPECT_EQ(pBook->GetAuiManager().GetArtProvider()->GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR), tBackground);

  for (const wchar_t* psz : {L"one", L"two", L"three"})
    pBook->AddPage(new wxWindow(pBook, wxID_ANY), psz);
  std::vector<std::tuple<int, int, int>> aSeen;
  // Bound to the host because command events travel up to the parent, and only after the pages are
  // in, so that adding them is not recorded. The first page is already selected, hence the old
  // selection 0 in the first event.
  m_pHost->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [&aSeen](wxBookCtrlEvent& event) {
    aSeen.emplace_back(event.GetId(), event.GetSelection(), event.GetOldSelection());
  });
  pBook->SetSelection(2);
  pBook->SetSelection(0);
  pBook->SetSelection(1);
  const std::vector<std::tuple<int, int, int>> aExpected = {{4711, 2, 0}, {4711, 0, 2}, {4711, 1, 0}};
  EXPECT_EQ(aSeen, aExpected);
  Settle();
  TEST::SaveScreenshot(m_pHost, TEST::ScreenshotDir() + "/notebook-theme-" + std::to_string(GetParam()) + ".png");
  // The notebook goes while aSeen, which the bound lambda holds by reference, still exists.
  pBook->Destroy();
}

// The values are theme numbers, passed to the fixture and used again in the switch and in the
// screenshot's name.
INSTANTIATE_TEST_SUITE_P(Themes, NotebookThemeTest, ::testing::Values(0, 1, 2));

} // namespace
} // namespace KOLVEX
