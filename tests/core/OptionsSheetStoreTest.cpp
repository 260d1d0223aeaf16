// The options the client options sheet adds to the store: the defaults of
// a fresh home, each setter read back by a fresh object under its key, the
// fetch counts' guard against a stored negative value, and the default
// workspace directory's empty text, which stands for the home folder.

#include "TempHome.h"
#include "VROOptionsConfig.h"
#include "VROStream.h"

#include <wx/fileconf.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

using namespace KOLVEX;

namespace {

// Getter and setter are held as member pointers, so one loop can run the same checks on each flag
// and a new flag needs only a new row.
struct TFlagCase
{
  const char* pszName;
  const wchar_t* pszKey;
  bool bDefault;
  bool (VRO::COptionsConfig::*pfnGet)() const;
  void (VRO::COptionsConfig::*pfnSet)(bool);
};

// The workspace and SCC flags start off, the four "fetch all" flags start on. A changed default in
// the store has to be changed here too.
const TFlagCase FLAGS[] = {
  {"monitor", L"/Workspace/MonitorAutoConnect", false, &VRO::COptionsConfig::GetWSMonAutoConnect,
   &VRO::COptionsConfig::SetWSMonAutoConnect},
  {"read all", L"/Workspace/ReadEntireFileOnAdd", false, &VRO::COptionsConfig::ReadEntireFileOnAdd,
   &VRO::COptionsConfig::SetReadEntireFileOnAdd},
  {"scc", L"/SCC/SubmitFromSCC", false, &VRO::COptionsConfig::ShouldSubmitFromSCC,
   &VRO::COptionsConfig::SetSubmitFromSCC},
  {"scc delete", L"/SCC/SubmitFromSCCDelete", false, &VRO::COptionsConfig::ShouldSubmitFromSCCDelete,
   &VRO::COptionsConfig::SetSubmitFromSCCDelete},
  {"all changesets", L"/Fetch/FetchAllChangesets", true, &VRO::COptionsConfig::IsFetchAllChangesets,
   &VRO::COptionsConfig::SetFetchAllChangesets},
  {"all issues", L"/Fetch/FetchAllIssues", true, &VRO::COptionsConfig::IsFetchAllIssues,
   &VRO::COptionsConfig::SetFetchAllIssues},
  {"all events", L"/Fetch/FetchAllEvents", true, &VRO::COptionsConfig::IsFetchAllEvents,
   &VRO::COptionsConfig::SetFetchAllEvents},
  {"all messages", L"/Fetch/FetchAllMessages", true, &VRO::COptionsConfig::IsFetchAllMessages,
   &VRO::COptionsConfig::SetFetchAllMessages},
};

// Has no default field, unlike the flag table, because the four counts share the default of 100
// that the test spells out.
struct TCountCase
{
  const char* pszName;
  const wchar_t* pszKey;
  uint32_t (VRO::COptionsConfig::*pfnGet)() const;
  void (VRO::COptionsConfig::*pfnSet)(unsigned int);
};

const TCountCase COUNTS[] = {
  {"changesets", L"/Fetch/ChangesetCount", &VRO::COptionsConfig::FetchChangesetCount,
   &VRO::COptionsConfig::SetFetchChangesetCount},
  {"issues", L"/Fetch/IssueCount", &VRO::COptionsConfig::FetchIssueCount, &VRO::COptionsConfig::SetFetchIssueCount},
  {"events", L"/Fetch/EventCount", &VRO::COptionsConfig::FetchEventCount, &VRO::COptionsConfig::SetFetchEventCount},
  {"messages", L"/Fetch/MessageCount", &VRO::COptionsConfig::FetchMessageCount,
   &VRO::COptionsConfig::SetFetchMessageCount},
};

// Goes past the getters to the key itself and returns false if the key is absent. The temporary
// file object lives until the end of the full expression, so it is still there while Read runs.
bool StoredFlag(const wchar_t* pszKey, bool& bValue)
{
  return VRO::COptionsConfig::OpenFile()->Read(pszKey, &bValue);
}

} // namespace

TEST(OptionsSheetStore, EachNewFlagHasItsDefaultAndItsSetterReachesAFreshObject)
{
  for (const TFlagCase& tCase : FLAGS)
  {
    SCOPED_TRACE(tCase.pszName);
    TEST::CTempHome tHome;
    // Each access in this loop uses its own temporary options object, so a value can pass from
    // setter to getter only through what is stored.
    EXPECT_EQ((VRO::COptionsConfig().*tCase.pfnGet)(), tCase.bDefault);
    (VRO::COptionsConfig().*tCase.pfnSet)(!tCase.bDefault);
    // The value written is the opposite of the default, so a setter that did nothing would be
    // noticed.
    EXPECT_EQ((VRO::COptionsConfig().*tCase.pfnGet)(), !tCase.bDefault);
    // Preset to the value that must not come back, so the comparison below cannot pass on a
    // variable that Read left alone.
    bool bStored = tCase.bDefault;
    ASSERT_TRUE(StoredFlag(tCase.pszKey, bStored)) << "under its documented key";
    EXPECT_EQ(bStored, !tCase.bDefault);
  }
}

