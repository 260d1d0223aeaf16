// The maps of a multi-path workspace: the root folder dialog and the folder
// path dialog it opens, driven by their handlers over the demo stream's
// folders, and a multi-path workspace made through the sheet.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TempDir.h"
#include "WorkspaceSheetSteps.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VWXFrame.h"
#include "VWXListLog.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamFolderTreeCtrl.h"
#include "VWXWorkspaceFolderPathDlg.h"
#include "VWXWorkspacePropSheetGenPg.h"
#include "VWXWorkspaceRootFolderDlg.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CWorkspaceFolderPathDlg;
using VWX::CWorkspaceRootFolderDlg;

const char DEMO_FLAGS[] = "demo:0x18A2";
// Compared with whole rows of the log pane, so each must match the row to the letter.
const char EMPTY[] = "Failed to add mapping. Empty mapping folder specified";
const char DUPLICATE[] = "Failed to add mapping. That mapping has already been specified";
// The stream the root folder dialogs are opened on. The same number leads the import argument, in
// front of a colon and the folder to import.
const unsigned int DEMO_DEV = 2;

// Counts the rows equal to the whole text. The tests do not clear the pane between steps, so
// expected counts are running totals: the duplicate row stands at 1 after a refused Add and at 2
// after the refused Edit that follows.
int Logged(const std::string& strText)
{
  const std::vector<std::string> aRows = LogPaneRows();
  return static_cast<int>(std::count(aRows.begin(), aRows.end(), strText));
}

// Turns each row into one text, such as "/dir -> /h/m/dir", in the order of the list, so that a
// comparison covers the order as well.
std::vector<std::string> Rows(CWorkspaceRootFolderDlg& dialog)
{
  std::vector<std::string> aRows;
  wxListCtrl* pList = dialog.GetList();
  for (long i = 0; i < pList->GetItemCount(); ++i)
    aRows.push_back((pList->GetItemText(i, 0) + L" -> " + pList->GetItemText(i, 1)).utf8_string());
  return aRows;
}

// Gives null for a box of another class, which PickFolder reports before it touches the dialog.
CWorkspaceFolderPathDlg* PathDlgOf(wxDialog& dialog) { return dynamic_cast<CWorkspaceFolderPathDlg*>(&dialog); }

// In the folder path dialog: pick the folder, look at the proposal, then
// type (when asked) and OK.
CModalDriver::TStep PickFolder(const wchar_t* pszFolder, std::string* pProposal = nullptr, bool bType = false,
                               const wxString& strTyped = wxString())
{
  // The step runs after PickFolder has returned, so it holds copies of its arguments. Of the two
  // pointers only the address is copied: the folder name and the string for the proposal must live
  // until the box has closed.
  return [=](wxDialog& dialog) {
    CWorkspaceFolderPathDlg* pDialog = PathDlgOf(dialog);
    ASSERT_NE(pDialog, nullptr);
    // Choosing the folder makes the dialog propose a local one. The proposal is read next, before
    // typing replaces it.
    ASSERT_TRUE(pDialog->GetTree()->SetSelection(VCM::CFilePath(pszFolder))) << wxString(pszFolder);
    if (pProposal != nullptr)
      *pProposal = pDialog->GetDirectoryBox()->GetValue().utf8_string();
    // A flag of its own, because an empty text is also something to type: the refusal of an empty
    // folder is tested that way.
    if (bType)
      TypeInto(pDialog->GetDirectoryBox(), strTyped);
  };
}

