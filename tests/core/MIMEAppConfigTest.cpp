// The file-type application settings written to a temporary options file
// and read back by fresh objects.

#include "TempHome.h"
#include "VROMIMEAppConfig.h"
#include "VROOptionsConfig.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>

#include <vector>

using namespace KOLVEX;

namespace {

// Every field is set from a literal. A part that should stay open is passed as an empty string,
// never as a null pointer, because the arguments are assigned straight to the string members.
VRO::TMIMEAppFilter Filter(const wchar_t* pszType, const wchar_t* pszSubType, const wchar_t* pszExtension)
{
  VRO::TMIMEAppFilter filter;
  filter.strType = pszType;
  filter.strSubType = pszSubType;
  filter.strExtension = pszExtension;
  return filter;
}

// Sets all four fields, so a whole record can be compared with one read back. A difference in the
// quoting flag alone then fails the comparison too.
VRO::TMIMEApp App(const wchar_t* pszName, const wchar_t* pszPath, const wchar_t* pszParams, bool bQuotes)
{
  VRO::TMIMEApp app;
  app.strName = pszName;
  app.strPath = pszPath;
  app.strParams = pszParams;
  app.bNeedQuotes = bQuotes;
  return app;
}

// SetEditorApps takes this array type, while a vector can be written as a braced list at the call.
// The order is carried over because it decides which editor is preferred, and an empty vector
// gives the empty list that clears a key.
VCM::CArray<VRO::TMIMEApp> AppList(const std::vector<VRO::TMIMEApp>& aApps)
{
  VCM::CArray<VRO::TMIMEApp> aList;
  for (const VRO::TMIMEApp& app : aApps)
    aList.Add(app);
  return aList;
}

// An entry as options files written before keys needed a type hold it:
// appended to the numbered entries without going through the store.
void StoreLandedEntry(const VRO::TMIMEAppFilter& filter)
{
  std::unique_ptr<wxFileConfig> pConfig = VRO::COptionsConfig::OpenFile();
  // Numbering starts at 1 and stops at the first free number. With no groups the loop does not run
  // and the entry becomes Type1; with Type1 and Type2 present it becomes Type3.
  size_t n = 1;
  while (pConfig->HasGroup(wxString::Format("/FileTypes/Type%zu", n)))
    ++n;
  const wxString strGroup = wxString::Format("/FileTypes/Type%zu", n);
  pConfig->Write(strGroup + "/Type", wxString(filter.strType));
  pConfig->Write(strGroup + "/SubType", wxString(filter.strSubType));
  pConfig->Write(strGroup + "/Extension", wxString(filter.strExtension));
  // The writes above only change the object in memory, so the entry reaches the file here. A
  // failed assertion leaves this helper only; the calling test carries on.
  ASSERT_TRUE(VRO::COptionsConfig::SaveFile(*pConfig));
}

// Builds its own config object, so the result comes from the options file and not from what a
// test's writer still holds in memory. A key or kind without applications gives an empty vector.
std::vector<VRO::TMIMEApp> ListApps(VRO::CMIMEAppConfig::TAppKind nKind, const VRO::TMIMEAppFilter& filter)
{
  VRO::CMIMEAppConfig config;
  std::vector<VRO::TMIMEApp> aApps;
  VRO::TMIMEApp app;
  bool bFound = false;
  // The kind matters only for the first call. GetNextMIMEApp takes neither kind nor key, so the
  // config object remembers which list is being walked and the whole walk must stay on one object.
  switch (nKind)
  {
  case VRO::CMIMEAppConfig::APP_DIFF:
    bFound = config.GetFirstMIMEDiffApp(filter, app);
    break;
  case VRO::CMIMEAppConfig::APP_MERGE:
    bFound = config.GetFirstMIMEMergeApp(filter, app);
    break;
  default:
    bFound = config.GetFirstMIMEEditorApp(filter, app);
  }
  // One record is reused for each answer, so it is copied into the vector before the next call
  // overwrites it. A false first answer skips the loop.
  for (; bFound; bFound = config.GetNextMIMEApp(app))
    aApps.push_back(app);
  return aApps;
}

class MIMEAppConfigTest : public ::testing::Test
{
protected:
  // Seeds every test with three keys: one without a type, a general text/plain one, and a
  // text/plain one with patterns. Only the last gets diff and merge applications and only the
  // general one gets an editor, so a list that leaks between keys or kinds shows up.
  void SetUp() override
  {
    // This entry has no type, and AddMIMEFilter refuses such keys, so it has to be written
    // directly. It goes in before the config object below is built, which puts it first in the
    // file.
    StoreLandedEntry(m_tAnyImage);
    VRO::CMIMEAppConfig config;
    config.AddMIMEFilter(m_tText);
    config.AddMIMEFilter(m_tC);
    // Zeta is stored before Alpha on purpose. With Alpha named as the default further down, the
    // expected order Alpha, Zeta differs from the stored order and shows that the default is moved
    // to the front.
    config.AddMIMEApp(VRO::CMIMEAppConfig::APP_DIFF, m_tC, App(L"Zeta", L"/usr/bin/zeta", L"%1 %2", true));
    config.AddMIMEApp(VRO::CMIMEAppConfig::APP_DIFF, m_tC, App(L"Alpha", L"/usr/bin/alpha", L"-L %1", false));
    config.AddMIMEApp(VRO::CMIMEAppConfig::APP_MERGE, m_tC, App(L"Merger", L"/usr/bin/m", L"%1 %4", false));
    config.AddMIMEApp(VRO::CMIMEAppConfig::APP_EDITOR, m_tText, App(L"Own", L"<kolvex>", L"", false));
    // The default is given by name and not by position, so the application has to be in the list
    // under exactly this name to be found as the default.
    config.SetDefaultApp(VRO::CMIMEAppConfig::APP_DIFF, m_tC, L"Alpha");
  }

