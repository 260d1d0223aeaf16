// A new workspace that is refused or cannot be filled leaves nothing
// behind: an old database at its folder comes back whole, a file that
// cannot be moved keeps everything, and a workspace that could not be
// filled is not kept.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "WorkspaceSheetSteps.h"
#include "VDBMappingRecord.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VWXFrame.h"
#include "VWXListLog.h"
#include "VWXOldWorkspaceDatabase.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXWorkspacePropSheet.h"

#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace KOLVEX {
namespace TEST {

namespace {

// Drives the new-workspace sheet through tree command 20123 on a demo client and checks what is
// left after an OK that does not succeed. Each test scripts its steps first, because the command
// runs the modal sheet and the checks follow once it has returned. The old-database tests place
// files where the new workspace's database would go and compare their contents before and after.
// Test hooks on the rename and on the first update cause failures, and each must be taken out
// again before its test body ends.
const char DEMO_FLAGS[] = "demo:0x18A2";
const char NOT_FILLED[] = "The new workspace could not be filled from the server; it was not kept.";


bool LogHolds(const std::string& strPart)
{
  // The part may stand anywhere in a row, so text around it does not matter. An empty log gives
  // false.
  for (const std::string& strRow : LogPaneRows())
    if (strRow.find(strPart) != std::string::npos)
      return true;
  return false;
}

// The five files of a database the new workspace of the proposed folder
// would meet there.
std::vector<wxString> PlaceOldDatabase(TDemoClient& t, const std::string& strFolder)
{
  VRO::CReposViewProxy* pRepos = t.pRepos->GetFactory()->GetReposView();
  VDB::TMappingRecord record;
  // The database path is worked out from this record, so connection, repository and mapping must
  // be those the sheet will use; with others the files would lie elsewhere and no question would
  // come.
  record.ConnectionID = pRepos->GetConnectionID();
  record.ReposID = pRepos->GetReposID();
  VCM::CArray<VCM::CFilePath> aRoots, aMapped;
  // Roots and mapped folders pair up by position: the empty path, the workspace root, goes with
  // strFolder.
  aRoots.Add(VCM::CFilePath());
  aMapped.Add(VCM::CFilePath(wxString::FromUTF8(strFolder)));
  record.SetMultiPathEntries(aRoots, aMapped);
  wxString strDB = wxString::FromUTF8(VRW::CWorkspace::GetDBFile(record));
  // COldWorkspaceDatabase takes the path without its ending: "x/ab.db" becomes "x/ab". A path
  // without ".db" stays as it is.
  strDB.EndsWith(L".db", &strDB);
  // An output stream makes no folders, so the missing ones, parents included, must exist before
  // the files are written.
  wxFileName::Mkdir(wxFileName(strDB).GetPath(), 0700, wxPATH_MKDIR_FULL);
  const VWX::COldWorkspaceDatabase old{VCM::CString(strDB)};
  // Every file holds its own name, so the later comparison also notices two files that came back
  // with their names swapped.
  for (const wxString& strFile : old.GetFiles())
    std::ofstream(strFile.utf8_string()) << "old " << strFile.utf8_string();
  return old.GetFiles();
}

std::vector<std::string> Contents(const std::vector<wxString>& aFiles)
{
  std::vector<std::string> aContents;
  for (const wxString& strFile : aFiles)
  {
    // A file that is gone reads as an empty string rather than stopping the test. The placed files
    // are never empty, so a lost one still shows as a difference.
    std::ifstream in(strFile.utf8_string());
    aContents.push_back(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  return aContents;
}

// Chooses demo_dev, says Yes to the questions and presses OK; the sheet is
// then seen still open, and cancelled.
std::vector<CModalDriver::TStep> OkThatStops(bool& bStillOpen)
{
  // The flag is captured by reference and must outlive the run of the sheet. It is set only in the
  // step after OK, so a caller that starts it as false sees true only if the dialog was still
  // modal then. The final Cancel ends the sheet, which the refused OK left open.
  return {ChooseStream(L"/demo/demo_dev"),
          [](wxDialog&) {
            LetThePagePropose();
            CProbe::Record().nMessageBoxAnswer = wxID_YES;
          },
          CModalDriver::PressId(wxID_OK), [&bStillOpen](wxDialog& dialog) { bStillOpen = dialog.IsModal(); },
          CModalDriver::PressId(wxID_CANCEL)};
}

} // namespace

TEST(WorkspaceCreateRefusalsGuiTest, ARefusedAddPutsTheOldDatabaseBack)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS, "--force-answer", "1:60:1"}, [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    // This must be the folder the page proposes for demo_dev; the question expected below depends
    // on the two being equal.
    const std::vector<wxString> aFiles = PlaceOldDatabase(t, t.strHome + "/kolvex-workspaces/demo/demo_dev");
    const std::vector<std::string> aBefore = Contents(aFiles);
    bool bStillOpen = false;
    CModalDriver tDriver;
    tDriver.Script(OkThatStops(bStillOpen));
    // Emptied here so that a box recorded earlier cannot satisfy the check for the question.
    CProbe::Record().aMessageBoxes.clear();
    t.pRepos->OnTreeCmd(20123, MainFrame().GetActivePerspective());
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_TRUE(bStillOpen);
    EXPECT_TRUE(Told("A workspace database already exists in this location. If you delete this database then the "
                     "previous workspace will stop working. Do you want to delete these files?"));
    // The contents are compared in the order of aFiles, so both a missing file and a changed one
    // fail here.
    EXPECT_EQ(Contents(aFiles), aBefore) << "all five back under their names";
    EXPECT_TRUE(ServerWorkspaces(*t.pRepos).empty());
  });
}

