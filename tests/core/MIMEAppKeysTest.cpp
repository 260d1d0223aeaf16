// The keys of the file-type settings: adding, moving and looking them up,
// the editor list a key is given, the editors every type starts with, and
// the seam that makes a setter fail. Each check reads through a fresh
// object, as the dialogs do.

#include "TempHome.h"
#include "VROMIMEAppConfig.h"
#include "VROOptionsConfig.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace KOLVEX;

namespace {

// The extension is stored as given, so tests can pass a bare "md" as well as a pattern such as
// "*.log"; the lookup accepts both forms.
VRO::TMIMEAppFilter Key(const wchar_t* pszType, const wchar_t* pszSubType, const wchar_t* pszExtension)
{
  VRO::TMIMEAppFilter filter;
  filter.strType = pszType;
  filter.strSubType = pszSubType;
  filter.strExtension = pszExtension;
  return filter;
}

// Puts the key into one line so that a single comparison covers all three parts and a failure
// shows them. A key with only an extension reads "/ [*.txt]", and an empty extension leaves the
// brackets empty.
std::string Text(const VRO::TMIMEAppFilter& filter)
{
  return filter.strType.ToUTF8String() + "/" + filter.strSubType.ToUTF8String() + " [" +
         filter.strExtension.ToUTF8String() + "]";
}

// Tests here tell applications apart by name, so the path has a default and the parameters are
// fixed. The quoting flag keeps the value of a new record.
VRO::TMIMEApp App(const wchar_t* pszName, const wchar_t* pszPath = L"/usr/bin/tool")
{
  VRO::TMIMEApp app;
  app.strName = pszName;
  app.strPath = pszPath;
  app.strParams = L"%1";
  return app;
}

VCM::CArray<VRO::TMIMEApp> Apps(const std::vector<const wchar_t*>& aNames)
{
  VCM::CArray<VRO::TMIMEApp> aApps;
  for (const wchar_t* pszName : aNames)
    aApps.Add(App(pszName));
  return aApps;
}

// Takes the caller's object because editors added by InitialiseEditors exist only in the object
// that was asked. A list read through a new object would miss them.
std::vector<std::string> Editors(VRO::CMIMEAppConfig& config, const VRO::TMIMEAppFilter& filter)
{
  std::vector<std::string> aNames;
  VRO::TMIMEApp app;
  for (bool b = config.GetFirstMIMEEditorApp(filter, app); b; b = config.GetNextMIMEApp(app))
    aNames.push_back(app.strName.ToUTF8String());
  return aNames;
}

// Reads through a new object and so shows what is stored in the file, without anything another
// object holds in memory.
std::vector<std::string> Editors(const VRO::TMIMEAppFilter& filter)
{
  VRO::CMIMEAppConfig config;
  return Editors(config, filter);
}

// Comparing raw bytes before and after a call shows that nothing at all was written, not merely
// that one value is unchanged. A file that does not exist yet gives an empty string, so the
// comparison works then too.
std::string FileBytes()
{
  std::ifstream file(VRO::COptionsConfig::GetOptionsPath().ToUTF8String(), std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Entries as older options files hold them, written past the store.
void StoreLandedEntry(const VRO::TMIMEAppFilter& filter)
{
  std::unique_ptr<wxFileConfig> pConfig = VRO::COptionsConfig::OpenFile();
  // Looks for the first unused number so that existing entries are not overwritten; after five
  // stored keys the new entry becomes Type6.
  size_t n = 1;
  while (pConfig->HasGroup(wxString::Format("/FileTypes/Type%zu", n)))
    ++n;
  const wxString strGroup = wxString::Format("/FileTypes/Type%zu", n);
  pConfig->Write(strGroup + "/Type", wxString(filter.strType));
  pConfig->Write(strGroup + "/SubType", wxString(filter.strSubType));
  pConfig->Write(strGroup + "/Extension", wxString(filter.strExtension));
  ASSERT_TRUE(VRO::COptionsConfig::SaveFile(*pConfig));
}

class MIMEAppKeysTest : public ::testing::Test
{
protected:
  TEST::CTempHome m_tHome;
};

TEST_F(MIMEAppKeysTest, AKeyIsAddedOnceWhateverItsCaseAndNeverWithoutAType)
{
  // Each call uses a new object, so a duplicate has to be recognised from the file and not from
  // what an earlier object remembers.
  ASSERT_TRUE(VRO::CMIMEAppConfig().AddMIMEFilter(Key(L"text", L"plain", L"")));
  ASSERT_TRUE(VRO::CMIMEAppConfig().AddMIMEFilter(Key(L"text", L"plain", L"txt")));
  // Taken once both keys are stored. Every refused key in the table must leave the file exactly in
  // this state.
  const std::string strBefore = FileBytes();
  struct TCase
  {
    VRO::TMIMEAppFilter filter;
    const char* pszWhy;
  };
  const TCase aCases[] = {
    {Key(L"", L"", L"*.log"), "no type"},
    {Key(L"", L"plain", L""), "no type but a subtype"},
    {Key(L"TEXT", L"Plain", L""), "the stored generic key in other case"},
    {Key(L"text", L"plain", L"TXT"), "the stored extension in other case"},
  };
  for (const TCase& c : aCases)
    EXPECT_FALSE(VRO::CMIMEAppConfig().AddMIMEFilter(c.filter)) << c.pszWhy;
  EXPECT_EQ(FileBytes(), strBefore) << "a refused key stores nothing";
  // Other extensions and subtypes are keys of their own.
  EXPECT_TRUE(VRO::CMIMEAppConfig().AddMIMEFilter(Key(L"text", L"plain", L"md")));
  // The star subtype is compared as a text of its own here, so it does not count as a duplicate of
  // the plain key it would also cover in a lookup.
  EXPECT_TRUE(VRO::CMIMEAppConfig().AddMIMEFilter(Key(L"text", L"*", L"")));
}

TEST_F(MIMEAppKeysTest, MovingAKeyTakesEverythingKeptUnderIt)
{
  const VRO::TMIMEAppFilter oldKey = Key(L"text", L"plain", L"");
  const VRO::TMIMEAppFilter newKey = Key(L"text", L"x-notes", L"notes");
  {
    // Fills the old key with one thing of each sort: editors, a diff and a merge application,
    // plain settings and a syntax choice. The numbers differ from the defaults, 8 against 4 and 3
    // against 1, so a lost value cannot look like a moved one.
    VRO::CMIMEAppConfig config;
    ASSERT_TRUE(config.AddMIMEFilter(oldKey));
    ASSERT_TRUE(config.SetEditorApps(oldKey, Apps({L"Ed1", L"Ed2"})));
    config.AddMIMEApp(VRO::CMIMEAppConfig::APP_DIFF, oldKey, App(L"Differ"));
    config.AddMIMEApp(VRO::CMIMEAppConfig::APP_MERGE, oldKey, App(L"Merger"));
    ASSERT_TRUE(config.SetMIMETabSize(oldKey, 8));
    ASSERT_TRUE(config.SetMIMEDiffFontsScheme(oldKey, 3));
    ASSERT_TRUE(config.SetSyntaxHighlighting(oldKey, VRO::shPython));
  }
  // Subtype and extension both change, so the entry cannot be found by its new key unless each
  // part was rewritten.
  ASSERT_TRUE(VRO::CMIMEAppConfig().UpdateMIMEFilter(oldKey, newKey));

  VRO::CMIMEAppConfig config;
  EXPECT_EQ(Editors(config, newKey), (std::vector<std::string>{"Ed1", "Ed2"}));
  VRO::TMIMEApp app;
  // The preferred editor is kept apart from the list, so it is checked separately: it must still
  // lead to Ed1 under the new key.
  ASSERT_TRUE(config.GetDefaultEditorApp(newKey, app));
  EXPECT_EQ(app.strName, L"Ed1");
  ASSERT_TRUE(config.GetFirstMIMEDiffApp(newKey, app));
  EXPECT_EQ(app.strName, L"Differ");
  ASSERT_TRUE(config.GetFirstMIMEMergeApp(newKey, app));
  EXPECT_EQ(app.strName, L"Merger");
  EXPECT_EQ(config.GetMIMETabSize(newKey), 8);
  EXPECT_EQ(config.GetMIMEDiffFontsScheme(newKey), 3);
  // Starts with another value than the expected one, so shPython can only come from the call.
  VRO::TSyntaxHighlighting nChoice = VRO::shNone;
  ASSERT_TRUE(config.GetSyntaxHighlighting(newKey, nChoice));
  EXPECT_EQ(nChoice, VRO::shPython);

  // The old key holds nothing any more.
  EXPECT_TRUE(Editors(config, oldKey).empty());
  EXPECT_FALSE(config.GetFirstMIMEDiffApp(oldKey, app));
  // 4 and 1 are what a key without an entry answers, which shows that the settings were moved and
  // not copied.
  EXPECT_EQ(config.GetMIMETabSize(oldKey), 4);
  EXPECT_EQ(config.GetMIMEDiffFontsScheme(oldKey), 1);
  EXPECT_FALSE(config.GetSyntaxHighlighting(oldKey, nChoice));
  VRO::TMIMEAppFilter found;
  EXPECT_FALSE(config.GetMIMEFilterFromType(L"text/plain", L"a.txt", found));
  // The key holds the bare extension "notes", and the name ends in ".NOTES": the dot is implied
  // and case is ignored.
  ASSERT_TRUE(config.GetMIMEFilterFromType(L"text/x-notes", L"a.NOTES", found));
  EXPECT_EQ(Text(found), Text(newKey));
}

TEST_F(MIMEAppKeysTest, AMoveIsRefusedForAMissingKeyOrOntoAnotherEntry)
{
  const VRO::TMIMEAppFilter plain = Key(L"text", L"plain", L"");
  const VRO::TMIMEAppFilter md = Key(L"text", L"plain", L"md");
  ASSERT_TRUE(VRO::CMIMEAppConfig().AddMIMEFilter(plain));
  ASSERT_TRUE(VRO::CMIMEAppConfig().AddMIMEFilter(md));
  ASSERT_TRUE(VRO::CMIMEAppConfig().SetEditorApps(md, Apps({L"MdEd"})));
  // Taken after both keys and the editor list are in place, since it is the state that each
  // refused move has to preserve.
  const std::string strBefore = FileBytes();
  struct TCase
  {
    VRO::TMIMEAppFilter oldKey;
    VRO::TMIMEAppFilter newKey;
    bool bMoved;
    const char* pszWhy;
  };
  // The second row differs from the stored md key only in case and still counts as the same entry.
  // Moving onto it would leave two entries with one key, so it is refused. The third row names its
  // own entry, which is no conflict.
  const TCase aCases[] = {
    {Key(L"text", L"html", L""), Key(L"text", L"x-html", L""), false, "the old key is not stored"},
    {plain, Key(L"TEXT", L"plain", L"MD"), false, "the new key names the other entry"},
    {md, md, true, "a key for itself"},
  };
  for (const TCase& c : aCases)
  {
    EXPECT_EQ(VRO::CMIMEAppConfig().UpdateMIMEFilter(c.oldKey, c.newKey), c.bMoved) << c.pszWhy;
    // Only refusals promise an unchanged file. A move of a key onto itself counts as done, and
    // nothing is said here about whether it writes.
    if (!c.bMoved)
    {
      EXPECT_EQ(FileBytes(), strBefore) << c.pszWhy;
    }
  }
  EXPECT_EQ(Editors(md), std::vector<std::string>{"MdEd"}) << "nothing moved onto the other entry";
  VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter found;
  ASSERT_TRUE(config.GetMIMEFilterFromType(L"text/plain", L"a.txt", found));
  EXPECT_EQ(Text(found), Text(plain));
}

TEST_F(MIMEAppKeysTest, TheEditorListIsStoredInItsOrderOnlyOnAStoredKey)
{
  const VRO::TMIMEAppFilter key = Key(L"text", L"plain", L"txt");
  // Nothing has been stored yet in this test, and the refused call below must not change that.
  const std::string strEmpty = FileBytes();
  EXPECT_FALSE(VRO::CMIMEAppConfig().SetEditorApps(key, Apps({L"A"})));
  EXPECT_EQ(FileBytes(), strEmpty) << "a key not stored is not added";

  ASSERT_TRUE(VRO::CMIMEAppConfig().AddMIMEFilter(key));
  // The first list is unsorted on purpose, so sorting by name would be noticed. The second is
  // shorter and puts B first, which shows that A is dropped and the default moves from C to B.
  for (const std::vector<const wchar_t*>& aNames :
       {std::vector<const wchar_t*>{L"C", L"A", L"B"}, std::vector<const wchar_t*>{L"B", L"C"}})
  {
    ASSERT_TRUE(VRO::CMIMEAppConfig().SetEditorApps(key, Apps(aNames)));
    std::vector<std::string> aExpected;
    for (const wchar_t* pszName : aNames)
      aExpected.push_back(wxString(pszName).utf8_string());
    EXPECT_EQ(Editors(key), aExpected);
    VRO::TMIMEApp preferred;
    ASSERT_TRUE(VRO::CMIMEAppConfig().GetDefaultEditorApp(key, preferred));
    EXPECT_EQ(preferred.strName.ToUTF8String(), aExpected.front()) << "the default is the first row";
  }
}

TEST_F(MIMEAppKeysTest, TheBuiltInEditorsAreListedOnlyByTheObjectAskedAndNeverWritten)
{
  const VRO::TMIMEAppFilter key = Key(L"text", L"plain", L"");
  ASSERT_TRUE(VRO::CMIMEAppConfig().AddMIMEFilter(key));
  const std::string strBefore = FileBytes();
  {
    // This one object is kept for the whole block, because the built-in editors live in it and not
    // in the file.
    VRO::CMIMEAppConfig config;
    EXPECT_TRUE(Editors(config, key).empty());
    config.InitialiseEditors(key, false);
    EXPECT_EQ(Editors(config, key), (std::vector<std::string>{"Kolvex Editor", "Default Editor"}));
    VRO::TMIMEApp app;
    // The built-in editors are told apart by their markers and not by their names. The walk from
    // the first to the next must use the same object, as it holds the position.
    ASSERT_TRUE(config.GetFirstMIMEEditorApp(key, app));
    EXPECT_TRUE(app.IsKolvex());
    EXPECT_EQ(app.strParams, L"%1");
    ASSERT_TRUE(config.GetNextMIMEApp(app));
    EXPECT_TRUE(app.IsDefaultApp());
    EXPECT_EQ(app.strParams, L"%1");
    // A key not stored lists them too once asked.
    const VRO::TMIMEAppFilter fresh = Key(L"image", L"png", L"");
    // Unlike the setters, this works for a key without an entry, since nothing has to be written
    // for it.
    config.InitialiseEditors(fresh, true);
    EXPECT_EQ(Editors(config, fresh).size(), 2u);
    EXPECT_TRUE(Editors(config, Key(L"image", L"gif", L"")).empty()) << "only the key asked for";
  }
  EXPECT_EQ(FileBytes(), strBefore);
  EXPECT_TRUE(Editors(key).empty()) << "another object sees the stored, empty list";

  // A key with editors of its own keeps them.
  ASSERT_TRUE(VRO::CMIMEAppConfig().SetEditorApps(key, Apps({L"Mine"})));
  VRO::CMIMEAppConfig config;
  // The key already has a stored editor, so the built-in ones are neither added to it nor put in
  // its place.
  config.InitialiseEditors(key, false);
  EXPECT_EQ(Editors(config, key), std::vector<std::string>{"Mine"});
}

TEST_F(MIMEAppKeysTest, TheLookupPrefersTheSubtypeAndTheExtensionAndFallsBackToTheType)
{
  // The order of the file is not the order of preference.
  const VRO::TMIMEAppFilter anyGeneric = Key(L"text", L"*", L"");
  const VRO::TMIMEAppFilter plainGeneric = Key(L"text", L"plain", L"");
  const VRO::TMIMEAppFilter anyMd = Key(L"text", L"*", L"md");
  const VRO::TMIMEAppFilter plainMd = Key(L"text", L"plain", L"md");
  const VRO::TMIMEAppFilter typeless = Key(L"", L"", L"*.log");
  const VRO::TMIMEAppFilter cPatterns = Key(L"text", L"x-c", L"*.c;*.h");
  {
    VRO::CMIMEAppConfig config;
    for (const VRO::TMIMEAppFilter& key : {anyGeneric, plainGeneric, anyMd, plainMd, cPatterns})
      ASSERT_TRUE(config.AddMIMEFilter(key)) << Text(key);
  }
  // AddMIMEFilter refuses a key without a type, so this one is written past it. It comes last in
  // the file.
  StoreLandedEntry(typeless);
  struct TCase
  {
    const wchar_t* pszType;
    const wchar_t* pszName;
    bool bFound;
    VRO::TMIMEAppFilter expected;
  };
  // For text/plain and a.md four keys fit and the one exact in both parts wins. text/markdown
  // leaves only the star subtypes, where the extension decides. The name "amd" has no dot, so "md"
  // does not apply. A miss still returns the given type and subtype with an empty extension.
  const TCase aCases[] = {
    {L"text/plain", L"a.md", true, plainMd},
    {L"text/markdown", L"a.md", true, anyMd},
    {L"text/plain", L"a.txt", true, plainGeneric},
    {L"text/markdown", L"a.txt", true, anyGeneric},
    {L"application/x", L"b.log", true, typeless},
    {L"text/x-c", L"A.H", true, cPatterns},
    {L"TEXT/PLAIN", L"/some/dir/NOTES.MD", true, plainMd},
    {L"text/plain", L"amd", true, plainGeneric},
    {L"text/plain", L"", true, plainGeneric},
    {L"image/png", L"p.png", false, Key(L"image", L"png", L"")},
    {L"image", L"p.png", false, Key(L"image", L"", L"")},
    {L"", L"p.png", false, Key(L"", L"", L"")},
  };
  VRO::CMIMEAppConfig config;
  for (const TCase& c : aCases)
  {
    // Filled with a wrong key beforehand, so the check also proves that the record is overwritten
    // when nothing is found. The default-application getters behave differently and leave theirs
    // alone.
    VRO::TMIMEAppFilter found = Key(L"stale", L"stale", L"stale");
    EXPECT_EQ(config.GetMIMEFilterFromType(c.pszType, c.pszName, found), c.bFound) << c.pszName;
    EXPECT_EQ(Text(found), Text(c.expected)) << wxString(c.pszType) << " " << wxString(c.pszName);
  }
}

TEST_F(MIMEAppKeysTest, TypeStarEntriesComeAfterEveryEntryOfTheFilesType)
{
  // A name-only entry of the landed file, then a generic entry of the type.
  StoreLandedEntry(Key(L"", L"", L"*.txt"));
  ASSERT_TRUE(VRO::CMIMEAppConfig().AddMIMEFilter(Key(L"text", L"plain", L"*")));
  VRO::TMIMEAppFilter found;
  // Both entries fit a.txt. The name-only one is more exact about the extension and stands
  // earlier, but the entry that names the file's type goes first.
  ASSERT_TRUE(VRO::CMIMEAppConfig().GetMIMEFilterFromType(L"text/plain", L"a.txt", found));
  EXPECT_EQ(Text(found), "text/plain [*]");
  // For image/png the text/plain entry is out of the question, and the name-only entry gets its
  // turn.
  ASSERT_TRUE(VRO::CMIMEAppConfig().GetMIMEFilterFromType(L"image/png", L"a.txt", found));
  EXPECT_EQ(Text(found), "/ [*.txt]");
}

TEST_F(MIMEAppKeysTest, ASetterAskedToFailAnswersFalseOnceAndStoresNothing)
{
  const VRO::TMIMEAppFilter key = Key(L"text", L"plain", L"");
  const VRO::TMIMEAppFilter moved = Key(L"text", L"plain", L"txt");
  struct TCase
  {
    const wchar_t* pszSetter;
    // A std::function and not a plain pointer, because the lambdas capture the two keys of the
    // test.
    std::function<bool()> fnCall;
  };
  // The order is needed: the repeated call of each row really stores something that the next row
  // builds on. The key is added, then gets its editor, then is moved.
  const TCase aCases[] = {
    {L"AddMIMEFilter", [&] { return VRO::CMIMEAppConfig().AddMIMEFilter(key); }},
    {L"SetEditorApps", [&] { return VRO::CMIMEAppConfig().SetEditorApps(key, Apps({L"A"})); }},
    {L"UpdateMIMEFilter", [&] { return VRO::CMIMEAppConfig().UpdateMIMEFilter(key, moved); }},
  };
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(wxString(c.pszSetter).utf8_string());
    // Taken anew for each row, since the successful second call of the row before has changed the
    // file.
    const std::string strBefore = FileBytes();
    // The request is static, so it reaches the object that the lambda creates only afterwards.
    VRO::CMIMEAppConfig::FailNextCall(c.pszSetter);
    EXPECT_FALSE(c.fnCall());
    EXPECT_EQ(FileBytes(), strBefore);
    EXPECT_TRUE(c.fnCall()) << "only once";
  }
  // The editor stored in the second row has followed the key through the move in the third, so all
  // three repeated calls took full effect.
  EXPECT_EQ(Editors(moved), std::vector<std::string>{"A"});
}

} // namespace
