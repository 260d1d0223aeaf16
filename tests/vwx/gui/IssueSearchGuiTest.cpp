// The issue search as the user reaches it from the main window: Find on My
// Issues of the Issues perspective, on Issue Views and on a workspace's
// Active Issues, the dialog's refusals, match case, the issue types
// dialog, the results list and its rows; and the Active Issues node of a
// workspace.

#include "DemoReposFixture.h"
#include "DemoWorkspace.h"
#include "GuiHarness.h"
#include "IssueFormSteps.h"
#include "ModalDriver.h"
#include "ToolbarClick.h"
#include "VROReposViewProxy.h"
#include "VROUserIssueEnum.h"
#include "VRWWorkspace.h"
#include "VWXActiveIssuesNode.h"
#include "VWXCommonMenu.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXIssueFindResultNode.h"
#include "VWXIssueNode.h"
#include "VWXIssueSearchAdvancedDlg.h"
#include "VWXIssueSearchDlg.h"
#include "VWXIssueViewsNode.h"
#include "VWXIssuesPsp.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyIssueNode.h"
#include "VWXMyIssuesNode.h"
#include "VWXPerspectivesTB.h"
#include "VWXPspCtrler.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXTreeView.h"
#include "VWXUserIssueXRCPropSheet.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using namespace VWX;

// Seeds three issues for A, numbered 1 to 3, which WordTheIssues then finds by number.
const std::vector<std::string> THREE_OF_A = {"--seed-issues", "demo:3:A", "--repository", "demo:0x82"};

// BUG-1 to BUG-3 with the texts the search looks for, and a second issue
// type the user may search in.
void WordTheIssues(TDemoRepos& t)
{
  // The first two differ in the case of their first letter, which is what separates a search with
  // match case from one without. The third holds neither spelling and serves as the row that must
  // stay out.
  const char* const aSummaries[] = {"Crash on start", "crash at exit", "Slow list"};
  // Issue numbers start at 1 and the array at 0, so number 3 takes aSummaries[2], "Slow list". The
  // inner query turns the number into the issue's ID, so the two need not be equal.
  for (int n = 1; n <= 3; ++n)
    t.tServer.Exec(std::string("UPDATE issue_value SET value = '") + aSummaries[n - 1] +
                   "' WHERE field_id = 1 AND issue_id = (SELECT id FROM issue WHERE number = " + std::to_string(n) +
                   ")");
  // The ID 101 is fixed here because the issue types test checks that this type is the one left
  // out.
  t.tServer.Exec("INSERT INTO issue_type (id, name, creation_action) VALUES (101, 'Task', 1001)");
}

// The demo with BUG-1 to BUG-3 worded for the search, as user A with the
// Issues perspective open.
void RunOnWordedIssues(const std::function<void(TDemoRepos&, CIssuesPsp*)>& fnTest)
{
  // The wording is done before the perspective is opened. If the perspective does not come up, the
  // assertion returns from this lambda and the test body is not run on a null pointer.
  RunOnDemoRepos(
    THREE_OF_A,
    [&](TDemoRepos& t) {
      WordTheIssues(t);
      CIssuesPsp* pPsp = PressIssuesTool(t);
      ASSERT_NE(pPsp, nullptr);
      fnTest(t, pPsp);
    },
    "A", "secret\n");
}

// The node's menu command as the tree's context menu sends it, with the
// node selected.
void SendTreeCommand(CIssuesPsp* pPsp, CNodePtr node, int nCommand)
{
  // The node is selected first because the command applies to the selection. The event is handled
  // within the call, and a command that shows a modal dialog returns when that dialog has closed,
  // so callers can check what the script recorded straight afterwards.
  CTreeView* pTree = pPsp->GetCtrler()->GetTreeView();
  pTree->SelectNode(node);
  wxCommandEvent tEvent(wxEVT_MENU, nCommand);
  tEvent.SetEventObject(pTree);
  pTree->ProcessWindowEvent(tEvent);
}

// The cast to a reference throws std::bad_cast for a dialog of another kind, so a script that has
// fallen out of step with the dialogs fails at once.
CIssueSearchDlg& Search(wxDialog& tDialog)
{
  return dynamic_cast<CIssueSearchDlg&>(tDialog);
}