// Setting the state of one row leaves the others alone, so all are deselected first. An empty
// aRows therefore leaves nothing selected.
void Select(CWorkspaceRootFolderDlg& dialog, const std::vector<long>& aRows)
{
  wxListCtrl* pList = dialog.GetList();
  for (long i = 0; i < pList->GetItemCount(); ++i)
    pList->SetItemState(i, 0, wxLIST_STATE_SELECTED);
  for (long nRow : aRows)
    pList->SetItemState(nRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// The name must be that of a window in the dialog, as FindWindow gives null for an unknown one.
bool Enabled(wxDialog& dialog, const char* pszName) { return dialog.FindWindow(pszName)->IsEnabled(); }

} // namespace

// One dialog is taken through all the rules, so each step starts from the rows the step before
// left. Its handlers are called directly, and only the folder path dialog they open is answered by
// the driver.
TEST(WorkspaceMappingDlgGuiTest, TheMapsAreAddedEditedAndDeletedByTheRules)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    VRO::CReposViewProxy* pRepos = t.pRepos->GetFactory()->GetReposView();
    const VCM::CString strLabel(L"proposed");
    const std::string strBase = t.strHome + "/m";
    // Starts without maps. The closing flags, false and true, are the pair that lets the list be
    // changed; the read-only test below uses two other pairs.
    CWorkspaceRootFolderDlg dialog(&MainWindow(), pRepos, DEMO_DEV, strLabel, VCM::CArray<VCM::CFilePath>(),
                                   VCM::CArray<VCM::CFilePath>(), false, true);
    ASSERT_TRUE(dialog.IsLoaded());
    EXPECT_EQ(dialog.GetList()->GetColumnWidth(0), 200);
    EXPECT_EQ(dialog.GetList()->GetColumnWidth(1), 200);
    EXPECT_FALSE(Enabled(dialog, "btnOK")) << "an empty list";
    wxCommandEvent tPress;
    CModalDriver tDriver;
    std::string strHomeProposal, strSubProposal, strKeptOnEdit;

    // The stream's root, typed; then dir/sub below it.
    tDriver.Script({PickFolder(L"", &strHomeProposal, true, wxString::FromUTF8(strBase)),
                    CModalDriver::Press("btnOK")});
    // The steps have to be in place before this call, which opens the folder path dialog and
    // returns only when it has closed.
    dialog.OnAdd(tPress);
    EXPECT_EQ(strHomeProposal, t.strHome) << "no row of the root yet: below the home folder";
    EXPECT_TRUE(Enabled(dialog, "btnOK"));
    tDriver.Script({PickFolder(L"dir/sub", &strSubProposal), CModalDriver::Press("btnOK")});
    dialog.OnAdd(tPress);
    // The root is mapped to strBase by now, so the proposal for dir/sub is built below that folder
    // and no longer below home.
    EXPECT_EQ(strSubProposal, strBase + "/dir/sub");
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"/ -> " + strBase, "/dir/sub -> " + strBase + "/dir/sub"}));

    // Refusals leave the rows as they were.
    tDriver.Script({PickFolder(L"dir", nullptr, true, L""), CModalDriver::Press("btnOK")});
    // A folder is picked but its local path is typed as empty, so the Add is refused with a row of
    // its own.
    dialog.OnAdd(tPress);
    EXPECT_EQ(Logged(EMPTY), 1);
    tDriver.Script({PickFolder(L"dir/sub"), CModalDriver::Press("btnOK")});
    dialog.OnAdd(tPress);
    EXPECT_EQ(Logged(DUPLICATE), 1);
    EXPECT_TRUE(dialog.HasDuplicates(L"/DIR/SUB")) << "case aside";
    Select(dialog, {1});
    tDriver.Script({PickFolder(L""), CModalDriver::Press("btnOK")});
    // Row 1 is /dir/sub. Picking the root would give it the stream path of row 0, so both rows
    // must stay.
    dialog.OnEdit(tPress);
    EXPECT_EQ(Logged(DUPLICATE), 2) << "an edit onto another row's stream path";
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"/ -> " + strBase, "/dir/sub -> " + strBase + "/dir/sub"}));

    // An edit keeps the map's folder whatever is picked.
    Select(dialog, {1});
    // A new map for dir would be proposed as strBase + "/dir". The edited one keeps strBase +
    // "/dir/sub", so only its stream path changes.
    tDriver.Script({PickFolder(L"dir", &strKeptOnEdit), CModalDriver::Press("btnOK")});
    dialog.OnEdit(tPress);
    EXPECT_EQ(strKeptOnEdit, strBase + "/dir/sub");
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"/ -> " + strBase, "/dir -> " + strBase + "/dir/sub"}));
    EXPECT_TRUE(tDriver.AllUsed());

    // The selection decides Edit and Delete.
    struct TSelection
    {
      std::vector<long> aRows;
      bool bEdit;
      bool bDelete;
    } aSelections[] = {{{0}, true, true}, {{0, 1}, false, true}, {{}, false, false}, {{1}, true, true}};
    // Edit needs exactly one selected row, Delete at least one. The single row at the end follows
    // the empty selection, so the buttons must also come back on after being off.
    for (const TSelection& tSelection : aSelections)
    {
      Select(dialog, tSelection.aRows);
      // The buttons may be updated by an event queued on selection, so pending events are run
      // before their state is read.
      wxTheApp->ProcessPendingEvents();
      EXPECT_EQ(Enabled(dialog, "btnEdit"), tSelection.bEdit) << tSelection.aRows.size();
      EXPECT_EQ(Enabled(dialog, "btnDelete"), tSelection.bDelete) << tSelection.aRows.size();
    }
    const VCM::CArray<VCM::CFilePath> aRoots = dialog.GetRootPaths();
    ASSERT_EQ(aRoots.GetCount(), 2);
    EXPECT_TRUE(aRoots[0].IsEmpty()) << "\"/\" is the stream's root";
    EXPECT_TRUE(dialog.IsStreamRootMapped());
    Select(dialog, {0, 1});
    // Both rows go with one press, although the rows below a deleted one move up in the list.
    dialog.OnDelete(tPress);
    EXPECT_TRUE(Rows(dialog).empty());
    EXPECT_FALSE(Enabled(dialog, "btnOK")) << "the last row deleted";
  });
}

