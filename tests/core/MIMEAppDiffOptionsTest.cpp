// The file types' diff options and diff fonts in the options file: the
// defaults of a type with nothing stored, the setters' refusals, and fonts
// read back exactly as saved.

#include "TempHome.h"
#include "VROMIMEAppConfig.h"
#include "VROOptionsConfig.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <wx/fileconf.h>

using namespace KOLVEX;

namespace {

// The extension is left empty, so a key made here covers its whole subtype whatever the file name.
VRO::TMIMEAppFilter Filter(const wchar_t* pszType, const wchar_t* pszSubType)
{
  VRO::TMIMEAppFilter filter;
  filter.strType = pszType;
  filter.strSubType = pszSubType;
  return filter;
}

class MIMEAppDiffOptionsTest : public ::testing::Test
{
protected:
  // Only m_tText gets an entry. m_tNone stays a mere key value, which lets the tests compare a
  // stored type without settings with a type that has no entry.
  void SetUp() override { VRO::CMIMEAppConfig().AddMIMEFilter(m_tText); }

  TEST::CTempHome m_tHome;
  VRO::TMIMEAppFilter m_tText = Filter(L"text", L"plain");
  VRO::TMIMEAppFilter m_tNone = Filter(L"text", L"x-none");
};

// What a key with nothing stored reads, and a key without an entry reads
// the same: the views' own defaults.
TEST_F(MIMEAppDiffOptionsTest, NothingStoredReadsAsTheViewsDefaults)
{
  const VRO::CMIMEAppConfig config;
  // Both keys run through the same checks, so a getter may not tell "no entry" from "entry without
  // this value".
  for (const VRO::TMIMEAppFilter& filter : {m_tText, m_tNone})
  {
    EXPECT_FALSE(config.ShowMIMELineNo(filter));
    EXPECT_FALSE(config.ShowMIMEWhitespace(filter));
    // Not every switch is off by default: ignoring whitespace and inserting spaces for tabs start
    // as true. A getter that read a missing flag as false would fail on these two.
    EXPECT_TRUE(config.IgnoreMIMEWhitespace(filter));
    EXPECT_FALSE(config.IgnoreMIMECase(filter));
    EXPECT_TRUE(config.InsertTabSpaces(filter));
    EXPECT_EQ(config.GetMIMETabSize(filter), 4);
    EXPECT_EQ(config.GetMIMEIntraLinePercent(filter), 70);
    EXPECT_EQ(config.GetMIMEDiffFontsScheme(filter), 1);
    VRO::TDiffFonts fonts;
    EXPECT_FALSE(config.GetMIMEDiffFonts(filter, fonts)) << "no custom fonts stored";
  }
}

TEST_F(MIMEAppDiffOptionsTest, ValuesComeBackFromAFreshStore)
{
  {
    // Each value differs from its default, for example 8 against 4 for the tab size and 40 against
    // 70 for the percentage. A setter that stored nothing would therefore be noticed when the
    // second object reads.
    VRO::CMIMEAppConfig config;
    EXPECT_TRUE(config.SetShowMIMELineNo(m_tText, true));
    EXPECT_TRUE(config.SetShowMIMEWhitespace(m_tText, true));
    EXPECT_TRUE(config.SetIgnoreMIMEWhitespace(m_tText, false));
    EXPECT_TRUE(config.SetIgnoreMIMECase(m_tText, true));
    EXPECT_TRUE(config.SetInsertTabSpaces(m_tText, false));
    EXPECT_TRUE(config.SetMIMETabSize(m_tText, 8));
    EXPECT_TRUE(config.SetMIMEIntraLinePercent(m_tText, 40));
    EXPECT_TRUE(config.SetMIMEDiffFontsScheme(m_tText, 4));
  }
  // The writer's scope has ended, so this object can know the values only from the file.
  const VRO::CMIMEAppConfig config;
  EXPECT_TRUE(config.ShowMIMELineNo(m_tText));
  EXPECT_TRUE(config.ShowMIMEWhitespace(m_tText));
  EXPECT_FALSE(config.IgnoreMIMEWhitespace(m_tText));
  EXPECT_TRUE(config.IgnoreMIMECase(m_tText));
  EXPECT_FALSE(config.InsertTabSpaces(m_tText));
  EXPECT_EQ(config.GetMIMETabSize(m_tText), 8);
  EXPECT_EQ(config.GetMIMEIntraLinePercent(m_tText), 40);
  EXPECT_EQ(config.GetMIMEDiffFontsScheme(m_tText), 4);
}

// Pairs a setter call with the text shown when it is wrongly accepted. The call is a plain
// function pointer, so the lambdas in the table may not capture anything and get the config and
// the key as arguments.
struct TRefusal
{
  const char* pszName;
  bool (*pfnSet)(VRO::CMIMEAppConfig&, const VRO::TMIMEAppFilter&);
};

// The values lie one step outside each range: tab sizes run from 0 to 64 and percentages from 0 to
// 100.
const TRefusal REFUSALS[] = {
  {"tab size -1", [](VRO::CMIMEAppConfig& c, const VRO::TMIMEAppFilter& f) { return c.SetMIMETabSize(f, -1); }},
  {"tab size 65", [](VRO::CMIMEAppConfig& c, const VRO::TMIMEAppFilter& f) { return c.SetMIMETabSize(f, 65); }},
  {"percentage -1",
   [](VRO::CMIMEAppConfig& c, const VRO::TMIMEAppFilter& f) { return c.SetMIMEIntraLinePercent(f, -1); }},
  {"percentage 101",
   [](VRO::CMIMEAppConfig& c, const VRO::TMIMEAppFilter& f) { return c.SetMIMEIntraLinePercent(f, 101); }},
};

TEST_F(MIMEAppDiffOptionsTest, OutOfRangeValuesAreRefusedAndNothingIsStored)
{
  for (const TRefusal& refusal : REFUSALS)
  {
    VRO::CMIMEAppConfig config;
    EXPECT_FALSE(refusal.pfnSet(config, m_tText)) << refusal.pszName;
  }
  const VRO::CMIMEAppConfig config;
  // 4 and 70 are the defaults, so nothing was stored. Had a setter clamped instead of refusing, 65
  // would read back as 64 and 101 as 100.
  EXPECT_EQ(config.GetMIMETabSize(m_tText), 4);
  EXPECT_EQ(config.GetMIMEIntraLinePercent(m_tText), 70);
  VRO::CMIMEAppConfig writer;
  // Zero is a real tab size and must not be mistaken for "not set" or for a refused value.
  EXPECT_TRUE(writer.SetMIMETabSize(m_tText, 0)) << "the ends of the ranges are values";
  EXPECT_TRUE(writer.SetMIMETabSize(m_tText, 64));
  EXPECT_TRUE(writer.SetMIMEIntraLinePercent(m_tText, 100));
}

TEST_F(MIMEAppDiffOptionsTest, AKeyWithoutAnEntryIsNotAdded)
{
  VRO::CMIMEAppConfig config;
  EXPECT_FALSE(config.SetMIMETabSize(m_tNone, 8));
  EXPECT_FALSE(config.SetShowMIMELineNo(m_tNone, true));
  EXPECT_FALSE(config.SetMIMEDiffFontsScheme(m_tNone, 2));
  EXPECT_FALSE(config.SetMIMEDiffFonts(m_tNone, VRO::CMIMEAppConfig::GetDiffGrayFontsScheme()));
  VRO::TMIMEAppFilter found;
  // The stored text/plain key does not cover text/x-none, so a hit here could only come from an
  // entry that one of the refused setters had added.
  EXPECT_FALSE(VRO::CMIMEAppConfig().GetMIMEFilterFromType(L"text/x-none", L"a.txt", found));
}

// The data directory replaced by a plain file: nothing can be written
// there, not even by the superuser.
TEST_F(MIMEAppDiffOptionsTest, AnUnwritableFileAnswersFalse)
{
  const std::string strDir = std::string(VRO::COptionsConfig::GetDataDir().utf8_str());
  // An empty path would make the renaming below work on the wrong names, so the test stops before
  // touching the file system.
  ASSERT_FALSE(strDir.empty());
  // Created while the directory is still in place. The later failure then comes from writing, and
  // not from an object that could not find its options.
  VRO::CMIMEAppConfig config;
  ASSERT_EQ(::rename(strDir.c_str(), (strDir + ".away").c_str()), 0);
  std::FILE* pBlocker = std::fopen(strDir.c_str(), "w");
  ASSERT_NE(pBlocker, nullptr);
  std::fclose(pBlocker);
  // The answer is kept and checked only after the directory is back, because the last check of
  // this test has to read the real options file again.
  const bool bStored = config.SetMIMETabSize(m_tText, 8);
  ::unlink(strDir.c_str());
  ::rename((strDir + ".away").c_str(), strDir.c_str());
  EXPECT_FALSE(bStored);
  // Read by a new object: the size that could not be written is not in the file, so the default of
  // 4 comes back.
  EXPECT_EQ(VRO::CMIMEAppConfig().GetMIMETabSize(m_tText), 4);
}

// Every value of every style, the face with a comma, the selection block
// and both flags survive the file.
TEST_F(MIMEAppDiffOptionsTest, CustomFontsAreReadBackAsSaved)
{
  VRO::TDiffFonts fonts = VRO::CMIMEAppConfig::GetDiffClassicFontsScheme();
  // The values follow from the index, so two styles that were swapped or shared would be seen. For
  // i = 1 they are 91, 91, true, "Face, 1", the colours (1, 2, 254) and (254, 1, 3), and 101.
  for (int i = 0; i < VRO::TDiffFonts::STYLE_COUNT; ++i)
    fonts.aStyles[i] =
      VRO::CFontsInfo(90 + i % 4, 90 + i % 3, i % 2 == 1, wxString::Format(L"Face, %d", i),
                      VRO::CColour(i, 2 * i, 255 - i), VRO::CColour(255 - i, i, 3 * i), i == 6 ? 113 : 100 + i);
  // The face is empty here, unlike the styles above, so an empty name has to survive storing as
  // well.
  fonts.tSelected = VRO::CFontsInfo(93, 92, true, L"", VRO::CColour(1, 2, 3), VRO::CColour(4, 5, 6), 114);
  fonts.tOutline = VRO::CColour(7, 8, 9);
  // The two flags get opposite values, so reading one in place of the other cannot go unnoticed.
  fonts.bSelectedStyle = false;
  fonts.bOutline = true;
  ASSERT_TRUE(VRO::CMIMEAppConfig().SetMIMEDiffFonts(m_tText, fonts));
  VRO::TDiffFonts read;
  ASSERT_TRUE(VRO::CMIMEAppConfig().GetMIMEDiffFonts(m_tText, read));
  EXPECT_TRUE(read == fonts);
}

TEST(DiffFontSchemes, TheFourSchemesDifferAndDarkIsDark)
{
  const VRO::TDiffFonts aSchemes[] = {
    VRO::CMIMEAppConfig::GetDiffDefaultFontsScheme(), VRO::CMIMEAppConfig::GetDiffClassicFontsScheme(),
    VRO::CMIMEAppConfig::GetDiffGrayFontsScheme(), VRO::CMIMEAppConfig::GetDiffDarkFontsScheme()};
  // The inner loop starts behind the outer index, which compares each pair once: 3 + 2 + 1 = 6
  // comparisons for four schemes.
  for (size_t i = 0; i < 4; ++i)
    for (size_t j = i + 1; j < 4; ++j)
      EXPECT_FALSE(aSchemes[i] == aSchemes[j]) << i << " " << j;
  // Index 3 is the dark scheme because of the order in the array above. Reordering that array
  // would silently point these checks at another scheme.
  const VRO::CColour& dark = aSchemes[3].aStyles[VRO::TDiffFonts::STYLE_MATCHING].GetBackgroundColour();
  EXPECT_LT(dark.Red(), 64);
  EXPECT_LT(dark.Green(), 64);
  EXPECT_LT(dark.Blue(), 64);
}

} // namespace

