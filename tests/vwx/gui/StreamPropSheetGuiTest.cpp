// The property sheet of streams and stream folders in the full client
// against the local server on 127.0.0.1, reached from the stream node's
// Properties: its pages for a stream and a folder, the General page online
// and offline, what OK sends (the frame log is the oracle), the checks that
// come before any write, who may edit, the server's refusals, a lock kept
// for a user the server forgot, the merge rules and the sheet's settings.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IdArrays.h"
#include "ModalDriver.h"
#include "VDBPermission.h"
#include "VRMIConnectionProxyBase.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXCommonMenu.h"
#include "VWXFrame.h"
#include "VWXFrameBase.h"
#include "VWXMainFrame.h"
#include "VWXPerspectivePtr.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamPropSheet.h"
#include "VWXStreamPropSheetGenPg.h"
#include "VWXStreamPropSheetMergePathsPg.h"
#include "VWXStreamPropSheetSecurityPg.h"
#include "VWXStreamPropSheetStreamSecurityPg.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CModalDriver;
using TEST::CProbe;
using TEST::MainFrame;
using TEST::TDemoRepos;

// Passed after "--repository" by the tests that need merge rules. With it the sheet of the folder
// "releases" gains a Merge Rules page, while the stream "demo_rel" keeps the pages it has without
// it.
const char MERGING[] = "demo:0x80002";
// The message texts are compared whole with the recorded message boxes, so a change of wording in
// the sheet, even of punctuation or the line break in UPDATE_FAILED, fails the tests that use
// them.
const char READ_MESSAGE[] = "You must include the 'read' permission rights when including any other rights.";
const char GETTING_MESSAGE[] = "An unexpected error occurred whilst getting permissions.";
const char UPDATE_FAILED[] =
  "Failed to update the stream properties due to an unexpected server error.\nPlease consult the system administrator.";

// Finds the tree node by the stream's ID, so a record read earlier still leads to the node even if
// its other fields are out of date. The cast is unchecked: pass only the ID of a stream or a
// stream folder.
CStreamNode* NodeOf(TDemoRepos& t, const VRO::TStream& stream)
{
  return static_cast<CStreamNode*>(t.pFactory->GetStreamNode(stream.nID));
}

// Returns the titles in tab order, so comparing the whole vector checks the order of the pages as
// well as their presence.
std::vector<std::string> PageTitles(CStreamPropSheet& tSheet)
{
  std::vector<std::string> aTitles;
  for (size_t i = 0; i < tSheet.GetBookCtrl()->GetPageCount(); ++i)
    aTitles.push_back(tSheet.GetBookCtrl()->GetPageText(i).utf8_string());
  return aTitles;
}

// An absent label gives "(missing)" rather than an empty string, because the offline test expects
// some labels to exist and be empty. A renamed control therefore can't pass as an empty one.
std::string LabelText(wxWindow* pPage, const wchar_t* pszName)
{
  wxStaticText* pLabel = wxDynamicCast(pPage->FindWindow(pszName), wxStaticText);
  return pLabel != nullptr ? pLabel->GetLabel().utf8_string() : "(missing)";
}

// Keeps the order of the list, so callers check the order of the rights too. A null list gives an
// empty vector and fails the comparison instead of crashing.
std::vector<std::string> Entries(wxCheckListBox* pList)
{
  std::vector<std::string> aEntries;
  for (unsigned int i = 0; pList != nullptr && i < pList->GetCount(); ++i)
    aEntries.push_back(pList->GetString(i).utf8_string());
  return aEntries;
}

// Ticks exactly the named rights of the selected row, as the user would.
void SetRights(CPermissionsCtrl& tPage, const std::set<std::string>& setRights)
{
  wxCheckListBox* pList = tPage.GetRightBoxes();
  // Each box is set either way, so ticks left from before are cleared. A name that the page
  // doesn't offer matches no box and has no effect.
  for (unsigned int i = 0; i < pList->GetCount(); ++i)
    pList->Check(i, setRights.count(pList->GetString(i).utf8_string()) != 0);
  // wxCheckListBox::Check sends no event, so the page is told by hand. Without this call the boxes
  // would change on screen and the page would not be told of it.
  tPage.DoPermissionCheck();
}

