// The options a new workspace and My Tasks start from: each one's default
// on a fresh HOME, a value set read back by a fresh options object, and
// the key the options file keeps it under.

#include "TempHome.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"

#include <wx/fileconf.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace KOLVEX;

namespace {

using TOptions = VRO::COptionsConfig;

// Values of different types are compared as text, so flags, numbers and paths fit one table.
// strDefault and strSet must have the form fnGet produces.
struct TCase
{
  const char* pszKey;
  std::string strDefault;
  std::function<std::string(const TOptions&)> fnGet;
  std::function<void(TOptions&)> fnSet;
  std::string strSet;
};

// Uses the digits the options file holds for a flag, so the same text can be compared with the
// getter's result and with the raw entry.
std::string Flag(bool b)
{
  return b ? "1" : "0";
}

// Returns "(none)" for an absent key, so that it cannot be confused with a key whose value is
// empty.
std::string Stored(const char* pszKey)
{
  wxString strValue;
  std::unique_ptr<wxFileConfig> pFile = TOptions::OpenFile();
  return pFile->Read(wxString::FromUTF8(pszKey), &strValue) ? strValue.utf8_string() : std::string("(none)");
}

// A section's shown flag and count as one text.
std::string Tasks(bool (TOptions::*pfnGet)(int&, bool) const, const TOptions& options)
{
  // The preset -1 would show up in the text if the getter left the count unfilled. Passing false
  // asks for the stored count even when the section is hidden.
  int nCount = -1;
  const bool bShown = (options.*pfnGet)(nCount, false);
  return Flag(bShown) + "," + std::to_string(nCount);
}

} // namespace

TEST(OptionsWorkspace, EachOptionHasItsDefaultKeepsWhatIsSetAndNamesItsKey)
{
  // One home serves the whole table, so each default is also checked with the settings of the
  // earlier rows in place. The rows must therefore use different keys.
  TEST::CTempHome home;
  const std::string strHome = home.GetPath();
  // Each row sets something other than its default. For the task sections "1,5" means shown with
  // five rows, and setting false and 6 gives "0,6". In the key ending in 3_1 the digits are the
  // first two arguments of the stream setter.
  const std::vector<TCase> aCases = {
    {"/Workspace/DownloadHistoricData", "0", [](const TOptions& o) { return Flag(o.DownloadHistoricData()); },
     [](TOptions& o) { o.SetDownloadHistoricData(true); }, "1"},
    {"/Workspace/DefaultLineEnding", "1", [](const TOptions& o) { return std::to_string(o.GetDefaultLineEnding()); },
     [](TOptions& o) { o.SetDefaultLineEnding(2); }, "2"},
    {"/Workspace/StoreWorkspaceInHomeDir", "0",
     [](const TOptions& o) { return Flag(o.GetStoreWorkspaceInHomeDir()); },
     [](TOptions& o) { o.SetStoreWorkspaceInHomeDir(true); }, "1"},
    {"/Workspace/MakeCheckInReadOnly", "1", [](const TOptions& o) { return Flag(o.GetMakeCheckInReadOnly()); },
     [](TOptions& o) { o.SetMakeCheckInReadOnly(false); }, "0"},
    {"/Workspace/MonitorWorkspaces", "0", [](const TOptions& o) { return Flag(o.GetMonitorWorkspaces()); },
     [](TOptions& o) { o.SetMonitorWorkspaces(true); }, "1"},
    {"/Client/ShowInternalOperations", "0", [](const TOptions& o) { return Flag(o.ShowInternalOperations()); },
     [](TOptions& o) { o.SetShowInternalOperations(true); }, "1"},
    {"/Workspace/DefaultWorkspaceDir", strHome + "/kolvex-workspaces",
     [](const TOptions& o) { return o.GetDefaultWorkspaceDir().utf8_string(); },
     [](TOptions& o) { o.SetDefaultWorkspaceDir(L"/srv/ws"); }, "/srv/ws"},
    {"/Workspace/LastCreatedWorkspaceStream3_1", "0",
     [](const TOptions& o) { return std::to_string(o.GetLastCreatedWorkspaceStream(3, 1)); },
     [](TOptions& o) { o.SetLastCreatedWorkspaceStream(3, 1, 7); }, "7"},
    {"/MyTasks/WorkingTasks", "1,5", [](const TOptions& o) { return Tasks(&TOptions::GetMyTasksWorkingTasks, o); },
     [](TOptions& o) { o.SetMyTasksWorkingTasks(false, 6); }, "0,6"},
    {"/MyTasks/AssignedTasks", "1,5", [](const TOptions& o) { return Tasks(&TOptions::GetMyTasksAssignedTasks, o); },
     [](TOptions& o) { o.SetMyTasksAssignedTasks(false, 6); }, "0,6"},
    {"/MyTasks/GroupTasks", "1,5", [](const TOptions& o) { return Tasks(&TOptions::GetMyTasksGroupTasks, o); },
     [](TOptions& o) { o.SetMyTasksGroupTasks(false, 6); }, "0,6"},
    {"/MyTasks/UpdateConflicts", "1,5",
     [](const TOptions& o) { return Tasks(&TOptions::GetMyTasksUpdateConflicts, o); },
     [](TOptions& o) { o.SetMyTasksUpdateConflicts(false, 6); }, "0,6"},
    {"/MyTasks/PendingFeatures", "1,5",
     [](const TOptions& o) { return Tasks(&TOptions::GetMyTasksPendingFeatures, o); },
     [](TOptions& o) { o.SetMyTasksPendingFeatures(false, 6); }, "0,6"},
    {"/MyTasks/PendingChanges", "1,5", [](const TOptions& o) { return Tasks(&TOptions::GetMyTasksPendingChanges, o); },
     [](TOptions& o) { o.SetMyTasksPendingChanges(false, 6); }, "0,6"},
    {"/Workspace/CheckItemsInChangesetDlg", "1",
     [](const TOptions& o) { return Flag(o.CheckItemsInChangesetDlg()); },
     [](TOptions& o) { o.SetCheckItemsInChangesetDlg(false); }, "0"},
  };
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(c.pszKey);
    EXPECT_EQ(c.fnGet(TOptions()), c.strDefault);
    {
      // The object that sets the value is gone before the next read, so a value kept only in
      // memory would be lost and fail the check.
      TOptions options;
      c.fnSet(options);
    }
    EXPECT_EQ(c.fnGet(TOptions()), c.strSet);
    const std::string strStored = Stored(c.pszKey);
    // A task section's flag and count have separate keys, so only the part before the comma is
    // compared: "0,6" becomes "0". Without a comma find() returns npos and substr() keeps the
    // whole text.
    EXPECT_EQ(strStored, c.strSet.substr(0, c.strSet.find(',')));
  }
  // The loop compares only the flags of the task sections. This checks a count's own key, which is
  // the section's name followed by "Count", with the 6 set by the table.
  EXPECT_EQ(Stored("/MyTasks/PendingChangesCount"), "6");
  // Only the second argument differs from the pair set in the table, so both numbers must be part
  // of the key; 0 is the answer for a pair never stored.
  EXPECT_EQ(TOptions().GetLastCreatedWorkspaceStream(3, 2), 0u) << "another repository";
}