TEST_F(MIMEAppDiffOptionsTest, MergeFontsAreReadBackAsSavedAndNeedAnEntry)
{
  VRO::CMIMEAppConfig config;
  VRO::TMergeFonts fonts;
  EXPECT_EQ(config.GetMIMEMergeFontsScheme(m_tText), 1) << "nothing stored: the default scheme";
  EXPECT_FALSE(config.GetMIMEMergeFonts(m_tText, fonts)) << "nothing stored";
  // A font is stored as one comma-separated text, so a comma inside the face name is the case most
  // likely to be split wrongly on reading.
  fonts.tFont = VRO::CFontsInfo(93, 92, true, L"Mono, Bold", VRO::CColour(1, 2, 3), VRO::CColour(4, 5, 6), 100);
  // Each colour gets its own value from its index; the third one, for instance, is (20, 22, 200).
  // The casts are there because the arithmetic is done in int.
  for (int i = 0; i < VRO::TMergeFonts::COLOUR_COUNT; ++i)
    fonts.aColours[i] = VRO::CColour(static_cast<uint8_t>(10 * i), static_cast<uint8_t>(20 + i), 200);
  ASSERT_TRUE(config.SetMIMEMergeFonts(m_tText, fonts));
  // Scheme 0 differs from the default 1, so the later check also shows that a stored zero is not
  // read as "nothing stored". The custom fonts saved just before must survive this call.
  ASSERT_TRUE(config.SetMIMEMergeFontsScheme(m_tText, 0));
  VRO::TMergeFonts read;
  ASSERT_TRUE(VRO::CMIMEAppConfig().GetMIMEMergeFonts(m_tText, read));
  EXPECT_TRUE(read == fonts);
  EXPECT_EQ(VRO::CMIMEAppConfig().GetMIMEMergeFontsScheme(m_tText), 0);
  EXPECT_FALSE(config.SetMIMEMergeFonts(m_tNone, fonts));
  EXPECT_FALSE(config.SetMIMEMergeFontsScheme(m_tNone, 0));
}

