// The text preview control on the test display: the style it shows, the
// height it takes from the font's character height, and a plain colour.

#include "ControlsFixture.h"
#include "VROFontsInfo.h"
#include "VWXTextPreviewCtrl.h"

#include <wx/dcclient.h>
#include <wx/frame.h>

namespace KOLVEX {
namespace {

using VRO::CColour;
using VRO::CFontsInfo;
using VWX::CTextPreviewCtrl;

// The numbers a style carries for slant and weight. The control has to turn them into
// wxFONTSTYLE_ITALIC and wxFONTWEIGHT_BOLD.
const int ITALIC = 93;
const int BOLD = 92;

class TextPreviewTest : public TEST::CControlsFixture
{
protected:
  CTextPreviewCtrl* Make()
  {
    // The host is the parent and deletes the control with itself, so the tests don't.
    return new CTextPreviewCtrl(m_pHost, L"AaBbYyZz", wxPoint(12, 14), wxSize(220, 40));
  }
  // What a line of that font measures on the control.
  static int CharHeight(wxWindow* pWindow, const wxFont& tFont)
  {
    // Measured on the control's own device context. The font has to be set on it first, or the
    // height would be that of another font.
    wxClientDC tDC(pWindow);
    tDC.SetFont(tFont);
    return tDC.GetCharHeight();
  }
};

// In order: slant, weight, underline, face, text colour, background colour and the background's
// brush style.
const CFontsInfo STYLE(ITALIC, BOLD, true, L"DejaVu Sans", CColour(200, 10, 20), CColour(250, 240, 100), 100);

TEST_F(TextPreviewTest, ShowsTheSampleReadOnlyAndCentred)
{
  CTextPreviewCtrl* pPreview = Make();
  EXPECT_EQ(pPreview->GetValue(), "AaBbYyZz");
  EXPECT_EQ(pPreview->GetSample(), L"AaBbYyZz");
  EXPECT_FALSE(pPreview->IsEditable());
  EXPECT_TRUE(pPreview->HasFlag(wxTE_CENTRE));
  EXPECT_TRUE(pPreview->HasFlag(wxTE_RICH));
  EXPECT_EQ(pPreview->GetName(), wxTextCtrlNameStr);
}

TEST_F(TextPreviewTest, StyleSetsColoursFontAndAHeightOfOneLine)
{
  CTextPreviewCtrl* pPreview = Make();
  const wxSize tBefore = pPreview->GetSize();
  const wxPoint tPosition = pPreview->GetPosition();
  pPreview->SetDetails(STYLE, 10);
  const wxFont tFont = pPreview->GetFont();
  EXPECT_EQ(tFont.GetPointSize(), 10);
  EXPECT_EQ(tFont.GetStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_EQ(tFont.GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_TRUE(tFont.GetUnderlined());
  EXPECT_EQ(tFont.GetFaceName(), "DejaVu Sans");
  // The style's colours are given without an alpha value and have to arrive fully opaque.
  EXPECT_EQ(pPreview->GetForegroundColour(), wxColour(200, 10, 20, 255));
  EXPECT_EQ(pPreview->GetBackgroundColour(), wxColour(250, 240, 100, 255));
  const int nSmall = CharHeight(pPreview, tFont);
  // One line plus 5 pixels, so a character height of 16 gives 21. The width stays as it was made.
  EXPECT_EQ(pPreview->GetSize(), wxSize(tBefore.x, nSmall + 5));
  EXPECT_EQ(pPreview->GetPosition(), tPosition);

  pPreview->SetDetails(STYLE, 20);
  const int nLarge = CharHeight(pPreview, pPreview->GetFont());
  // If both sizes measured the same, the next check would hold even for a control that never
  // changed its height.
  ASSERT_GT(nLarge, nSmall);
  // This comes to nLarge + 5: the height is worked out afresh from the new font and doesn't build
  // up over repeated calls.
  EXPECT_EQ(pPreview->GetSize().y, nSmall + 5 + (nLarge - nSmall));
  EXPECT_EQ(pPreview->GetSize().x, tBefore.x);
}

// The background's brush style is the diff views' business: the preview's
// font and size stay.
TEST_F(TextPreviewTest, TheBrushStyleChangesNeitherFontNorSize)
{
  CTextPreviewCtrl* pFirst = Make();
  CTextPreviewCtrl* pSecond = Make();
  pFirst->SetDetails(STYLE, 12);
  // Differs from STYLE in the last value alone, 113 instead of 100.
  pSecond->SetDetails(CFontsInfo(ITALIC, BOLD, true, L"DejaVu Sans", CColour(200, 10, 20), CColour(250, 240, 100), 113),
                      12);
  EXPECT_EQ(pSecond->GetFont().GetPointSize(), 12);
  EXPECT_EQ(pSecond->GetSize(), pFirst->GetSize());
}

TEST_F(TextPreviewTest, PlainColourChangesTheBackgroundOnly)
{
  CTextPreviewCtrl* pPreview = Make();
  // A full style comes first, so there are a font, a text colour and a height that the plain
  // colour could wrongly reset.
  pPreview->SetDetails(STYLE, 14);
  const wxFont tFont = pPreview->GetFont();
  const wxSize tSize = pPreview->GetSize();
  pPreview->SetDetails(CColour(1, 2, 3));
  EXPECT_EQ(pPreview->GetBackgroundColour(), wxColour(1, 2, 3, 255));
  EXPECT_EQ(pPreview->GetForegroundColour(), wxColour(200, 10, 20, 255));
  EXPECT_EQ(pPreview->GetFont(), tFont);
  EXPECT_EQ(pPreview->GetSize(), tSize);
}

} // namespace
} // namespace KOLVEX
