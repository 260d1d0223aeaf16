// The history in an issue's form, in the running client against the local
// server: A's BUG-1 with Create, Comment and Resolve (by a submit) opened
// from My Issues; its rows, columns and boxes, its context menu as the main
// frame shows it, a double click opening the changeset, and the Issue
// Changeset Wizard naming a changeset for the Comment afterwards, by A and
// refused for B.

#include "DemoReposFixture.h"
#include "FileOpenFixture.h"
#include "GuiHarness.h"
#include "IssueActionFixture.h"
#include "IssueFormSteps.h"
#include "ModalDriver.h"
#include "VRMConnectionProxy.h"
#include "VROIssueEnum.h"
#include "VROIssueHistoryEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROSubmitState.h"
#include "VRWWorkspace.h"
#include "VWXAssociateIssueChangesetWiz.h"
#include "VWXAssociateIssueChangesetWizChangesPg.h"
#include "VWXAssociateIssueChangesetWizStreamPg.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetNode.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXIssueNode.h"
#include "VWXListView.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamTreeCtrl.h"
#include "VWXUserIssueHistoryCtrl.h"
#include "VWXUserIssueXRCPanel.h"
#include "VWXUserIssueXRCPropSheet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <wx/datetime.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <map>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using namespace VWX;

// ExpectRefusal compares these texts whole with the recorded message boxes, so they must match the
// client's wording to the character.
const char NO_STREAM[] = "You must select a stream for this operation";
const char FOLDER[] = "A stream folder is not valid for this operation";
const char NO_CHANGESET[] = "You must select a changeset.";
const char INVALID_CHANGESET[] = "You must select a valid changeset.";
const char DENIED[] = "Failed to associate changeset with issue action. Access was denied.";
const char FAILED[] = "Failed to associate changeset with issue action. Please check the event log.";
const char OFFLINE[] = "The changeset was not associated: the server is not connected.";
// The menu labels keep their "&" mnemonics because MenuOfRow reads GetItemLabel, which does not
// strip them.
const char VIEW[] = "View &Changeset";
const char ASSOCIATE[] = "A&ssociate with Changeset";

// Searches depth first, starting with the window itself, and returns the first match or null. The
// starting window must not be null, as its children are read without a check.
template <class T>
T* FindBelow(wxWindow* pWindow)
{
  if (T* pFound = dynamic_cast<T*>(pWindow))
    return pFound;
  for (wxWindow* pChild : pWindow->GetChildren())
    if (T* pFound = FindBelow<T>(pChild))
      return pFound;
  return nullptr;
}

std::string Cell(wxListCtrl* pList, long nRow, int nColumn)
{
  return pList->GetItemText(nRow, nColumn).utf8_string();
}

// Keeps the order from top to bottom, so comparing the result with a list checks the order and the
// number of rows at once.
std::vector<std::string> Column(wxListCtrl* pList, int nColumn)
{
  std::vector<std::string> aCells;
  for (long nRow = 0; nRow < pList->GetItemCount(); ++nRow)
    aCells.push_back(Cell(pList, nRow, nColumn));
  return aCells;
}

// Returns the first match from the top, or -1. In a list sorted newest first, that is the latest
// entry with this action.
long RowOf(wxListCtrl* pList, const char* pszAction)
{
  for (long nRow = 0; nRow < pList->GetItemCount(); ++nRow)
    if (Cell(pList, nRow, CUserIssueHistoryCtrl::COL_ACTION) == pszAction)
      return nRow;
  return -1;
}