  // Declared first, so it is constructed before the other members and before SetUp writes
  // anything, and destroyed after them.
  TEST::CTempHome m_tHome;
  VRO::TMIMEAppFilter m_tText = Filter(L"text", L"plain", L"");
  // Same type and subtype as m_tText; only the extension part tells the two keys apart. It holds
  // two patterns separated by a semicolon, and either may match.
  VRO::TMIMEAppFilter m_tC = Filter(L"text", L"plain", L"*.c;*.h");
  VRO::TMIMEAppFilter m_tAnyImage = Filter(L"", L"", L"*.png");
};

TEST_F(MIMEAppConfigTest, ApplicationsComeBackInTheirOrderWithTheirQuoting)
{
  const std::vector<VRO::TMIMEApp> aApps = ListApps(VRO::CMIMEAppConfig::APP_DIFF, m_tC);
  // Has to be fatal, since the checks that follow index the vector and would read past its end if
  // fewer entries came back.
  ASSERT_EQ(aApps.size(), 2u);
  // The named default comes first, the others in stored order.
  EXPECT_EQ(aApps[0], App(L"Alpha", L"/usr/bin/alpha", L"-L %1", false));
  EXPECT_EQ(aApps[1], App(L"Zeta", L"/usr/bin/zeta", L"%1 %2", true));
  // The lists are per key and per kind.
  EXPECT_TRUE(ListApps(VRO::CMIMEAppConfig::APP_DIFF, m_tText).empty());
  EXPECT_EQ(ListApps(VRO::CMIMEAppConfig::APP_MERGE, m_tC),
            std::vector<VRO::TMIMEApp>{App(L"Merger", L"/usr/bin/m", L"%1 %4", false)});
  EXPECT_TRUE(ListApps(VRO::CMIMEAppConfig::APP_MERGE, m_tText).empty());
  EXPECT_EQ(ListApps(VRO::CMIMEAppConfig::APP_EDITOR, m_tText),
            std::vector<VRO::TMIMEApp>{App(L"Own", L"<kolvex>", L"", false)});
  EXPECT_TRUE(ListApps(VRO::CMIMEAppConfig::APP_EDITOR, m_tC).empty());
}

TEST_F(MIMEAppConfigTest, TextsComeBackAsWritten)
{
  // A template is handed to the program as the user wrote it: nothing in it
  // is taken for the options file's own syntax or an environment variable.
  const VRO::TMIMEApp app = App(L" Tool; #1 ", L"$HOME/bin/${USER}tool", L"--out=$HOME \\n \"%1\" 100% [x] =y",
                                true);
  // The writing object is a temporary that is gone before ListApps opens its own, so the text
  // really passes through the file. wxFileConfig gives a meaning to dollar signs, backslashes,
  // quotes and outer spaces, and this record holds them all.
  VRO::CMIMEAppConfig().AddMIMEApp(VRO::CMIMEAppConfig::APP_EDITOR, m_tAnyImage, app);
  const std::vector<VRO::TMIMEApp> aApps = ListApps(VRO::CMIMEAppConfig::APP_EDITOR, m_tAnyImage);
  ASSERT_EQ(aApps.size(), 1u);
  EXPECT_EQ(aApps[0].strName, app.strName);
  EXPECT_EQ(aApps[0].strPath, app.strPath);
  EXPECT_EQ(aApps[0].strParams, app.strParams);
  EXPECT_TRUE(aApps[0].NeedQuotes());
}

TEST_F(MIMEAppConfigTest, DefaultsByKindAndKey)
{
  VRO::CMIMEAppConfig config;
  VRO::TMIMEApp app;
  ASSERT_TRUE(config.GetDefaultDiffApp(m_tC, app));
  EXPECT_EQ(app, App(L"Alpha", L"/usr/bin/alpha", L"-L %1", false));
  // Serves as a marker for the calls that are expected to fail: its name must still be "keep"
  // after the first of them, which shows that a false answer leaves the caller's record alone.
  VRO::TMIMEApp untouched = App(L"keep", L"", L"", false);
  // Merger is in the merge list of this key, but no merge default has been set. Having an
  // application is therefore not enough to have a default.
  EXPECT_FALSE(config.GetDefaultMergeApp(m_tC, untouched));
  EXPECT_EQ(untouched.strName, L"keep");
  EXPECT_FALSE(config.GetDefaultEditorApp(m_tText, untouched));
  EXPECT_FALSE(config.GetDefaultDiffApp(Filter(L"no", L"such", L""), untouched));
  // A default that names an application the kind does not have is none.
  VRO::CMIMEAppConfig().SetDefaultApp(VRO::CMIMEAppConfig::APP_MERGE, m_tC, L"Gone");
  EXPECT_FALSE(VRO::CMIMEAppConfig().GetDefaultMergeApp(m_tC, untouched));
  // Each kind keeps its own default; the diff's stays.
  VRO::CMIMEAppConfig().SetDefaultApp(VRO::CMIMEAppConfig::APP_MERGE, m_tC, L"Merger");
  VRO::CMIMEAppConfig().SetDefaultApp(VRO::CMIMEAppConfig::APP_EDITOR, m_tText, L"Own");
  // Created after the two defaults were set through other objects, so it reads the file as they
  // left it. The config at the top of the test was opened before those writes.
  VRO::CMIMEAppConfig fresh;
  ASSERT_TRUE(fresh.GetDefaultMergeApp(m_tC, app));
  EXPECT_EQ(app, App(L"Merger", L"/usr/bin/m", L"%1 %4", false));
  ASSERT_TRUE(fresh.GetDefaultEditorApp(m_tText, app));
  EXPECT_EQ(app, App(L"Own", L"<kolvex>", L"", false));
  ASSERT_TRUE(fresh.GetDefaultDiffApp(m_tC, app));
  EXPECT_EQ(app.strName, L"Alpha");
  // The editor default was set on m_tText. The key with patterns has no editor and does not borrow
  // one from the general key of the same type.
  EXPECT_FALSE(fresh.GetDefaultEditorApp(m_tC, untouched));
}

TEST_F(MIMEAppConfigTest, PathsAreMatchedToTheirTypesKey)
{
  struct TCase
  {
    const wchar_t* pszType;
    const wchar_t* pszPath;
    // The key as written; none when the path has no key.
    const VRO::TMIMEAppFilter* pExpected;
  };
  // MAIN.H matches "*.h" because case is ignored. notes.txt fits neither pattern and falls back to
  // the general key, and logo.png is caught by the entry without a type. The last row fails
  // despite its .c name, as "text" has no subtype.
  const TCase aCases[] = {
    {L"text/plain", L"/src/main.c", &m_tC},
    {L"TEXT/Plain", L"/src/MAIN.H", &m_tC},
    {L"text/plain", L"/doc/notes.txt", &m_tText},
    {L"image/png", L"/art/logo.png", &m_tAnyImage},
    {L"image/jpeg", L"/art/logo.jpg", nullptr},
    {L"text", L"/src/main.c", nullptr},
  };
  VRO::CMIMEAppConfig config;
  for (const TCase& c : aCases)
  {
    // A new record for each row, so that a key left over from the previous lookup cannot pass for
    // the answer of this one.
    VRO::TMIMEAppFilter filter;
    EXPECT_EQ(config.GetMIMEFilterFromType(c.pszType, c.pszPath, filter), c.pExpected != nullptr) << c.pszPath;
    if (c.pExpected != nullptr)
    {
      EXPECT_EQ(filter.strType, c.pExpected->strType) << c.pszPath;
      EXPECT_EQ(filter.strSubType, c.pExpected->strSubType) << c.pszPath;
      EXPECT_EQ(filter.strExtension, c.pExpected->strExtension) << c.pszPath;
    }
  }
}

TEST(MIMEAppRecordAnswers, MarkersAndTheEmptyRecord)
{
  EXPECT_TRUE(App(L"", L"<kolvex>", L"", false).IsKolvex());
  EXPECT_TRUE(App(L"", L"<default>", L"", false).IsDefaultApp());
  // The marker is the whole path text including its angle brackets; a real program whose path
  // merely ends in the same word is not taken for it.
  EXPECT_FALSE(App(L"", L"/usr/bin/kolvex", L"", false).IsKolvex());
  const VRO::TMIMEApp empty;
  EXPECT_FALSE(empty.IsKolvex());
  EXPECT_FALSE(empty.IsDefaultApp());
  EXPECT_FALSE(empty.NeedQuotes());
  EXPECT_EQ(Filter(L"text", L"x-c", L"*.c").GetString(), L"text/x-c *.c");
}

} // namespace