// Selects the row and then runs the page's own handler, so that the right boxes stand for this row
// before a caller changes them. Call it before SetRights.
void SelectRow(CPermissionsCtrl& tPage, long nRow)
{
  tPage.GetUserList()->SetItemState(nRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  tPage.DoUserSelected();
}

// Builds a step that types a description into the General page. It keeps a reference to the sheet
// and the bare text pointer, so both must outlive the script; callers pass literals. Where the
// node creates the sheet itself, no sheet exists when the script is written, so those tests call
// Describe inside a step and run the result at once.
CModalDriver::TStep Describe(CStreamPropSheet& tSheet, const wchar_t* pszText)
{
  return [&tSheet, pszText](wxDialog&) {
    wxTextCtrl* pEdit = wxDynamicCast(tSheet.GetGeneralPage()->FindWindow(L"edtDescription"), wxTextCtrl);
    // The assertion leaves only this step, not the test: the steps after it still run, so the
    // sheet is still closed.
    ASSERT_NE(pEdit, nullptr);
    // SetValue sends the text event that typing would send; ChangeValue would not.
    pEdit->SetValue(pszText);
  };
}

// A button that can't be found counts as disabled. A test that expects false therefore can't tell
// the two apart, which is why the same IDs are also expected to be enabled on another page.
bool ButtonEnabled(wxWindow* pPage, int nId)
{
  wxWindow* pButton = pPage->FindWindow(nId);
  return pButton != nullptr && pButton->IsEnabled();
}

// Rights for the ID 0, which the pages list as "Everyone". The group flag marks the row as a group
// and has no box of its own; the Permissions right is what keeps the page editable.
const VDB::TPermission EVERYONE_ALL =
  static_cast<VDB::TPermission>(VDB::permGroup | VDB::permRead | VDB::permPermissions);

// --- pages ---------------------------------------------------------------------------------------

struct TPages
{
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // letters, digits and underscores.
  const char* pszName;
  // Extra arguments for starting the demo repository; empty means the plain one.
  std::vector<std::string> aExtra;
  const wchar_t* pszStream;
  const char* pszTitle;
  // The expected titles in tab order.
  std::vector<std::string> aPages;
};

class StreamPropSheetPages : public ::testing::TestWithParam<TPages>
{
};

// Goes through the node's menu and command instead of building the sheet directly, so it also
// covers the menu entry and the way the node picks title and pages.
TEST_P(StreamPropSheetPages, FollowTheRecordAndTheRepositorysFeatures)
{
  const TPages tCase = GetParam();
  TEST::RunOnDemoRepos(tCase.aExtra, [&tCase](TDemoRepos& t) {
    CStreamNode* pNode = NodeOf(t, StreamNamed(t, tCase.pszStream));
    ASSERT_NE(pNode, nullptr);
    CCommonMenu tMenu(&MainFrame(), false, false, false);
    pNode->PopulateTreeMenu(tMenu);
    // The menu is filled and finalised before the entry is looked up, so the enabled state checked
    // below is that of the finished menu.
    tMenu.Finalise(CNodePtr(pNode), CNodePtr(), nullptr);
    wxMenuItem* pProperties = tMenu.FindItem(20164);
    ASSERT_NE(pProperties, nullptr);
    EXPECT_TRUE(pProperties->IsEnabled());
    std::string strTitle;
    std::vector<std::string> aPages;
    // Starts at a value that no selected page has, so a step that never ran can't look like the
    // first page being selected.
    int nSelected = -1;
    CModalDriver tDriver;
    // The script has to be in place before the command, which returns only once the modal sheet
    // has closed. The first step copies out what is checked later, while the sheet is still there
    // to be read.
    tDriver.Script({[&](wxDialog& tDialog) {
                      CStreamPropSheet& tSheet = static_cast<CStreamPropSheet&>(tDialog);
                      strTitle = tSheet.GetTitle().utf8_string();
                      aPages = PageTitles(tSheet);
                      nSelected = tSheet.GetBookCtrl()->GetSelection();
                    },
                    CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_TRUE(pNode->OnTreeCmd(20164, CPerspectivePtr()));
    // Fails when a scripted step was left over, for example because the sheet never opened.
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(strTitle, tCase.pszTitle);
    EXPECT_EQ(aPages, tCase.aPages);
    EXPECT_EQ(nSelected, 0) << "General comes first";
  });
}

// A stream has Issue Requirements as its fourth page; a folder has these three, plus Merge Rules
// in the merging repository.
const std::vector<std::string> PLAIN_PAGES = {"General", "File Permissions", "Stream Permissions"};
const std::vector<std::string> STREAM_PAGES = {"General", "File Permissions", "Stream Permissions",
                                               "Issue Requirements"};

// The two merging cases differ only in the record: the same repository gives "releases" Merge
// Rules and "demo_rel" Issue Requirements. The two plain cases show that the folder's fourth page
// comes from the repository.
INSTANTIATE_TEST_SUITE_P(
  Cases, StreamPropSheetPages,
  ::testing::Values(TPages{"Stream", {}, L"demo_rel", "Properties of Stream 'demo_rel'", STREAM_PAGES},
                    TPages{"FolderOfAMergingRepository", {"--repository", MERGING}, L"releases",
                           "Properties of Stream Folder 'releases'",
                           {"General", "File Permissions", "Stream Permissions", "Merge Rules"}},
                    TPages{"StreamOfAMergingRepository", {"--repository", MERGING}, L"demo_rel",
                           "Properties of Stream 'demo_rel'", STREAM_PAGES},
                    TPages{"Folder", {}, L"releases", "Properties of Stream Folder 'releases'", PLAIN_PAGES}),
  [](const ::testing::TestParamInfo<TPages>& info) { return std::string(info.param.pszName); });

// --- the General page ----------------------------------------------------------------------------

TEST(StreamPropSheetGuiTest, GeneralPageShowsPathsAndTheCreationChangesetOnlineAndTheNameOffline)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    const VRO::TStream rel = StreamNamed(t, L"demo_rel");
    // Pins the change that the label is compared with below. If the demo data moved, this fails
    // here instead of at a puzzling label.
    ASSERT_EQ(rel.nLastParentRefNo, 5u);
    // Fetches the change from the server independently of the sheet, so the expected label doesn't
    // come from the code under test.
    VRW::TObjectInvokeRef<VRO::CChangeEnum> history = t.pView->GetReposViewOnline()->EnumSubmittedChanges(2, 3, 0, false, L"");
    ASSERT_TRUE(history.IsOk());
    VRO::TChange fifth;
    ASSERT_TRUE(history->GetChange(5, fifth));
    {
      // The block destroys the online sheet before the connection goes down, so the offline sheet
      // is built afresh.
      CStreamPropSheet tSheet(&MainFrame(), t.pView, rel);
      CStreamPropSheetGenPg* pPage = tSheet.GetGeneralPage();
      EXPECT_EQ(LabelText(pPage, L"lblName"), "/demo/demo_dev/demo_rel");
      EXPECT_EQ(LabelText(pPage, L"lblParentStreamName"), "/demo/demo_dev");
      // The label shows the ID text of change 5, not the bare reference number held in the
      // stream's record.
      EXPECT_EQ(LabelText(pPage, L"lblCreationChangeset"), fifth.pszID.ToUTF8String());
      ASSERT_NE(pPage->GetLockUserList(), nullptr);
      EXPECT_GT(pPage->GetLockUserList()->GetCount(), 1u) << "the server's users follow";
      // The first entry is empty and stands for no lock, which is why the chosen user ID is 0
      // while it is selected.
      EXPECT_EQ(pPage->GetLockUserList()->GetString(0), wxString());
      EXPECT_EQ(pPage->GetLockUserID(), 0u);
    }
    // The view goes offline first, then its connection; at the end they come back in the reverse
    // order.
    t.pView->GoOffline();
    t.pView->GetProxy()->GoOffline();
    {
      // Uses the same record as the online sheet, so each difference comes from the connection
      // alone. The plain name is in the record; the full path, the parent's name and the change ID
      // are not shown without the server.
      CStreamPropSheet tSheet(&MainFrame(), t.pView, rel);
      CStreamPropSheetGenPg* pPage = tSheet.GetGeneralPage();
      EXPECT_EQ(LabelText(pPage, L"lblName"), "demo_rel");
      EXPECT_EQ(LabelText(pPage, L"lblParentStreamName"), "");
      EXPECT_EQ(LabelText(pPage, L"lblCreationChangeset"), "");
      EXPECT_EQ(pPage->GetLockUserList()->GetCount(), 1u) << "the empty entry alone";
      EXPECT_FALSE(tSheet.GetFileSecurityPage()->EnableAdd()) << "read-only without the server";
    }
    t.pView->GetProxy()->GoOnline();
    t.pView->GoOnline();
  });
}

