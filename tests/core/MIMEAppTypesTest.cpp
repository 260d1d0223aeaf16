// The list of file types as the options pages walk and edit it: every key
// once in stored order, a key removed without leaving a gap, one value
// removed, the diff and merge lists kept in order with the first as the
// default, and the default lists a new file type starts with.

#include "TempHome.h"
#include "VROMIMEAppConfig.h"
#include "VROOptionsConfig.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace KOLVEX;

namespace {

using TKind = VRO::CMIMEAppConfig::TAppKind;

// The parts make the text that GetString() gives: "text", "x-c" and "c" become "text/x-c c", while
// an empty extension leaves out the blank as well, as in "text/plain".
VRO::TMIMEAppFilter Key(const wchar_t* pszType, const wchar_t* pszSubType, const wchar_t* pszExtension)
{
  VRO::TMIMEAppFilter filter;
  filter.strType = pszType;
  filter.strSubType = pszSubType;
  filter.strExtension = pszExtension;
  return filter;
}

// Every record gets the same path and parameters, so entries differ in their name alone and the
// lists can be compared by name.
VCM::CArray<VRO::TMIMEApp> Apps(const std::vector<const wchar_t*>& aNames)
{
  VCM::CArray<VRO::TMIMEApp> aApps;
  for (const wchar_t* pszName : aNames)
  {
    VRO::TMIMEApp app;
    app.strName = pszName;
    app.strPath = L"/usr/bin/tool";
    app.strParams = L"%1 %2";
    aApps.Add(app);
  }
  return aApps;
}

// The first call picks the list by kind and key. GetNextMIMEApp() is given neither, so a walk has
// to stay on the config object that began it. A key without applications gives an empty vector,
// since the loop then never runs.
std::vector<std::string> Listed(VRO::CMIMEAppConfig& config, TKind nKind, const VRO::TMIMEAppFilter& filter)
{
  std::vector<std::string> aNames;
  VRO::TMIMEApp app;
  bool bMore = false;
  switch (nKind)
  {
  case VRO::CMIMEAppConfig::APP_DIFF:
    bMore = config.GetFirstMIMEDiffApp(filter, app);
    break;
  case VRO::CMIMEAppConfig::APP_MERGE:
    bMore = config.GetFirstMIMEMergeApp(filter, app);
    break;
  default:
    bMore = config.GetFirstMIMEEditorApp(filter, app);
  }
  for (; bMore; bMore = config.GetNextMIMEApp(app))
    aNames.push_back(app.strName.ToUTF8String());
  return aNames;
}

// As with the applications, the step to the next key names no position, so the whole walk runs on
// the caller's object. Each key is taken as its GetString() text, which lets an expected list be
// written as plain strings.
std::vector<std::string> Filters(VRO::CMIMEAppConfig& config)
{
  std::vector<std::string> aKeys;
  VRO::TMIMEAppFilter filter;
  for (bool b = config.GetFirstMIMEFilter(filter); b; b = config.GetNextMIMEFilter(filter))
    aKeys.push_back(filter.GetString().ToUTF8String());
  return aKeys;
}

// Reads in binary so that a comparison sees each byte as stored. A file that cannot be opened
// gives an empty string, so a snapshot can also be taken before anything has been stored.
std::string FileBytes()
{
  std::ifstream file(VRO::COptionsConfig::GetOptionsPath().ToUTF8String(), std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class MIMEAppTypesTest : public ::testing::Test
{
protected:
  // The config object ends with this call, so objects made later have to find the keys in the
  // store. A failed ASSERT_TRUE leaves only this helper, not the calling test, which then goes on
  // with fewer keys.
  void AddKeys(const std::vector<VRO::TMIMEAppFilter>& aKeys)
  {
    VRO::CMIMEAppConfig config;
    for (const VRO::TMIMEAppFilter& key : aKeys)
      ASSERT_TRUE(config.AddMIMEFilter(key)) << key.GetString().ToUTF8String();
  }

  // GoogleTest builds a new fixture for each test, so this member is set up before the body runs
  // and destroyed after it. The first test relies on that when it expects an empty list.
  TEST::CTempHome m_tHome;
};

} // namespace

TEST_F(MIMEAppTypesTest, EnumerationYieldsEveryKeyOnceInStoredOrder)
{
  VRO::CMIMEAppConfig empty;
  // The record is filled beforehand so that a failing GetFirstMIMEFilter() that cleared or
  // overwrote it would be noticed.
  VRO::TMIMEAppFilter filter = Key(L"left", L"as", L"is");
  EXPECT_FALSE(empty.GetFirstMIMEFilter(filter));
  EXPECT_EQ(filter.GetString(), VCM::CString(L"left/as is")) << "nothing to list leaves the record alone";

  AddKeys({Key(L"text", L"x-c", L"c"), Key(L"text", L"plain", L""), Key(L"image", L"png", L"png")});
  VRO::CMIMEAppConfig config;
  // The order is that of adding and deliberately not alphabetical: a sorted listing would begin
  // with "image/png png" and fail.
  const std::vector<std::string> aExpected = {"text/x-c c", "text/plain", "image/png png"};
  EXPECT_EQ(Filters(config), aExpected);
  // A second walk on the same object starts again from the first.
  EXPECT_EQ(Filters(config), aExpected);
}

TEST_F(MIMEAppTypesTest, DeletingAKeyRenumbersTheRestWithoutAGap)
{
  // The removed key stands second of four. Afterwards text/markdown has to move from Type3 to
  // Type2 and image/png from Type4 to Type3, while text/plain stays in Type1.
  const VRO::TMIMEAppFilter c = Key(L"text", L"x-c", L"c");
  const VRO::TMIMEAppFilter md = Key(L"text", L"markdown", L"md");
  AddKeys({Key(L"text", L"plain", L""), c, md, Key(L"image", L"png", L"png")});
  {
    VRO::CMIMEAppConfig config;
    ASSERT_TRUE(config.SetEditorApps(c, Apps({L"CEd"})));
    // Two editors and a tab size give the entry both nested groups and a plain value to carry
    // along when it moves up.
    ASSERT_TRUE(config.SetEditorApps(md, Apps({L"MdEd1", L"MdEd2"})));
    ASSERT_TRUE(config.SetMIMETabSize(md, 8));
  }
  // The store finds a key whatever its case, whereas the operators of TMIMEAppFilter are exact, as
  // KeysCompareExactly checks. One comparison cannot stand in for the other.
  ASSERT_TRUE(VRO::CMIMEAppConfig().DeleteMIMEFilter(Key(L"TEXT", L"X-C", L"C"))) << "keys compare without case";

  VRO::CMIMEAppConfig config;
  EXPECT_EQ(Filters(config), (std::vector<std::string>{"text/plain", "text/markdown md", "image/png png"}));
  // The entries after the removed one moved up with what they keep.
  EXPECT_EQ(Listed(config, VRO::CMIMEAppConfig::APP_EDITOR, md), (std::vector<std::string>{"MdEd1", "MdEd2"}));
  EXPECT_EQ(config.GetMIMETabSize(md), 8);
  EXPECT_TRUE(Listed(config, VRO::CMIMEAppConfig::APP_EDITOR, c).empty());
  // The file is opened directly because a walk over the keys need not show a group left behind
  // past the last one.
  std::unique_ptr<wxFileConfig> pFile = VRO::COptionsConfig::OpenFile();
  for (int n = 1; n <= 3; ++n)
    EXPECT_TRUE(pFile->HasGroup(wxString::Format("/FileTypes/Type%d", n))) << n;
  EXPECT_FALSE(pFile->HasGroup("/FileTypes/Type4"));
  // Type3 held text/markdown with its editors before the deletion and holds image/png, which has
  // none, after it. An Editor1 here would be a remnant of the slot's former entry.
  EXPECT_FALSE(pFile->HasGroup("/FileTypes/Type3/Editor1")) << "the removed entry's applications went with it";

  const std::string strBefore = FileBytes();
  EXPECT_FALSE(VRO::CMIMEAppConfig().DeleteMIMEFilter(c)) << "a key no longer stored";
  // The fault is armed by method name and hits a call on another object. Since md is still stored,
  // the injected fault is what makes the next deletion fail.
  VRO::CMIMEAppConfig::FailNextCall(L"DeleteMIMEFilter");
  EXPECT_FALSE(VRO::CMIMEAppConfig().DeleteMIMEFilter(md));
  EXPECT_EQ(FileBytes(), strBefore);
}

TEST_F(MIMEAppTypesTest, DeletingOneValueLeavesTheRestAndAnAbsentValueIsNoFault)
{
  const VRO::TMIMEAppFilter key = Key(L"text", L"x-python", L"py");
  AddKeys({key});
  {
    VRO::CMIMEAppConfig config;
    ASSERT_TRUE(config.SetSyntaxHighlighting(key, VRO::shPython));
    // A second value is stored so that deleting the first can be seen to leave its neighbour.
    ASSERT_TRUE(config.SetFormatXML(key, true));
  }
  EXPECT_TRUE(VRO::CMIMEAppConfig().DeleteEntry(key, L"SyntaxHighlighting"));
  VRO::CMIMEAppConfig config;
  VRO::TSyntaxHighlighting nChoice = VRO::shNone;
  // The return value tells that nothing is stored; nChoice alone could not, as shNone is also what
  // it started with.
  EXPECT_FALSE(config.GetSyntaxHighlighting(key, nChoice));
  EXPECT_TRUE(config.FormatXML(key));

  const std::string strBefore = FileBytes();
  // DeleteEntry() tells two kinds of absence apart: a missing value under a stored key counts as
  // success, a missing key as failure. Neither may change the file.
  EXPECT_TRUE(VRO::CMIMEAppConfig().DeleteEntry(key, L"SyntaxHighlighting")) << "already gone";
  EXPECT_FALSE(VRO::CMIMEAppConfig().DeleteEntry(Key(L"text", L"other", L""), L"FormatXML")) << "key not stored";
  EXPECT_EQ(FileBytes(), strBefore);
}

TEST_F(MIMEAppTypesTest, DiffAndMergeListsKeepTheirOrderAndTheFirstIsTheDefault)
{
  const VRO::TMIMEAppFilter key = Key(L"text", L"plain", L"");
  AddKeys({key});
  // Member pointers let both kinds run through the same steps. The setter's name has to match
  // pSet, because FailNextCall() goes by name and would otherwise arm a different method.
  struct TCase
  {
    TKind nKind;
    bool (VRO::CMIMEAppConfig::*pSet)(const VRO::TMIMEAppFilter&, const VCM::CArray<VRO::TMIMEApp>&);
    bool (VRO::CMIMEAppConfig::*pDefault)(const VRO::TMIMEAppFilter&, VRO::TMIMEApp&) const;
    const wchar_t* pszSetter;
  };
  const TCase aCases[] = {
    {VRO::CMIMEAppConfig::APP_DIFF, &VRO::CMIMEAppConfig::SetDiffApps, &VRO::CMIMEAppConfig::GetDefaultDiffApp,
     L"SetDiffApps"},
    {VRO::CMIMEAppConfig::APP_MERGE, &VRO::CMIMEAppConfig::SetMergeApps, &VRO::CMIMEAppConfig::GetDefaultMergeApp,
     L"SetMergeApps"},
  };
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(c.nKind);
    // The setter runs on a temporary that is gone after this statement, so the list read below
    // comes from the store. The names are out of alphabetical order to reveal any sorting.
    ASSERT_TRUE((VRO::CMIMEAppConfig().*c.pSet)(key, Apps({L"Zed", L"Alpha", L"Mid"})));
    {
      VRO::CMIMEAppConfig config;
      EXPECT_EQ(Listed(config, c.nKind, key), (std::vector<std::string>{"Zed", "Alpha", "Mid"}));
      VRO::TMIMEApp app;
      ASSERT_TRUE((config.*c.pDefault)(key, app));
      EXPECT_EQ(app.strName, VCM::CString(L"Zed"));
    }
    // A shorter list replaces the longer one whole.
    ASSERT_TRUE((VRO::CMIMEAppConfig().*c.pSet)(key, Apps({L"Mid"})));
    {
      VRO::CMIMEAppConfig config;
      EXPECT_EQ(Listed(config, c.nKind, key), (std::vector<std::string>{"Mid"}));
    }
    const std::string strBefore = FileBytes();
    EXPECT_FALSE((VRO::CMIMEAppConfig().*c.pSet)(Key(L"text", L"absent", L""), Apps({L"X"})));
    // Armed only after the call for the absent key, which goes through the same setter and could
    // use up the fault.
    VRO::CMIMEAppConfig::FailNextCall(c.pszSetter);
    EXPECT_FALSE((VRO::CMIMEAppConfig().*c.pSet)(key, Apps({L"X"})));
    EXPECT_EQ(FileBytes(), strBefore);
  }
  // Each kind kept its own list.
  VRO::CMIMEAppConfig config;
  EXPECT_TRUE(Listed(config, VRO::CMIMEAppConfig::APP_EDITOR, key).empty());
}

TEST_F(MIMEAppTypesTest, ALandedFileNamingALaterDefaultListsItFirst)
{
  const VRO::TMIMEAppFilter key = Key(L"text", L"plain", L"");
  AddKeys({key});
  {
    VRO::CMIMEAppConfig config;
    config.AddMIMEApp(VRO::CMIMEAppConfig::APP_DIFF, key, Apps({L"First"})[0]);
    config.AddMIMEApp(VRO::CMIMEAppConfig::APP_DIFF, key, Apps({L"Second"})[0]);
    config.AddMIMEApp(VRO::CMIMEAppConfig::APP_DIFF, key, Apps({L"Third"})[0]);
    // The default is named apart from the order of adding: First, Second, Third becomes Second,
    // First, Third, with the others keeping their places.
    config.SetDefaultApp(VRO::CMIMEAppConfig::APP_DIFF, key, L"Second");
  }
  VRO::CMIMEAppConfig config;
  EXPECT_EQ(Listed(config, VRO::CMIMEAppConfig::APP_DIFF, key),
            (std::vector<std::string>{"Second", "First", "Third"}));
  VRO::TMIMEApp app;
  ASSERT_TRUE(config.GetDefaultDiffApp(key, app));
  EXPECT_EQ(app.strName, VCM::CString(L"Second"));
}

TEST_F(MIMEAppTypesTest, DefaultListsOfANewTypeLiveOnTheirObjectOnly)
{
  // An empty key stands for a type that is not stored yet. The default lists can be walked under
  // it although no AddMIMEFilter() came before.
  const VRO::TMIMEAppFilter none;
  const std::string strBefore = FileBytes();
  {
    VRO::CMIMEAppConfig config;
    config.InitialiseEditors(none, false);
    config.InitialiseDiffApps(none);
    config.InitialiseMergeApps(none);
    EXPECT_EQ(Listed(config, VRO::CMIMEAppConfig::APP_EDITOR, none),
              (std::vector<std::string>{"Kolvex Editor", "Default Editor"}));
    EXPECT_EQ(Listed(config, VRO::CMIMEAppConfig::APP_DIFF, none), (std::vector<std::string>{"Kolvex Diff"}));
    EXPECT_EQ(Listed(config, VRO::CMIMEAppConfig::APP_MERGE, none), (std::vector<std::string>{"Kolvex Merge"}));
    VRO::TMIMEApp app;
    ASSERT_TRUE(config.GetFirstMIMEMergeApp(none, app));
    EXPECT_TRUE(app.IsKolvex());
    // A merge takes three placeholders and a diff two, so the kinds cannot share one parameter
    // text.
    EXPECT_EQ(app.strParams, VCM::CString(L"%1 %2 %3"));
    ASSERT_TRUE(config.GetFirstMIMEDiffApp(none, app));
    EXPECT_EQ(app.strParams, VCM::CString(L"%1 %2"));
  }
  VRO::CMIMEAppConfig other;
  EXPECT_TRUE(Listed(other, VRO::CMIMEAppConfig::APP_DIFF, none).empty()) << "another object sees no defaults";
  EXPECT_EQ(FileBytes(), strBefore) << "nothing was written";
}

TEST(MIMEAppFilterTest, KeysCompareExactly)
{
  const VRO::TMIMEAppFilter key = Key(L"text", L"plain", L"txt");
  EXPECT_TRUE(key == Key(L"text", L"plain", L"txt"));
  EXPECT_FALSE(key != Key(L"text", L"plain", L"txt"));
  // Each key differs from the first in one field only: by case, by a missing extension or by a
  // longer subtype. Both operators are checked so that they cannot drift apart.
  for (const VRO::TMIMEAppFilter& other :
       {Key(L"text", L"Plain", L"txt"), Key(L"Text", L"plain", L"txt"), Key(L"text", L"plain", L"TXT"),
        Key(L"text", L"plain", L""), Key(L"text", L"plainx", L"txt")})
  {
    EXPECT_TRUE(key != other) << other.GetString().ToUTF8String();
    EXPECT_FALSE(key == other) << other.GetString().ToUTF8String();
  }
}