TEST(OptionsSheetStore, FetchCountsStartAtAHundredAndANegativeStoredCountReadsAsTheDefault)
{
  for (const TCountCase& tCase : COUNTS)
  {
    SCOPED_TRACE(tCase.pszName);
    TEST::CTempHome tHome;
    EXPECT_EQ((VRO::COptionsConfig().*tCase.pfnGet)(), 100u);
    (VRO::COptionsConfig().*tCase.pfnSet)(0);
    // Zero must not be taken for "not set", which would turn it back into 100.
    EXPECT_EQ((VRO::COptionsConfig().*tCase.pfnGet)(), 0u) << "0 is a count of its own";
    (VRO::COptionsConfig().*tCase.pfnSet)(99999);
    EXPECT_EQ((VRO::COptionsConfig().*tCase.pfnGet)(), 99999u);
    // The setter takes an unsigned value, so a negative count can only be put there by writing the
    // key directly.
    std::unique_ptr<wxFileConfig> pFile = VRO::COptionsConfig::OpenFile();
    pFile->Write(tCase.pszKey, -3L);
    ASSERT_TRUE(VRO::COptionsConfig::SaveFile(*pFile));
    // wxFileConfig flushes pending changes when it is destroyed. Letting it go here means no later
    // write can follow the read below.
    pFile.reset();
    // Without the guard -3 would come out of the uint32_t getter as 4294967293.
    EXPECT_EQ((VRO::COptionsConfig().*tCase.pfnGet)(), 100u);
  }
}

TEST(OptionsSheetStore, ToleranceAndDirectoriesReadBackAndDefaultUnderHome)
{
  TEST::CTempHome tHome;
  const wxString strHome = wxString::FromUTF8(tHome.GetPath());
  // Both defaults are built from the temporary home, so they hold only while tHome is in place.
  EXPECT_EQ(wxString(VRO::COptionsConfig().GetBaseDatabaseDir()), strHome + L"/.kolvex/workspaces");
  EXPECT_EQ(wxString(VRO::COptionsConfig().GetDefaultWorkspaceDir()), strHome + L"/kolvex-workspaces");
  EXPECT_EQ(VRO::COptionsConfig().FileAddBinaryTolerance(), 10);

  VRO::COptionsConfig().SetBaseDatabaseDir(VCM::CString(strHome + L"/dbs"));
  VRO::COptionsConfig().SetFileAddBinaryTolerance(100);
  // The directory set replaces the default as a whole; nothing of ".kolvex/workspaces" is appended
  // to it.
  EXPECT_EQ(wxString(VRO::COptionsConfig().GetBaseDatabaseDir()), strHome + L"/dbs");
  EXPECT_EQ(VRO::COptionsConfig().FileAddBinaryTolerance(), 100);
  // A second write, lower than both the default and the previous value, shows that the latest
  // value wins rather than the largest.
  VRO::COptionsConfig().SetFileAddBinaryTolerance(1);
  EXPECT_EQ(VRO::COptionsConfig().FileAddBinaryTolerance(), 1);
}

TEST(OptionsSheetStore, AnEmptyDefaultWorkspaceDirectoryStandsForTheHomeFolder)
{
  TEST::CTempHome tHome;
  const wxString strHome = wxString::FromUTF8(tHome.GetPath());
  VRO::TStream tStream;
  tStream.strName = L"demo_dev";
  // Stores an empty text on purpose, which is not the same as never having set the directory: that
  // would give the "kolvex-workspaces" default.
  VRO::COptionsConfig().SetDefaultWorkspaceDir(VCM::CString());
  EXPECT_EQ(wxString(VRO::COptionsConfig().GetDefaultWorkspaceDir()), wxString()) << "stored as it stands";
  // The getter hands out the empty text as it is, so it is GetRecommendedPath that puts the home
  // folder in its place. With no view passed there is no repository name, and "_" fills that part
  // of the path.
  EXPECT_EQ(wxString(tStream.GetRecommendedPath(nullptr).GeneratePath()), strHome + L"/_/demo_dev");
  VRO::COptionsConfig().SetDefaultWorkspaceDir(VCM::CString(strHome + L"/ws"));
  EXPECT_EQ(wxString(tStream.GetRecommendedPath(nullptr).GeneratePath()), strHome + L"/ws/_/demo_dev");
}

