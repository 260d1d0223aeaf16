// The "Issue Requirements" page of a stream's property sheet in the full
// client against the local server on 127.0.0.1, reached from the stream
// node's Properties: inherited rows shown read-only, own rows started from
// them and edited, the picker offering only what is not listed, what OK
// stores, read-only pages, the server's refusals and the offline page.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "VDBPermission.h"
#include "VRMIConnectionProxyBase.h"
#include "VROIssuePermissionEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXFrame.h"
#include "VWXIssuePermissionsCtrl.h"
#include "VWXIssueTypesCheckListBox.h"
#include "VWXMainFrame.h"
#include "VWXPerspectivePtr.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamPropSheet.h"
#include "VWXStreamPropSheetIssuePg.h"
#include "VWXUserGroupList.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CModalDriver;
using TEST::CProbe;
using TEST::MainFrame;
using TEST::TDemoRepos;

// Handed to the stream node's OnTreeCmd, which opens the property sheet and returns once it has
// been closed.
const int PROPERTIES = 20164;
// Compared as a whole with the recorded message text, line break included, so a change of wording
// in the client has to be repeated here. The same goes for the next text.
const char OFFLINE[] = "Failed to connect to server.\nUnable to show Issue Permissions";
const char NO_ROWS[] = "You must specify issue permissions for one or more users/groups.";

// Despite its name this hands back everything the query yields as one string: columns joined by
// "|", rows by ";", and "" when no row matches. Stored() depends on that for several rows, while
// the ID lookups depend on their query matching a single one.
std::string One(const TDemoRepos& t, const std::string& strSql)
{
  return t.tServer.Rows(strSql.c_str());
}

// The demo's own requirements: everyone must carry a Bug, and a row for a
// user the server no longer knows.
void RequireBugOfEveryone(TDemoRepos& t, const VRO::TStream& demo)
{
  // The repository is read from the stream's own row, so that the inserted requirements and the
  // stream agree on it.
  const std::string strRepos = One(t, "SELECT repository_id FROM stream WHERE id = " + std::to_string(demo.nID));
  const std::string strBug = One(t, "SELECT id FROM issue_type WHERE name = 'Bug'");
  // A failing ASSERT leaves this helper and not the test that called it. It is also why the helper
  // returns void, as ASSERT macros return without a value.
  ASSERT_FALSE(strBug.empty());
  // Positions 0 and 1 fix the order in which the page lists the rows. Principal 0 shows as
  // "Everyone" and 77 as "[Deleted User]"; the first row carries Bug's ID, the second an empty
  // type list.
  t.tServer.Exec("INSERT INTO issue_requirement (repository_id, stream_id, position, principal_id, type_ids, "
                 "merged_ok, fully_merged) VALUES (" +
                 strRepos + ", " + std::to_string(demo.nID) + ", 0, 0, '" + strBug + "', 0, 0), (" + strRepos + ", " +
                 std::to_string(demo.nID) + ", 1, 77, '', 0, 0)");
}

// Reads the first column only, as UTF-8. A null list gives an empty vector, so a comparison with
// the expected rows fails instead of crashing.
std::vector<std::string> Rows(wxListCtrl* pList)
{
  std::vector<std::string> aRows;
  for (long i = 0; pList != nullptr && i < pList->GetItemCount(); ++i)
    aRows.push_back(pList->GetItemText(i).utf8_string());
  return aRows;
}

// Looks at direct children only and returns the first whose dynamic type is T or derived from it,
// or nullptr. A control nested in a further panel is not found, and with two of a kind the earlier
// child wins.
template <class T>
T* Child(wxWindow* pParent)
{
  for (wxWindow* pChild : pParent->GetChildren())
    if (T* pFound = dynamic_cast<T*>(pChild))
      return pFound;
  return nullptr;
}

// A control that does not exist counts as disabled, so a true result also proves that it is there,
// while a false one does not tell the two cases apart. IsEnabled() is false as well when a parent
// window is disabled.
bool Enabled(wxWindow* pPage, int nId)
{
  wxWindow* pWindow = pPage->FindWindow(nId);
  return pWindow != nullptr && pWindow->IsEnabled();
}