// --- what OK sends -------------------------------------------------------------------------------

TEST(StreamPropSheetGuiTest, OkSendsOnlyWhatChangedAndTheTreeShowsTheNewDescription)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    const VRO::TStream rel = StreamNamed(t, L"demo_rel");
    CStreamNode* pNode = NodeOf(t, rel);
    CModalDriver tDriver;
    // Presses OK with nothing touched, the baseline for the second run: a sheet that wrote
    // unconditionally would leave log lines here.
    tDriver.Script({CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(pNode->OnTreeCmd(20164, CPerspectivePtr()));
    EXPECT_FALSE(t.tServer.LogHas("update stream ")) << "nothing changed, nothing sent";
    EXPECT_FALSE(t.tServer.LogHas("set stream "));

    // The sheet is created by the node's command, so Describe can only be called once the step is
    // handed the open dialog. The second pair of brackets runs the step it returns.
    tDriver.Script({[&](wxDialog& tDialog) { Describe(static_cast<CStreamPropSheet&>(tDialog), L"the release")(tDialog); },
                    CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(pNode->OnTreeCmd(20164, CPerspectivePtr()));
    const std::string strLog = t.tServer.Log();
    // With the ID 5 this reads "update stream 5 (lock user 0, merge word 0): status 0". The
    // untouched lock and merge word travel with the description, so both must keep their old
    // values.
    const std::string strUpdate = "update stream " + std::to_string(rel.nID) + " (lock user 0, merge word 0): status 0";
    EXPECT_NE(strLog.find(strUpdate), std::string::npos) << strLog;
    // The position of the expected line is compared with the last update of any stream. A second
    // update, even of another stream, would move rfind further on and break the equality.
    EXPECT_EQ(strLog.find(strUpdate), strLog.rfind("update stream ")) << "exactly one update";
    EXPECT_FALSE(t.tServer.LogHas("set stream "));
    // The test doesn't refresh between OK and this check, so the sheet's success has to reach the
    // node's own record and the list column by itself.
    EXPECT_EQ(pNode->GetStreamFactory()->GetStream().strDescription, VCM::CString(L"the release"));
    EXPECT_EQ(pNode->GetListColTxt(1), VCM::CString(L"the release")) << "no manual refresh";
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
  });
}

TEST(StreamPropSheetGuiTest, InheritingFilePermissionsAgainLeavesNoOwnEntries)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    VRO::TStream rel = StreamNamed(t, L"demo_rel");
    VCM::CArray<unsigned int> aIDs, aRights;
    aIDs.Add(0);
    aRights.Add(EVERYONE_ALL);
    ASSERT_EQ(t.pView->GetReposViewOnline()->SetFilePermissions(rel.nID, aIDs, aRights), 0);
    // The record was read before the server's list was set, so the new entries are copied into it
    // by hand. The sheet takes its rows from the record; without this the inherit box would start
    // ticked and the click would change nothing.
    rel.aFileIDs = aIDs;
    rel.aFileMasks = aRights;
    CStreamPropSheet tSheet(&MainFrame(), t.pView, rel);
    EXPECT_FALSE(tSheet.GetFileSecurityPage()->GetInheritBox()->GetValue()) << "its own entries show";
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog&) {
                      CModalDriver::Click(tSheet.GetFileSecurityPage()->GetInheritBox(), true);
                    },
                    CModalDriver::PressId(wxID_OK)});
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_OK);
    // Going back to inheritance is written as an empty list, hence "0 entries". The sheet sends it
    // only because the stream had entries of its own.
    const std::string strSet = "set stream " + std::to_string(rel.nID) + " file permissions (0 entries): status 0";
    EXPECT_TRUE(t.tServer.LogHas(strSet)) << t.tServer.Log();
    EXPECT_FALSE(t.tServer.LogHas("update stream "));
    // The stream list logs "set stream 5 permissions" and the file list "set stream 5 file
    // permissions". The first isn't part of the second, so this doesn't trip over the line
    // expected above.
    EXPECT_FALSE(t.tServer.LogHas("set stream " + std::to_string(rel.nID) + " permissions"));
  });
}

// --- checked before anything is written ----------------------------------------------------------

struct TBadRows
{
  const char* pszName;
  // Only explains the case in a failure message.
  const char* pszWhat;
  // Whether the user also adds a second row.
  bool bAddRow;
  // The rights by the labels of their boxes, so a spelling that differs from the page's ticks
  // nothing.
  std::set<std::string> setFirst;
  // Used only when bAddRow is set.
  std::set<std::string> setSecond;
};

class StreamPropSheetChecks : public ::testing::TestWithParam<TBadRows>
{
};