// Folders the demo stream lacks, imported into it for this test: a second
// "dir/sub" written in capitals, and a name holding a colon, which no local
// folder may.
TEST(WorkspaceMappingDlgGuiTest, FoldersOfOddNamesAreMappedByTheRules)
{
  // Declared outside the client's run so that the folder is still there when it is imported.
  CTempDir tImport;
  for (const char* pszFile : {"DIR/sub/x.txt", "a:b/y.txt"})
  {
    const std::filesystem::path file = std::filesystem::path(tImport.GetPath()) / pszFile;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, well before the import reads it.
    std::ofstream(file) << "x\n";
  }
  const std::string strImport = std::to_string(DEMO_DEV) + ":" + tImport.GetPath();
  RunOnDemoClient({"--repository", DEMO_FLAGS, "--import", strImport}, [](TDemoClient& t) {
    const std::string strBase = t.strHome + "/m";
    CWorkspaceRootFolderDlg dialog(&MainWindow(), t.pRepos->GetFactory()->GetReposView(), DEMO_DEV,
                                   VCM::CString(L"proposed"), VCM::CArray<VCM::CFilePath>(),
                                   VCM::CArray<VCM::CFilePath>(), false, true);
    ASSERT_TRUE(dialog.IsLoaded());
    wxCommandEvent tPress;
    CModalDriver tDriver;
    std::string strColonProposal, strColonRoot;
    // Four Adds, of which three leave a row: the third is refused as a duplicate of the second.
    // The stream path of the last is read in a step before OK, while its dialog still exists.
    const std::vector<std::vector<CModalDriver::TStep>> aAdds = {
        {PickFolder(L"", nullptr, true, wxString::FromUTF8(strBase)), CModalDriver::Press("btnOK")},
        {PickFolder(L"dir/sub"), CModalDriver::Press("btnOK")},
        {PickFolder(L"DIR/sub"), CModalDriver::Press("btnOK")},
        {PickFolder(L"a:b", &strColonProposal),
         [&](wxDialog& d) { strColonRoot = PathDlgOf(d)->GetRootPath().ToUTF8String(); },
         CModalDriver::Press("btnOK")}};
    for (const std::vector<CModalDriver::TStep>& aSteps : aAdds)
    {
      // Given anew for each Add, so that the steps belong to the one dialog which the next line
      // opens.
      tDriver.Script(aSteps);
      dialog.OnAdd(tPress);
    }
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(Logged(DUPLICATE), 1) << "DIR/sub is dir/sub, case aside";
    // The local path is the root's folder and the name with its colon replaced: m and a:b give
    // m/a_b.
    EXPECT_EQ(strColonProposal, strBase + "/a_b");
    EXPECT_EQ(strColonRoot, "/a:b") << "the stream's own name is kept";
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"/ -> " + strBase, "/a:b -> " + strBase + "/a_b",
                                                      "/dir/sub -> " + strBase + "/dir/sub"}))
        << "in the order of their stream paths";
  });
}

