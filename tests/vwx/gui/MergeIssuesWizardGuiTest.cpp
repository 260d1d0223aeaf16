// The merge issues wizard into A's workspace of demo against the local
// server, in the full client: the workspace root's "Merge &Issues" opens
// it, its pages move by the merge type, the issue view page refuses what
// is not a view, the issues page lists the issues the server offers for
// the workspace's stream, and Finish merges the chosen issues' changesets
// into the workspace as one pending merge changeset shown in a window of
// its own. Also every offered issue at once and a merge the server does
// not begin.

#include "GuiHarness.h"
#include "IdleDriver.h"
#include "MergeWizardSteps.h"
#include "RecordingClientSide.h"
#include "TDBThrowExcept.h"
#include "TwoUsersFixture.h"
#include "VRMConnectionProxy.h"
#include "VRMConnectionProxyBase.h"
#include "VRMServerDisconnected.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VRWChangeEnum.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXFrameBase.h"
#include "VWXIssueNode.h"
#include "VWXIssueViewTreeCtrl.h"
#include "VWXListView.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMergeIssuesNode.h"
#include "VWXMergeIssuesWizIssuesPage.h"
#include "VWXMergeIssuesWizViewPage.h"
#include "VWXMergeIssuesWizard.h"
#include "VWXReposNodeFactory.h"
#include "WorkspaceCommandsFixture.h"

#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace TEST;

// Each test runs in a fixture's callback, which hands it a seeded server and an open workspace. It
// queues its steps in a CModalDriver first and only then opens the wizard, mostly through the root
// node's command. The steps press buttons and check pages while the wizard is open, and the lines
// after the command read what is left: the pending changeset, the server's log and the floating
// frames. Message boxes collect in CProbe's record, so a test clears it wherever an earlier box
// would blur the next check. Windows a merge opened are closed before the callback ends.
const unsigned int CMD_MERGE_ISSUES = 20199;
const char OPEN_BUG[] = "Greeting reads wrong on dev";
const char RESOLVED_BUG[] = "Greeting fixed on dev";

VWX::CMergeIssuesWizard& IssuesWizardOf(wxDialog& dialog)
{
  VWX::CMergeIssuesWizard* pWizard = dynamic_cast<VWX::CMergeIssuesWizard*>(&dialog);
  // The title in the failure text tells which other dialog was open when the step ran.
  EXPECT_NE(pWizard, nullptr) << dialog.GetTitle();
  return *pWizard;
}

// Fills and finalises the root's menu as for a right click but does not pop it up, so no menu loop
// has to be driven. The root stands in as the node the menu is for.
bool MenuOffers(VWX::CMappingFolderNode& root, const char* pszLabel)
{
  VWX::CCommonMenu tMenu(&MainFrame(), false, false, false);
  root.PopulateTreeMenu(tMenu);
  tMenu.Finalise(VWX::CNodePtr(&root), VWX::CNodePtr(), nullptr);
  return tMenu.FindItem(pszLabel) != wxNOT_FOUND;
}

// False also covers a name that is not found or a window that is no radio button. A test that
// expects false should therefore expect true of another button on the same page.
bool IsRadioOn(wxDialog& dialog, const char* pszName)
{
  wxRadioButton* pButton = dynamic_cast<wxRadioButton*>(dialog.FindWindow(wxXmlResource::GetXRCID(pszName)));
  return pButton != nullptr && pButton->GetValue();
}

// Null while the wizard has no issues page. IssueRows and IssueHeaders turn that into an empty
// vector, which then fails their comparison, and TickIssue asserts on it.
VWX::CListView* IssuesList(wxDialog& dialog)
{
  VWX::CMergeIssuesWizIssuesPage* pPage = IssuesWizardOf(dialog).GetIssuesPage();
  return pPage != nullptr ? pPage->GetListView() : nullptr;
}