TEST(OptionsSheetStore, ColourTextsReadAsHexOrNamesAndAnythingElseIsUnset)
{
  // The three numbers count only where bSet is true; in the other rows they are fillers.
  struct TCase
  {
    const wchar_t* pszText;
    bool bSet;
    int nRed, nGreen, nBlue;
  };
  // Hex pairs are read as red, green, blue: 0A, 14 and 1E are 10, 20 and 30. Five digits, or a
  // letter outside A to F, make the text no colour at all rather than a partly read one.
  const TCase aCases[] = {
    {L"#0A141E", true, 10, 20, 30}, {L"red", true, 255, 0, 0},   {L"Light Grey", true, 192, 192, 192},
    {L"bogus", false, 0, 0, 0},     {L"#12345", false, 0, 0, 0}, {L"#GG0000", false, 0, 0, 0},
    {L"", false, 0, 0, 0}};
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(wxString(tCase.pszText).utf8_string());
    const VRO::CColour tColour = VRO::CColour::CreateFromRGB(VCM::CString(tCase.pszText));
    EXPECT_EQ(tColour.IsSet(), tCase.bSet);
    if (tCase.bSet)
    {
      EXPECT_EQ(tColour, VRO::CColour(tCase.nRed, tCase.nGreen, tCase.nBlue));
    }
  }
  // The way back writes capital hex digits with two places each, so 10 becomes "0A" and not "A".
  EXPECT_EQ(wxString(VRO::CColour(10, 20, 30).GetText()), wxString(L"#0A141E"));
}

TEST(OptionsSheetStore, TheSchemeDecidesTheColoursInEffectAndKeepsTheCustomOnes)
{
  TEST::CTempHome tHome;
  // false asks for the colour in effect under the current scheme, true for the custom colour
  // whatever the scheme is.
  auto Conflict = [](bool bCustom) { return wxString(VRO::COptionsConfig().GetConflictColour(bCustom)).utf8_string(); };
  EXPECT_EQ(VRO::COptionsConfig().GetChangeColourScheme(), VRO::CHANGE_COLOURS_DEFAULT);
  EXPECT_EQ(wxString(VRO::COptionsConfig().GetBeingChangedColour(false)).utf8_string(), "#9EFF3D");
  EXPECT_EQ(wxString(VRO::COptionsConfig().GetBeingChangedColour(true)).utf8_string(), "#9EFF3D")
    << "the Default scheme's while no custom colour is stored";

  // The conflict colour is the fourth argument: 10, 11, 12 is the "#0A0B0C" looked for below. Five
  // distinct colours make a mix-up of the order visible.
  VRO::COptionsConfig().SetChangeColours(VRO::TChangeColours(VRO::CColour(1, 2, 3), VRO::CColour(4, 5, 6),
                                                             VRO::CColour(7, 8, 9), VRO::CColour(10, 11, 12),
                                                             VRO::CColour(13, 14, 15)));
  // Choosing a scheme must not overwrite the stored custom colours, or going back to the custom
  // scheme further down would have nothing to return to.
  VRO::COptionsConfig().SetChangeColourScheme(VRO::CHANGE_COLOURS_PASTEL);
  EXPECT_EQ(Conflict(false), "#FF8763") << "the Pastel scheme's";
  EXPECT_EQ(wxString(VRO::COptionsConfig().GetOutOfDateColour(false)).utf8_string(), "#F4C7FE");
  EXPECT_EQ(Conflict(true), "#0A0B0C") << "the custom colour kept";
  VRO::COptionsConfig().SetChangeColourScheme(VRO::CHANGE_COLOURS_CUSTOM);
  EXPECT_EQ(Conflict(false), "#0A0B0C");
  EXPECT_EQ(VRO::COptionsConfig().GetChangeColourScheme(), VRO::CHANGE_COLOURS_CUSTOM);

  // Written straight to the file to get a number that matches no scheme; the getter must fall back
  // instead of passing 9 on as an enum value.
  std::unique_ptr<wxFileConfig> pFile = VRO::COptionsConfig::OpenFile();
  pFile->Write(L"/Colours/Scheme", 9L);
  ASSERT_TRUE(VRO::COptionsConfig::SaveFile(*pFile));
  pFile.reset();
  EXPECT_EQ(VRO::COptionsConfig().GetChangeColourScheme(), VRO::CHANGE_COLOURS_DEFAULT) << "an unknown scheme";
}

TEST(OptionsSheetStore, AnOldFileWithColoursAndNoSchemeKeepsItsColours)
{
  TEST::CTempHome tHome;
  // Called for its effect, not its result: an ofstream can create a file but not a missing
  // directory above it.
  VRO::COptionsConfig::GetDataDir();
  {
    // The inner scope closes the stream, so the text is on disk before the options are read.
    std::ofstream tOut(VRO::COptionsConfig::GetOptionsPath().ToUTF8String());
    tOut << "[Colours]\nConflict=#D00000\n";
  }
  // A colour present without a Scheme key counts as the custom scheme, while a fresh home with
  // neither gives the default one. Without this distinction the user's own colours would stop
  // being shown.
  EXPECT_EQ(VRO::COptionsConfig().GetChangeColourScheme(), VRO::CHANGE_COLOURS_CUSTOM);
  EXPECT_EQ(wxString(VRO::COptionsConfig().GetConflictColour(false)).utf8_string(), "#D00000");
  EXPECT_EQ(wxString(VRO::COptionsConfig().GetOutOfDateColour(false)).utf8_string(), "#D2E6FA")
    << "a colour the file lacks is the Default scheme's";
}