// As a click on the row does: the list tells its owner.
void SelectRow(wxListCtrl* pList, long nRow)
{
  // Both states are set, as a real click selects the row and also moves the focus to it. The yield
  // lets pending events run before the caller reads the boxes.
  pList->SetItemState(nRow, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  wxYield();
}

// An entry written into the store as the server writes one; its ID.
std::string AddEntry(TDemoRepos& t, int nIssue, int nAction, uint32_t nOperator, const char* pszDescription,
                     const char* pszHours, long long nTime)
{
  // The entry starts with change_id 0, which is how the tests write "no changeset". The two texts
  // go into the statement as they are, so they must not contain an apostrophe.
  t.tServer.Exec("INSERT INTO issue_history (issue_id, action_id, operator_id, change_id, description, hours, time) "
                 "VALUES (" +
                 std::to_string(nIssue) + ", " + std::to_string(nAction) + ", " + std::to_string(nOperator) + ", 0, '" +
                 pszDescription + "', '" + pszHours + "', " + std::to_string(nTime) + ")");
  // The highest ID is the row just inserted, provided nothing else writes history in between. Line
  // ends are cut off because callers put the ID into further SQL.
  std::string strID = t.tServer.Rows("SELECT max(id) FROM issue_history");
  while (!strID.empty() && (strID.back() == '\n' || strID.back() == '\r'))
    strID.pop_back();
  return strID;
}

// What SeedHistory made: the Comment's entry ID and the changeset
// Resolve names, as the Changeset column shows it.
struct TSeeded
{
  // Kept as text, since it is used only to build WHERE clauses.
  std::string strComment;
  // The text "7" for entries written into the store, otherwise the number the submit received.
  std::string strResolveChangeset;
};

// Resolve of A's BUG-1 taken by a submit of a.txt in a workspace of
// demo_dev, as the changeset window's submit takes it: the new
// changeset's number.
std::string ResolveBySubmit(TDemoRepos& t)
{
  // Returns an empty string when the workspace, the edit or the submit cannot be made, and
  // SeedHistory reports that as a failure of its own.
  VRW::TObjectRef<VRW::CWorkspace> workspace = AddWorkspace(t, t.strHome + "/resolve", L"Resolve");
  EXPECT_TRUE(workspace.GetObject() != nullptr);
  if (workspace.GetObject() == nullptr ||
      !EditIn(*workspace.GetObject(), L"a.txt", t.strHome + "/resolve/a.txt", "resolved\n", false))
    return std::string();
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit = view->BeginSubmit(VRW::CWorkspacePtr(workspace), L"");
  EXPECT_TRUE(submit.IsOk());
  if (!submit.IsOk())
    return std::string();
  // The three arrays run in parallel: the issue, the action and the owner at index 0 belong
  // together, so each must receive the same number of entries.
  VCM::CArray<VRO::TIssue> aIssues;
  aIssues.Add(ReadIssue(t, 1));
  VCM::CArray<unsigned int> aActions;
  aActions.Add(RESOLVE_ACTION);
  VCM::CArray<unsigned int> aOwners;
  aOwners.Add(0);
  // SubmitToServer returns something that tests true on failure, hence EXPECT_FALSE for a submit
  // that went through.
  EXPECT_FALSE(submit->SubmitToServer(L"Fix BUG-1", nullptr, &aIssues, &aActions, &aOwners, L"", L""))
    << "the submit was refused";
  submit->Release();
  // The entry is found by its action alone, without the issue, so the history must hold a single
  // Resolve when this runs.
  std::string strChangeset = t.tServer.Rows("SELECT c.id_text FROM issue_history h JOIN changeset c ON c.id = "
                                            "h.change_id WHERE h.action_id = 3");
  while (!strChangeset.empty() && (strChangeset.back() == '\n' || strChangeset.back() == '\r'))
    strChangeset.pop_back();
  // Looks up the same changeset a second way, by its comment, so a history entry linked to the
  // wrong changeset shows here.
  EXPECT_EQ(strChangeset, SubmittedChangeset(t, 2, L"Fix BUG-1").pszID.ToUTF8String()) << "the submit's changeset";
  return strChangeset;
}

// BUG-1's history by A. Through the core and a submit, as a client makes
// it (the server then starts without seeded issues): BUG-1 and BUG-2
// created, Comment performed and Resolve taken by a submit. Or else, on the
// seeded issues, written into the store as the server writes it: Create,
// Comment and Resolve naming changeset 7. BUG-2 has an entry of its own.
TSeeded SeedHistory(TDemoRepos& t, bool bThroughCore)
{
  // The entries belong to A even when the client is logged in as B, which is what the refusal test
  // relies on.
  const uint32_t nA = UserID(t, "A");
  TSeeded tSeeded;
  if (!bThroughCore)
  {
    // The times are 100 seconds apart and rising, so the newest-first list shows Resolve (…200),
    // Comment (…100) and Create (…000), whatever the IDs are.
    AddEntry(t, 1, CREATE_ACTION, nA, "", "", 1767000000);
    tSeeded.strComment = AddEntry(t, 1, COMMENT_ACTION, nA, "Looking into it", "1.5", 1767000100);
    const std::string strResolve = AddEntry(t, 1, RESOLVE_ACTION, nA, "", "", 1767000200);
    AddEntry(t, 2, COMMENT_ACTION, nA, "Another bug", "9", 1767000300);
    // AddEntry leaves change_id at 0, so the link to the changeset is added in a second statement,
    // using the ID it returned.
    t.tServer.Exec("UPDATE issue_history SET change_id = 7 WHERE id = " + strResolve);
    tSeeded.strResolveChangeset = "7";
    return tSeeded;
  }
  // The later steps address the bugs as 1 and 2, so they have to be the first issues of this
  // server and be created in this order.
  EXPECT_EQ(AddBug(t, L"The first bug"), 1u);
  EXPECT_EQ(AddBug(t, L"The second bug"), 2u);
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view->GetIssueEnum();
  // DoAction is given the issue as the server holds it now, and the issue's own user stays its
  // owner. A result of 0 means success.
  VRO::TIssue issue = ReadIssue(t, 1);
  EXPECT_EQ(issues->DoAction(issue, COMMENT_ACTION, issue.nUserId, L"Looking into it", L"1.5"), 0);
  // Has to be read before BUG-2's comment is made below, because after that the highest ID would
  // belong to the other bug.
  tSeeded.strComment = t.tServer.Rows("SELECT max(id) FROM issue_history");
  while (!tSeeded.strComment.empty() && tSeeded.strComment.back() == '\n')
    tSeeded.strComment.pop_back();
  // This entry is there so that a history that failed to filter by issue would show a row too
  // many.
  VRO::TIssue other = ReadIssue(t, 2);
  EXPECT_EQ(issues->DoAction(other, COMMENT_ACTION, other.nUserId, L"Another bug", L"9"), 0);
  issues->Release();
  // Comes last, so that Resolve is the newest entry. ResolveBySubmit reads BUG-1 again and so
  // works on its state after the comment.
  tSeeded.strResolveChangeset = ResolveBySubmit(t);
  EXPECT_FALSE(tSeeded.strResolveChangeset.empty());
  return tSeeded;
}

// Opens the issue in its own window and finds the history control inside the form. The result is
// null when no window came up or the form has no such control, so tests assert on it first.
CUserIssueHistoryCtrl* OpenHistory(TDemoRepos& t, uint32_t nIssue)
{
  CIssueNodePtr node = t.pFactory->GetIssueNode(ReadIssue(t, nIssue));
  CUserIssueXRCPropSheet* pSheet = OpenIssueWindow(t, CNodePtr(static_cast<CIssueNode*>(node)));
  EXPECT_NE(pSheet, nullptr);
  return pSheet != nullptr ? FindBelow<CUserIssueHistoryCtrl>(pSheet->GetPanel()) : nullptr;
}

// The context menu of the row as the main frame shows it: each item's
// label and whether it is enabled, read while the menu is up.
std::map<std::string, bool> MenuOfRow(CUserIssueHistoryCtrl* pHistory, long nRow)
{
  wxListCtrl* pList = pHistory->GetList();
  SelectRow(pList, nRow);
  pList->SetFocus();
  std::map<std::string, bool> mapItems;
  bool bOpen = false;
  bool bClosed = false;
  int nTicks = 0;
  // One Escape only: a second one would reach the issue window and close
  // it.
  wxTimer tCloser;
  // The popup menu holds up the code below until it is closed, so closing it has to come from a
  // timer. Once the menu has been read, the next tick sends Escape. If no menu opens, the 100th
  // tick does so, after 100 x 50 ms = 5 seconds, and the test fails instead of hanging.
  tCloser.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!bClosed && (bOpen || ++nTicks == 100))
    {
      bClosed = true;
      Input().Char(WXK_ESCAPE);
    }
  });
  // Kept in a variable because Unbind recognises a functor by its address, so a second identical
  // lambda would not be found.
  auto fnOpen = [&](wxMenuEvent& event) {
    // Skipping lets the frame's own handling of the opening menu run as well.
    event.Skip();
    // Only the first menu is read. A submenu opening later would otherwise mix its items into the
    // map.
    if (bOpen || event.GetMenu() == nullptr)
      return;
    for (wxMenuItem* pItem : event.GetMenu()->GetMenuItems())
      if (!pItem->IsSeparator())
        mapItems[pItem->GetItemLabel().utf8_string()] = pItem->IsEnabled();
    bOpen = true;
  };
  // Bound to the main frame because that is where the menu is shown, even though the context menu
  // event goes to the list.
  MainFrame().Bind(wxEVT_MENU_OPEN, fnOpen);
  // Must be running before the event is sent, since ProcessEvent does not return while the menu is
  // up.
  tCloser.Start(50);
  wxContextMenuEvent tMenu(wxEVT_CONTEXT_MENU, pList->GetId(), wxDefaultPosition);
  tMenu.SetEventObject(pList);
  pList->GetEventHandler()->ProcessEvent(tMenu);
  tCloser.Stop();
  // The handler captures locals of this function, so it has to be removed before they go out of
  // scope.
  MainFrame().Unbind(wxEVT_MENU_OPEN, fnOpen);
  EXPECT_TRUE(bOpen) << "the menu did not open";
  return mapItems;
}