// Changes the description as well as the rows, so that there is something valid to write. The bad
// row must hold that back too, or OK would leave the stream half saved.
TEST_P(StreamPropSheetChecks, RefuseBeforeAnyWrite)
{
  const TBadRows tCase = GetParam();
  TEST::RunOnDemoRepos({}, [&tCase](TDemoRepos& t) {
    VRO::TStream rel = StreamNamed(t, L"demo_rel");
    // Only the local record gets the entry. The server isn't told, since the test expects no write
    // and the sheet reads its rows from the record.
    rel.aFileIDs.Add(0);
    rel.aFileMasks.Add(EVERYONE_ALL);
    CStreamPropSheet tSheet(&MainFrame(), t.pView, rel);
    CStreamPropSheetSecurityPg& tPage = *tSheet.GetFileSecurityPage();
    CModalDriver tDriver;
    tDriver.Script({Describe(tSheet, L"not saved"),
                    [&](wxDialog&) {
                      // The boxes belong to the selected row, so the row is selected before its
                      // rights are set.
                      SelectRow(tPage, 0);
                      SetRights(tPage, tCase.setFirst);
                      if (tCase.bAddRow)
                      {
                        // DoAdd opens the picker as a modal dialog and doesn't return until it
                        // closes. The answer must therefore be queued first, from within the
                        // running step.
                        tDriver.Answer(wxID_OK);
                        tPage.DoAdd();
                        ASSERT_EQ(tPage.GetUserList()->GetItemCount(), 2);
                        SelectRow(tPage, 1);
                        SetRights(tPage, tCase.setSecond);
                      }
                    },
                    CModalDriver::PressId(wxID_OK), CModalDriver::PressId(wxID_CANCEL)});
    // The script presses OK and then Cancel. Getting wxID_CANCEL back proves that OK didn't close
    // the sheet, since otherwise the result would be wxID_OK.
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL) << tCase.pszWhat << ": the sheet stayed open";
    // Exactly two boxes in this order: the rule that was broken, then the general failure to get
    // the permissions. A further box, or the same two swapped, fails.
    EXPECT_EQ(CProbe::Record().aMessageBoxes, (std::vector<std::string>{READ_MESSAGE, GETTING_MESSAGE}));
    EXPECT_FALSE(t.tServer.LogHas("update stream ")) << "the description waits for the rows";
    EXPECT_FALSE(t.tServer.LogHas("set stream "));
    // Reads the stream again, so the check covers the server's data and not only the log.
    EXPECT_EQ(StreamNamed(t, L"demo_rel").strDescription, rel.strDescription);
  });
}

// In the second case the first row (Read, Permissions) is valid and the added one (Edit) is not.
// It would catch a check that stops after the first row, or one that writes row by row.
INSTANTIATE_TEST_SUITE_P(Cases, StreamPropSheetChecks,
                         ::testing::Values(TBadRows{"EditWithoutRead", "one row with Edit and no Read", false,
                                                    {"Edit"}, {}},
                                           TBadRows{"AGoodRowBeforeABadOne", "a good row before a bad one", true,
                                                    {"Read", "Permissions"}, {"Edit"}}),
                         [](const ::testing::TestParamInfo<TBadRows>& info) { return std::string(info.param.pszName); });

// --- who may edit --------------------------------------------------------------------------------

TEST(StreamPropSheetGuiTest, APageIsReadOnlyWithoutThePermissionsRightOfItsOwnList)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    VRO::TStream rel = StreamNamed(t, L"demo_rel");
    VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
    VCM::CArray<unsigned int> aIDs, aReadOnly, aAll;
    aIDs.Add(0);
    // Read without the Permissions right, so the file page must be read-only, while the stream
    // page, whose list does hold that right, stays editable.
    aReadOnly.Add(VDB::permGroup | VDB::permRead);
    aAll.Add(EVERYONE_ALL);
    ASSERT_EQ(view->SetStreamPermissions(rel.nID, aIDs, aAll), 0);
    ASSERT_EQ(view->SetFilePermissions(rel.nID, aIDs, aReadOnly), 0);
    // The record predates both calls above, so it is given the same lists; the sheet would
    // otherwise show them as inherited.
    rel.aFileIDs = aIDs;
    rel.aFileMasks = aReadOnly;
    rel.aStreamIDs = aIDs;
    rel.aStreamMasks = aAll;
    CStreamPropSheet tSheet(&MainFrame(), t.pView, rel);
    wxWindow* pFiles = tSheet.GetFileSecurityPage();
    CStreamPropSheetStreamSecurityPg* pStreams = tSheet.GetStreamSecurityPage();
    // Each flag starts at the opposite of what is expected, so a step that never ran makes its
    // check fail.
    bool bFileAdd = true, bFileRemove = true, bStreamAdd = false, bStreamRemove = false, bRemoveUnselected = true;
    CModalDriver tDriver;
    // The buttons get their state in the update pass, so one is run before reading them and
    // another after the selection is cleared. Without the second, Remove would still show its old
    // state.
    tDriver.Script({CModalDriver::UpdateUI(),
                    [&](wxDialog&) {
                      bFileAdd = ButtonEnabled(pFiles, CPermissionsCtrl::ID_ADD);
                      bFileRemove = ButtonEnabled(pFiles, CPermissionsCtrl::ID_REMOVE);
                      bStreamAdd = ButtonEnabled(pStreams, CPermissionsCtrl::ID_ADD);
                      bStreamRemove = ButtonEnabled(pStreams, CPermissionsCtrl::ID_REMOVE);
                      // State 0 with the selected bit as mask clears the selection of row 0 and
                      // leaves its other state bits alone.
                      pStreams->GetUserList()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
                    },
                    CModalDriver::UpdateUI(),
                    [&](wxDialog&) { bRemoveUnselected = ButtonEnabled(pStreams, CPermissionsCtrl::ID_REMOVE); },
                    CModalDriver::PressId(wxID_CANCEL)});
    tSheet.RunPropertySheet();
    EXPECT_FALSE(bFileAdd);
    EXPECT_FALSE(bFileRemove);
    EXPECT_TRUE(bStreamAdd);
    EXPECT_TRUE(bStreamRemove) << "one row selected";
    EXPECT_FALSE(bRemoveUnselected) << "no row selected";
    // An inherited list offers neither.
    const VRO::TStream dev = StreamNamed(t, L"demo_dev");
    CStreamPropSheet tInherited(&MainFrame(), t.pView, dev);
    // The ticked box confirms that this is the inherited case, so the two checks after it test
    // inheritance and not an absent right.
    EXPECT_TRUE(tInherited.GetStreamSecurityPage()->GetInheritBox()->GetValue());
    EXPECT_FALSE(tInherited.GetStreamSecurityPage()->EnableAdd());
    EXPECT_FALSE(tInherited.GetStreamSecurityPage()->EnableDelete());
  });
}

// --- rights offered on the pages ------------------------------------------------------------------