// The search starts at the given page, which keeps controls with the same ID on other pages of the
// sheet out of it. The result is null if the ID is missing or belongs to something other than a
// check box.
wxCheckBox* Box(wxWindow* pPage, int nId)
{
  return wxDynamicCast(pPage->FindWindow(nId), wxCheckBox);
}

// Sets the selection in the list and then calls the page's handler itself, so that the type list
// and the flags follow the row before the next statement, whether or not the list's own event has
// been handled.
void Select(CStreamPropSheetIssuePg& tPage, long nRow)
{
  Child<CUserGroupList>(&tPage)->SetItemState(nRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  tPage.DoUserSelected();
}

// Ticks a type for the row that is selected at the time, so Select() comes first when another row
// is meant. Check() from code sends no check list event; without the call to DoPermissionCheck()
// the page would not learn of the tick.
void TickType(CStreamPropSheetIssuePg& tPage, const wchar_t* pszType)
{
  CIssueTypesCheckListBox* pTypes = Child<CIssueTypesCheckListBox>(&tPage);
  const int nRow = pTypes->FindString(pszType);
  // Leaves before wxNOT_FOUND, which is -1, could be cast to a huge unsigned index.
  ASSERT_NE(nRow, wxNOT_FOUND);
  pTypes->Check(static_cast<unsigned int>(nRow), true);
  tPage.DoPermissionCheck();
}

// One row per requirement in list order, as principal|types|merged|fully merged. Everyone without
// types and with both flags set reads "0||1|1"; a stream without rows of its own gives "".
std::string Stored(const TDemoRepos& t, const VRO::TStream& stream)
{
  return One(t, "SELECT principal_id, type_ids, merged_ok, fully_merged FROM issue_requirement WHERE stream_id = " +
                  std::to_string(stream.nID) + " ORDER BY position");
}

bool ShowedMessage(const char* pszText)
{
  // Through the application's message display, as a warning with OK.
  const TEST::TProbeRecord& tRecord = CProbe::Record();
  // Texts and styles are parallel lists matched by index, hence the bounds check on the second.
  // The first message with the wanted text decides: if its style differs the answer is false, and
  // later messages are not looked at.
  for (size_t i = 0; i < tRecord.aMessageBoxes.size(); ++i)
    if (tRecord.aMessageBoxes[i] == pszText)
      return i < tRecord.aMessageStyles.size() && tRecord.aMessageStyles[i] == 260;
  return false;
}

// The main road: demo_dev inherits the demo's rows, takes them as its own,
// gets B with Bug and the merged flag, then inherits again.
TEST(StreamIssueRequirementsGuiTest, InheritedRowsBecomeOwnEditedRowsAndInheritingAgainStoresNone)
{
  TEST::RunOnDemoRepos(
    {"--add-user", "A", "--add-user", "B"},
    [](TDemoRepos& t) {
      // With a group beside the users A and B, the picker has to offer both kinds.
      t.tServer.Exec("INSERT INTO user_group (name, description) VALUES ('G', '')");
      const VRO::TStream demo = TEST::StreamNamed(t, L"demo");
      const VRO::TStream dev = TEST::StreamNamed(t, L"demo_dev");
      // The rows go to the parent only and before the sheet opens, so demo_dev starts with nothing
      // of its own and shows what it inherits.
      RequireBugOfEveryone(t, demo);
      const std::string strBug = One(t, "SELECT id FROM issue_type WHERE name = 'Bug'");
      const std::string strB = One(t, "SELECT id FROM user WHERE name = 'B'");
      CStreamNode* pNode = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(dev.nID));
      ASSERT_NE(pNode, nullptr);

      // Filled by the picker's step and examined after the sheet has closed, which is why it lives
      // outside the lambdas.
      std::vector<std::string> aOffered;
      CModalDriver tDriver;
      // Set by the sheet's first step and shared with the later ones. It points into the open
      // sheet, so it must be fetched anew for each sheet, as the second visit below does.
      CStreamPropSheetIssuePg* pPage = nullptr;
      // The steps have to be scripted before OnTreeCmd() is called, because that call does not
      // return until the sheet is closed. This script belongs to the sheet, the next one to the
      // picker that the queued Add click opens on top of it.
      tDriver.Script(
        {[&](wxDialog& tDialog) {
           CStreamPropSheet& tSheet = static_cast<CStreamPropSheet&>(tDialog);
           pPage = tSheet.GetIssuePage();
           ASSERT_NE(pPage, nullptr);
           wxBookCtrlBase* pBook = tSheet.GetBookCtrl();
           ASSERT_EQ(pBook->GetPageText(pBook->GetPageCount() - 1), L"Issue Requirements");
           // Brings the page to the front; the Add step later requires its button to be visible on
           // screen.
           pBook->SetSelection(pBook->GetPageCount() - 1);
           EXPECT_TRUE(Box(pPage, CIssuePermissionsCtrl::ID_INHERIT)->GetValue());
           EXPECT_EQ(Rows(Child<CUserGroupList>(pPage)), (std::vector<std::string>{"Everyone", "[Deleted User]"}));
           EXPECT_FALSE(pPage->EnableAdd());
           EXPECT_FALSE(pPage->EnableDelete());
           EXPECT_FALSE(Enabled(pPage, CIssuePermissionsCtrl::ID_MERGED_ISSUES));
           EXPECT_FALSE(Enabled(pPage, CIssuePermissionsCtrl::ID_FULLY_MERGED));
           EXPECT_FALSE(Child<CIssueTypesCheckListBox>(pPage)->IsEnabled());
           EXPECT_TRUE(Child<CIssueTypesCheckListBox>(pPage)->IsChecked(
             static_cast<unsigned int>(Child<CIssueTypesCheckListBox>(pPage)->FindString(L"Bug"))))
             << "the inherited row's type shows";
           // The list control shows two inherited rows, yet GetPermissions() reports none: it
           // returns what the stream would store as its own.
           VCM::CArray<VRO::TIssuePermission> aList;
           pPage->GetPermissions(aList);
           EXPECT_EQ(aList.GetCount(), 0) << "nothing of its own while inheriting";
           // Clearing the box keeps the same two rows but turns them into the stream's own, which
           // is what unlocks adding, the flags and the type list.
           CModalDriver::Click(Box(pPage, CIssuePermissionsCtrl::ID_INHERIT), false);
           EXPECT_EQ(Rows(Child<CUserGroupList>(pPage)), (std::vector<std::string>{"Everyone", "[Deleted User]"}));
           EXPECT_TRUE(pPage->EnableAdd());
           EXPECT_TRUE(Enabled(pPage, CIssuePermissionsCtrl::ID_MERGED_ISSUES));
           EXPECT_TRUE(Child<CIssueTypesCheckListBox>(pPage)->IsEnabled());
         },
         [&](wxDialog&) {
           // The sheet's other pages have an "&Add" of the same ID.
           wxButton* pAdd = wxDynamicCast(pPage->FindWindow(CIssuePermissionsCtrl::ID_ADD), wxButton);
           ASSERT_TRUE(pAdd != nullptr && pAdd->IsShownOnScreen() && pAdd->IsEnabled());
           // The click is queued rather than processed here, since its handler opens the modal
           // picker and would keep this step from returning until that closes. QueueEvent() takes
           // ownership of the event, so it must come from new and is not deleted here.
           wxCommandEvent* pClick = new wxCommandEvent(wxEVT_BUTTON, CIssuePermissionsCtrl::ID_ADD);
           pClick->SetEventObject(pAdd);
           pAdd->GetEventHandler()->QueueEvent(pClick);
         },
         [&](wxDialog&) {
           CUserGroupList* pList = Child<CUserGroupList>(pPage);
           ASSERT_EQ(Rows(pList), (std::vector<std::string>{"Everyone", "[Deleted User]", "B"}));
           // The selection stays on "Everyone" after the picker closes. Without the Select() that
           // follows, the tick and the merged flag would go to row 0 instead of B's row 2.
           EXPECT_EQ(pList->GetFirstSelected(), 0) << "the new row is not selected";
           Select(*pPage, 2);
           wxArrayInt aTicked;
           EXPECT_EQ(Child<CIssueTypesCheckListBox>(pPage)->GetCheckedItems(aTicked), 0u)
             << "a new row requires no type";
           TickType(*pPage, L"Bug");
           CModalDriver::Click(Box(pPage, CIssuePermissionsCtrl::ID_MERGED_ISSUES), true);
         },
         CModalDriver::PressId(wxID_OK)});
      // The picker's script: it notes all names on offer, selects B and confirms.
      tDriver.Script({[&](wxDialog& tPicker) {
                        EXPECT_EQ(tPicker.GetTitle(), L"User/Group Selection");
                        wxListCtrl* pList = Child<wxListCtrl>(&tPicker);
                        ASSERT_NE(pList, nullptr);
                        aOffered = Rows(pList);
                        const auto it = std::find(aOffered.begin(), aOffered.end(), "B");
                        ASSERT_NE(it, aOffered.end());
                        // The names were read row by row, so the distance from the start of the
                        // vector is the row number in the list.
                        pList->SetItemState(it - aOffered.begin(), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                      },
                      CModalDriver::PressId(wxID_OK)});
      EXPECT_TRUE(pNode->OnTreeCmd(PROPERTIES, CPerspectivePtr()));
      // Expectations inside a step that never ran could not fail, so this check is what shows that
      // both dialogs opened and went through all their steps.
      EXPECT_TRUE(tDriver.AllUsed());
      for (const char* pszName : {"A", "B", "G"})
        EXPECT_NE(std::find(aOffered.begin(), aOffered.end(), pszName), aOffered.end()) << pszName;
      // "Everyone" is a row of the page already, so it must not be offered a second time.
      for (const char* pszName : {"Everyone", "None"})
        EXPECT_EQ(std::find(aOffered.begin(), aOffered.end(), pszName), aOffered.end()) << pszName;
      // Suppose Bug has ID 3 and B has ID 12: the result is "0|3|0|0;77||0|0;12|3|1|0". The first
      // two rows are the parent's, now copied to demo_dev with the unknown user 77 kept, and the
      // third is B with the tick and the merged flag set above.
      EXPECT_EQ(Stored(t, dev), "0|" + strBug + "|0|0;77||0|0;" + strB + "|" + strBug + "|1|0");
      EXPECT_TRUE(t.tServer.LogHas("Issue requirements of stream " + std::to_string(dev.nID) + ": 3 rows"));

      tDriver.Script({[&](wxDialog& tDialog) {
                        pPage = static_cast<CStreamPropSheet&>(tDialog).GetIssuePage();
                        EXPECT_FALSE(Box(pPage, CIssuePermissionsCtrl::ID_INHERIT)->GetValue()) << "its own rows now";
                        // Ticking the box again makes OK send an empty list, which removes the
                        // three stored rows.
                        CModalDriver::Click(Box(pPage, CIssuePermissionsCtrl::ID_INHERIT), true);
                      },
                      CModalDriver::PressId(wxID_OK)});
      EXPECT_TRUE(pNode->OnTreeCmd(PROPERTIES, CPerspectivePtr()));
      EXPECT_EQ(Stored(t, dev), "") << "an empty list: it inherits again";
      EXPECT_TRUE(t.tServer.LogHas("Issue requirements of stream " + std::to_string(dev.nID) + ": 0 rows"));
    },
    "ann", "pa\npb\n");
}

// What the page allows, case by case, on demo_dev with own rows: a row
// removed, the rows of a stream whose requirements may not be edited, and
// the rows of a page filled while the server is gone.
struct TRule
{
  // Becomes the last part of the test's name through the generator below, so it must be unique and
  // made of letters, digits or underscores.
  const char* pszName;
  // Adds a policy_disabled row for the stream before the page is built.
  bool bPolicyDisabled;
  // Takes the view and its proxy offline before the page is built. The test asks for this flag
  // first, so a case that set both would be checked as an offline one.
  bool bOffline;
};

class StreamIssueRequirementsRules : public ::testing::TestWithParam<TRule>
{};

// Each case starts from the same two own rows, changes the surroundings if its flags say so, then
// builds the sheet without showing it and calls the page directly.
TEST_P(StreamIssueRequirementsRules, HoldOnTheStreamPage)
{
  const TRule tCase = GetParam();
  TEST::RunOnDemoRepos(
    {"--add-user", "B"},
    [&tCase](TDemoRepos& t) {
      const VRO::TStream dev = TEST::StreamNamed(t, L"demo_dev");
      const std::string strRepos = One(t, "SELECT repository_id FROM stream WHERE id = " + std::to_string(dev.nID));
      const std::string strB = One(t, "SELECT id FROM user WHERE name = 'B'");
      // B's ID is a group's too: the group's row shows.
      t.tServer.Exec("INSERT INTO user_group (id, name, description) VALUES (" + strB + ", 'Group of B', '')");
      // The first row has both flags set and the second has neither, so the merged box tells which
      // row the page is showing. The second row's principal is the ID that B and the group share.
      t.tServer.Exec("INSERT INTO issue_requirement (repository_id, stream_id, position, principal_id, type_ids, "
                     "merged_ok, fully_merged) VALUES (" +
                     strRepos + ", " + std::to_string(dev.nID) + ", 0, 0, '', 1, 1), (" + strRepos + ", " +
                     std::to_string(dev.nID) + ", 1, " + strB + ", '', 0, 0)");
      if (tCase.bPolicyDisabled)
        t.tServer.Exec("INSERT INTO policy_disabled (repository_id, stream_id, policy) VALUES (" + strRepos + ", " +
                       std::to_string(dev.nID) + ", 8)");
      if (tCase.bOffline)
      {
        // Must come before the sheet is constructed, because the page loads its rows while it is
        // being built and reports the failure then.
        t.pView->GoOffline();
        t.pView->GetProxy()->GoOffline();
      }
      {
        // The enclosing block destroys the sheet before the connection is restored below.
        CStreamPropSheet tSheet(&MainFrame(), t.pView, dev);
        CStreamPropSheetIssuePg* pPage = tSheet.GetIssuePage();
        ASSERT_NE(pPage, nullptr);
        CUserGroupList* pList = Child<CUserGroupList>(pPage);
        if (tCase.bOffline)
        {
          EXPECT_TRUE(ShowedMessage(OFFLINE));
          EXPECT_EQ(pList->GetItemCount(), 0);
          EXPECT_FALSE(pPage->EnableAdd());
        }
        else if (tCase.bPolicyDisabled)
        {
          EXPECT_EQ(Rows(pList), (std::vector<std::string>{"Everyone", "Group of B"}));
          EXPECT_FALSE(pPage->EnableAdd());
          EXPECT_FALSE(Enabled(pPage, CIssuePermissionsCtrl::ID_ADD));
          EXPECT_FALSE(Enabled(pPage, CIssuePermissionsCtrl::ID_REMOVE));
          EXPECT_FALSE(Enabled(pPage, CIssuePermissionsCtrl::ID_MERGED_ISSUES));
          EXPECT_FALSE(Child<CIssueTypesCheckListBox>(pPage)->IsEnabled());
          EXPECT_TRUE(Enabled(pPage, CIssuePermissionsCtrl::ID_INHERIT)) << "the inherit box never greys";
          EXPECT_TRUE(pList->IsEnabled());
          EXPECT_TRUE(Box(pPage, CIssuePermissionsCtrl::ID_MERGED_ISSUES)->GetValue()) << "the first row's flags show";
          // Row 1 was stored with its flags at 0, so the box going from ticked to clear proves
          // that a read-only page still follows the selection.
          Select(*pPage, 1);
          EXPECT_FALSE(Box(pPage, CIssuePermissionsCtrl::ID_MERGED_ISSUES)->GetValue()) << "rows stay selectable";
          // A client that edits anyway changes nothing on the server.
          VRW::TObjectInvokeRef<VRO::CIssuePermissionEnum> requirements =
            t.pView->GetReposViewOnline()->GetIssuePermissionEnum();
          ASSERT_TRUE(requirements.IsOk());
          // Goes past the page straight to the server. An empty list would wipe the stream's rows
          // if it were accepted, so the rows still being there, together with the result 4 instead
          // of 0, shows the refusal.
          EXPECT_EQ(requirements->SetPermissions(dev.nID, VCM::CArray<VRO::TIssuePermission>()), 4);
          requirements->Release();
          EXPECT_NE(Stored(t, dev), "");
          EXPECT_TRUE(t.tServer.LogHas("Issue requirements of stream " + std::to_string(dev.nID) + ": denied"));
          EXPECT_NE(One(t, "SELECT count(*) FROM event WHERE name LIKE 'Issue requirements of stream % not changed: "
                           "refused%'"),
                    "0");
        }
        else
        {
          EXPECT_EQ(Rows(pList), (std::vector<std::string>{"Everyone", "Group of B"}));
          EXPECT_TRUE(pList->IsGroupRow(1));
          EXPECT_TRUE(pPage->EnableDelete());
          // Removes the selected row, which is the first one here. Afterwards the flags and the
          // type list stay disabled until a row is selected again, as there is nothing for them to
          // edit.
          pPage->DoDelete();
          EXPECT_EQ(Rows(pList), (std::vector<std::string>{"Group of B"}));
          EXPECT_FALSE(Enabled(pPage, CIssuePermissionsCtrl::ID_MERGED_ISSUES));
          EXPECT_FALSE(Enabled(pPage, CIssuePermissionsCtrl::ID_FULLY_MERGED));
          EXPECT_FALSE(Child<CIssueTypesCheckListBox>(pPage)->IsEnabled());
          Select(*pPage, 0);
          EXPECT_TRUE(Enabled(pPage, CIssuePermissionsCtrl::ID_MERGED_ISSUES));
          EXPECT_TRUE(Child<CIssueTypesCheckListBox>(pPage)->IsEnabled());
          // The stream has rows of its own, so GetPermissions() now reports them: one of the two
          // is left, and it carries the ID shared by B and the group.
          VCM::CArray<VRO::TIssuePermission> aList;
          pPage->GetPermissions(aList);
          ASSERT_EQ(aList.GetCount(), 1);
          EXPECT_EQ(std::to_string(aList[0].nUserOrGroupId), strB);
        }
      }
      if (tCase.bOffline)
      {
        // Undoes the two steps above in reverse order, the proxy first and then the view.
        t.pView->GetProxy()->GoOnline();
        t.pView->GoOnline();
      }
    },
    "ann", "pb\n");
}

// The generator names the runs after pszName, for example
// Cases/StreamIssueRequirementsRules.HoldOnTheStreamPage/Offline, instead of by index.
INSTANTIATE_TEST_SUITE_P(Cases, StreamIssueRequirementsRules,
                         ::testing::Values(TRule{"RemoveRow", false, false}, TRule{"PolicyDisabled", true, false},
                                           TRule{"Offline", false, true}),
                         [](const ::testing::TestParamInfo<TRule>& info) { return std::string(info.param.pszName); });

// The repository's form of the control: no inherit box, so a set without
// rows cannot be saved once changed.
TEST(StreamIssueRequirementsGuiTest, AFormWithoutInheritBoxAndRowsRefusesToSave)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    wxDialog tDialog(&MainFrame(), wxID_ANY, L"Issue Security");
    // Allocated with new because the dialog takes ownership of it in SetSizerAndFit().
    wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
    CIssuePermissionsCtrl tCtrl;
    // Both permission lists are empty, and with these arguments the control creates no inherit
    // box, as the FindWindow() check confirms.
    tCtrl.CreatePermissionControls(&tDialog, pSizer, t.pView, true, VCM::CArray<VRO::TIssuePermission>(),
                                   VCM::CArray<VRO::TIssuePermission>(), false);
    tDialog.SetSizerAndFit(pSizer);
    EXPECT_EQ(tDialog.FindWindow(CIssuePermissionsCtrl::ID_INHERIT), nullptr);
    EXPECT_TRUE(tCtrl.EnableAdd());
    EXPECT_FALSE(tCtrl.IsDirty());
    // There is no row the flag could apply to, yet the control counts as changed.
    // CheckPermissions() then has to fail and show its message.
    tCtrl.DoMergedIssuesCheck(true);
    EXPECT_TRUE(tCtrl.IsDirty());
    EXPECT_FALSE(tCtrl.CheckPermissions());
    EXPECT_TRUE(ShowedMessage(NO_ROWS));
  });
}