// Sends the command without opening the menu. For the associate command the call lasts as long as
// the modal wizard, so a driver's script must be set before it and results are read after it.
void Command(CUserIssueHistoryCtrl* pHistory, int nID)
{
  wxCommandEvent tEvent(wxEVT_MENU, nID);
  tEvent.SetEventObject(pHistory);
  pHistory->GetEventHandler()->ProcessEvent(tEvent);
}

// For script steps that run while the wizard is the open dialog. With another dialog the cast
// would give null and the dereference would be invalid.
CAssociateIssueChangesetWizard& Wizard(wxDialog& dialog)
{
  return *dynamic_cast<CAssociateIssueChangesetWizard*>(&dialog);
}

std::string PageTitle(wxDialog& dialog)
{
  wxStaticText* pText = dynamic_cast<wxStaticText*>(dialog.FindWindow(wxXmlResource::GetXRCID("lblTitle")));
  return pText != nullptr ? pText->GetLabelText().utf8_string() : std::string("<none>");
}

// Selects the stream of that name anywhere in the page's tree; an empty
// name clears the selection.
CModalDriver::TStep PickStream(const char* pszName)
{
  // The step runs long after this function has returned and keeps just the pointer, so the name
  // must outlive it. The callers pass string literals.
  return [pszName](wxDialog& dialog) {
    CAssociateIssueChangesetWizStreamPage* pPage = Wizard(dialog).GetStreamPage();
    // A failed assertion leaves this step but not the script: the following steps still run on the
    // page as it is.
    ASSERT_TRUE(pPage != nullptr && pPage->GetStreamTree() != nullptr);
    wxTreeCtrl* pTree = pPage->GetStreamTree()->GetNormalTree();
    ASSERT_NE(pTree, nullptr);
    if (*pszName == '\0')
    {
      // Both calls are made so that the selection goes whether the tree allows one selected item
      // or several. The stream ID confirms that the page sees nothing selected.
      pTree->Unselect();
      pTree->UnselectAll();
      ASSERT_EQ(pPage->GetStreamID(), 0u) << "still selected";
      return;
    }
    std::vector<wxTreeItemId> aStack{pTree->GetRootItem()};
    while (!aStack.empty())
    {
      const wxTreeItemId item = aStack.back();
      aStack.pop_back();
      // An invalid item, such as the root of an empty tree, is passed over, and the search then
      // ends in the failure below.
      if (!item.IsOk())
        continue;
      if (pTree->GetItemText(item).utf8_string() == pszName)
      {
        pTree->SelectItem(item);
        return;
      }
      // Expanded before its children are read, so that a node which gets its children on expansion
      // is searched as well.
      pTree->Expand(item);
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = pTree->GetFirstChild(item, cookie); child.IsOk();
           child = pTree->GetNextChild(item, cookie))
        aStack.push_back(child);
    }
    FAIL() << "no stream " << pszName;
  };
}

// Null when the wizard has no changes page, which the users of this helper check for.
CListView* ChangesList(wxDialog& dialog)
{
  CAssociateIssueChangesetWizChangesPage* pPage = Wizard(dialog).GetChangesPage();
  return pPage != nullptr ? pPage->GetListView() : nullptr;
}