TEST(StreamPropSheetGuiTest, ThePagesOfferTheRightsOfTheirKind)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    // One list serves both kinds: the file rights are the same for a stream and for a folder.
    const std::vector<std::string> aFiles = {"Read", "Add", "Edit", "Rename", "Delete", "Folder Add", "Folder Delete",
                                             "Permissions"};
    const std::vector<std::string> aStream = {"Read",
                                              "Move",
                                              "Delete",
                                              "Permissions",
                                              "Create Shared Folder From",
                                              "Modify Shared Folders",
                                              "Submit without a Task",
                                              "Exclude Folders And Files"};
    // The eight rights of a stream plus Add, Folder Add and Folder Delete, eleven in all. The
    // order counts as well, because whole vectors are compared.
    const std::vector<std::string> aFolder = {"Read",
                                              "Add",
                                              "Move",
                                              "Delete",
                                              "Folder Add",
                                              "Folder Delete",
                                              "Permissions",
                                              "Create Shared Folder From",
                                              "Modify Shared Folders",
                                              "Submit without a Task",
                                              "Exclude Folders And Files"};
    CStreamPropSheet tStream(&MainFrame(), t.pView, StreamNamed(t, L"demo_rel"));
    EXPECT_EQ(Entries(tStream.GetFileSecurityPage()->GetRightBoxes()), aFiles);
    EXPECT_EQ(Entries(tStream.GetStreamSecurityPage()->GetRightBoxes()), aStream);
    CStreamPropSheet tFolder(&MainFrame(), t.pView, StreamNamed(t, L"releases"));
    EXPECT_EQ(Entries(tFolder.GetFileSecurityPage()->GetRightBoxes()), aFiles);
    EXPECT_EQ(Entries(tFolder.GetStreamSecurityPage()->GetRightBoxes()), aFolder);
  });
}

// Everyone comes first in the picker, as a group; the connection's user
// "ann" after it.
TEST(StreamPropSheetGuiTest, AnAddedRowHoldsEveryOfferedRightButPermissionsAndAGroupItsFlag)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStreamPropSheet tSheet(&MainFrame(), t.pView, StreamNamed(t, L"releases"));
    CStreamPropSheetStreamSecurityPg& tPage = *tSheet.GetStreamSecurityPage();
    // Ending the inheritance turns the inherited rows into rows of the page's own, which is why
    // one row is there although nobody added it.
    tPage.DoInheritFromParentCheck(false);
    // Its own list starts as the one it inherited (the global table's
    // Everyone); that row goes, so that both rows below are added ones.
    ASSERT_EQ(tPage.GetUserList()->GetItemCount(), 1);
    EXPECT_EQ(tPage.GetUserList()->GetItemText(0).utf8_string(), "Everyone");
    SelectRow(tPage, 0);
    tPage.DoDelete();
    ASSERT_EQ(tPage.GetUserList()->GetItemCount(), 0);
    CModalDriver tDriver;
    // Each DoAdd opens the picker once and takes one queued answer; OK accepts the entry that the
    // picker has preselected. The first call gives "Everyone". The second gives "ann", because a
    // listed entry isn't offered again.
    tDriver.Answer(wxID_OK);
    tPage.DoAdd();
    tDriver.Answer(wxID_OK);
    tPage.DoAdd();
    EXPECT_TRUE(tDriver.AllUsed());
    ASSERT_EQ(tPage.GetUserList()->GetItemCount(), 2);
    EXPECT_EQ(tPage.GetUserList()->GetItemText(0).utf8_string(), "Everyone");
    EXPECT_EQ(tPage.GetUserList()->GetItemText(1).utf8_string(), "ann") << "Everyone is listed already";
    VCM::CArray<unsigned int> aIDs, aRights;
    // Fills two parallel arrays: the rights at an index belong to the ID at the same index.
    ASSERT_TRUE(tPage.GetPermissions(aIDs, aRights));
    ASSERT_EQ(aRights.GetCount(), 2);
    // The expected value comes from the page's own defaults for a folder. Two checks below pin
    // bits of it, so that a wrong default can't simply confirm itself.
    const unsigned int nFolderRights = CPermissionsCtrl::DefaultRights(VDB::ptStreamFolder);
    EXPECT_EQ(aIDs[0], 0u);
    // The group flag is added on top of the defaults for Everyone; "ann", a single user, gets the
    // defaults alone.
    EXPECT_EQ(aRights[0], nFolderRights | VDB::permGroup);
    EXPECT_EQ(aRights[1], nFolderRights);
    EXPECT_EQ(nFolderRights & VDB::permPermissions, 0u);
    EXPECT_NE(nFolderRights & VDB::permFolderAdd, 0u);
    EXPECT_TRUE(tPage.IsChanged());
  });
}

// --- the server's refusals ------------------------------------------------------------------------

TEST(StreamPropSheetGuiTest, AnUpdateTheServerRefusesIsSaidAndKeepsTheSheetOpen)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    // Read before the list is set and not updated afterwards, so the sheet doesn't know of the
    // restriction. That lets the update reach the server, which is the one to refuse it.
    VRO::TStream rel = StreamNamed(t, L"demo_rel");
    VCM::CArray<unsigned int> aIDs, aRights;
    aIDs.Add(0);
    // Leaves out the Permissions right, which is enough for the server to answer the update with
    // status 4.
    aRights.Add(VDB::permGroup | VDB::permRead);
    ASSERT_EQ(t.pView->GetReposViewOnline()->SetStreamPermissions(rel.nID, aIDs, aRights), 0);
    CStreamPropSheet tSheet(&MainFrame(), t.pView, rel);
    CModalDriver tDriver;
    tDriver.Script({Describe(tSheet, L"refused"), CModalDriver::PressId(wxID_OK), CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
    // One refusal gives one message; the later Cancel adds none.
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{UPDATE_FAILED});
    EXPECT_TRUE(t.tServer.LogHas("update stream " + std::to_string(rel.nID) + " (lock user 0, merge word 0): status 4"));
    // The typed text never reached the server's record, although the request itself was logged.
    EXPECT_EQ(StreamNamed(t, L"demo_rel").strDescription, rel.strDescription);
  });
}