// A read-only list, for an existing workspace or a database not at home.
TEST(WorkspaceMappingDlgGuiTest, AnExistingWorkspacesMapsAreOnlyShown)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    VCM::CArray<VCM::CFilePath> aRoots, aMapped;
    // An empty stream path is the root and shows as "/". It is paired with the first entry of
    // aMapped, hence the single row "/ -> /h/m".
    aRoots.Add(VCM::CFilePath());
    aMapped.Add(VCM::CFilePath(L"/h/m"));
    const VCM::CString strLabel(L"proposed");
    for (const bool bExisting : {true, false})
    {
      // The two closing flags come out as true, true for the existing workspace and as false,
      // false for the other case. Either pair must make the list read-only, each for its own
      // reason.
      CWorkspaceRootFolderDlg dialog(&MainWindow(), t.pRepos->GetFactory()->GetReposView(), DEMO_DEV, strLabel,
                                     aRoots, aMapped, bExisting, !bExisting ? false : true);
      EXPECT_FALSE(Enabled(dialog, "lstFolders"));
      EXPECT_FALSE(Enabled(dialog, "btnAdd"));
      // OK stays enabled, as the list has a row and being read-only does not stop the user from
      // closing the dialog.
      EXPECT_TRUE(Enabled(dialog, "btnOK"));
      EXPECT_EQ(Rows(dialog), std::vector<std::string>{"/ -> /h/m"});
    }
  });
}

