// The text editor's colours on the screen and its language rows: which
// row a file name or a choice gives, what the choices 0 and above 7 keep,
// the keyword lists, and the styles the rows leave alone.

#include "ScreenPixels.h"
#include "TextEditorFixture.h"
#include "VDBMIMERecord.h"
#include "VROMIMEAppConfig.h"
#include "VWXEditorFileTypes.h"
#include "VWXTextEditorCtrl.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using VWX::CTextEditorCtrl;

// The expected colours by role: blue and red are what the keyword style 5 shows for C/C++ and
// Python, sea green the comment style 2, and dark and light grey the identifier style 11 in the
// light and dark tables.
const wxColour BLUE(0, 0, 255);
const wxColour SEA_GREEN(35, 142, 107);
const wxColour RED(255, 0, 0);
const wxColour DARK_GREY(47, 47, 47);
const wxColour LIGHT_GREY(192, 192, 192);
const wxColour DARK_BACKGROUND(45, 45, 48);
const wxColour DARK_TEXT(241, 241, 241);

// The theme goes through the constructor to the base fixture, so a derived fixture picks another
// theme without touching the tests' helpers.
class TextEditorStylesTest : public TEST::CTextEditorFixture
{
protected:
  explicit TextEditorStylesTest(int nTheme = 0) : TEST::CTextEditorFixture(nTheme) {}

  // The file name picks the language row. Scintilla styles text lazily, so Colourise over the
  // whole text (end -1) makes GetStyleAt valid at once; Refresh, Update and Settle then get the
  // result painted before a test reads the screen.
  CTextEditorCtrl* Show(const wchar_t* pszName, const wchar_t* pszText)
  {
    CTextEditorCtrl* pEditor = MakeEditor();
    pEditor->PopulateFromString(pszText, pszName, false);
    pEditor->Colourise(0, -1);
    pEditor->Refresh();
    pEditor->Update();
    Settle();
    return pEditor;
  }
  // The pixels of the characters from nFirst to nEnd on the screen.
  wxImage Glyphs(CTextEditorCtrl* pEditor, int nFirst, int nEnd)
  {
    // nEnd is exclusive and must lie on the same line as nFirst, because the width is the
    // difference of the two x values: 0 to 3 covers "int" in "int x;".
    const wxPoint tStart = pEditor->PointFromPosition(nFirst);
    const wxPoint tEnd = pEditor->PointFromPosition(nEnd);
    const wxRect tArea(pEditor->ClientToScreen(tStart), wxSize(tEnd.x - tStart.x, pEditor->TextHeight(0)));
    return TEST::ReadScreenArea(tArea);
  }
  // Whether a pixel shows the colour, whole or blended with the background
  // by the antialiasing of thin strokes (at least half of it, every channel
  // in the same measure).
  static bool Has(const wxImage& tImage, const wxColour& tColour)
  {
    // An image that could not be read counts as not showing the colour.
    if (!tImage.IsOk())
      return false;
    // The top left pixel stands for the background, which holds as long as no stroke of the first
    // character reaches that corner.
    const wxColour tBackground(tImage.GetRed(0, 0), tImage.GetGreen(0, 0), tImage.GetBlue(0, 0));
    for (int y = 0; y < tImage.GetHeight(); ++y)
      for (int x = 0; x < tImage.GetWidth(); ++x)
        if (Blends(wxColour(tImage.GetRed(x, y), tImage.GetGreen(x, y), tImage.GetBlue(x, y)), tColour, tBackground))
          return true;
    return false;
  }
  // Works out per channel how far the pixel lies on the way from the background to the colour, and
  // asks that the channels agree. Blue on white with the pixel (100, 100, 255): red and green both
  // give (100 - 255) / -255 = 0.61, and blue, with no span, matches directly, so it counts. The
  // pixel (100, 100, 100) fails on blue, 155 away.
  static bool Blends(const wxColour& tPixel, const wxColour& tColour, const wxColour& tBackground)
  {
    const int aPixel[] = {tPixel.Red(), tPixel.Green(), tPixel.Blue()};
    const int aColour[] = {tColour.Red(), tColour.Green(), tColour.Blue()};
    const int aBackground[] = {tBackground.Red(), tBackground.Green(), tBackground.Blue()};
    // Both start outside the accepted range, so the first measured share replaces them; dHigh
    // stays -1 when no channel has a span wide enough to measure.
    double dLow = 2;
    double dHigh = -1;
    for (int c = 0; c < 3; ++c)
    {
      const int nSpan = aColour[c] - aBackground[c];
      // A short span would turn small rounding differences into large shares, and a span of 0
      // would divide by zero, so such a channel has to match the colour within 12 instead.
      if (std::abs(nSpan) < 40)
      {
        if (std::abs(aPixel[c] - aColour[c]) > 12)
          return false;
        continue;
      }
      const double dShare = static_cast<double>(aPixel[c] - aBackground[c]) / nSpan;
      dLow = std::min(dLow, dShare);
      dHigh = std::max(dHigh, dShare);
    }
    // The 1.02 leaves room for rounding above a full share. Shares more than 0.1 apart mean
    // another hue: red on white with the pixel (255, 100, 140) gives 0.61 and 0.45 and is refused.
    return dHigh < 0 || (dLow >= 0.5 && dHigh <= 1.02 && dHigh - dLow <= 0.1);
  }
  // wxTOKEN_STRTOK drops empty tokens, so doubled or trailing spaces add nothing and an empty list
  // counts 0.
  static int Words(const wchar_t* pszList)
  {
    return static_cast<int>(wxStringTokenize(pszList, L" ", wxTOKEN_STRTOK).size());
  }
};