TEST(StreamPropSheetGuiTest, TheLineDroppingDuringOkIsSaidAndKeepsTheSheetOpen)
{
  // The parts are type, method and action, as the log line checked at the end shows: "method 180
  // of type 1: closing". The server drops the connection in place of answering.
  TEST::RunOnDemoRepos({"--force-answer", "1:180:close"}, [](TDemoRepos& t) {
    CStreamPropSheet tSheet(&MainFrame(), t.pView, StreamNamed(t, L"demo_rel"));
    CModalDriver tDriver;
    tDriver.Script({Describe(tSheet, L"lost"), CModalDriver::PressId(wxID_OK), CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
    // Only the number of messages is checked here, not the wording.
    EXPECT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
    // Proves that the forced close took place, so the message can't have had another cause.
    EXPECT_TRUE(t.tServer.LogHas("forced answer to method 180 of type 1: closing"));
  });
}

// --- a lock the server's users no longer name ----------------------------------------------------

TEST(StreamPropSheetGuiTest, ALockHeldByAForgottenUserIsKept)
{
  // Starts the server with stream 5 locked by user 999. The two assertions below confirm both
  // numbers before anything relies on them.
  TEST::RunOnDemoRepos({"--stream-lock", "5:999"}, [](TDemoRepos& t) {
    const VRO::TStream rel = StreamNamed(t, L"demo_rel");
    ASSERT_EQ(rel.nID, 5u);
    ASSERT_EQ(rel.nLockUserID, 999u);
    CStreamNode* pNode = NodeOf(t, rel);
    std::string strChosen;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDialog) {
                      wxChoice* pLock = static_cast<CStreamPropSheet&>(tDialog).GetGeneralPage()->GetLockUserList();
                      // The list has no name for this user, so the ID itself is the entry. The
                      // selection must not fall back to the empty entry, which means no lock.
                      strChosen = pLock->GetStringSelection().utf8_string();
                    },
                    CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(pNode->OnTreeCmd(20164, CPerspectivePtr()));
    EXPECT_EQ(strChosen, "999");
    // OK without a change sends nothing. If the unknown user had been read back as 0, this would
    // show up as an update that releases the lock.
    EXPECT_FALSE(t.tServer.LogHas("update stream "));
    EXPECT_EQ(StreamNamed(t, L"demo_rel").nLockUserID, 999u);
    // Another change carries the lock with it.
    tDriver.Script({[&](wxDialog& tDialog) { Describe(static_cast<CStreamPropSheet&>(tDialog), L"locked")(tDialog); },
                    CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(pNode->OnTreeCmd(20164, CPerspectivePtr()));
    // The description and the lock go out in one update, so the lock must be filled in from the
    // page: 999 and not 0.
    EXPECT_TRUE(t.tServer.LogHas("update stream 5 (lock user 999, merge word 0): status 0")) << t.tServer.Log();
    EXPECT_EQ(StreamNamed(t, L"demo_rel").nLockUserID, 999u);
  });
}

// --- merge rules ---------------------------------------------------------------------------------

bool Ticked(CStreamPropSheetMergePathsPg* pPage, CStreamPropSheetMergePathsPg::TBox nBox)
{
  return pPage->GetBox(nBox)->GetValue();
}

bool Enabled(CStreamPropSheetMergePathsPg* pPage, CStreamPropSheetMergePathsPg::TBox nBox)
{
  return pPage->GetBox(nBox)->IsEnabled();
}

using TBox = CStreamPropSheetMergePathsPg;

// A rule's automatic box unticks and disables its pending one; unticking
// it enables the pending box again, unticked.
struct TRuleBoxes
{
  // TBox is an alias of the page class here, so TBox::TBox names the enumeration inside it.
  TBox::TBox nRule;
  TBox::TBox nAuto;
  TBox::TBox nPending;
};

class StreamPropSheetMergeRule : public ::testing::TestWithParam<TRuleBoxes>
{
};

// Works on the page directly without running the sheet modally, since the boxes react to clicks
// alone and nothing is saved.
TEST_P(StreamPropSheetMergeRule, AutomaticAndPendingExcludeEachOther)
{
  const TRuleBoxes tCase = GetParam();
  TEST::RunOnDemoRepos({"--repository", MERGING}, [&tCase](TDemoRepos& t) {
    CStreamPropSheet tSheet(&MainFrame(), t.pView, StreamNamed(t, L"releases"));
    CStreamPropSheetMergePathsPg* pPage = tSheet.GetMergePathsPage();
    ASSERT_NE(pPage, nullptr);
    EXPECT_FALSE(Enabled(pPage, TBox::BOX_INHERIT)) << "a top-level folder inherits nothing";
    EXPECT_FALSE(Ticked(pPage, TBox::BOX_INHERIT));
    EXPECT_FALSE(Enabled(pPage, tCase.nAuto)) << "no rule, no flags";
    // The rule is ticked first, because its two flags are disabled until then. Pending is ticked
    // before automatic, so that automatic has a tick to remove.
    CModalDriver::Click(pPage->GetBox(tCase.nRule), true);
    CModalDriver::Click(pPage->GetBox(tCase.nPending), true);
    CModalDriver::Click(pPage->GetBox(tCase.nAuto), true);
    EXPECT_FALSE(Ticked(pPage, tCase.nPending));
    EXPECT_FALSE(Enabled(pPage, tCase.nPending));
    CModalDriver::Click(pPage->GetBox(tCase.nAuto), false);
    EXPECT_TRUE(Enabled(pPage, tCase.nPending));
    EXPECT_FALSE(Ticked(pPage, tCase.nPending));
    // Ticks automatic once more, so that the word read next includes a flag and the later check
    // can see a tick that remains while its rule is off.
    CModalDriver::Click(pPage->GetBox(tCase.nAuto), true);
    const unsigned int nWithRule = pPage->GetMergePathProps();
    // Turning the rule off disables both flags but keeps the tick of automatic. The word counts
    // flags only under a ticked rule, so it drops to 0 in spite of that tick.
    CModalDriver::Click(pPage->GetBox(tCase.nRule), false);
    EXPECT_FALSE(Enabled(pPage, tCase.nAuto));
    EXPECT_FALSE(Enabled(pPage, tCase.nPending));
    EXPECT_TRUE(Ticked(pPage, tCase.nAuto)) << "the tick stays";
    EXPECT_NE(nWithRule, 0u);
    EXPECT_EQ(pPage->GetMergePathProps(), 0u) << "and no longer counts";
  });
}

INSTANTIATE_TEST_SUITE_P(Rules, StreamPropSheetMergeRule,
                         ::testing::Values(TRuleBoxes{TBox::BOX_PARENT_TO_CHILD, TBox::BOX_PTOC_AUTO,
                                                      TBox::BOX_PTOC_PENDING},
                                           TRuleBoxes{TBox::BOX_CHILD_TO_PARENT, TBox::BOX_CTOP_AUTO,
                                                      TBox::BOX_CTOP_PENDING}),
                         [](const ::testing::TestParamInfo<TRuleBoxes>& info) {
                           // Names the case by its rule. All values other than the first give
                           // "ChildToParent", so a third rule would need a branch of its own, as
                           // the names must be unique.
                           return std::string(info.param.nRule == TBox::BOX_PARENT_TO_CHILD ? "ParentToChild"
                                                                                             : "ChildToParent");
                         });

TEST(StreamPropSheetGuiTest, BothRulesAutomaticSendWord78AndAnInheritingFolderShowsItsParentsRules)
{
  TEST::RunOnDemoRepos({"--repository", MERGING}, [](TDemoRepos& t) {
    const VRO::TStream releases = StreamNamed(t, L"releases");
    {
      CStreamPropSheet tSheet(&MainFrame(), t.pView, releases);
      CStreamPropSheetMergePathsPg* pPage = tSheet.GetMergePathsPage();
      ASSERT_NE(pPage, nullptr);
      CModalDriver tDriver;
      tDriver.Script({[&](wxDialog&) {
                        // Each rule comes before its automatic box, which is disabled until the
                        // rule is ticked.
                        for (TBox::TBox nBox : {TBox::BOX_PARENT_TO_CHILD, TBox::BOX_PTOC_AUTO,
                                                TBox::BOX_CHILD_TO_PARENT, TBox::BOX_CTOP_AUTO})
                          CModalDriver::Click(pPage->GetBox(nBox), true);
                      },
                      CModalDriver::PressId(wxID_OK)});
      EXPECT_EQ(tSheet.RunPropertySheet(), wxID_OK);
    }
    // These four ticks together make the word 78, which the server must both log and hand back in
    // the record read next.
    EXPECT_TRUE(t.tServer.LogHas("update stream " + std::to_string(releases.nID) + " (lock user 0, merge word 78): status 0"))
      << t.tServer.Log();
    EXPECT_EQ(StreamNamed(t, L"releases").nMergeWord, 78u);

    VRO::TStream archive = StreamNamed(t, L"archive");
    // Gives the folder the word 1 directly on the server, bypassing the sheet. The checks below
    // show what it means on the page: the inherit box is ticked.
    ASSERT_EQ(t.pView->GetReposViewOnline()->GetStreamEnum()->UpdateStream(archive.nID, archive.strDescription, 0, 1),
              0u);
    // The record above is a copy from before the update and still holds the old word, so it is
    // read again.
    archive = StreamNamed(t, L"archive");
    ASSERT_EQ(archive.nMergeWord, 1u);
    CStreamPropSheet tSheet(&MainFrame(), t.pView, archive);
    CStreamPropSheetMergePathsPg* pPage = tSheet.GetMergePathsPage();
    ASSERT_NE(pPage, nullptr);
    EXPECT_TRUE(Ticked(pPage, TBox::BOX_INHERIT));
    EXPECT_TRUE(Enabled(pPage, TBox::BOX_INHERIT));
    // An inheriting folder shows the four ticks just saved on "releases", but disabled: they are
    // there to be read and belong to the parent.
    for (TBox::TBox nBox : {TBox::BOX_PARENT_TO_CHILD, TBox::BOX_PTOC_AUTO, TBox::BOX_CHILD_TO_PARENT, TBox::BOX_CTOP_AUTO})
    {
      EXPECT_TRUE(Ticked(pPage, nBox)) << "the rules of releases: " << nBox;
      EXPECT_FALSE(Enabled(pPage, nBox)) << nBox;
    }
    // Marks the end of the log before OK. The search below starts at this length, so the update of
    // the same folder made earlier in this test isn't found.
    const std::string strBefore = t.tServer.Log();
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::PressId(wxID_OK)});
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_OK);
    // The boxes show the parent's rules while the folder's own word is 1. A sheet that took the
    // shown ticks as a change would send them here.
    EXPECT_EQ(t.tServer.Log().find("update stream " + std::to_string(archive.nID), strBefore.size()),
              std::string::npos)
      << "an inheriting folder sends nothing";
  });
}