// Types the text, sets match case and presses Find, then waits for the
// search to end and the list to settle.
CModalDriver::TStep Find(const wchar_t* pszText, bool bMatchCase)
{
  // The step runs after this function has returned, so it keeps its own copy of the text.
  const std::wstring strText(pszText);
  return [strText, bMatchCase](wxDialog& tDialog) {
    wxTextCtrl* pText = wxDynamicCast(tDialog.FindWindow(XRCID("edtFindText")), wxTextCtrl);
    ASSERT_NE(pText, nullptr);
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    pText->ChangeValue(strText);
    CModalDriver::Click(wxDynamicCast(tDialog.FindWindow(XRCID("chkMatchCase")), wxCheckBox), bMatchCase);
    // Press returns a step, which is run here on the spot as part of this one.
    CModalDriver::Press("btnFind")(tDialog);
    // The end of the search is required, since later steps read its result. The wait for the list
    // that follows is not asserted; rows still missing after it would show up in the comparison of
    // the look.
    ASSERT_TRUE(WaitFor([&] { return !Search(tDialog).IsSearching(); }));
    WaitFor([&] { return !Search(tDialog).GetListView()->HasPendingWork(); });
  };
}

// The rows and headers of the list at this step, and the message boxes
// told since the last look.
struct TLook
{
  // Plain copies, because the list goes away with its dialog while the checks run after it has
  // closed.
  std::string strRows;
  std::string strHeaders;
  std::vector<std::string> aMessages;
};

// The step writes through a reference, so the caller's look must be declared where it outlives the
// run of the dialog.
CModalDriver::TStep Look(TLook& tLook)
{
  return [&tLook](wxDialog& tDialog) {
    CListView* pList = Search(tDialog).GetListView();
    tLook.strRows = Rows(pList);
    tLook.strHeaders = Headers(pList);
    tLook.aMessages = CProbe::Record().aMessageBoxes;
    // Emptying the record is what limits the next look to newer messages. The look after the
    // search for spaces thus does not see the earlier refusal again.
    CProbe::Record().aMessageBoxes.clear();
  };
}

// The texts of the checked and unchecked entries of the issue types list.
std::string Checks(wxCheckListBox* pList)
{
  // Gives one string such as "[x] Bug;[ ] Task;", so a single comparison covers the order, the
  // names and the checks.
  std::string strChecks;
  for (unsigned int i = 0; i < pList->GetCount(); ++i)
    strChecks += (pList->IsChecked(i) ? "[x] " : "[ ] ") + pList->GetString(i).utf8_string() + ";";
  return strChecks;
}

// Sets the checks by position, so {true, false} keeps Bug and drops Task. Entries beyond the
// shorter of the two lists stay as they are.
CModalDriver::TStep CheckTypes(const std::vector<bool>& aChecked)
{
  return [aChecked](wxDialog& tDialog) {
    wxCheckListBox* pList = dynamic_cast<CIssueSearchAdvancedDlg&>(tDialog).GetCheckList();
    for (size_t i = 0; i < aChecked.size() && i < pList->GetCount(); ++i)
      pList->Check(static_cast<unsigned int>(i), aChecked[i]);
  };
}