TEST(MergeFontSchemes, TheDefaultColoursAreTheMergeViewsOwn)
{
  const VRO::TMergeFonts fonts = VRO::CMIMEAppConfig::GetMergeDefaultFontsScheme();
  // The position in this array is the colour's index in TMergeFonts, so the order matters. If the
  // enumeration grows, the added places hold default colours and are compared as well.
  const VRO::CColour aExpected[VRO::TMergeFonts::COLOUR_COUNT] = {
    VRO::CColour(224, 224, 224), VRO::CColour(176, 223, 186), VRO::CColour(129, 180, 235), VRO::CColour(255, 255, 160),
    VRO::CColour(255, 170, 170)};
  for (int i = 0; i < VRO::TMergeFonts::COLOUR_COUNT; ++i)
    EXPECT_TRUE(fonts.aColours[i] == aExpected[i]) << "colour " << i;
  EXPECT_TRUE(fonts.tFont.GetFace().empty()) << "the fixed-pitch family's own face";
}

// A damaged merge entry reads false and leaves the record as it was; a
// setter for a key without an entry writes nothing at all.
TEST_F(MIMEAppDiffOptionsTest, DamagedMergeFontsAndMissingEntriesChangeNothing)
{
  const VRO::TMergeFonts defaults = VRO::CMIMEAppConfig::GetMergeDefaultFontsScheme();
  ASSERT_TRUE(VRO::CMIMEAppConfig().SetMIMEMergeFonts(m_tText, defaults));
  const std::string strPath = std::string(VRO::COptionsConfig::GetOptionsPath().utf8_str());
  // One damaged text per case: a number that is not one, a font with too few parts, a colour with
  // five digits instead of six, and a word where a colour belongs.
  const struct
  {
    const char* pszKey;
    const char* pszText;
  } DAMAGE[] = {{"Font", "90,x,0,#000000,#FFFFFF,100,"}, {"Font", "90,90"}, {"File2", "#12345"}, {"Conflict", "red"}};
  for (const auto& tDamage : DAMAGE)
  {
    SCOPED_TRACE(tDamage.pszKey);
    // Writes good fonts again in every round. That repairs the damage of the previous case, so
    // each read meets exactly one bad entry.
    ASSERT_TRUE(VRO::CMIMEAppConfig().SetMIMEMergeFonts(m_tText, defaults));
    {
      wxFileConfig tFile(wxEmptyString, wxEmptyString, wxString::FromUTF8(strPath), wxEmptyString,
                         wxCONFIG_USE_LOCAL_FILE);
      wxString strGroup;
      // The entry's number is not assumed. The loop tries 0 to 9 and stops at the one whose
      // subtype is "plain"; a number without a group reads as the empty default text and is passed
      // over.
      for (int i = 0; i < 10 && strGroup.empty(); ++i)
        if (tFile.Read(wxString::Format(L"/FileTypes/Type%d/SubType", i), wxString()) == L"plain")
          strGroup = wxString::Format(L"/FileTypes/Type%d/MergeFonts/", i);
      ASSERT_FALSE(strGroup.empty());
      tFile.Write(strGroup + tDamage.pszKey, wxString::FromUTF8(tDamage.pszText));
      // Puts the damage on disk before the block ends, and thus before the object below reads the
      // file.
      ASSERT_TRUE(tFile.Flush());
    }
    VRO::TMergeFonts record;
    // One colour is changed first. A reader that reset the record to defaults, or filled part of
    // it before failing, would then differ from the copy taken next.
    record.aColours[VRO::TMergeFonts::COLOUR_BASE] = VRO::CColour(1, 1, 1);
    const VRO::TMergeFonts before = record;
    EXPECT_FALSE(VRO::CMIMEAppConfig().GetMIMEMergeFonts(m_tText, record));
    EXPECT_TRUE(record == before);
  }
  std::ifstream tBefore(strPath);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string strBefore((std::istreambuf_iterator<char>(tBefore)), std::istreambuf_iterator<char>());
  VRO::CMIMEAppConfig config;
  EXPECT_FALSE(config.SetMIMEMergeFonts(m_tNone, defaults));
  EXPECT_FALSE(config.SetMIMEMergeFontsScheme(m_tNone, 0));
  std::ifstream tAfter(strPath);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(tAfter)), std::istreambuf_iterator<char>()), strBefore);
}

