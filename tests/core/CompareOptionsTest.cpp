// The stream comparer's options in the options file: their values until
// set, the built-in schemes with the caller's font over their colours, the
// custom styles kept whole, and what a hand-edited file that the styles
// cannot be read from gives.

#include "TempHome.h"
#include "VROCompareSchemes.h"
#include "VROOptionsConfig.h"

#include <wx/fileconf.h>

#include <gtest/gtest.h>

#include <memory>

using namespace KOLVEX;

namespace {

// The one varying number goes into the first part of the text colour and the last part of the
// background, so styles made with different numbers differ in both colours.
VRO::CFontsInfo Style(int nRed, const wchar_t* pszFace)
{
  return VRO::CFontsInfo(93, 92, true, VCM::CString(pszFace), VRO::CColour(nRed, 1, 2), VRO::CColour(3, 4, nRed), 113);
}

// The four styles differ in face and colours, so a style stored or read back in another's place
// fails the comparison.
VRO::TCompareFonts Custom()
{
  return VRO::TCompareFonts(Style(10, L"Alpha"), Style(20, L"Beta"), Style(30, L"Gamma"), Style(40, L"Delta"));
}

} // namespace

TEST(CompareOptions, TheValuesUntilSetAndAfter)
{
  TEST::CTempHome tHome;
  // A new COptionsConfig is made for each call here, so a value set through one object has to be
  // seen by the next.
  EXPECT_TRUE(VRO::COptionsConfig().GetCompareAutoLoad());
  EXPECT_EQ(VRO::COptionsConfig().GetCompareListOptions(), 15);
  EXPECT_EQ(VRO::COptionsConfig().GetCompareFontsScheme(), 1);
  ASSERT_TRUE(VRO::COptionsConfig().SetCompareAutoLoad(false));
  ASSERT_TRUE(VRO::COptionsConfig().SetCompareListOptions(6));
  ASSERT_TRUE(VRO::COptionsConfig().SetCompareFontsScheme(3));
  EXPECT_FALSE(VRO::COptionsConfig().GetCompareAutoLoad());
  EXPECT_EQ(VRO::COptionsConfig().GetCompareListOptions(), 6);
  EXPECT_EQ(VRO::COptionsConfig().GetCompareFontsScheme(), 3);
  // A scheme number the client never writes reads as the default.
  for (int nStored : {-1, 4, 99})
  {
    // The setter takes these numbers and returns true; it is the read that falls back to 1. The
    // values lie just below and just above the schemes 0 to 3 these tests use, and far outside.
    ASSERT_TRUE(VRO::COptionsConfig().SetCompareFontsScheme(nStored));
    EXPECT_EQ(VRO::COptionsConfig().GetCompareFontsScheme(), 1) << nStored;
  }
}

TEST(CompareOptions, ABuiltInSchemeGivesItsColoursInTheCallersFont)
{
  TEST::CTempHome tHome;
  struct TCase
  {
    int nScheme;
    const VRO::TCompareFonts* pScheme;
  };
  const TCase aCases[] = {{1, &VRO::s_tCompDefaultFontsScheme},
                          {2, &VRO::s_tCompClassicFontsScheme},
                          {3, &VRO::s_tCompGrayFontsScheme}};
  // Custom styles are stored first, so the loop also shows that schemes 1 to 3 ignore them.
  ASSERT_TRUE(VRO::COptionsConfig().SetCompareFonts(Custom()));
  for (const TCase& tCase : aCases)
  {
    ASSERT_TRUE(VRO::COptionsConfig().SetCompareFontsScheme(tCase.nScheme));
    // The output starts with the custom styles, so a field the call fails to fill shows up as a
    // wrong face or colour.
    VRO::TCompareFonts fonts = Custom();
    ASSERT_TRUE(VRO::COptionsConfig().GetCompareFonts(fonts, 93, 92, VCM::CString(L"Gui Face"), true));
    const VRO::CFontsInfo* apGot[] = {&fonts.Matching, &fonts.Changed, &fonts.Added, &fonts.Missing};
    const VRO::CFontsInfo* apWanted[] = {&tCase.pScheme->Matching, &tCase.pScheme->Changed, &tCase.pScheme->Added,
                                         &tCase.pScheme->Missing};
    for (int n = 0; n < 4; ++n)
    {
      EXPECT_EQ(apGot[n]->GetFace(), VCM::CString(L"Gui Face")) << tCase.nScheme << "/" << n;
      EXPECT_EQ(apGot[n]->GetStyle(), 93);
      EXPECT_EQ(apGot[n]->GetWeight(), 92);
      EXPECT_TRUE(apGot[n]->IsUnderlined());
      EXPECT_TRUE(apGot[n]->GetTextColour() == apWanted[n]->GetTextColour()) << tCase.nScheme << "/" << n;
      EXPECT_TRUE(apGot[n]->GetBackgroundColour() == apWanted[n]->GetBackgroundColour()) << tCase.nScheme << "/" << n;
      // The caller gives no brush style, and the custom styles hold 113, so the 100 can come from
      // neither of them.
      EXPECT_EQ(apGot[n]->GetBrushStyle(), 100);
    }
  }
  // The loop compares the result with the scheme's own constants and would follow a change to
  // them; this pins one colour by its value.
  const VRO::CColour DEFAULT_CHANGED(129, 180, 235);
  EXPECT_TRUE(VRO::s_tCompDefaultFontsScheme.Changed.GetBackgroundColour() == DEFAULT_CHANGED);
}