// Multi-Path on the sheet: refused without the database at home, then two
// maps that hide the folder box and make a workspace of two maps.
TEST(WorkspaceMappingDlgGuiTest, AMultiPathWorkspaceIsMadeThroughTheSheet)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    const std::string strBase = t.strHome + "/m";
    std::string strLabel;
    // Starts as true, the opposite of what is expected, so the check fails if the steps on the
    // sheet never ran.
    bool bBoxShown = true;
    CModalDriver tDriver;
    auto fnHome = [](wxDialog& dialog, bool bTicked) {
      // SetValue sends no event, so the page learns of the change only by reading the box.
      wxCheckBox* pHome = wxDynamicCast(GeneralPageOf(dialog)->FindWindow(L"chkStoreInHome"), wxCheckBox);
      pHome->SetValue(bTicked);
    };
    auto fnMultiPath = [](wxDialog& dialog) {
      // The event carries the button's own ID, by which its handler is found. ProcessEvent runs
      // the handler at once and returns only when a dialog opened by it has closed.
      wxCommandEvent tPress(wxEVT_BUTTON, dialog.FindWindow(L"btnMultiPath")->GetId());
      dialog.FindWindow(L"btnMultiPath")->GetEventHandler()->ProcessEvent(tPress);
    };
    // The root folder dialog: two Adds, then OK.
    auto fnMaps = [&](wxDialog& dialog) {
      CWorkspaceRootFolderDlg* pMaps = dynamic_cast<CWorkspaceRootFolderDlg*>(&dialog);
      ASSERT_NE(pMaps, nullptr);
      wxCommandEvent tPress;
      // New steps are given while the sheet's own list is unfinished. OnAdd opens its dialog
      // inside the current step, so these must be used up before the outer list goes on.
      tDriver.Script({PickFolder(L"", nullptr, true, wxString::FromUTF8(strBase)), CModalDriver::Press("btnOK")});
      pMaps->OnAdd(tPress);
      // The core keeps no local folder inside another's: the second map
      // goes beside the first.
      tDriver.Script({PickFolder(L"dir/sub", nullptr, true, wxString::FromUTF8(t.strHome + "/sub")),
                      CModalDriver::Press("btnOK")});
      pMaps->OnAdd(tPress);
      EXPECT_EQ(Rows(*pMaps).size(), 2u);
    };
    tDriver.Script({ChooseStream(L"/demo/demo_dev"),
                    [&](wxDialog& dialog) {
                      LetThePagePropose();
                      fnHome(dialog, false);
                      // Emptied so that the comparison of the whole list below sees the refusal
                      // and nothing from before.
                      CProbe::Record().aMessageBoxes.clear();
                      fnMultiPath(dialog);
                      EXPECT_EQ(CProbe::Record().aMessageBoxes,
                                std::vector<std::string>{"To create a multi-path workspace you must store the "
                                                         "workspace database in the home directory."});
                      fnHome(dialog, true);
                      // With the home box ticked the same press now opens the root folder dialog:
                      // fnMaps fills it and OK takes the two maps over to the sheet.
                      tDriver.Script({fnMaps, CModalDriver::Press("btnOK")});
                      fnMultiPath(dialog);
                      // Read after the press has returned, as the label and the hidden folder box
                      // follow from the maps just accepted.
                      strLabel = GeneralPageOf(dialog)->FindWindow(L"stcTextPath")->GetLabel().utf8_string();
                      bBoxShown = GeneralPageOf(dialog)->GetDirectoryBox()->IsShown();
                    },
                    CModalDriver::PressId(wxID_OK)});
    // The sheet opens and closes inside this call, so the texts noted by the steps are ready for
    // the checks below.
    t.pRepos->OnTreeCmd(20123, MainFrame().GetActivePerspective());
    EXPECT_EQ(strLabel, "More than one workspace path has been selected. Click Multi-Path to modify this.");
    EXPECT_FALSE(bBoxShown);
    const std::vector<WIRE::TWorkspaceRecord> aOnServer = ServerWorkspaces(*t.pRepos);
    // Two maps must make one workspace, not two; its record is then used to find the root node.
    ASSERT_EQ(aOnServer.size(), 1u);
    VWX::CMappingFolderNode* pRoot = RootOf(t, aOnServer[0].id);
    ASSERT_NE(pRoot, nullptr);
    VRW::CWorkspace& ws = *pRoot->GetMappingFactory()->GetWorkspace().GetObject();
    EXPECT_EQ(ws.GetPathMapCount(), 2);
    EXPECT_TRUE(ws.IsWorkspaceStoredInHomeDir());

    // Its details say so, and its maps are only shown.
    std::string strDetailsLabel;
    // Starts as false, so that it can turn true only if the maps dialog did open and its Add
    // button was disabled.
    bool bMapsReadOnly = false;
    tDriver.Script({[&](wxDialog& dialog) {
                      strDetailsLabel = GeneralPageOf(dialog)->FindWindow(L"stcTextPath")->GetLabel().utf8_string();
                      // The answer is prepared before the press that opens the dialog. Cancel is
                      // enough, since the maps are only looked at, and the sheet is cancelled
                      // after it too.
                      tDriver.Answer(wxID_CANCEL, [&](wxDialog& maps) {
                        bMapsReadOnly = !maps.FindWindow(L"btnAdd")->IsEnabled();
                      });
                      fnMultiPath(dialog);
                    },
                    CModalDriver::PressId(wxID_CANCEL)});
    pRoot->OnTreeCmd(20164, MainFrame().GetActivePerspective());
    EXPECT_EQ(strDetailsLabel,
              "Multiple path mappings were used to create this workspace. Please click Multi-Path to view them.");
    EXPECT_TRUE(bMapsReadOnly);
  });
}

} // namespace TEST
} // namespace KOLVEX