// What a stream two levels below the demo inherits: the demo's rows while
// the middle stream has none, the middle's once it has.
TEST(StreamIssueRequirementsGuiTest, AStreamInheritsFromItsNearestAncestorWithRows)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    const VRO::TStream demo = TEST::StreamNamed(t, L"demo");
    const VRO::TStream dev = TEST::StreamNamed(t, L"demo_dev");
    const VRO::TStream rel = TEST::StreamNamed(t, L"demo_rel");
    VRW::TObjectInvokeRef<VRO::CIssuePermissionEnum> requirements =
      t.pView->GetReposViewOnline()->GetIssuePermissionEnum();
    ASSERT_TRUE(requirements.IsOk());
    // Replaces the stream's whole list with a single row for the given principal and returns the
    // server's result, 0 for success. The principals 501 and 502 serve to tell the two streams'
    // rows apart.
    const auto set = [&](uint32_t nStream, uint32_t nPrincipal) {
      VCM::CArray<VRO::TIssuePermission> aList;
      VRO::TIssuePermission rec;
      rec.nUserOrGroupId = nPrincipal;
      rec.anIssueTypeIds.Add(1);
      aList.Add(rec);
      return requirements->SetPermissions(nStream, aList);
    };
    // Collects the principals that demo_rel inherits. GetFirstParent() names the stream and starts
    // the walk; GetNextParent() takes no stream and continues from there until it returns false.
    const auto inherited = [&] {
      std::vector<uint32_t> aIDs;
      VRO::TIssuePermission rec;
      for (bool b = requirements->GetFirstParent(rel.nID, rec); b; b = requirements->GetNextParent(rec))
        aIDs.push_back(rec.nUserOrGroupId);
      return aIDs;
    };
    VRO::TIssuePermission rec;
    EXPECT_FALSE(requirements->GetFirstParent(rel.nID, rec)) << "nothing to inherit yet";
    ASSERT_EQ(set(demo.nID, 501), 0);
    EXPECT_EQ(inherited(), std::vector<uint32_t>{501});
    ASSERT_EQ(set(dev.nID, 502), 0);
    // The nearest ancestor's rows replace those further up and are not merged with them: the
    // result is {502}, not {501, 502}.
    EXPECT_EQ(inherited(), std::vector<uint32_t>{502});
    // GetFirst() reads a stream's own rows and GetFirstParent() the inherited ones, so a stream
    // can have none of the first and still yield the second.
    EXPECT_FALSE(requirements->GetFirst(rel.nID, rec)) << "the stream itself still has none";
    ASSERT_TRUE(requirements->GetFirst(dev.nID, rec));
    EXPECT_EQ(rec.nUserOrGroupId, 502u);
    EXPECT_EQ(rec.anIssueTypeIds.GetCount(), 1);
    EXPECT_FALSE(requirements->GetNext(rec));
    requirements->Release();
  });
}