class DarkEditorStylesTest : public TextEditorStylesTest
{
protected:
  DarkEditorStylesTest() : TextEditorStylesTest(2) {}
};

TEST_F(TextEditorStylesTest, KeywordsAndCommentsShowInTheirColoursOnWhite)
{
  CTextEditorCtrl* pEditor = Show(L"a.cpp", L"int x; // c");
  // In "int x; // c" the keyword takes positions 0 to 2 and the comment 7 to 10.
  EXPECT_EQ(pEditor->GetStyleAt(0), 5);
  EXPECT_EQ(pEditor->GetStyleAt(7), 2);
  const wxImage tKeyword = Glyphs(pEditor, 0, 3);
  ASSERT_TRUE(tKeyword.IsOk());
  EXPECT_TRUE(Has(tKeyword, BLUE));
  EXPECT_EQ(wxColour(tKeyword.GetRed(0, 0), tKeyword.GetGreen(0, 0), tKeyword.GetBlue(0, 0)), *wxWHITE);
  EXPECT_TRUE(Has(Glyphs(pEditor, 7, 11), SEA_GREEN));

  // The style number is 5 again, as for C/C++, but the Python row paints it red, so the colour
  // tells the rows apart where the number can't.
  pEditor = Show(L"a.py", L"def f():");
  EXPECT_EQ(pEditor->GetStyleAt(0), 5);
  EXPECT_TRUE(Has(Glyphs(pEditor, 0, 3), RED));
}