// A stream's history loads over the idle passes.
void WaitForChangesets(wxDialog& dialog)
{
  CListView* pList = ChangesList(dialog);
  // Waits for at least one row as well as for the end of the loading, since a list that has not
  // begun to load has no pending work either. A stream that gave no row at all would run into the
  // limit.
  EXPECT_TRUE(IdleUntil([&] { return pList != nullptr && !pList->HasPendingWork() && pList->GetItemCount() > 0; }));
  wxYield();
}

// The reference numbers of the changeset rows, and how many rows are not
// changesets.
std::vector<unsigned int> ChangesetRefs(wxDialog& dialog, int* pOthers = nullptr)
{
  std::vector<unsigned int> aRefs;
  CListView* pList = ChangesList(dialog);
  WaitForChangesets(dialog);
  for (long nRow = 0; pList != nullptr && nRow < pList->GetItemCount(); ++nRow)
  {
    // A row without a node counts among the others, just like a row whose node is of another type.
    CNode* pNode = static_cast<CNode*>(pList->GetItemNode(nRow));
    if (pNode != nullptr && pNode->GetType() == NODE_TYPE_CHANGESET)
      aRefs.push_back(static_cast<CChangesetNode*>(pNode)->GetChange().nRefNo);
    else if (pOthers != nullptr)
      ++*pOthers;
  }
  // Sorted so that the expected numbers can be written in ascending order, whatever order the list
  // shows.
  std::sort(aRefs.begin(), aRefs.end());
  return aRefs;
}

// Selects the changeset row of that reference number once the stream's
// history is in; 0 the first row that is not a changeset; -1 clears the
// selection.
CModalDriver::TStep SelectChangeset(int nRef)
{
  return [nRef](wxDialog& dialog) {
    CListView* pList = ChangesList(dialog);
    ASSERT_NE(pList, nullptr);
    WaitForChangesets(dialog);
    // Earlier selections are cleared first, so the wizard sees exactly the row picked below, also
    // in a list that allows several.
    for (long nRow = 0; nRow < pList->GetItemCount(); ++nRow)
      pList->SetItemState(nRow, 0, wxLIST_STATE_SELECTED);
    if (nRef < 0)
      return;
    for (long nRow = 0; nRow < pList->GetItemCount(); ++nRow)
    {
      CNode* pNode = static_cast<CNode*>(pList->GetItemNode(nRow));
      const bool bChangeset = pNode != nullptr && pNode->GetType() == NODE_TYPE_CHANGESET;
      // For 3 the row whose changeset has reference number 3 matches; for 0 the first row that is
      // no changeset matches.
      if ((nRef == 0 && !bChangeset) ||
          (bChangeset && static_cast<CChangesetNode*>(pNode)->GetChange().nRefNo == static_cast<unsigned int>(nRef)))
      {
        pList->SetItemState(nRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        return;
      }
    }
    FAIL() << "no row for " << nRef;
  };
}

// The messages since the last step that asked, cleared.
std::vector<std::string> TakeMessages()
{
  // The record is shared by the whole process, so it is emptied after reading. The next check then
  // sees just the messages shown since.
  std::vector<std::string> aMessages = CProbe::Record().aMessageBoxes;
  CProbe::Record().aMessageBoxes.clear();
  return aMessages;
}

// Goes directly after the press it judges. It wants exactly one message box with this text, the
// same page still showing and the wizard open. Both pointers are kept until the step runs, so they
// must be literals.
CModalDriver::TStep ExpectRefusal(const char* pszPage, const char* pszMessage)
{
  return [pszPage, pszMessage](wxDialog& dialog) {
    EXPECT_EQ(PageTitle(dialog), pszPage);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{pszMessage});
    EXPECT_TRUE(dialog.IsShown()) << "the wizard stays";
  };
}

// Compared exactly with the size at which the wizard reopens.
const wxSize STORED(720, 580);

// Goes with SeedHistory(t, false), which writes entries for issues 1 and 2 and therefore needs
// them to exist already.
const std::vector<std::string> AS_A = {"--add-user", "B", "--seed-issues", "demo:2:A"};
// A's issues are made by the client.
const std::vector<std::string> AS_A_UNSEEDED = {"--add-user", "B"};
// B, the client's user, holds every right but the issues right.
const std::vector<std::string> AS_B = {
  "--user-rights",
  "users,repositories,events,custom-actions,file-types,permissions,maintenance,plugins,projects,changesets",
  "--add-user",
  "A",
  "--seed-issues",
  "demo:2:A"};