// --- settings and help ---------------------------------------------------------------------------

TEST(StreamPropSheetGuiTest, TheSheetReopensAtItsLastSizeAndItsHelpIsTheAdministratorsPage)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    const VRO::TStream rel = StreamNamed(t, L"demo_rel");
    wxSize tGiven;
    {
      CStreamPropSheet tSheet(&MainFrame(), t.pView, rel);
      CModalDriver tDriver;
      tDriver.Script({[&](wxDialog& tDialog) {
                        // Grows the sheet from its own size, so the result differs from the
                        // default on all displays that allow it. The size is then read back,
                        // because the window system may not grant exactly what was asked for.
                        tDialog.SetSize(tDialog.GetSize() + wxSize(60, 40));
                        tGiven = tDialog.GetSize();
                      },
                      CModalDriver::PressId(wxID_HELP), CModalDriver::PressId(wxID_CANCEL)});
      // Closed by Cancel, so the size must be kept without OK. The block then ends the first
      // sheet's life before the second is built.
      tSheet.RunPropertySheet();
    }
    // Checked after the sheet has closed: the Help step ran inside it and left its target with the
    // main frame.
    EXPECT_EQ(GetMainFrameBase()->GetLastHelpLocation().ToUTF8String(), "kolvex-admin-guide:ch04s02.html");
    EXPECT_NE(TEST::DialogSettingsText().find("[Dlgs/StreamPropSheet]"), std::string::npos)
      << TEST::DialogSettingsText();
    wxSize tReopened;
    CStreamPropSheet tSheet(&MainFrame(), t.pView, rel);
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDialog) { tReopened = tDialog.GetSize(); }, CModalDriver::PressId(wxID_CANCEL)});
    tSheet.RunPropertySheet();
    EXPECT_EQ(tReopened, tGiven);
  });
}

// --- the lists the server holds, from the tree and back -----------------------------------------

// The rights ticked for the row the page shows.
std::set<std::string> Ticked(CPermissionsCtrl& tPage)
{
  std::set<std::string> setTicked;
  wxCheckListBox* pList = tPage.GetRightBoxes();
  // Skips the loop for a null list, which gives an empty set.
  for (unsigned int i = 0; pList != nullptr && i < pList->GetCount(); ++i)
    if (pList->IsChecked(i))
      setTicked.insert(pList->GetString(i).utf8_string());
  return setTicked;
}