// The rows as "[x] description|status", in the order of the list.
std::vector<std::string> IssueRows(wxDialog& dialog)
{
  std::vector<std::string> aRows;
  VWX::CListView* pList = IssuesList(dialog);
  for (long nRow = 0; pList != nullptr && nRow < pList->GetItemCount(); ++nRow)
  {
    // The tick belongs to the node and not to the list item, so it is read from the node; a row
    // without a node reads as unticked. Column 0, the Ref, is left out of the text, and columns 1
    // and 2 are Description and Status.
    VWX::CNodePtr node = pList->GetItemNode(nRow);
    aRows.push_back((node && node->IsChecked() ? "[x] " : "[ ] ") + pList->GetItemText(nRow, 1).utf8_string() + "|" +
                    pList->GetItemText(nRow, 2).utf8_string());
  }
  return aRows;
}

std::vector<std::string> IssueHeaders(wxDialog& dialog)
{
  std::vector<std::string> aHeaders;
  VWX::CListView* pList = IssuesList(dialog);
  for (int nColumn = 0; pList != nullptr && nColumn < pList->GetColumnCount(); ++nColumn)
  {
    wxListItem tItem;
    // wxListCtrl fills in only the parts of the item that the mask names, so without this the text
    // would come back empty.
    tItem.SetMask(wxLIST_MASK_TEXT);
    pList->GetColumn(nColumn, tItem);
    aHeaders.push_back(tItem.GetText().utf8_string());
  }
  return aHeaders;
}

// The step keeps only the pointer, so the text must live until the script has run; the callers
// pass constants.
CModalDriver::TStep TickIssue(const char* pszDescription)
{
  return [pszDescription](wxDialog& dialog) {
    VWX::CListView* pList = IssuesList(dialog);
    ASSERT_NE(pList, nullptr);
    bool bFound = false;
    for (long nRow = 0; nRow < pList->GetItemCount(); ++nRow)
    {
      const bool bThis = pList->GetItemText(nRow, 1).utf8_string() == pszDescription;
      // DoEditCheck takes no row and works from the selection. Each row's state is therefore set,
      // selected for the wanted one and cleared for the rest, so a row selected earlier is not
      // ticked along with it. That is also why the loop goes on after a match.
      pList->SetItemState(nRow, bThis ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
      bFound = bFound || bThis;
    }
    // A missing issue prints the rows that were there, which tells an empty list from a wrong one.
    ASSERT_TRUE(bFound) << ::testing::PrintToString(IssueRows(dialog));
    pList->DoEditCheck(true);
  };
}

// Only selects the item and leaves the page as it is, so the script presses Next itself. The name
// may also be that of a folder, which the main test uses to have the page refuse it.
CModalDriver::TStep SelectView(const char* pszName)
{
  return [pszName](wxDialog& dialog) {
    VWX::CMergeIssuesWizViewPage* pPage = IssuesWizardOf(dialog).GetViewPage();
    ASSERT_NE(pPage, nullptr);
    const wxTreeItemId item = pPage->GetTree()->FindItem(wxString::FromUTF8(pszName));
    ASSERT_TRUE(item.IsOk()) << pszName;
    pPage->GetTree()->SelectItem(item);
  };
}

// Frames that are already being deleted are left out: wxWidgets destroys a closed top-level window
// later, at idle time, and it stays in wxTopLevelWindows until then.
size_t FloatingFrames()
{
  size_t nCount = 0;
  for (wxWindow* pWindow : wxTopLevelWindows)
    nCount += dynamic_cast<VWX::CFloatingFrame*>(pWindow) != nullptr && !pWindow->IsBeingDeleted() ? 1 : 0;
  return nCount;
}

// Close(true) tells the frame that it may not refuse. The wait then runs until no floating frame
// counts as open.
void CloseFloatingFrames()
{
  for (wxWindow* pWindow : wxTopLevelWindows)
    if (dynamic_cast<VWX::CFloatingFrame*>(pWindow) != nullptr)
      pWindow->Close(true);
  IdleUntil([] { return FloatingFrames() == 0; });
}

// The workspace's first pending changeset, when it is a merge's: its ID.
uint32_t PendingMerge(TMergeDemo& d)
{
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = d.ws.GetObject()->GetPendingChanges();
  if (!pending.IsOk() || !pending->GetFirst())
    return 0;
  // Only the first pending changeset is looked at. None at all and one that needs no integration
  // both give 0, so the tests read 0 as no merge pending.
  bool bMerge = false;
  pending->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_NEEDS_INTEGRATION, bMerge);
  return bMerge ? pending->GetChange().nID : 0;
}