TEST(OptionsWorkspace, AHiddenMyTasksSectionFillsNoRowsWhenAskedSo)
{
  TEST::CTempHome home;
  // Hidden, but with a count of 7, so the two reads below can differ.
  TOptions().SetMyTasksPendingChanges(false, 7);
  int nCount = -1;
  EXPECT_FALSE(TOptions().GetMyTasksPendingChanges(nCount, true));
  // With true a hidden section reports 0, so a caller can use the count directly as its number of
  // rows.
  EXPECT_EQ(nCount, 0);
  EXPECT_FALSE(TOptions().GetMyTasksPendingChanges(nCount, false));
  // The 0 above was only an answer and did not replace the stored count, which must still be there
  // when the section is shown again.
  EXPECT_EQ(nCount, 7);
  TOptions().SetMyTasksPendingChanges(true, 7);
  EXPECT_TRUE(TOptions().GetMyTasksPendingChanges(nCount, true));
  EXPECT_EQ(nCount, 7) << "a shown section keeps its count";
}

TEST(OptionsWorkspace, TheRecommendedPathIsTheWorkspaceFolderThenTheRepositoryAndTheStreamAsOneItemEach)
{
  TEST::CTempHome home;
  struct TPathCase
  {
    const wchar_t* pszRepository;
    const wchar_t* pszStream;
    std::string strPath;
  };
  // Characters that would split or redirect the path become "_": "a/b" stays one item as "a_b",
  // and "x:y*z" becomes "x_y_z". The names "." and ".." turn into "_" as a whole, so neither can
  // stand for the current or the parent directory.
  const std::vector<TPathCase> aCases = {
    {L"demo", L"demo_dev", "/kolvex-workspaces/demo/demo_dev"},
    {L"a/b", L"..", "/kolvex-workspaces/a_b/_"},
    {L".", L"x:y*z", "/kolvex-workspaces/_/x_y_z"},
  };
  for (const TPathCase& c : aCases)
  {
    VDB::TUserReposRecord record;
    record.ReposID = 1;
    record.ReposName = c.pszRepository;
    // The view supplies the repository name from the record. The reference is a local of the loop
    // body, so the object stays held while the path is built.
    VRW::TObjectInvokeRef<VRO::CReposViewProxy> view(new VRO::CReposViewProxy(nullptr, record));
    VRO::TStream stream;
    stream.strName = c.pszStream;
    const VCM::CFilePath path = stream.GetRecommendedPath(view.GetObject());
    EXPECT_EQ(path.GeneratePath().utf8_string(), home.GetPath() + c.strPath);
    // Three segments are added to the home folder: the workspace folder, the repository and the
    // stream. A name that still counted as two items, or as none, would change this number.
    EXPECT_EQ(path.GetSegmentCount(), VCM::CFilePath(wxString::FromUTF8(home.GetPath())).GetSegmentCount() + 3);
  }
}