// Extensions compare case-sensitively: .PY is no Python, and its "def" is
// a C/C++ identifier.
TEST_F(TextEditorStylesTest, TheExtensionChoosesTheRow)
{
  CTextEditorCtrl* pEditor = Show(L"a.PY", L"def f():");
  EXPECT_EQ(pEditor->GetLexer(), 3);
  EXPECT_EQ(pEditor->GetStyleAt(0), 11);
  EXPECT_TRUE(Has(Glyphs(pEditor, 0, 3), DARK_GREY));
  EXPECT_FALSE(Has(Glyphs(pEditor, 0, 3), RED));
  // The last extension, gz, belongs to no language here, and the text is still coloured as C/C++.
  pEditor = Show(L"x.tar.gz", L"int y;");
  EXPECT_TRUE(Has(Glyphs(pEditor, 0, 3), BLUE));
  pEditor = Show(L"a.VB", L"dim a");
  EXPECT_TRUE(Has(Glyphs(pEditor, 0, 3), BLUE));

  // Lexer 3 is also where names without a usable extension end up, such as README, "a." and a name
  // whose dot is in the directory part. VB is found in either case, unlike .PY above.
  const struct
  {
    const wchar_t* pszName;
    int nLexer;
  } aCases[] = {{L"a.VB", 8},     {L"a.vb", 8},         {L"b.bas", 8},  {L"a.txt", 3}, {L"README", 3},
                {L"dir.v/file", 3}, {L"p.htm", 4},      {L"p.html", 4}, {L"s.xsl", 5}, {L"c.ascx", 5},
                {L"u.pas", 18},   {L"a.py", 2},         {L"a.", 3},     {L"a.C", 3},   {L"a.xslt", 5}};
  // One editor runs through all the cases, so each call must also replace the lexer the case
  // before it left, as from 8 to 3 between b.bas and a.txt.
  pEditor = MakeEditor();
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(wxString(tCase.pszName).utf8_string());
    pEditor->SetStyles(tCase.pszName, *wxNORMAL_FONT, VRO::shDetect);
    EXPECT_EQ(pEditor->GetLexer(), tCase.nLexer);
  }
}

TEST_F(TextEditorStylesTest, ChoicesPickARowOrKeepTheOneThereIs)
{
  CTextEditorCtrl* pEditor = MakeEditor();
  // Read before any row is applied, as the value that shNone has to leave in place.
  const int nNoLexer = pEditor->GetLexer();
  pEditor->SetStyles(L"a.cpp", *wxNORMAL_FONT, VRO::shNone);
  EXPECT_EQ(pEditor->GetFileType(), nullptr);
  EXPECT_EQ(pEditor->GetLexer(), nNoLexer);
  EXPECT_EQ(pEditor->StyleGetBackground(wxSTC_STYLE_DEFAULT), *wxWHITE);
  EXPECT_EQ(pEditor->StyleGetForeground(wxSTC_STYLE_LINENUMBER), wxColour(45, 45, 48));
  pEditor->SetStyles(L"a.cpp", *wxNORMAL_FONT, VRO::shDetect);
  // The name would give lexer 2, so a 3 afterwards shows that the earlier C/C++ row was kept; the
  // same goes for the out-of-range choice 8 below.
  pEditor->SetStyles(L"a.py", *wxNORMAL_FONT, VRO::shNone);
  EXPECT_EQ(pEditor->GetLexer(), 3);
  pEditor->SetStyles(L"a.py", *wxNORMAL_FONT, static_cast<VRO::TSyntaxHighlighting>(8));
  EXPECT_EQ(pEditor->GetLexer(), 3);
  // Choice n stands for row n - 2, so choice 4 gives row 2 and lexer 8. The name stays a.txt
  // throughout, which leaves the choice as the cause of each change.
  const int aLexers[] = {3, 18, 8, 4, 5, 2};
  for (int nChoice = 2; nChoice <= 7; ++nChoice)
  {
    pEditor->SetStyles(L"a.txt", *wxNORMAL_FONT, static_cast<VRO::TSyntaxHighlighting>(nChoice));
    EXPECT_EQ(pEditor->GetLexer(), aLexers[nChoice - 2]) << nChoice;
    EXPECT_EQ(CTextEditorCtrl::GetHighlightingIndex(static_cast<VRO::TSyntaxHighlighting>(nChoice)), nChoice - 2);
  }
}