// Integrates the merge changeset as its window's command does and waits
// for the workspace's worker.
std::string IntegratedFile(TMergeDemo& d, uint32_t nChangeID, const std::string& strPath)
{
  d.pFactory->IntegratePendingChanges(VWX::CPerspectivePtr(), nChangeID, false);
  // The file is read only after the worker count has fallen to 0, as it could still hold its old
  // text before. This is an EXPECT because gtest's ASSERT macros cannot be used in a function that
  // returns a value.
  EXPECT_TRUE(IdleUntil([] { return App().GetCommandWorkerCount() == 0; }));
  return ReadFile(d.strFolder + "/" + strPath);
}

// The workspace updates the server was asked for: each begins with the
// workspace's state (method 66), also when nothing is new.
size_t Updates(const CLocalServer& tServer)
{
  const std::string strLog = tServer.Log();
  size_t nCount = 0;
  // The blanks on both sides keep out longer numbers such as 166 or 660. Each search starts one
  // character after the last hit, so a hit is counted once.
  for (size_t nAt = strLog.find(" code=66 "); nAt != std::string::npos; nAt = strLog.find(" code=66 ", nAt + 1))
    ++nCount;
  return nCount;
}

// Reads the progress state of the connection behind the workspace's view. A proxy of another class
// also gives false.
bool ProgressOpen(TMergeDemo& d)
{
  VRM::CConnectionProxyBase* pConnection = dynamic_cast<VRM::CConnectionProxyBase*>(d.t.pView->GetProxy());
  return pConnection != nullptr && pConnection->GetMultiProgressState() != 0;
}

// ---- The main road -------------------------------------------------------------------------