// The rows newest first, the columns, the boxes of the selected action
// and a double click on Resolve opening the changeset its submit made.
TEST(IssueHistoryGuiTest, TheFormListsTheIssuesActionsNewestFirst)
{
  RunOnDemoRepos(
    AS_A_UNSEEDED,
    [](TDemoRepos& t) {
      // The history is made through the core here, so that Resolve names a changeset that really
      // exists and can be opened below.
      const TSeeded tSeeded = SeedHistory(t, true);
      CUserIssueHistoryCtrl* pHistory = OpenHistory(t, 1);
      ASSERT_NE(pHistory, nullptr);
      wxListCtrl* pList = pHistory->GetList();
      // The position in this list is used further down: row 0 is Resolve, row 1 Comment and row 2
      // Create.
      EXPECT_EQ(Column(pList, CUserIssueHistoryCtrl::COL_ACTION),
                (std::vector<std::string>{"Resolve", "Comment", "Create"}))
        << "BUG-2's entry is not among them";
      EXPECT_EQ(Column(pList, CUserIssueHistoryCtrl::COL_OPERATOR), (std::vector<std::string>{"A", "A", "A"}));
      EXPECT_EQ(Column(pList, CUserIssueHistoryCtrl::COL_CHANGESET),
                (std::vector<std::string>{tSeeded.strResolveChangeset, "", ""}));
      // The Create's time as the server stored it, shown in local time.
      const std::string strTime = t.tServer.Rows("SELECT time FROM issue_history WHERE issue_id = 1 AND action_id = 1");
      // stoll stops at the first character that is no digit, so a line end in the answer does no
      // harm.
      const wxDateTime tCreated(static_cast<time_t>(std::stoll(strTime)));
      const std::string strDate = Cell(pList, 2, CUserIssueHistoryCtrl::COL_DATE);
      // 19 characters fit a date, a separator and a time: 10 + 1 + 8. Only the first ten are
      // compared with the stored time.
      EXPECT_EQ(strDate.size(), 19u) << strDate;
      EXPECT_EQ(strDate.substr(0, 10), tCreated.Format("%Y-%m-%d").utf8_string()) << strDate;
      const char* const aHeaders[] = {"Date", "Action", "Operator", "Changeset"};
      // Least widths in the order of the headers. The control may make a column wider, so the
      // check is for at least this much.
      const int aLeast[] = {125, 80, 80, 80};
      for (int nColumn = 0; nColumn < 4; ++nColumn)
      {
        wxListItem tItem;
        // Without this mask GetColumn would not fill in the text.
        tItem.SetMask(wxLIST_MASK_TEXT);
        pList->GetColumn(nColumn, tItem);
        EXPECT_EQ(tItem.GetText().utf8_string(), aHeaders[nColumn]);
        EXPECT_GE(pList->GetColumnWidth(nColumn), aLeast[nColumn]) << aHeaders[nColumn];
      }
      EXPECT_FALSE(pHistory->GetDescriptionBox()->IsEditable());
      EXPECT_FALSE(pHistory->GetHoursBox()->IsEditable());
      // Comment is selected before Resolve on purpose: the empty boxes afterwards show that the
      // earlier text was cleared, not just never filled.
      SelectRow(pList, 1);
      EXPECT_EQ(pHistory->GetDescriptionBox()->GetValue().utf8_string(), "Looking into it");
      EXPECT_EQ(pHistory->GetHoursBox()->GetValue().utf8_string(), "1.5");
      SelectRow(pList, 0);
      EXPECT_EQ(pHistory->GetDescriptionBox()->GetValue().utf8_string(), "") << "Resolve's empty description";
      EXPECT_EQ(pHistory->GetHoursBox()->GetValue().utf8_string(), "");

      // A double click reaches the control as an activation event, and the row travels in
      // m_itemIndex, so it must be set by hand.
      wxListEvent tActivate(wxEVT_LIST_ITEM_ACTIVATED, pList->GetId());
      tActivate.m_itemIndex = RowOf(pList, "Resolve");
      tActivate.SetEventObject(pList);
      pList->GetEventHandler()->ProcessEvent(tActivate);
      CChangesetDlg* pChangeset = nullptr;
      EXPECT_TRUE(IdleUntil([&] {
        // The changeset window may come up in any top-level window, so each idle pass searches
        // them all until one holds the dialog.
        for (wxWindow* pTop : wxTopLevelWindows)
          if ((pChangeset = FindBelow<CChangesetDlg>(pTop)) != nullptr)
            return true;
        return false;
      }));
      ASSERT_NE(pChangeset, nullptr);
      // The quotes around the number matter: without them changeset 2 would also be found in the
      // title of changeset 22.
      EXPECT_NE(pChangeset->GetTitle().ToStdWstring().find(
                  L"'" + wxString::FromUTF8(tSeeded.strResolveChangeset).ToStdWstring() + L"'"),
                std::wstring::npos)
        << pChangeset->GetTitle();
      CloseIssueWindows();
    },
    "A", "secret\n");
}

// An action or operator the store no longer knows, and a new Bug.
TEST(IssueHistoryGuiTest, UnknownActionsAndOperatorsAndANewIssue)
{
  RunOnDemoRepos(
    AS_A,
    [](TDemoRepos& t) {
      const uint32_t nA = UserID(t, "A");
      // Action 77 and operator 4242 are the ones the store does not know. With rising times the
      // newest-first rows are the known comment, the comment by 4242, and action 77 at the bottom.
      AddEntry(t, 2, 77, nA, "gone action", "", 1767000000);
      AddEntry(t, 2, COMMENT_ACTION, 4242, "gone user", "", 1767000100);
      AddEntry(t, 2, COMMENT_ACTION, nA, "known", "", 1767000200);
      CUserIssueHistoryCtrl* pHistory = OpenHistory(t, 2);
      ASSERT_NE(pHistory, nullptr);
      wxListCtrl* pList = pHistory->GetList();
      EXPECT_EQ(Column(pList, CUserIssueHistoryCtrl::COL_ACTION),
                (std::vector<std::string>{"Comment", "Comment", "[UNKNOWN]"}));
      // A stands above and below the unknown operator, so a failed lookup in one row must not
      // carry over into the next.
      EXPECT_EQ(Column(pList, CUserIssueHistoryCtrl::COL_OPERATOR), (std::vector<std::string>{"A", "[UNKNOWN]", "A"}))
        << "the row under a known user";
      // The counterpart to the new issue below, whose list is disabled because it has no history
      // yet.
      EXPECT_TRUE(pList->IsEnabled());
      CloseIssueWindows();

      // This node has no issue on the server behind it, so its form must show an empty history and
      // disabled boxes.
      CIssueNodePtr node = t.pFactory->GetNewIssueNode(BUG_TYPE, 1, L"Bug", 0);
      CUserIssueXRCPropSheet* pSheet = OpenIssueWindow(t, CNodePtr(static_cast<CIssueNode*>(node)));
      ASSERT_NE(pSheet, nullptr);
      EXPECT_EQ(pSheet->GetTitle().utf8_string(), "New Bug");
      pHistory = FindBelow<CUserIssueHistoryCtrl>(pSheet->GetPanel());
      ASSERT_NE(pHistory, nullptr);
      EXPECT_EQ(pHistory->GetList()->GetItemCount(), 0);
      EXPECT_FALSE(pHistory->GetList()->IsEnabled());
      EXPECT_FALSE(pHistory->GetDescriptionBox()->IsEnabled());
      EXPECT_FALSE(pHistory->GetHoursBox()->IsEnabled());
      CloseIssueWindows();
    },
    "A", "secret\n");
}