TEST_F(TextEditorStylesTest, AFileTypeTakesTheClientSettingElseTheServersElseDetects)
{
  VRO::TMIMEAppFilter tClient;
  tClient.strType = L"text";
  tClient.strSubType = L"vb";
  // The setting is written through a temporary object and read below through a new one, so it has
  // to outlive the object that made it.
  VRO::CMIMEAppConfig().SetSyntaxHighlighting(tClient, VRO::shVB);
  VRO::TMIMEAppFilter tServer;
  tServer.strType = L"text";
  tServer.strSubType = L"server";
  // Gives text/server a client entry that says nothing about highlighting, so the lookup has to go
  // on to the type's own property.
  VRO::CMIMEAppConfig().SetFormatXML(tServer, false);

  // The property 7 gives Python for text/server, but loses to the client's choice for text/vb and
  // is not used for text/unknown, which has no client entry here.
  const struct
  {
    const wchar_t* pszType;
    int nProperty;
    VRO::TSyntaxHighlighting eExpected;
  } aCases[] = {{L"text/vb", 7, VRO::shVB},
                {L"text/server", 7, VRO::shPython},
                {L"text/server", -1, VRO::shDetect},
                {L"text/unknown", 7, VRO::shDetect}};
  CTextEditorCtrl* pEditor = MakeEditor();
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(wxString(tCase.pszType).utf8_string());
    VDB::TMIMERecord tType;
    tType.Type = tCase.pszType;
    // A negative number leaves the property out of the record altogether, which is not the same as
    // storing a value.
    if (tCase.nProperty >= 0)
      tType.Properties.SetInt(0, tCase.nProperty);
    VRO::CMIMEAppConfig tConfig;
    VRO::TMIMEAppFilter tFilter;
    EXPECT_EQ(pEditor->GetSyntaxHighlighting(tType, tConfig, tFilter), tCase.eExpected);
  }
}

TEST_F(TextEditorStylesTest, TheTablesHoldTheKeywordListsAndLightStyleTenKeepsTheDefault)
{
  // In row order, the same as the choices 2 to 7; the HTML and XML rows, 3 and 4, have no
  // keywords. Both tables must change together to keep these counts.
  const int aCounts[] = {63, 88, 136, 0, 0, 30};
  for (int nRow = 0; nRow < 6; ++nRow)
  {
    EXPECT_EQ(Words(VWX::s_atLightFileTypes[nRow].pszKeywords), aCounts[nRow]) << nRow;
    EXPECT_EQ(Words(VWX::s_atDarkFileTypes[nRow].pszKeywords), aCounts[nRow]) << nRow;
  }
  // A null extension list after the six rows marks the end of the table.
  EXPECT_EQ(VWX::s_atLightFileTypes[6].pszExtensions, nullptr);
  CTextEditorCtrl* pEditor = MakeEditor();
  // A colour no row uses: finding it in style 10 shows that the row sets none there and the
  // default came through, while style 9 has its own.
  pEditor->StyleSetForeground(wxSTC_STYLE_DEFAULT, wxColour(10, 20, 30));
  pEditor->SetStyles(L"a.cpp", *wxNORMAL_FONT, VRO::shDetect);
  EXPECT_EQ(pEditor->StyleGetForeground(10), wxColour(10, 20, 30));
  EXPECT_EQ(pEditor->StyleGetForeground(9), BLUE);
}

TEST_F(DarkEditorStylesTest, TheDarkTableOnTheDarkBackground)
{
  CTextEditorCtrl* pEditor = Show(L"a.cpp", L"int x; // c");
  EXPECT_EQ(pEditor->StyleGetBackground(wxSTC_STYLE_DEFAULT), DARK_BACKGROUND);
  EXPECT_EQ(pEditor->StyleGetForeground(wxSTC_STYLE_DEFAULT), DARK_TEXT);
  EXPECT_EQ(pEditor->StyleGetForeground(11), LIGHT_GREY);
  // The dark row does set style 10, to a white that differs from the default text colour.
  EXPECT_EQ(pEditor->StyleGetForeground(10), *wxWHITE);
  EXPECT_EQ(pEditor->GetCaretForeground(), DARK_TEXT);
  EXPECT_EQ(pEditor->GetStyleAt(4), 11);
  EXPECT_TRUE(Has(Glyphs(pEditor, 4, 5), LIGHT_GREY));
  const wxImage tKeyword = Glyphs(pEditor, 0, 3);
  ASSERT_TRUE(tKeyword.IsOk());
  EXPECT_EQ(wxColour(tKeyword.GetRed(0, 0), tKeyword.GetGreen(0, 0), tKeyword.GetBlue(0, 0)), DARK_BACKGROUND);
}

} // namespace
} // namespace KOLVEX