TEST(CompareOptions, TheCustomStylesComeBackWholeAndNoneStoredIsFalse)
{
  TEST::CTempHome tHome;
  // Scheme 0 selects the stored custom styles, so until some are stored there is nothing to give
  // and the call returns false.
  ASSERT_TRUE(VRO::COptionsConfig().SetCompareFontsScheme(0));
  VRO::TCompareFonts fonts = VRO::s_tCompGrayFontsScheme;
  EXPECT_FALSE(VRO::COptionsConfig().GetCompareFonts(fonts, 90, 90, VCM::CString(L"Gui"), false));
  EXPECT_TRUE(fonts.Missing == VRO::s_tCompGrayFontsScheme.Missing) << "left as it was";
  ASSERT_TRUE(VRO::COptionsConfig().SetCompareFonts(Custom()));
  ASSERT_TRUE(VRO::COptionsConfig().GetCompareFonts(fonts, 90, 90, VCM::CString(L"Gui"), false));
  const VRO::TCompareFonts wanted = Custom();
  EXPECT_TRUE(fonts.Matching == wanted.Matching);
  EXPECT_TRUE(fonts.Changed == wanted.Changed);
  EXPECT_TRUE(fonts.Added == wanted.Added);
  EXPECT_TRUE(fonts.Missing == wanted.Missing) << "the caller's font does not replace custom styles";
}

TEST(CompareOptions, AStyleWhoseColourCannotBeReadCountsAsNoneStored)
{
  // A colour is three numbers from 0 to 255. These have too few parts, too many, a part too large,
  // no numbers, no text at all, and a part below zero.
  const char* aBad[] = {"1,2", "1,2,3,4", "256,0,0", "a,b,c", "", "-1,0,0"};
  for (const char* pszBad : aBad)
  {
    // Each case has its own home, so the damage of one does not reach the next.
    TEST::CTempHome tHome;
    ASSERT_TRUE(VRO::COptionsConfig().SetCompareFonts(Custom()));
    ASSERT_TRUE(VRO::COptionsConfig().SetCompareFontsScheme(0));
    {
      std::unique_ptr<wxFileConfig> pFile = VRO::COptionsConfig::OpenFile();
      // Only one colour of one style is damaged; the other styles in the file stay readable.
      pFile->Write(L"/Compare/Fonts/Added/Background", wxString::FromUTF8(pszBad));
      ASSERT_TRUE(VRO::COptionsConfig::SaveFile(*pFile));
    }
    VRO::TCompareFonts fonts = VRO::s_tCompDefaultFontsScheme;
    EXPECT_FALSE(VRO::COptionsConfig().GetCompareFonts(fonts, 90, 90, VCM::CString(L"Gui"), false)) << pszBad;
    // Matching itself was stored intact, so finding it unchanged shows that the four styles are
    // handed over together or not at all.
    EXPECT_TRUE(fonts.Matching == VRO::s_tCompDefaultFontsScheme.Matching) << "nothing half-read: " << pszBad;
  }
}