// A copy of what a page shows, taken while the sheet is open so that the test can compare it after
// the sheet has closed.
struct TPageSeen
{
  bool bInherited = false;
  std::vector<std::string> aRows;
  // Rights of the selected row only, since the boxes show one row at a time.
  std::set<std::string> setTicked;
};

TPageSeen Seen(CPermissionsCtrl& tPage)
{
  TPageSeen tSeen;
  tSeen.bInherited = tPage.GetInheritBox()->GetValue();
  for (int i = 0; i < tPage.GetUserList()->GetItemCount(); ++i)
    tSeen.aRows.push_back(tPage.GetUserList()->GetItemText(i).utf8_string());
  tSeen.setTicked = Ticked(tPage);
  return tSeen;
}

// Makes the full round trip: lists set on the server, refreshed into the tree, shown and changed
// in the sheet, saved, refreshed again and finally enforced. No record is patched by hand here.
TEST(StreamPropSheetGuiTest, TheTreesSheetShowsTheServersListsAndWhatItSavesIsListedAndEnforced)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
    ASSERT_TRUE(view.IsOk());
    const VRO::TStream releases = StreamNamed(t, L"releases");
    const VRO::TStream rel = StreamNamed(t, L"demo_rel");
    ASSERT_EQ(rel.nParentID, releases.nID);
    // releases hands its stream list down; demo_rel has a file list of its
    // own. Neither is the global tables' everything-for-everyone.
    const unsigned int nFolder = VDB::permGroup | VDB::permRead | VDB::permMove | VDB::permPermissions;
    const unsigned int nFiles = VDB::permGroup | VDB::permRead | VDB::permEdit | VDB::permPermissions;
    ASSERT_EQ(view->SetStreamPermissions(releases.nID, TEST::Ids({0}), TEST::Ids({nFolder})), 0);
    ASSERT_EQ(view->SetFilePermissions(rel.nID, TEST::Ids({0}), TEST::Ids({nFiles})), 0);
    // The move refused at the end proves something only if the right was there at the start, so
    // that is settled first.
    ASSERT_TRUE(view->HaveStreamPermission(VDB::permMove, rel.nID)) << "Move comes from releases";
    CStreamNode* pReleases = NodeOf(t, releases);
    ASSERT_NE(pReleases, nullptr);
    // Refreshes the view and then the folder, so that the nodes carry the new lists. The node of
    // "demo_rel" is looked up only afterwards, so as not to hold one from before the refresh.
    t.pView->Refresh();
    pReleases->Refresh(0, true, false);
    CStreamNode* pNode = NodeOf(t, rel);
    ASSERT_NE(pNode, nullptr);

    TPageSeen tFiles, tStream;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDialog) {
                      CStreamPropSheet& tSheet = static_cast<CStreamPropSheet&>(tDialog);
                      // Both pages are copied before anything is clicked, so the copies show the
                      // server's state and not the edits below.
                      tFiles = Seen(*tSheet.GetFileSecurityPage());
                      CStreamPropSheetStreamSecurityPg& tPage = *tSheet.GetStreamSecurityPage();
                      tStream = Seen(tPage);
                      // Its own stream list, as inherited but without Move.
                      CModalDriver::Click(tPage.GetInheritBox(), false);
                      // Unticking the inherit box has kept the Everyone row, so row 0 exists and
                      // can be edited without adding one.
                      SelectRow(tPage, 0);
                      SetRights(tPage, {"Read", "Permissions"});
                    },
                    CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(pNode->OnTreeCmd(20164, CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_FALSE(tFiles.bInherited) << "its own file list";
    EXPECT_EQ(tFiles.aRows, std::vector<std::string>{"Everyone"});
    // These are the bits of nFiles without the group flag, which has no box: four bits set, three
    // ticks shown.
    EXPECT_EQ(tFiles.setTicked, (std::set<std::string>{"Read", "Edit", "Permissions"}));
    EXPECT_TRUE(tStream.bInherited) << "no stream list of its own";
    EXPECT_EQ(tStream.aRows, std::vector<std::string>{"Everyone"});
    EXPECT_EQ(tStream.setTicked, (std::set<std::string>{"Read", "Move", "Permissions"})) << "releases' list";
    EXPECT_TRUE(t.tServer.LogHas("set stream " + std::to_string(rel.nID) + " permissions (1 entries): status 0"))
      << t.tServer.Log();
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());

    // What the listing shows after a refresh is what the sheet saved.
    t.pView->Refresh();
    pReleases->Refresh(0, true, false);
    // The inherited rights less Move. The group flag is still there although no box stands for it,
    // so the page must carry it over from the row it edits.
    const unsigned int nSaved = VDB::permGroup | VDB::permRead | VDB::permPermissions;
    // Refers to the node's own record after the refresh, so these checks cover what the server
    // listed and not what the sheet remembered.
    const VRO::TStream& listed = pNode->GetStreamFactory()->GetStream();
    EXPECT_EQ(TEST::Values(listed.aStreamIDs), std::vector<unsigned int>{0});
    EXPECT_EQ(TEST::Values(listed.aStreamMasks), std::vector<unsigned int>{nSaved});
    // The parent's list is kept apart from the stream's own, so it must still contain Move after
    // the stream has given it up.
    EXPECT_EQ(TEST::Values(listed.aParentStreamMasks), std::vector<unsigned int>{nFolder}) << "releases' list above it";
    EXPECT_EQ(TEST::Values(listed.aFileMasks), std::vector<unsigned int>{nFiles}) << "the file list untouched";

    // The right taken away is refused by the server.
    EXPECT_FALSE(view->HaveStreamPermission(VDB::permMove, rel.nID));
    ASSERT_NE(view->GetStreamEnum(), nullptr);
    // The target is the folder that already holds the stream, so this is a plain rename. Status 4
    // is the same answer as the refused update gets in the test of refusals.
    EXPECT_EQ(view->GetStreamEnum()->MoveStream(rel.nID, releases.nID, L"demo_moved"), 4);
    // The stream is still found under its old name with the same ID, so the refusal changed
    // nothing.
    EXPECT_EQ(StreamNamed(t, L"demo_rel").nID, rel.nID) << "not renamed";
  });
}

} // namespace
} // namespace KOLVEX