TEST(MergeIssuesWizardGuiTest, PagesMoveByTypeTheViewPageWantsAViewAndTheTickedIssueIsMerged)
{
  RunOnMergeDemo({"--seed-merge-issues"}, [](TMergeDemo& d) {
    ASSERT_TRUE(MenuOffers(*d.pRoot, "Merge &Issues"));
    // Has to exist before the command runs, as it gathers the client's messages that are compared
    // after the wizard has closed.
    CRecordingClientSide tClient;
    CModalDriver tDriver;
    // The script goes through the wizard twice. First it takes the default type straight to the
    // issues page, ticks the resolved bug and goes back. Then it takes the view type, is refused
    // with nothing selected and again with a folder, passes with a real view, is refused by Finish
    // without a tick, and at last finishes with the open bug.
    tDriver.Script({
      Step([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Merge Issues Wizard");
        EXPECT_EQ(PageTitle(dialog), "Merge Type");
        EXPECT_EQ(PageQuestion(dialog), "What would you like to merge?");
        EXPECT_TRUE(IsRadioOn(dialog, "btnSelectedIssues"));
        EXPECT_FALSE(IsRadioOn(dialog, "btnAllIssues"));
        EXPECT_FALSE(IsRadioOn(dialog, "btnIssueView"));
      }),
      CModalDriver::Press("btnNext"),
      Step([](wxDialog& dialog) {
        EXPECT_EQ(PageTitle(dialog), "Issues") << "the view page is skipped";
        EXPECT_EQ(PageQuestion(dialog), "Which Issues would you like to merge?");
        EXPECT_EQ(IssueHeaders(dialog), (std::vector<std::string>{"Ref", "Description", "Status"}));
        EXPECT_EQ(IssueRows(dialog), (std::vector<std::string>{std::string("[ ] ") + OPEN_BUG + "|Open",
                                                               std::string("[ ] ") + RESOLVED_BUG + "|Resolved"}));
      }),
      TickIssue(RESOLVED_BUG),
      CModalDriver::Press("btnBack"),
      ExpectPage("Merge Type"),
      ChooseType("btnIssueView"),
      CModalDriver::Press("btnNext"),
      Step([](wxDialog& dialog) {
        EXPECT_EQ(PageTitle(dialog), "Issue View");
        EXPECT_EQ(PageQuestion(dialog), "Which view would you like to use?");
      }),
      CModalDriver::Press("btnNext"),
      ExpectPage("Issue View"),
      SelectView("Views"),
      CModalDriver::Press("btnNext"),
      Step([](wxDialog& dialog) {
        EXPECT_EQ(PageTitle(dialog), "Issue View") << "a folder is no view";
        // One box comes from Next with nothing selected and one from Next with the folder
        // selected, hence the same text twice.
        EXPECT_EQ(CProbe::Record().aMessageBoxes, (std::vector<std::string>{"You must select a valid issue view.",
                                                                            "You must select a valid issue view."}));
        // Cleared so that the later check after Finish finds that page's own message alone.
        CProbe::Record().aMessageBoxes.clear();
      }),
      SelectView("Open bugs"),
      CModalDriver::Press("btnNext"),
      Step([](wxDialog& dialog) {
        EXPECT_EQ(PageTitle(dialog), "Issues");
        EXPECT_EQ(IssueRows(dialog), (std::vector<std::string>{std::string("[ ] ") + OPEN_BUG + "|Open"}))
          << "the view keeps the open bug, the list comes anew without ticks";
        VWX::CMergeIssuesNode* pNode =
          static_cast<VWX::CMergeIssuesNode*>(IssuesWizardOf(dialog).GetIssuesPage()->GetMergeIssuesNode());
        ASSERT_NE(pNode, nullptr);
        VWX::CNodePtr child;
        // The position is a cursor that GetNextChildItem starts from, so 0 asks for the first row.
        unsigned int nPosition = 0;
        ASSERT_TRUE(pNode->GetNextChildItem(child, nPosition));
        VWX::CIssueNode* pIssue = VWX::CMergeIssuesNode::AsIssue(child);
        ASSERT_NE(pIssue, nullptr);
        // The node is looked up again by its issue and the two pointers are compared. Equal data
        // in a second node would not pass.
        EXPECT_EQ(
          static_cast<VWX::CIssueNode*>(IssuesWizardOf(dialog).GetReposFactory()->GetIssueNode(pIssue->GetIssue())),
          pIssue)
          << "the row is the factory's own issue node";
      }),
      CModalDriver::Press("btnFinish"),
      Step([](wxDialog& dialog) {
        EXPECT_EQ(PageTitle(dialog), "Issues");
        EXPECT_EQ(CProbe::Record().aMessageBoxes, (std::vector<std::string>{"You must check one or more issues."}));
      }),
      TickIssue(OPEN_BUG),
      CModalDriver::Press("btnFinish"),
    });
    EXPECT_TRUE(d.pRoot->OnTreeCmd(CMD_MERGE_ISSUES, VWX::CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(tDriver.GetOpen(), 0) << "Finish closed the wizard";
    EXPECT_EQ(tClient.aMessages, (std::vector<std::string>{"Merging Issues (7)"}));
    EXPECT_FALSE(ProgressOpen(d));
    EXPECT_EQ(FloatingFrames(), 1u) << "the merge changeset's own window";
    const uint32_t nMerge = PendingMerge(d);
    ASSERT_NE(nMerge, 0u);
    // Only the open bug's changeset 2 came along, so the file reads "a 2". With changeset 3 merged
    // as well it would read "a 3", as the test of all issues shows.
    EXPECT_EQ(IntegratedFile(d, nMerge, "a.txt"), "a 2\n");
    CloseFloatingFrames();
  });
}

// With fully merged issues required on demo and the resolved bug naming
// the open bug's changeset as well as its own, a merge of the open bug
// alone leaves the resolved bug's second changeset behind: its submit is
// refused, names that bug and stores nothing. The resolved bug brings
// both changesets, and its merge is stored.
TEST(MergeIssuesWizardGuiTest, FullyMergedIssuesRequiredRefuseAMergeLeavingAChangesetOfAnIssueBehind)
{
  struct TCase
  {
    const char* pszTicked;
    // What SubmitAll is expected to return. Zero means stored and also picks the other
    // expectations of the case: the text "a 3" and no refusal in the log pane.
    unsigned int nStatus;
    // By how much the server's changeset count grows over the submit alone, since the count before
    // it is taken after the merge became pending.
    int nNewChangesets;
  };
  for (const TCase& c : {TCase{OPEN_BUG, 28, 0}, TCase{RESOLVED_BUG, 0, 1}})
  {
    SCOPED_TRACE(c.pszTicked);
    RunOnMergeDemo({"--seed-merge-issues"}, [&](TMergeDemo& d) {
      // A scalar subselect that finds the bug by its description, so the statements below need no
      // fixed issue number.
      const std::string strResolved =
        std::string("(SELECT issue_id FROM issue_value WHERE value = '") + RESOLVED_BUG + "')";
      // Gives the resolved bug a second changeset, number 2, which is also the open bug's. Merging
      // the open bug brings 2 and leaves 3 behind, while merging the resolved bug brings both.
      d.t.tServer.Exec("INSERT INTO issue_history (issue_id, action_id, operator_id, change_id, description, hours, "
                       "time) VALUES (" +
                       strResolved + ", 2, 0, 2, '', '', 0)");
      // Adds the requirement to stream 1 and copies the repository from the stream's own row. It
      // has to be in place before the submit that it is meant to refuse.
      d.t.tServer.Exec("INSERT INTO issue_requirement (repository_id, stream_id, position, principal_id, type_ids, "
                       "merged_ok, fully_merged) SELECT repository_id, id, 0, 0, '', 0, 1 FROM stream WHERE id = 1");
      CModalDriver tDriver;
      // The type page starts on selected issues, so a single Next reaches the list.
      tDriver.Script({CModalDriver::Press("btnNext"), TickIssue(c.pszTicked), CModalDriver::Press("btnFinish")});
      EXPECT_TRUE(d.pRoot->OnTreeCmd(CMD_MERGE_ISSUES, VWX::CPerspectivePtr()));
      EXPECT_TRUE(tDriver.AllUsed());
      const uint32_t nMerge = PendingMerge(d);
      ASSERT_NE(nMerge, 0u);
      // The merge itself works in both cases, with changeset 2 giving "a 2" and changesets 2 and 3
      // giving "a 3". The requirement shows only when the result is submitted.
      EXPECT_EQ(IntegratedFile(d, nMerge, "a.txt"), c.nStatus == 0 ? "a 3\n" : "a 2\n");
      CloseFloatingFrames();
      const std::string strBefore = d.t.tServer.Rows("SELECT COUNT(*) FROM changeset");
      EXPECT_EQ(SubmitAll(*d.ws.GetObject(), L"bugs"), c.nStatus);
      EXPECT_EQ(std::stoi(d.t.tServer.Rows("SELECT COUNT(*) FROM changeset")), std::stoi(strBefore) + c.nNewChangesets);
      // The bug's shown number is put together from the prefix and number in the store, so the
      // expected line follows the seed.
      const std::string strHeld = "The changeset was not submitted: issue '" +
                                  d.t.tServer.Rows(("SELECT t.ref_prefix || i.number FROM issue i JOIN issue_type t "
                                                    "ON t.id = i.type_id WHERE i.id = " +
                                                    strResolved)
                                                     .c_str()) +
                                  "' still has changesets that are not merged into the stream.";
      const std::vector<std::string> aRows = LogPaneRows();
      // Counts exact matches, so a refusal told twice would fail as well as one not told.
      EXPECT_EQ(std::count(aRows.begin(), aRows.end(), strHeld), c.nStatus == 0 ? 0 : 1)
        << ::testing::PrintToString(aRows);
    });
  }
}

// A repository that tracks no issues offers no merge of them.
TEST(MergeIssuesWizardGuiTest, WithoutTheRepositorysIssuesTheRootOffersNoMergeOfIssues)
{
  RunOnMergeDemo({"--repository", "demo:0x298A0"}, [](TMergeDemo& d) {
    // A menu that did not fill at all would lack the issues item too, so another item is looked
    // for first.
    EXPECT_TRUE(MenuOffers(*d.pRoot, "&Merge Changes")) << "the menu is there";
    EXPECT_FALSE(MenuOffers(*d.pRoot, "Merge &Issues"));
  });
}

// The list is the node's: new parameters drop its rows at once, before
// any refresh.
TEST(MergeIssuesWizardGuiTest, NewParametersDropTheListsRowsAtOnce)
{
  RunOnMergeDemo({"--seed-merge-issues"}, [](TMergeDemo& d) {
    VWX::CMergeIssuesNode* pNode =
      static_cast<VWX::CMergeIssuesNode*>(d.pFactory->GetReposFactory()->GetMergeIssuesNode());
    ASSERT_NE(pNode, nullptr);
    pNode->SetParams(1, 0);
    pNode->Refresh(0, true, false);
    VWX::CNodePtr child;
    unsigned int nPosition = 0;
    EXPECT_TRUE(pNode->GetNextChildItem(child, nPosition));
    pNode->SetParams(2, 0);
    // The cursor moved on when the first row was read. Without going back to 0 the next call would
    // start behind that row and could return false even with old rows still there.
    nPosition = 0;
    EXPECT_FALSE(pNode->GetNextChildItem(child, nPosition)) << "no row is left of the last parameters";
    pNode->Refresh(0, true, false);
    nPosition = 0;
    EXPECT_FALSE(pNode->GetNextChildItem(child, nPosition)) << "demo_dev's own changesets need no merge";
  });
}

// With all issues chosen there is nothing to pick on a later page, so the type page offers Finish
// and no Next. The server's log shows what was asked for, and the integrated file shows that both
// bugs' changesets arrived.
TEST(MergeIssuesWizardGuiTest, AllIssuesFinishesOnTheTypePageAndMergesEveryOfferedIssue)
{
  RunOnMergeDemo({"--seed-merge-issues"}, [](TMergeDemo& d) {
    CModalDriver tDriver;
    tDriver.Script({
      ChooseType("btnAllIssues"),
      Step([](wxDialog& dialog) {
        EXPECT_FALSE(IsButtonOn(dialog, "btnNext"));
        EXPECT_TRUE(IsButtonOn(dialog, "btnFinish")) << "at once";
      }),
      CModalDriver::Press("btnFinish"),
    });
    EXPECT_TRUE(d.pRoot->OnTreeCmd(CMD_MERGE_ISSUES, VWX::CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(tDriver.GetOpen(), 0);
    EXPECT_TRUE(d.t.tServer.LogHas("merged issues into stream 1, view 0, kind 1"));
    const uint32_t nMerge = PendingMerge(d);
    ASSERT_NE(nMerge, 0u);
    EXPECT_EQ(IntegratedFile(d, nMerge, "a.txt"), "a 3\n") << "changeset 3 after 2";
    CloseFloatingFrames();
  });
}

// Each failure of Finish tells one message of its own and keeps the
// wizard on its page with the progress ended and nothing merged: no issue
// to merge (nothing is even updated), the repository gone, a merge the
// server does not begin or start, and a core exception during the begin.
TEST(MergeIssuesWizardGuiTest, EachFailureOfFinishIsToldOnceAndTheWizardStays)
{
  struct TCase
  {
    const char* pszWhat;
    std::vector<std::string> aFlags;
    // Run from a step, when the wizard is already open and the type chosen, so that the failure
    // meets Finish and not the opening.
    std::function<void(TMergeDemo&)> fnBreak;
    // Undoes what fnBreak switched on outside the demo. It is called in the step after Finish and
    // once more after the command, so the switch is off again even when that step was not reached.
    std::function<void()> fnMend;
    std::string strBox;
    long nStyle;
    // Tells whether the failure comes after the workspace's update. The first two cases stop
    // before it, the other three fail at the merge that follows.
    bool bUpdated;
  };
  // Taken from the exception itself, so the expected box follows its wording.
  const std::string strLost = VRM::EServerDisconnected().GetErrorMessage().utf8_string();
  const auto nothing = [](TMergeDemo&) {};
  const auto none = [] {};
  const TCase aCases[] = {
    {"no issue to merge", {}, nothing, none, "There are no issues to merge.", wxOK | wxICON_EXCLAMATION, false},
    {"offline",
     {"--seed-merge-issues"},
     [](TMergeDemo& d) { d.t.pServer->GetConnection()->GoOffline(); },
     none,
     "Failed to merge issues. The server cannot be reached.",
     wxOK | wxICON_EXCLAMATION,
     false},
    {"begin refused",
     {"--seed-merge-issues", "--force-answer", "1:173:1"},
     nothing,
     none,
     "Failed to merge issues. The merge could not be started.",
     wxOK | wxICON_EXCLAMATION,
     true},
    {"start refused",
     {"--seed-merge-issues", "--force-answer", "31:3:5"},
     nothing,
     none,
     "Failed to merge issues. Please check the event log for more details.",
     wxOK | wxICON_EXCLAMATION,
     true},
    {"an exception",
     {"--seed-merge-issues"},
     [](TMergeDemo&) { TDB::SetThrowExceptOnBeginMerge(true); },
     [] { TDB::SetThrowExceptOnBeginMerge(false); },
     strLost,
     wxOK | wxICON_ERROR,
     true},
  };
  for (const TCase& c : aCases)
    RunOnMergeDemo(c.aFlags, [&](TMergeDemo& d) {
      CModalDriver tDriver;
      // Both flags start at the value that fails, so a step that did not run cannot pass for a
      // good result.
      bool bStayed = false;
      bool bProgressOpen = true;
      // Opening the workspace may already have asked for updates, so only growth from here on
      // counts.
      const size_t nUpdatesBefore = Updates(d.t.tServer);
      tDriver.Script({
        ChooseType("btnAllIssues"),
        Step([&](wxDialog&) { c.fnBreak(d); }),
        CModalDriver::Press("btnFinish"),
        Step([&](wxDialog& dialog) {
          c.fnMend();
          bStayed = PageTitle(dialog) == "Merge Type";
          // Read while the wizard is still open. After Cancel it would no longer tell whether
          // Finish itself ended the progress.
          bProgressOpen = ProgressOpen(d);
        }),
        CModalDriver::Press("btnCancel"),
      });
      // The command counts as handled even though the wizard ended with Cancel.
      EXPECT_TRUE(d.pRoot->OnTreeCmd(CMD_MERGE_ISSUES, VWX::CPerspectivePtr())) << c.pszWhat;
      c.fnMend();
      EXPECT_TRUE(tDriver.AllUsed()) << c.pszWhat;
      EXPECT_TRUE(bStayed) << c.pszWhat;
      EXPECT_FALSE(bProgressOpen) << c.pszWhat;
      EXPECT_EQ(CProbe::Record().aMessageBoxes, (std::vector<std::string>{c.strBox})) << c.pszWhat;
      EXPECT_EQ(CProbe::Record().aMessageStyles, (std::vector<long>{c.nStyle})) << c.pszWhat;
      EXPECT_EQ(Updates(d.t.tServer) > nUpdatesBefore, c.bUpdated) << c.pszWhat << ": the workspace's update";
      EXPECT_EQ(PendingMerge(d), 0u) << c.pszWhat;
      EXPECT_EQ(FloatingFrames(), 0u) << c.pszWhat;
    });
}

// Help leaves the wizard open, so the script still needs Cancel to end it. The main frame keeps
// the last help location, which is read after the wizard has closed.
TEST(MergeIssuesWizardGuiTest, HelpOpensTheMergingOfIssuesInTheServerSettingsChapter)
{
  RunOnMergeDemo({"--seed-merge-issues"}, [](TMergeDemo& d) {
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnHelp"), CModalDriver::Press("btnCancel")});
    EXPECT_TRUE(d.pRoot->OnTreeCmd(CMD_MERGE_ISSUES, VWX::CPerspectivePtr()));
    EXPECT_EQ(MainFrameBase().GetLastHelpLocation().ToUTF8String(), "kolvex-admin-guide:ch03.html");
  });
}

// On A's workspace of demo_dev: the bugs name demo_dev's own changesets,
// so there is nothing to merge and the workspace is not even updated. An
// issue naming demo_test's changeset 6 is offered; a file A edited and B
// submitted makes the update conflict, and a stopped server cannot be
// reached: each is told and the wizard stays.
TEST(MergeIssuesWizardGuiTest, OnDemoDevNothingIsToMergeAndAConflictingUpdateOrAStoppedServerIsTold)
{
  struct TCase
  {
    const char* pszWhat;
    // Whether the open bug is also linked to changeset 6. Without that link Finish stops at having
    // no issues, before it reaches the update or server failure the case is about.
    bool bLinkTest;
    std::function<void(TTwoUsers&)> fnBreak;
    std::string strBox;
  };
  const TCase aCases[] = {
    {"nothing to merge", false, [](TTwoUsers&) {}, "There are no issues to merge."},
    {"a conflicting update", true,
     [](TTwoUsers& t) {
       // A's edit and text have to come before B's submit, so that A's update finds the file
       // changed on both sides. With automatic merging off, the two texts then stay a conflict.
       ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
       WriteFile(t.strFolderA + "/a.txt", "A's own text\n");
       ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"a.txt"));
       WriteFile(t.strFolderB + "/a.txt", "B's revision 6\n");
       ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B changes a.txt"), 0u);
       VRO::COptionsConfig().SetAutoMerge(false);
     },
     "Failed to merge issues. The workspace could not be updated to the latest changes."},
    {"a stopped server", true, [](TTwoUsers& t) { t.a.tServer.Stop(); },
     "Failed to merge issues. The server cannot be reached."},
  };
  for (const TCase& c : aCases)
    RunWithTwoUsers({"--seed-merge-issues"}, [&](TTwoUsers& t) {
      if (c.bLinkTest)
        t.a.tServer.Exec("INSERT INTO issue_history (issue_id, action_id, operator_id, change_id, description, hours, "
                         "time) SELECT issue_id, 2, 0, 6, '', '', 0 FROM issue_value WHERE value = 'Greeting reads "
                         "wrong on dev'");
      // Here the failure is set up before the wizard exists, so it has to open and reach Finish
      // even with the server stopped.
      c.fnBreak(t);
      const size_t nUpdatesBefore = Updates(t.a.tServer);
      CProbe::Record().aMessageBoxes.clear();
      CModalDriver tDriver;
      bool bStayed = false;
      tDriver.Script({
        ChooseType("btnAllIssues"),
        CModalDriver::Press("btnFinish"),
        Step([&](wxDialog& dialog) { bStayed = PageTitle(dialog) == "Merge Type"; }),
        CModalDriver::Press("btnCancel"),
      });
      // Built straight on A's factory instead of through the root's menu command. Run gives false
      // because the script ends with Cancel.
      VWX::CMergeIssuesWizard wizard(VWX::GetMainFrameWindow(), t.pFactoryA);
      EXPECT_FALSE(wizard.Run()) << c.pszWhat;
      // The option outlives the case, so it is turned back on after every one, also those that did
      // not change it.
      VRO::COptionsConfig().SetAutoMerge(true);
      EXPECT_TRUE(tDriver.AllUsed()) << c.pszWhat;
      EXPECT_TRUE(bStayed) << c.pszWhat;
      EXPECT_EQ(CProbe::Record().aMessageBoxes, (std::vector<std::string>{c.strBox})) << c.pszWhat;
      if (std::string(c.pszWhat) == "nothing to merge")
      {
        EXPECT_EQ(Updates(t.a.tServer), nUpdatesBefore) << "no update before there is something to merge";
      }
    });
}

} // namespace
} // namespace KOLVEX