// Without the permissions right on the stream nothing changes, and the
// refusal is a row of the event log as a change is.
TEST(StreamIssueRequirementsGuiTest, WithoutThePermissionsRightTheServerChangesNothing)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    const VRO::TStream rel = TEST::StreamNamed(t, L"demo_rel");
    VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CIssuePermissionEnum> requirements = view->GetIssuePermissionEnum();
    ASSERT_TRUE(requirements.IsOk());
    VCM::CArray<VRO::TIssuePermission> aList;
    // A default record is enough for a valid row: principal 0, no types and both flags off, stored
    // as "0||0|0".
    aList.Add(VRO::TIssuePermission());
    // The pattern matches the entries for changes as well as those for refusals, so the count
    // grows by one with either.
    const std::string strEvents = "SELECT count(*) FROM event WHERE name LIKE 'Issue requirements of stream %'";
    // The same kind of call succeeds while the right is still there, which ties the later refusal
    // to the right taken away in between.
    ASSERT_EQ(requirements->SetPermissions(rel.nID, aList), 0);
    EXPECT_EQ(One(t, strEvents), "1") << "the change is logged";
    // Two parallel arrays: ID 0 gets the permissions at the same index, here read access for a
    // group and nothing more, so the right to change permissions is gone.
    VCM::CArray<unsigned int> aIDs, aReads;
    aIDs.Add(0);
    aReads.Add(VDB::permGroup | VDB::permRead);
    ASSERT_EQ(view->SetStreamPermissions(rel.nID, aIDs, aReads), 0);
    // An empty list would delete the row stored above if it were let through, so the unchanged row
    // proves that the server refused before writing.
    EXPECT_EQ(requirements->SetPermissions(rel.nID, VCM::CArray<VRO::TIssuePermission>()), 4);
    EXPECT_EQ(Stored(t, rel), "0||0|0") << "the row stays";
    EXPECT_EQ(One(t, strEvents), "2") << "the refusal is logged";
    requirements->Release();
  });
}

} // namespace
} // namespace KOLVEX