// My Issues -> Find: the empty text refused, spaces searched, match case
// off and on, the results' columns; a second dialog starts empty.
TEST(IssueSearchGuiTest, FindListsTheIssuesHoldingTheTextAsMatchCaseSays)
{
  RunOnWordedIssues([](TDemoRepos& t, CIssuesPsp* pPsp) {
    CNodePtr mine(t.pFactory->GetMyIssuesNode());
    EXPECT_TRUE(mine->OnTreeUpdateUI(CMyIssuesNode::N_CMD_FIND));
    // One look for each stage, declared ahead of the driver because the steps write to them by
    // reference.
    TLook tEmpty, tSpaces, tAnyCase, tCase, tSecond;
    CProbe::Record().aMessageBoxes.clear();
    CModalDriver tDriver;
    // Each Script call serves one dialog, in the order in which they open. All the searches here
    // run in the first dialog, and the next script waits for the one that Issue Views opens.
    tDriver.Script({CModalDriver::Press("btnFind"), Look(tEmpty), Find(L"   ", false), Look(tSpaces),
                    Find(L"crash", false), Look(tAnyCase), Find(L"crash", true), Look(tCase),
                    CModalDriver::Press("btnClose")});
    tDriver.Script({Look(tSecond), CModalDriver::Press("btnClose")});
    SendTreeCommand(pPsp, mine, static_cast<int>(CMyIssuesNode::N_CMD_FIND));
    // Stops here if the dialog did not open, since every look below would then be blank and some
    // of the checks would pass on blanks.
    ASSERT_EQ(tDriver.GetEntered().size(), 1u);
    EXPECT_EQ(tEmpty.aMessages, std::vector<std::string>{"You must provide a search string"});
    // Three spaces are not the empty text: no message appears, and the list is empty because no
    // summary holds three spaces in a row.
    EXPECT_EQ(tSpaces.aMessages, std::vector<std::string>{}) << "spaces are searched for";
    EXPECT_EQ(tSpaces.strRows, "");
    EXPECT_EQ(tAnyCase.strHeaders, "Reference|Description|State|Owner");
    EXPECT_EQ(tAnyCase.strRows, "BUG-1|Crash on start|Open|A\nBUG-2|crash at exit|Open|A\n");
    // "Crash on start" drops out because of its capital C, which leaves BUG-2.
    EXPECT_EQ(tCase.strRows, "BUG-2|crash at exit|Open|A\n");
    EXPECT_TRUE(tCase.aMessages.empty());
    // The node belongs to the factory and outlives the dialog, so the text and match case of the
    // last search can be read after closing.
    CIssueFindResultNode* pResult = static_cast<CIssueFindResultNode*>(t.pFactory->GetIssueFindResultNode());
    EXPECT_EQ(pResult->GetFindText().ToUTF8String(), "crash") << "the node keeps the last search";
    EXPECT_TRUE(pResult->GetMatchCase());

    // Issue Views' Find opens the same dialog on the same node, empty.
    CNodePtr views(t.pFactory->GetIssueViewsNode());
    EXPECT_TRUE(views->OnTreeUpdateUI(CIssueViewsNode::N_CMD_FIND));
    SendTreeCommand(pPsp, views, static_cast<int>(CIssueViewsNode::N_CMD_FIND));
    ASSERT_EQ(tDriver.GetEntered().size(), 2u);
    // The search before ended with a row in the list, so an empty list here shows that the rows
    // were not carried over.
    EXPECT_EQ(tSecond.strRows, "") << "a second dialog starts with an empty list";
    EXPECT_EQ(tSecond.strHeaders, "Reference|Description|State|Owner");
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

// Advanced: every type checked at first; none checked refused with the
// dialog open; one type unchecked is remembered for the next opening and
// the next Find.
TEST(IssueSearchGuiTest, TheIssueTypesDialogKeepsTheChosenTypes)
{
  RunOnWordedIssues([](TDemoRepos& t, CIssuesPsp* pPsp) {
    // Everything the steps record lives here, outside the dialogs, and is checked once the
    // outermost one has closed.
    std::string strTitle, strText, strFirst, strAfterNone, strSecond;
    std::vector<std::string> aRefusal;
    std::vector<unsigned int> aChosen;
    TLook tFound;
    CModalDriver tDriver;
    // Pressing this button opens a second modal dialog inside the first, so the step returns when
    // that inner dialog is closed. The scripts are used in order of opening: the search dialog
    // takes the first, the two visits to the issue types take the second and third.
    CModalDriver::TStep pressAdvanced = CModalDriver::Press("btnAdvanced");
    tDriver.Script({pressAdvanced,
                    [&](wxDialog& tDialog) {
                      // Runs between the two visits, so it sees what the first OK stored and not
                      // what the second visit did.
                      const VCM::CArray<unsigned int>& aIDs = Search(tDialog).GetIssueTypeIDs();
                      for (int i = 0; i < aIDs.GetCount(); ++i)
                        aChosen.push_back(aIDs[i]);
                    },
                    pressAdvanced, Find(L"crash", false), Look(tFound), CModalDriver::Press("btnClose")});
    tDriver.Script({[&](wxDialog& tDialog) {
                      strTitle = tDialog.GetTitle().utf8_string();
                      strFirst = Checks(dynamic_cast<CIssueSearchAdvancedDlg&>(tDialog).GetCheckList());
                      // Keeps the label of the last static text among the children, which is
                      // enough for the one question compared below.
                      for (wxWindow* pChild : tDialog.GetChildren())
                        if (wxStaticText* pLabel = wxDynamicCast(pChild, wxStaticText))
                          strText = pLabel->GetLabel().utf8_string();
                      // Cleared just before OK is pressed with nothing checked, so the refusal is
                      // the message that gets recorded.
                      CProbe::Record().aMessageBoxes.clear();
                    },
                    CheckTypes({false, false}), CModalDriver::PressId(wxID_OK),
                    [&](wxDialog& tDialog) {
                      aRefusal = CProbe::Record().aMessageBoxes;
                      // A modal dialog that has been ended no longer reports itself as modal, so
                      // this shows that the refused OK left it running. The next step then
                      // corrects the choice in the same dialog.
                      strAfterNone = tDialog.IsModal() ? "open" : "closed";
                    },
                    CheckTypes({true, false}), CModalDriver::PressId(wxID_OK)});
    // The second visit reads the checks and cancels, which must leave the stored choice as it was.
    tDriver.Script(
      {[&](wxDialog& tDialog) { strSecond = Checks(dynamic_cast<CIssueSearchAdvancedDlg&>(tDialog).GetCheckList()); },
       CModalDriver::PressId(wxID_CANCEL)});
    SendTreeCommand(pPsp, CNodePtr(t.pFactory->GetMyIssuesNode()), static_cast<int>(CMyIssuesNode::N_CMD_FIND));
    EXPECT_EQ(tDriver.GetEntered().size(), 3u);
    EXPECT_EQ(strTitle, "Issue Find Advanced Options");
    EXPECT_EQ(strText, "Which issue types do you want to include in the search?");
    EXPECT_EQ(strFirst, "[x] Bug;[x] Task;") << "every type at first";
    EXPECT_EQ(aRefusal, std::vector<std::string>{"You must include at least one issue type in the search"});
    EXPECT_EQ(strAfterNone, "open");
    // Ensures one entry before it is indexed below.
    ASSERT_EQ(aChosen.size(), 1u);
    EXPECT_NE(aChosen[0], 101u) << "Task left out";
    EXPECT_EQ(strSecond, "[x] Bug;[ ] Task;") << "exactly the chosen ones";
    // Both matches are Bugs, so leaving out Task costs no rows. They would be gone if Cancel had
    // emptied the choice.
    EXPECT_EQ(tFound.strRows, "BUG-1|Crash on start|Open|A\nBUG-2|crash at exit|Open|A\n") << "Cancel kept Bug";
    CIssueFindResultNode* pResult = static_cast<CIssueFindResultNode*>(t.pFactory->GetIssueFindResultNode());
    ASSERT_EQ(pResult->GetIssueTypes().GetCount(), 1);
    // The results node holds the same single ID as the dialog did, so the choice lasts beyond the
    // dialog.
    EXPECT_EQ(pResult->GetIssueTypes()[0], aChosen[0]);
  });
}

// A row opened closes the dialog and opens the issue in the perspective;
// the row's menu is the issue's. Reference orders by type, then by ID
// (IDs far apart compared, not subtracted).
TEST(IssueSearchGuiTest, AFoundIssueOpensAndOffersItsActions)
{
  RunOnWordedIssues([](TDemoRepos& t, CIssuesPsp* pPsp) {
    std::string strMenu;
    CModalDriver tDriver;
    // This script has no step to press Close, because activating the row is expected to end the
    // dialog itself.
    tDriver.Script({Find(L"crash", false), [&](wxDialog& tDialog) {
                      CListView* pList = Search(tDialog).GetListView();
                      CNodePtr row = pList->GetItemNode(0);
                      ASSERT_TRUE(row);
                      // The row fills a menu made for the test, so the entries can be read without
                      // a popup on the screen.
                      CCommonMenu menu(pList, false, false, false);
                      row->PopulateTreeMenu(menu);
                      for (size_t i = 0; i < menu.GetMenuItemCount(); ++i)
                        strMenu += menu.FindItemByPosition(i)->GetItemLabelText().utf8_string() + ";";
                      // Built by hand with the row's index, as a double click or Enter on the
                      // first row would send it.
                      wxListEvent tEvent(wxEVT_LIST_ITEM_ACTIVATED, pList->GetId());
                      tEvent.m_itemIndex = 0;
                      tEvent.SetEventObject(pList);
                      pList->GetEventHandler()->ProcessEvent(tEvent);
                    }});
    SendTreeCommand(pPsp, CNodePtr(t.pFactory->GetMyIssuesNode()), static_cast<int>(CMyIssuesNode::N_CMD_FIND));
    EXPECT_NE(strMenu.find("Comment;"), std::string::npos) << strMenu;
    // The issue window may appear after the dialog has gone, so the test waits for a sheet with
    // the expected title and does not look just once.
    EXPECT_TRUE(WaitFor([&] {
      for (CUserIssueXRCPropSheet* pSheet : IssueWindows())
        if (pSheet->GetTitle() == L"Amend 'BUG-1'")
          return true;
      return false;
    }));
    CloseIssueWindows();

    CIssueFindResultNode* pResult = static_cast<CIssueFindResultNode*>(t.pFactory->GetIssueFindResultNode());
    // Makes nodes from records that exist in the test alone, which allows IDs far apart that the
    // seeded issues do not have.
    auto issue = [&](uint32_t nType, uint32_t nID, const wchar_t* pszRef) {
      VRO::TIssue record;
      record.nTypeId = nType;
      record.nId = nID;
      record.strRef = pszRef;
      return CNodePtr(t.pFactory->GetIssueNode(record));
    };
    // The references run against the expected order on purpose: A-1 has the higher type, so it
    // must come last although its text would put it first.
    const CNodePtr a = issue(2, 1, L"A-1"), b = issue(1, 0xFFFFFFF0u, L"Z-9"), c = issue(1, 5, L"Y-5");
    EXPECT_GT(pResult->Sort(a, b, 0), 0) << "type first, whatever the text";
    // Subtracting would go wrong here: 5 - 0xFFFFFFF0 wraps round to 21 in 32 bits, a positive
    // result that would put ID 5 after the far larger one. Comparing the two gives the negative
    // result expected.
    EXPECT_LT(pResult->Sort(c, b, 0), 0) << "then the ID, 2^31 apart or not";
    EXPECT_EQ(pResult->Sort(c, c, 0), 0);
    // The key is a second way to order the same column, so it must agree with Sort: same type, and
    // the smaller ID gets the smaller key.
    uint64_t nKeyB = 0, nKeyC = 0;
    ASSERT_TRUE(pResult->GetSortKey(b, 0, nKeyB) && pResult->GetSortKey(c, 0, nKeyC));
    EXPECT_LT(nKeyC, nKeyB) << "the keys order as the comparison does";
    // Column 1 is the description, where "Slow list" follows "Crash on start". The pair is checked
    // both ways round to show that the sign turns with the order of the arguments.
    const CNodePtr bug1(t.pFactory->GetIssueNode(ReadIssue(t, 1))), bug3(t.pFactory->GetIssueNode(ReadIssue(t, 3)));
    EXPECT_GT(pResult->Sort(bug3, bug1, 1), 0) << "another column by its text: Slow after Crash";
    EXPECT_LT(pResult->Sort(bug1, bug3, 1), 0);
  });
}

// Offline, Find clears the list and lists nothing.
TEST(IssueSearchGuiTest, FindWithoutTheServerClearsTheList)
{
  RunOnWordedIssues([](TDemoRepos& t, CIssuesPsp* pPsp) {
    TLook tBefore, tAfter;
    CModalDriver tDriver;
    // The server is stopped between two equal searches in one dialog, so rows are already listed
    // when the second one starts. An empty list afterwards means they were cleared and not just
    // never filled.
    tDriver.Script({Find(L"crash", false), Look(tBefore), [&](wxDialog&) { t.tServer.Stop(); }, Find(L"crash", false),
                    Look(tAfter), CModalDriver::Press("btnClose")});
    SendTreeCommand(pPsp, CNodePtr(t.pFactory->GetMyIssuesNode()), static_cast<int>(CMyIssuesNode::N_CMD_FIND));
    EXPECT_EQ(tBefore.strRows, "BUG-1|Crash on start|Open|A\nBUG-2|crash at exit|Open|A\n");
    EXPECT_EQ(tAfter.strRows, "");
    EXPECT_TRUE(static_cast<CIssueFindResultNode*>(t.pFactory->GetIssueFindResultNode())->IsOffline());
  });
}

// While a search runs Find is off and Close works; the closed dialog's
// matches never reach the list of the next dialog.
TEST(IssueSearchGuiTest, ADialogClosedMidSearchDropsItsMatches)
{
  // So many issues are seeded to keep the search busy long enough to be observed and closed
  // halfway.
  RunOnDemoRepos(
    {"--seed-issues", "demo:20000:A"},
    [](TDemoRepos& t) {
      CIssuesPsp* pPsp = PressIssuesTool(t);
      ASSERT_NE(pPsp, nullptr);
      bool bSearching = false, bFindOn = true;
      TLook tNext, tLater;
      CModalDriver tDriver;
      tDriver.Script({[&](wxDialog& tDialog) {
                        // Does not use the Find step, because that one waits for the end of the
                        // search, and here the dialog has to be closed before that.
                        wxDynamicCast(tDialog.FindWindow(XRCID("edtFindText")), wxTextCtrl)->ChangeValue(L"needle");
                        CModalDriver::Press("btnFind")(tDialog);
                        // Read straight after the press, while the search is still under way; the
                        // values are kept because the dialog is gone when they are checked.
                        bSearching = Search(tDialog).IsSearching();
                        bFindOn = tDialog.FindWindow(XRCID("btnFind"))->IsEnabled();
                        // A second press while it runs starts nothing.
                        wxCommandEvent tEvent(wxEVT_BUTTON, XRCID("btnFind"));
                        // Calls the handler directly, since the disabled button would not pass a
                        // press on.
                        Search(tDialog).OnFind(tEvent);
                      },
                      CModalDriver::Press("btnClose")});
      // The condition can't come true, so this step lasts the full 1.5 seconds. That gives late
      // matches of the first search time to arrive, and the list is looked at before and after.
      tDriver.Script({Look(tNext), [](wxDialog&) { WaitFor([] { return false; }, std::chrono::milliseconds(1500)); },
                      Look(tLater), CModalDriver::Press("btnClose")});
      CNodePtr mine(t.pFactory->GetMyIssuesNode());
      // The first command returns once its dialog is closed mid-search, and the second then opens
      // a new dialog on the same results node.
      SendTreeCommand(pPsp, mine, static_cast<int>(CMyIssuesNode::N_CMD_FIND));
      SendTreeCommand(pPsp, mine, static_cast<int>(CMyIssuesNode::N_CMD_FIND));
      EXPECT_TRUE(bSearching);
      EXPECT_FALSE(bFindOn) << "Find is off while the search runs";
      EXPECT_EQ(tDriver.GetEntered().size(), 2u) << "Close ended the first dialog";
      EXPECT_EQ(tNext.strRows, "");
      EXPECT_EQ(tLater.strRows, "") << "the first search's matches are dropped";
      CNode* pResult = static_cast<CIssueFindResultNode*>(t.pFactory->GetIssueFindResultNode());
      // The list could be empty while the shared node still held matches, so the node's own
      // children are counted too.
      EXPECT_EQ(pResult->GetChildCount(), 0);
    },
    "A", "secret\n");
}

// A workspace's Active Issues: its count in bold with issues active, its
// columns and menu, and its Find opening the search of its repository.
TEST(IssueSearchGuiTest, AWorkspacesActiveIssuesListsThemAndFindsIssues)
{
  RunOnDemoRepos(
    THREE_OF_A,
    [](TDemoRepos& t) {
      WordTheIssues(t);
      CDemoWorkspace tWs(t, L"Mine");
      ASSERT_TRUE(tWs.IsOk());
      CIssuesPsp* pPsp = PressIssuesTool(t);
      ASSERT_NE(pPsp, nullptr);
      t.pFactory->GetMyIssuesNode()->Refresh(0, true, false);
      CActiveIssuesNode* pActive = ActiveIssuesOf(t, tWs.Ref());
      ASSERT_NE(pActive, nullptr);
      CNodePtr root(t.pFactory->GetMappingNode(tWs.Ref()));
      root->Refresh(0, true, false);
      // The node is looked for by identity among the root's list children. The loop only ever
      // turns the flag on, so later children do not undo a match.
      bool bListed = false;
      CNodePtr child;
      unsigned int nCursor = 0;
      for (bool b = root->GetFirstListChildItem(child, nCursor); b; b = root->GetNextListChildItem(child, nCursor))
        bListed = bListed || static_cast<CNode*>(child) == pActive;
      EXPECT_TRUE(bListed) << "a child of the workspace's root";

      pActive->Refresh(0, true, false);
      EXPECT_EQ(pActive->GetTreeTxt().ToUTF8String(), "Active Issues");
      // Nothing has been activated yet, so the name has neither a count nor bold type. This is the
      // state the next checks are compared with.
      EXPECT_FALSE(pActive->IsBold());
      VCM::CArray<unsigned int> aActive;
      aActive.Add(1);
      aActive.Add(2);
      // Issues 1 and 2 become active for this workspace, while 3 stays out and later shows that
      // the search reaches beyond the active ones.
      ASSERT_EQ(t.pView->ActivateIssues(aActive, tWs.Workspace().GetWorkspaceID()), 0);
      pActive->Refresh(0, true, false);
      EXPECT_EQ(pActive->GetTreeTxt().ToUTF8String(), "Active Issues (2)");
      EXPECT_TRUE(pActive->IsBold());
      std::string strHeaders;
      // The count of columns gives the four shown by default; the header at index 4 lies just past
      // them and still has a name.
      for (int c = 0; c < pActive->GetListColCount(); ++c)
        strHeaders += pActive->GetListColHeader(c).ToUTF8String() + "|";
      EXPECT_EQ(strHeaders, "Reference|Description|State|Owner|");
      EXPECT_EQ(pActive->GetListColHeader(4).ToUTF8String(), "Active Workspace");
      std::string strRows;
      CNodePtr row;
      nCursor = 0;
      for (bool b = pActive->GetFirstListChildItem(row, nCursor); b; b = pActive->GetNextListChildItem(row, nCursor))
        strRows += row->GetListColTxt(0).ToUTF8String() + "|" + row->GetListColTxt(1).ToUTF8String() + "\n";
      // Compares the reference and description of each row, in the order the node hands them out.
      EXPECT_EQ(strRows, "BUG-1|Crash on start\nBUG-2|crash at exit\n");

      CCommonMenu menu(&MainWindow(), false, false, false);
      // Whatever the menu holds before the node adds its entries is counted first, so the
      // positions below are relative: Find is at nFixed and the separator at nFixed + 1.
      const size_t nFixed = menu.GetMenuItemCount();
      pActive->PopulateTreeMenu(menu);
      ASSERT_EQ(menu.GetMenuItemCount(), nFixed + 2);
      EXPECT_EQ(menu.FindItemByPosition(nFixed)->GetItemLabel().utf8_string(), "&Find");
      EXPECT_TRUE(menu.FindItemByPosition(nFixed + 1)->IsSeparator());
      EXPECT_TRUE(pActive->OnTreeUpdateUI(CActiveIssuesNode::N_CMD_FIND));
      EXPECT_TRUE(pActive->OnTreeUpdateUI(CActiveIssuesNode::N_CMD_NEW));
      EXPECT_FALSE(pActive->OnTreeUpdateUI(20110));

      TLook tFound;
      // Noted by a step while the dialog is open, since the dialog can't be asked for its parent
      // once it is gone.
      wxWindow* pParent = nullptr;
      CModalDriver tDriver;
      tDriver.Script({[&](wxDialog& tDialog) { pParent = tDialog.GetParent(); }, Find(L"Slow", false), Look(tFound),
                      CModalDriver::Press("btnClose")});
      // Sent to the node itself, with the perspective handed in, and not through the tree as in
      // the other tests.
      EXPECT_TRUE(pActive->OnTreeCmd(CActiveIssuesNode::N_CMD_FIND, CPerspectivePtr(pPsp)));
      ASSERT_EQ(tDriver.GetEntered().size(), 1u);
      EXPECT_EQ(pParent, &MainWindow()) << "the main frame";
      // "Slow list" is not among the active issues, so finding it shows that the search covers the
      // repository and not just this node's rows.
      EXPECT_EQ(tFound.strRows, "BUG-3|Slow list|Open|A\n") << "the results of the workspace's repository";

      // Make Inactive on a row: the workspace's node follows.
      VRO::TUserIssue first;
      ASSERT_TRUE(t.pView->GetUserIssueEnum()->GetByID(1, first));
      CMyIssueNode* pRow = static_cast<CMyIssueNode*>(t.pFactory->GetMyIssueNode(first));
      ASSERT_TRUE(pRow->OnTreeCmd(CMyIssueNode::N_CMD_MAKE_INACTIVE, CPerspectivePtr(pPsp)));
      // No Refresh is called here, unlike after the activation above: the node has to follow by
      // itself, from two to one. The wait allows for an update that arrives a little later, and
      // the text it stopped at is printed on failure.
      EXPECT_TRUE(WaitFor([&] { return pActive->GetTreeTxt().ToUTF8String() == "Active Issues (1)"; }))
        << pActive->GetTreeTxt().ToUTF8String();
    },
    "A", "secret\n");
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