// The display settings per file type, read back by fresh objects.
TEST_F(MIMEAppConfigTest, DisplaySettingsPerFileType)
{
  // The fixture does not store this key, so the first reads go to a key without an entry and have
  // to answer with the defaults.
  const VRO::TMIMEAppFilter tXML = Filter(L"text", L"xml", L"");
  {
    VRO::CMIMEAppConfig config;
    EXPECT_TRUE(config.GetDiffPreProcessCmd(m_tC).empty());
    EXPECT_FALSE(config.FormatXML(m_tC));
    EXPECT_TRUE(config.GetDiffPreProcessCmd(tXML).empty()) << "a key not stored";
    EXPECT_FALSE(config.FormatXML(tXML));
    EXPECT_TRUE(config.SetDiffPreProcessCmd(m_tC, L"/usr/bin/indent \"%1\" -o %2"));
    // This setter succeeds for a key that was not stored, and the value is there for the next
    // object. That differs from SetEditorApps and SetMIMETabSize, which refuse such a key.
    EXPECT_TRUE(config.SetFormatXML(tXML, true));
  }
  VRO::CMIMEAppConfig config;
  EXPECT_EQ(config.GetDiffPreProcessCmd(m_tC), L"/usr/bin/indent \"%1\" -o %2");
  EXPECT_FALSE(config.FormatXML(m_tC));
  EXPECT_TRUE(config.GetDiffPreProcessCmd(m_tText).empty()) << "settings are per key";
  EXPECT_FALSE(config.FormatXML(m_tText));
  EXPECT_TRUE(config.FormatXML(tXML));
  EXPECT_TRUE(config.GetDiffPreProcessCmd(tXML).empty());
  // The applications of a key stay when its display settings change.
  EXPECT_EQ(ListApps(VRO::CMIMEAppConfig::APP_DIFF, m_tC).size(), 2u);
  EXPECT_TRUE(config.SetFormatXML(tXML, false));
  EXPECT_FALSE(VRO::CMIMEAppConfig().FormatXML(tXML));
}