// The seam the sheets' tests use: the setters by name, refused ones too,
// and a refusal that stores nothing.
TEST_F(MIMEAppDiffOptionsTest, TheSettersAreRecordedAndCanBeRefused)
{
  // Recording and the armed refusal are static and apply to every config object. The recording
  // starts after SetUp, so the key added there is not in the list.
  VRO::CMIMEAppConfig::RecordCalls(true);
  // The refusal waits for the named setter. The SetIgnoreMIMECase call that comes first goes
  // through and does not use it up.
  VRO::CMIMEAppConfig::FailNextCall(L"SetMIMEMergeFontsScheme");
  VRO::CMIMEAppConfig config;
  EXPECT_TRUE(config.SetIgnoreMIMECase(m_tText, true));
  EXPECT_FALSE(config.SetMIMEMergeFontsScheme(m_tText, 0));
  EXPECT_TRUE(config.SetMIMEDiffFontsScheme(m_tText, 3));
  EXPECT_EQ(VRO::CMIMEAppConfig::GetRecordedCalls(),
            (std::vector<std::wstring>{L"SetIgnoreMIMECase", L"SetMIMEMergeFontsScheme", L"SetMIMEDiffFontsScheme"}));
  // Switching the recording off also empties the list, which keeps these calls out of later tests
  // in the same process.
  VRO::CMIMEAppConfig::RecordCalls(false);
  EXPECT_TRUE(VRO::CMIMEAppConfig::GetRecordedCalls().empty());
  EXPECT_EQ(VRO::CMIMEAppConfig().GetMIMEMergeFontsScheme(m_tText), 1) << "the refused call stored nothing";
  EXPECT_TRUE(config.SetMIMEMergeFontsScheme(m_tText, 0)) << "the refusal was used up";
}