// The menu of each row with and without issue support in the access word.
TEST(IssueHistoryGuiTest, TheMenuOffersWhatTheRowAllows)
{
  // Each case starts a server of its own, because the access word is given as a start option.
  const struct
  {
    const char* pszCase;
    std::vector<std::string> aFlags;
    bool bAccess;
  } aCases[] = {
    {"access word 0", {"--connection-access", "0"}, false},
    {"full access", {}, true},
  };
  for (const auto& tCase : aCases)
  {
    // Copied, since the shared flags are constant and must stay the same for the other tests.
    std::vector<std::string> aFlags = AS_A;
    aFlags.insert(aFlags.end(), tCase.aFlags.begin(), tCase.aFlags.end());
    RunOnDemoRepos(
      aFlags,
      [&](TDemoRepos& t) {
        SeedHistory(t, false);
        CUserIssueHistoryCtrl* pHistory = OpenHistory(t, 1);
        ASSERT_NE(pHistory, nullptr);
        // Resolve names changeset 7, so it can be viewed but not associated again. Comment and
        // Create name none, so for them it is the other way round.
        const struct
        {
          const char* pszAction;
          bool bView;
          bool bAssociate;
        } aRows[] = {{"Resolve", true, false}, {"Comment", false, true}, {"Create", false, true}};
        for (const auto& tRow : aRows)
        {
          const long nRow = RowOf(pHistory->GetList(), tRow.pszAction);
          ASSERT_GE(nRow, 0) << tRow.pszAction;
          std::map<std::string, bool> mapItems = MenuOfRow(pHistory, nRow);
          const std::string strWhere = std::string(tCase.pszCase) + ", " + tRow.pszAction;
          // The counts are checked first because operator[] adds a missing label as false, and an
          // absent item would then pass for a disabled one.
          ASSERT_EQ(mapItems.count(VIEW), 1u) << strWhere;
          ASSERT_EQ(mapItems.count(ASSOCIATE), 1u) << strWhere;
          EXPECT_EQ(mapItems[VIEW], tRow.bView) << strWhere;
          // Associating needs both a row without a changeset and issue support: for Comment it is
          // off with access word 0 and on with full access. Viewing depends on the row alone.
          EXPECT_EQ(mapItems[ASSOCIATE], tRow.bAssociate && tCase.bAccess) << strWhere;
          // The frame's usual commands stay in the menu but must be disabled, as none of them
          // applies to a history row.
          for (const char* pszCommon : {"&New", "&Open", "Open in New &Tab", "Open in New &Window", "&Properties",
                                        "&Delete", "Copy", "Cut", "Paste"})
          {
            ASSERT_EQ(mapItems.count(pszCommon), 1u) << strWhere << " " << pszCommon;
            EXPECT_FALSE(mapItems[pszCommon]) << strWhere << " " << pszCommon;
          }
        }
        CloseIssueWindows();
      },
      "A", "secret\n");
  }
}