namespace {

std::vector<std::string> Names(const std::vector<VRO::TMIMEApp>& aApps)
{
  // Names are turned into UTF-8 because narrow strings are printed readably when a comparison
  // fails.
  std::vector<std::string> aNames;
  for (const VRO::TMIMEApp& app : aApps)
    aNames.push_back(app.strName.ToUTF8String());
  return aNames;
}

} // namespace

TEST_F(MIMEAppConfigTest, SetEditorAppsReplacesTheListAndTheFirstIsPreferred)
{
  const VRO::TMIMEAppFilter c = m_tC;
  {
    VRO::CMIMEAppConfig config;
    // Three editors are stored and then replaced by two. The shorter list is what makes a leftover
    // third entry visible, and Old1 appears in both to show that it moves to second place.
    config.AddMIMEApp(VRO::CMIMEAppConfig::APP_EDITOR, c, App(L"Old1", L"/usr/bin/o1", L"%1", false));
    config.AddMIMEApp(VRO::CMIMEAppConfig::APP_EDITOR, c, App(L"Old2", L"/usr/bin/o2", L"%1", false));
    config.AddMIMEApp(VRO::CMIMEAppConfig::APP_EDITOR, c, App(L"Old3", L"/usr/bin/o3", L"%1", false));
    EXPECT_TRUE(config.SetEditorApps(
      c, AppList({App(L"New", L"/usr/bin/new", L"-e %1", true), App(L"Old1", L"/usr/bin/o1", L"%1", false)})));
  }
  const std::vector<VRO::TMIMEApp> aApps = ListApps(VRO::CMIMEAppConfig::APP_EDITOR, c);
  EXPECT_EQ(Names(aApps), (std::vector<std::string>{"New", "Old1"})) << "no third entry is left behind";
  ASSERT_EQ(aApps.size(), 2u);
  EXPECT_EQ(aApps[0].strParams, L"-e %1");
  EXPECT_TRUE(aApps[0].bNeedQuotes);
  VRO::CMIMEAppConfig config;
  VRO::TMIMEApp preferred;
  // SetDefaultApp is not called for the editors here; the preferred editor comes from the first
  // position of the list given to SetEditorApps.
  ASSERT_TRUE(config.GetDefaultEditorApp(c, preferred));
  EXPECT_EQ(preferred.strName, L"New");
  EXPECT_EQ(Names(ListApps(VRO::CMIMEAppConfig::APP_DIFF, c)), (std::vector<std::string>{"Alpha", "Zeta"}))
    << "the other kinds stay";

  // An empty list is a valid value and not a failure: the call answers true, and the preferred
  // editor disappears together with the list.
  EXPECT_TRUE(config.SetEditorApps(c, AppList({})));
  EXPECT_TRUE(ListApps(VRO::CMIMEAppConfig::APP_EDITOR, c).empty());
  EXPECT_FALSE(config.GetDefaultEditorApp(c, preferred));

  // A key that is not stored takes no list and is not added either.
  const VRO::TMIMEAppFilter fresh = Filter(L"text", L"x-new", L"*.new");
  EXPECT_FALSE(config.SetEditorApps(fresh, AppList({App(L"Own", L"<kolvex>", L"", false)})));
  VRO::TMIMEAppFilter found;
  EXPECT_FALSE(config.GetMIMEFilterFromType(L"text/x-new", L"a.new", found));
  EXPECT_TRUE(ListApps(VRO::CMIMEAppConfig::APP_EDITOR, fresh).empty());
}