TEST(WorkspaceCreateRefusalsGuiTest, AnUnmovableOldFileKeepsEverythingAndRegistersNothing)
{
  // No answer is forced on the server here, so the stuck file is the only obstacle to the new
  // workspace.
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    const std::vector<wxString> aFiles = PlaceOldDatabase(t, t.strHome + "/kolvex-workspaces/demo/demo_dev");
    const std::vector<std::string> aBefore = Contents(aFiles);
    // A file from the middle of the list, so there are files on both sides of the one that fails.
    const wxString strStuck = aFiles[2];
    // For the stuck file the hook returns false without touching the disk; the others are really
    // renamed, and the false argument forbids overwriting an existing target.
    VWX::COldWorkspaceDatabase::SetRenameForTests([&](const wxString& strFrom, const wxString& strTo) {
      return strFrom != strStuck && wxRenameFile(strFrom, strTo, false);
    });
    bool bStillOpen = false;
    CModalDriver tDriver;
    tDriver.Script(OkThatStops(bStillOpen));
    t.pRepos->OnTreeCmd(20123, MainFrame().GetActivePerspective());
    // The hook holds a reference to the local strStuck and is set on the class, so it must go
    // before this body ends or later renames would use a dead variable.
    VWX::COldWorkspaceDatabase::SetRenameForTests(VWX::COldWorkspaceDatabase::TRename());
    EXPECT_TRUE(bStillOpen);
    EXPECT_TRUE(LogHolds("Failed to delete file '" + strStuck.utf8_string() + "'"));
    EXPECT_EQ(Contents(aFiles), aBefore) << "nothing removed";
    EXPECT_TRUE(ServerWorkspaces(*t.pRepos).empty());
  });
}

TEST(WorkspaceCreateRefusalsGuiTest, AWorkspaceThatCannotBeFilledIsNotKept)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    int nUpdates = 0;
    // The first call raises nUpdates to 1, and 1 > 1 is false, so the first fill fails; the second
    // gives 2 > 1 and succeeds.
    VWX::CWorkspacePropSheet::SetInitialUpdateForTests([&](VWX::CMappingFolderNode&) { return ++nUpdates > 1; });
    // Starts at a value the check does not accept. With 0, a step that never ran would pass as an
    // empty server.
    size_t nListedAfterFirst = 99;
    CModalDriver tDriver;
    // Both OKs are pressed in the same sheet. The step between them counts the server's workspaces
    // before the second OK adds one, since the final count alone could not show when the first
    // went.
    tDriver.Script({ChooseStream(L"/demo/demo_dev"), [](wxDialog&) { LetThePagePropose(); },
                    CModalDriver::PressId(wxID_OK),
                    [&](wxDialog&) { nListedAfterFirst = ServerWorkspaces(*t.pRepos).size(); },
                    CModalDriver::PressId(wxID_OK)});
    CProbe::Record().aMessageBoxes.clear();
    t.pRepos->OnTreeCmd(20123, MainFrame().GetActivePerspective());
    // Taken out while nUpdates, which the hook refers to, still exists.
    VWX::CWorkspacePropSheet::SetInitialUpdateForTests(VWX::CWorkspacePropSheet::TInitialUpdate());
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_TRUE(Told(NOT_FILLED));
    EXPECT_EQ(nListedAfterFirst, 0u) << "the first workspace was deleted again";
    EXPECT_EQ(ServerWorkspaces(*t.pRepos).size(), 1u) << "the second OK makes exactly one";
    // One fill for each OK: the failed one is not tried again by itself.
    EXPECT_EQ(nUpdates, 2);
  });
}

} // namespace TEST
} // namespace KOLVEX