// A, on Comment's row: the stream page's refusals, two streams' changesets,
// the changeset page's refusals, a failure the server reports, and
// changeset 3 named at last.
TEST(IssueHistoryGuiTest, TheWizardNamesAChangesetForTheAction)
{
  RunOnDemoRepos(
    AS_A_UNSEEDED,
    [](TDemoRepos& t) {
      const TSeeded tSeeded = SeedHistory(t, true);
      const std::string& strComment = tSeeded.strComment;
      CUserIssueHistoryCtrl* pHistory = OpenHistory(t, 1);
      ASSERT_NE(pHistory, nullptr);
      // The wizard works on the selected entry, so Comment has to be selected before the command
      // is sent.
      SelectRow(pHistory->GetList(), RowOf(pHistory->GetList(), "Comment"));
      std::vector<unsigned int> aDev, aTest;
      int nPlaceholders = 0;
      // Set by a step near the end, so that a script cut short by an early close shows up as a
      // failure.
      bool bAllSteps = false;
      // Drops messages left from the setup, so that the first refusal finds exactly its own.
      CProbe::Record().aMessageBoxes.clear();
      CModalDriver tDriver;
      // The steps capture locals by reference. That holds because Command below returns after the
      // wizard has closed, while these are still in scope.
      tDriver.Script({
        [](wxDialog& dialog) {
          EXPECT_EQ(dialog.GetTitle(), "Issue Changeset Wizard");
          EXPECT_EQ(PageTitle(dialog), "Stream");
        },
        PickStream(""),
        CModalDriver::Press("btnNext"),
        ExpectRefusal("Stream", NO_STREAM),
        PickStream("releases"),
        CModalDriver::Press("btnNext"),
        ExpectRefusal("Stream", FOLDER),
        PickStream("demo_dev"),
        CModalDriver::Press("btnNext"),
        [&](wxDialog& dialog) {
          EXPECT_EQ(PageTitle(dialog), "Changeset");
          // Going back and choosing another stream afterwards shows that the changeset page loads
          // again and does not keep the first stream's rows.
          aDev = ChangesetRefs(dialog);
        },
        CModalDriver::Press("btnBack"),
        PickStream("demo_test"),
        CModalDriver::Press("btnNext"),
        [&](wxDialog& dialog) { aTest = ChangesetRefs(dialog); },
        SelectChangeset(-1),
        CModalDriver::Press("btnFinish"),
        ExpectRefusal("Changeset", NO_CHANGESET),
        CModalDriver::Press("btnBack"),
        PickStream("demo_rel"),
        CModalDriver::Press("btnNext"),
        [&](wxDialog& dialog) { ChangesetRefs(dialog, &nPlaceholders); },
        SelectChangeset(0),
        CModalDriver::Press("btnFinish"),
        ExpectRefusal("Changeset", INVALID_CHANGESET),
        CModalDriver::Press("btnBack"),
        PickStream("demo_dev"),
        CModalDriver::Press("btnNext"),
        SelectChangeset(3),
        // The entry names a changeset behind the wizard's back: the server
        // refuses.
        [&](wxDialog&) { t.tServer.Exec("UPDATE issue_history SET change_id = 5 WHERE id = " + strComment); },
        CModalDriver::Press("btnFinish"),
        ExpectRefusal("Changeset", FAILED),
        [&](wxDialog&) {
          // With the entry free again, the same Finish press goes through. Changeset 3 is still
          // selected, as a refusal leaves the wizard on its page.
          t.tServer.Exec("UPDATE issue_history SET change_id = 0 WHERE id = " + strComment);
          bAllSteps = true;
        },
        CModalDriver::Press("btnFinish"),
      });
      // Opens the wizard and runs the whole script above before it returns.
      Command(pHistory, CUserIssueHistoryCtrl::ID_ASSOCIATE_CHANGESET);
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_TRUE(bAllSteps);
      EXPECT_EQ(tDriver.GetOpen(), 0) << "the wizard closed";
      // The refs are sorted, so the submit's changeset can stand last because its number is higher
      // than 9.
      EXPECT_EQ(aDev, (std::vector<unsigned int>{1, 2, 3, 4, 5, 9,
                                                 static_cast<unsigned int>(std::stoul(tSeeded.strResolveChangeset))}))
        << "with the submit's changeset";
      EXPECT_EQ(aTest, (std::vector<unsigned int>{6, 16, 17, 18, 19, 20, 21}));
      EXPECT_GE(nPlaceholders, 1) << "demo_rel's history ends with the point it was made at";
      // Each refusal took its own message away, so anything left here would come from the last
      // Finish, which must succeed silently.
      EXPECT_TRUE(TakeMessages().empty());
      // Read from the store, so this proves what the server kept and not just what the list shows.
      EXPECT_EQ(t.tServer.Rows(("SELECT c.id_text FROM issue_history h JOIN changeset c ON c.id = h.change_id "
                                "WHERE h.id = " +
                                strComment)
                                 .c_str()),
                "3");
      wxListCtrl* pList = pHistory->GetList();
      EXPECT_EQ(Column(pList, CUserIssueHistoryCtrl::COL_CHANGESET),
                (std::vector<std::string>{tSeeded.strResolveChangeset, "3", ""}))
        << "filled again";
      // The changeset now named turns the row's menu round: viewing becomes possible and
      // associating again does not.
      std::map<std::string, bool> mapItems = MenuOfRow(pHistory, RowOf(pList, "Comment"));
      EXPECT_TRUE(mapItems[VIEW]);
      EXPECT_FALSE(mapItems[ASSOCIATE]);
      CloseIssueWindows();
    },
    "A", "secret\n");
}

// B, neither the operator nor holding the issues right: refused, the
// wizard open; then the server stopped. The wizard's size is kept.
TEST(IssueHistoryGuiTest, TheServerRefusesBAndAStoppedServerIsSaid)
{
  RunOnDemoRepos(
    AS_B,
    [](TDemoRepos& t) {
      // Entries written straight into the store are enough here, since what is tested is B's
      // missing right and not the way the history came about.
      const std::string strComment = SeedHistory(t, false).strComment;
      CUserIssueHistoryCtrl* pHistory = OpenHistory(t, 1);
      ASSERT_NE(pHistory, nullptr);
      SelectRow(pHistory->GetList(), RowOf(pHistory->GetList(), "Comment"));
      CProbe::Record().aMessageBoxes.clear();
      {
        // The block ends the first driver before the second one is set up for the reopened wizard.
        CModalDriver tDriver;
        // Larger than its first size: a medium window opens at no less than
        // the half of the screen it takes at first.
        tDriver.Script({[](wxDialog& dialog) { dialog.SetSize(STORED); }, CModalDriver::Press("btnCancel")});
        Command(pHistory, CUserIssueHistoryCtrl::ID_ASSOCIATE_CHANGESET);
        EXPECT_TRUE(tDriver.AllUsed());
      }
      // The wizard was left by Cancel, so its size must be stored on that way out too.
      EXPECT_NE(DialogSettingsText().find("[Dlgs/WizIssueChangesetAssoc]"), std::string::npos);
      // Read in the first step after reopening, before anything else could change the size.
      wxSize tReopened;
      bool bAllSteps = false;
      CModalDriver tDriver;
      tDriver.Script({
        [&](wxDialog& dialog) { tReopened = dialog.GetSize(); },
        CModalDriver::Press("btnHelp"),
        PickStream("demo_dev"),
        CModalDriver::Press("btnNext"),
        SelectChangeset(3),
        CModalDriver::Press("btnFinish"),
        ExpectRefusal("Changeset", DENIED),
        [&](wxDialog&) { t.tServer.Stop(); },
        CModalDriver::Press("btnFinish"),
        ExpectRefusal("Changeset", OFFLINE),
        [&](wxDialog&) { bAllSteps = true; },
        CModalDriver::Press("btnCancel"),
      });
      Command(pHistory, CUserIssueHistoryCtrl::ID_ASSOCIATE_CHANGESET);
      // The Help press is part of the script, and the steps after it show that it leaves the
      // wizard open.
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_TRUE(bAllSteps);
      EXPECT_EQ(tReopened, STORED);
      EXPECT_EQ(MainFrameBase().GetLastHelpLocation().ToUTF8String(), "kolvex-user-guide:ch12s07.html");
      // The store can still be read although the server has been stopped. The 0 shows that neither
      // the denied nor the offline attempt named a changeset.
      EXPECT_EQ(t.tServer.Rows(("SELECT change_id FROM issue_history WHERE id = " + strComment).c_str()), "0");
      CloseIssueWindows();
    },
    "B", "secret\n");
}