// A key of "*" covers every file of its type as an empty one does, so a key
// naming the extension wins wherever it stands.
TEST_F(MIMEAppConfigTest, AStarKeyGivesWayToAKeyOfTheExtension)
{
  const VRO::TMIMEAppFilter star = Filter(L"image", L"png", L"*");
  const VRO::TMIMEAppFilter png = Filter(L"image", L"png", L"*.png");
  VRO::CMIMEAppConfig config;
  config.AddMIMEFilter(star);
  VRO::TMIMEAppFilter found;
  // The fixture's typeless "*.png" entry stands earlier in the file and fits this name as well,
  // yet the star key wins because it names the type.
  ASSERT_TRUE(config.GetMIMEFilterFromType(L"image/png", L"logo.png", found));
  EXPECT_EQ(found.strExtension, L"*");
  config.AddMIMEFilter(png);
  ASSERT_TRUE(config.GetMIMEFilterFromType(L"image/png", L"logo.png", found));
  EXPECT_EQ(found.strExtension, L"*.png");
  // "*.png" needs the dot right before png. In logo.apng an "a" stands between them, so the
  // pattern fails and the star key answers.
  ASSERT_TRUE(config.GetMIMEFilterFromType(L"image/png", L"logo.apng", found));
  EXPECT_EQ(found.strExtension, L"*");
}