// Closed at 600 x 450, below the size it first opens at, the wizard opens
// at that size next time: its least size is what its header, its buttons
// and a short list need, not its first size. At that size each page still
// shows its list: the stream tree and the changesets below their headers.
TEST(IssueHistoryGuiTest, TheWizardClosedAt600By450OpensAtThatSize)
{
  // Must lie between the wizard's least size and its first size in both directions. The checks on
  // tFirst and tLeast below confirm that.
  const wxSize tSmall(600, 450);
  RunOnDemoRepos(
    AS_A_UNSEEDED,
    [&](TDemoRepos& t) {
      SeedHistory(t, true);
      CUserIssueHistoryCtrl* pHistory = OpenHistory(t, 1);
      ASSERT_NE(pHistory, nullptr);
      SelectRow(pHistory->GetList(), RowOf(pHistory->GetList(), "Comment"));
      // The sizes are collected inside the steps and checked afterwards, because the dialog is no
      // longer open once Command has returned.
      wxSize tFirst;
      wxSize tLeast;
      wxSize tClosed;
      int nTreeHeight = 0;
      int nChangesRows = 0;
      {
        CModalDriver tDriver;
        tDriver.Script({[&](wxDialog& dialog) {
                          // Has to be read before SetSize below, otherwise it would no longer be
                          // the size the wizard first opens at.
                          tFirst = dialog.GetSize();
                          tLeast = dialog.GetEffectiveMinSize();
                          dialog.SetSize(tSmall);
                        },
                        [&](wxDialog& dialog) {
                          // Measured in a step after the one that resized the dialog, so that the
                          // tree's height belongs to the small size.
                          wxTreeCtrl* pTree = Wizard(dialog).GetStreamPage()->GetStreamTree()->GetNormalTree();
                          nTreeHeight = pTree->GetSize().y;
                        },
                        PickStream("demo_dev"), CModalDriver::Press("btnNext"),
                        [&](wxDialog& dialog) {
                          // The rows have to be in before the page is measured, so that the list
                          // is in its final state.
                          WaitForChangesets(dialog);
                          CListView* pList = ChangesList(dialog);
                          // GetCountPerPage gives the number of rows that fit in the visible area,
                          // not the number in the list.
                          nChangesRows = pList->GetCountPerPage();
                          // Taken on the second page, to show that changing pages does not make
                          // the wizard grow again.
                          tClosed = dialog.GetSize();
                        },
                        CModalDriver::Press("btnCancel")});
        Command(pHistory, CUserIssueHistoryCtrl::ID_ASSOCIATE_CHANGESET);
        EXPECT_TRUE(tDriver.AllUsed());
      }
      EXPECT_GT(tFirst.x, tSmall.x) << "it first opens wider";
      EXPECT_GT(tFirst.y, tSmall.y) << "it first opens taller";
      EXPECT_LE(tLeast.x, tSmall.x);
      EXPECT_LE(tLeast.y, tSmall.y) << "the header's logo, the pages' least lists and the buttons";
      EXPECT_EQ(tClosed, tSmall) << "on the Changeset page too";
      EXPECT_GE(nTreeHeight, 40) << "the stream tree keeps room for a few rows";
      EXPECT_GE(nChangesRows, 1) << "a changeset row shows below the list's header";
      const std::string strSettings = DialogSettingsText();
      const size_t nGroup = strSettings.find("[Dlgs/WizIssueChangesetAssoc]");
      ASSERT_NE(nGroup, std::string::npos);
      // Cuts out one group, up to the line that opens the next. With the group at 100 and the next
      // at 180, that is 80 characters. For the last group find returns npos, the count becomes
      // huge, and substr stops at the end of the text.
      const std::string strGroup = strSettings.substr(nGroup, strSettings.find("\n[", nGroup + 1) - nGroup);
      // The line breaks on both sides make this the whole line, so that "w=6000" or a longer key
      // ending in "w" does not match.
      EXPECT_NE(strGroup.find("\nw=600\n"), std::string::npos) << strGroup;
      EXPECT_NE(strGroup.find("\nh=450\n"), std::string::npos) << strGroup;
      wxSize tReopened;
      CModalDriver tDriver;
      // A fresh driver opens the wizard a second time, and its first step reads the size before
      // anything else touches it.
      tDriver.Script({[&](wxDialog& dialog) { tReopened = dialog.GetSize(); }, CModalDriver::Press("btnCancel")});
      Command(pHistory, CUserIssueHistoryCtrl::ID_ASSOCIATE_CHANGESET);
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(tReopened, tSmall);
      CloseIssueWindows();
    },
    "A", "secret\n");
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
