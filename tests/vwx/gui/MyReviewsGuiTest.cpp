// My Reviews as the user reaches it from the main window: the Issues tool,
// the issues node listing "My Reviews" first with the user's reviews (the
// review issues whose changesets are held for review), each row opening the
// review changeset window, where the review's action is performed. The demo
// seed's review changeset 3 of demo_dev and its review issue, ann's, are
// seeded as tools/run.sh seeds them for its user (--seed-review).

#include "ChangesetDlgReadings.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IssueFormSteps.h"
#include "IssuesPspSteps.h"
#include "ModalDriver.h"
#include "RepositoryPspDriver.h"
#include "StderrCapture.h"
#include "TestNode.h"
#include "ToolbarClick.h"
#include "VRMConnectionProxy.h"
#include "VROChangeEnum.h"
#include "VROIssueAction.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgCommands.h"
#include "VWXChangesetDlgRefreshFunctor.h"
#include "VWXChangesetDlgReviewData.h"
#include "VWXCommandIDs.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXFilterCtrl.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXIssueNode.h"
#include "VWXIssueViewsNode.h"
#include "VWXIssuesPsp.h"
#include "VWXListView.h"
#include "VWXMyReviewNode.h"
#include "VWXMyReviewsNode.h"
#include "VWXNotebook.h"
#include "VWXOfflineView.h"
#include "VWXPerspectivesTB.h"
#include "VWXPspCtrler.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXReviewChangesetDlgNode.h"
#include "VWXSplitPspTB.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamsPsp.h"
#include "VWXTreeView.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using namespace VWX;

// tools/run.sh's repository flags.
const char RUN_FLAGS[] = "demo:0x298A2";
const int TOOL_PERFORM = ChangesetDlgCommands::CMD_SUBMIT;
const std::vector<std::string> SEEDED = {"--repository", RUN_FLAGS, "--seed-review", "ann"};

void Settle()
{
  WaitFor([] { return false; }, std::chrono::milliseconds(400));
}

std::string Utf8(const VCM::CString& strText)
{
  return wxString(strText.wc_str()).utf8_string();
}

// Every row, its cells "|"-separated, one row a line, headers first.
std::string Table(CListView* pList)
{
  std::string strRows;
  for (int c = 0; pList != nullptr && c < pList->GetColumnCount(); ++c)
  {
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    pList->GetColumn(c, column);
    strRows += column.GetText().utf8_string() + (c + 1 < pList->GetColumnCount() ? "|" : "\n");
  }
  for (long i = 0; pList != nullptr && i < pList->GetItemCount(); ++i)
    for (int c = 0; c < pList->GetColumnCount(); ++c)
      strRows += pList->GetItemText(i, c).utf8_string() + (c + 1 < pList->GetColumnCount() ? "|" : "\n");
  return strRows;
}

const char HEADERS[] = "Reference|Description|State|Owner|Stream|User\n";
const char REV_1[] = "REV-1|Review of 'Tidy dir/sub/c.txt'|Open|ann|demo_dev|lead@buildhost\n";

std::string Query(TDemoRepos& t, const std::string& strSql)
{
  return t.tServer.Rows(strSql.c_str());
}

// A review issue of ann's of the seeded review type, numbered nNumber,
// over the review changeset nChange, with its summary.
void AddReviewIssue(TDemoRepos& t, int nNumber, const std::string& strChange, const std::string& strSummary)
{
  t.tServer.Exec("INSERT INTO issue (repository_id, type_id, number, state_id, owner_id, review_change_id) SELECT "
                 "repository_id, type_id, " +
                 std::to_string(nNumber) + ", state_id, owner_id, " + strChange +
                 " FROM issue WHERE review_change_id = 3");
  t.tServer.Exec("INSERT INTO issue_value (issue_id, field_id, value) SELECT i.id, t.display_field, '" + strSummary +
                 "' FROM issue i JOIN issue_type t ON t.id = i.type_id WHERE i.number = " + std::to_string(nNumber) +
                 " AND t.name = 'Review'");
  t.tServer.Exec("UPDATE issue_type SET counter = " + std::to_string(nNumber) + " WHERE name = 'Review'");
}

// A second changeset held for review, on the stream "demo"; its number.
std::string AddHeldReview(TDemoRepos& t)
{
  t.tServer.Exec("INSERT INTO shelveset (repository_id, stream_id, kind, description, client_name, time) SELECT "
                 "repository_id, 1, 1, 'Second look at a.txt', 'ann@box', time FROM shelveset WHERE id = 3");
  return Query(t, "SELECT MAX(id) FROM shelveset");
}

CMyReviewsNode* Reviews(TDemoRepos& t)
{
  return static_cast<CMyReviewsNode*>(t.pFactory->GetMyReviewsNode());
}

CChangesetDlg* ShownDlg(CIssuesPsp* pPsp)
{
  return ShownChangesetDlg(*pPsp->GetNotebook());
}

// The Issues perspective once the list it shows has nRows rows; null when
// it never has.
CIssuesPsp* ListingRows(TDemoRepos& t, int nRows)
{
  CIssuesPsp* pPsp = PressIssuesTool(t);
  if (pPsp == nullptr ||
      !WaitFor([&] { return ShownList(pPsp) != nullptr && ShownList(pPsp)->GetItemCount() == nRows; }))
    return nullptr;
  return pPsp;
}

int ChangesetWindows(CIssuesPsp* pPsp)
{
  int nCount = 0;
  CNotebook* pBook = pPsp->GetNotebook();
  for (size_t i = 0; i < pBook->GetPageCount(); ++i)
    nCount += dynamic_cast<CChangesetDlg*>(pBook->GetPage(i)) != nullptr ? 1 : 0;
  return nCount;
}

// The frame log's requests for the review changesets (a repository view's
// method 152) from nFrom on.
int ReviewRequests(TDemoRepos& t, size_t nFrom)
{
  const std::string strLog = t.tServer.Log();
  std::istringstream log(strLog.substr(std::min(nFrom, strLog.size())));
  int nCount = 0;
  for (std::string strLine; std::getline(log, strLine);)
    nCount += strLine.rfind("recv client=", 0) == 0 && strLine.find(" code=152 ") != std::string::npos ? 1 : 0;
  return nCount;
}

// The rows by reference, each its cells "|"-separated.
std::map<std::string, std::string> RowsByRef(CListView* pList)
{
  std::map<std::string, std::string> mapRows;
  for (long i = 0; pList != nullptr && i < pList->GetItemCount(); ++i)
  {
    std::string strRow;
    for (int c = 1; c < pList->GetColumnCount(); ++c)
      strRow += pList->GetItemText(i, c).utf8_string() + (c + 1 < pList->GetColumnCount() ? "|" : "");
    mapRows[pList->GetItemText(i, 0).utf8_string()] = strRow;
  }
  return mapRows;
}

CMyReviewNode* Row(TDemoRepos& t, const char* pszRef)
{
  const VCM::CArray<CNodePtr>& aChildren = Reviews(t)->GetChildren();
  for (int i = 0; i < aChildren.GetCount(); ++i)
    if (CMyReviewNode* pRow = dynamic_cast<CMyReviewNode*>(static_cast<CNode*>(aChildren[i])))
      if (Utf8(pRow->GetReview().strRef) == pszRef)
        return pRow;
  return nullptr;
}

// The filter bar's text, applied at its next tick.
void TypeFilter(CIssuesPsp* pPsp, const wchar_t* pszText)
{
  CFilterCtrl* pBar = pPsp->GetFilterTB()->GetFilterBar();
  pBar->SetValue(pszText);
  wxTimerEvent tTick(pBar->GetApplyTimer());
  pBar->ProcessWindowEvent(tTick);
}

} // namespace

// Two review issues of ann's and a third whose changeset is held no more:
// "My Reviews (2)" in bold, first under the issues node and selected, its
// six headers and two rows in the issues' order; Accept performed in the
// window a double click opened takes the review out of the list.
TEST(MyReviewsGuiTest, TheUsersReviewsAreListedFirstAndOpenForReview)
{
  RunOnDemoRepos(SEEDED, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    AddReviewIssue(t, 2, AddHeldReview(t), "Second look");
    AddReviewIssue(t, 3, "999", "Gone before it was looked at");
    CIssuesPsp* pPsp = ListingRows(t, 2);
    ASSERT_NE(pPsp, nullptr);
    CTreeView* pTree = pPsp->GetCtrler()->GetTreeView();
    const std::vector<std::string> aTop = TopLevel(pTree);
    ASSERT_FALSE(aTop.empty());
    EXPECT_EQ(aTop.front(), "My Reviews (2)*");
    EXPECT_EQ(Utf8(pTree->GetSelectedNode()->GetTreeTxt()), "My Reviews (2)");
    EXPECT_EQ(Table(ShownList(pPsp)), std::string(HEADERS) + REV_1 + "REV-2|Second look|Open|ann|demo|ann@box\n");
    EXPECT_EQ(Reviews(t)->GetReviewsCount(), 2);

    ASSERT_TRUE(DoubleClickRow(ShownList(pPsp), L"REV-1"));
    CChangesetDlg* pDlg = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (pDlg = ShownDlg(pPsp)) != nullptr; }));
    EXPECT_EQ(pDlg->GetTitle().utf8_string(), "Review changeset '3'");
    EXPECT_EQ(ChangesetWindows(pPsp), 1);
    CChangesetDlgReviewData* pData = dynamic_cast<CChangesetDlgReviewData*>(pDlg->GetData());
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(Utf8(pData->GetIssue().strRef), "REV-1");
    wxChoice* pChoice = pData->GetActionChoice();
    ASSERT_NE(pChoice, nullptr);
    ASSERT_TRUE(pChoice->SetStringSelection("Accept"));
    const size_t nLogFrom = t.tServer.Log().size();
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::PressId(wxID_OK)});
    ClickTool(*pDlg, TOOL_PERFORM);
    EXPECT_TRUE(tDriver.AllUsed()) << "the action sheet was answered";
    EXPECT_TRUE(
      WaitFor([&] { return dynamic_cast<CChangesetDlg*>(pPsp->GetNotebook()->GetCurrentWndDetail()) == nullptr; }))
      << "the window closes";
    EXPECT_EQ(Query(t, "SELECT s.name FROM issue i JOIN issue_state s ON s.id = i.state_id WHERE i.number = 1 AND "
                       "i.review_change_id = 3"),
              "Accepted");
    EXPECT_TRUE(WaitFor([&] { return Utf8(Reviews(t)->GetTreeTxt()) == "My Reviews (1)"; }))
      << Utf8(Reviews(t)->GetTreeTxt());
    EXPECT_GE(ReviewRequests(t, nLogFrom), 1) << "the populated list was read again";
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// The id the issue's menu gives an action, 0 when it shows none by that
// name.
unsigned int ActionItem(CIssueNode* pIssue, wxWindow* pOwner, const wxString& strAction)
{
  CCommonMenu menu(pOwner, false, false, false);
  pIssue->PopulateTreeMenu(menu);
  for (size_t i = 0; i < menu.GetMenuItemCount(); ++i)
  {
    const wxMenuItem* pItem = menu.FindItemByPosition(i);
    if (!pItem->IsSeparator() && pItem->GetItemLabelText() == strAction)
      return static_cast<unsigned int>(pItem->GetId());
  }
  return 0;
}

// An action chosen on a review issue is performed by reviewing: the review
// window of its held changeset opens. Where the changeset is held no more
// the user is asked, and only Yes goes on to the action itself.
TEST(MyReviewsGuiTest, AReviewIssuesActionOpensItsReviewOrAsksWhenTheChangesetIsGone)
{
  RunOnDemoRepos(SEEDED, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    AddReviewIssue(t, 2, "999", "Gone before it was looked at");
    CIssuesPsp* pPsp = ListingRows(t, 1);
    ASSERT_NE(pPsp, nullptr);
    wxWindow* pOwner = pPsp->GetCtrler()->GetTreeView();
    auto fnIssue = [&](const char* pszChange) {
      const std::string strID = Query(t, std::string("SELECT id FROM issue WHERE review_change_id = ") + pszChange);
      return static_cast<CIssueNode*>(t.pFactory->GetIssueNode(ReadIssue(t, std::stoul(strID))));
    };
    CIssueNode* pHeld = fnIssue("3");
    CIssueNode* pGone = fnIssue("999");
    ASSERT_TRUE(pHeld != nullptr && pGone != nullptr);
    const std::string strStates = "SELECT group_concat(state_id) FROM issue WHERE review_change_id IN (3, 999)";
    const std::string strBefore = Query(t, strStates);

    const unsigned int nAccept = ActionItem(pHeld, pOwner, L"Accept");
    ASSERT_NE(nAccept, 0u);
    CProbe::Record().aMessageBoxes.clear();
    EXPECT_TRUE(pHeld->OnTreeCmd(nAccept, CPerspectivePtr(pPsp)));
    CChangesetDlg* pDlg = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (pDlg = ShownDlg(pPsp)) != nullptr; }));
    EXPECT_EQ(pDlg->GetTitle().utf8_string(), "Review changeset '3'");
    CChangesetDlgReviewData* pData = dynamic_cast<CChangesetDlgReviewData*>(pDlg->GetData());
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(Utf8(pData->GetIssue().strRef), "REV-1");
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    EXPECT_EQ(Query(t, strStates), strBefore) << "nothing is performed before the review";
    pDlg->PerspectiveClose();
    wxTheApp->ProcessPendingEvents();

    const std::string strQuestion =
      "The change review for 'REV-2' cannot be found.\nDo you want to perform the action anyway?";
    const unsigned int nGoneAccept = ActionItem(pGone, pOwner, L"Accept");
    ASSERT_NE(nGoneAccept, 0u);
    CProbe::Record().nMessageBoxAnswer = wxID_NO;
    EXPECT_TRUE(pGone->OnTreeCmd(nGoneAccept, CPerspectivePtr(pPsp)));
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{strQuestion});
    EXPECT_EQ(ChangesetWindows(pPsp), 0);

    CProbe::Record().aMessageBoxes.clear();
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_TRUE(pGone->OnTreeCmd(nGoneAccept, CPerspectivePtr(pPsp)));
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{strQuestion});
    EXPECT_TRUE(tDriver.AllUsed()) << "Yes opens the action's sheet";
    EXPECT_EQ(Query(t, strStates), strBefore) << "the sheet was cancelled";
    CProbe::Record().nMessageBoxAnswer = 5100;
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// Properties on the row opens the same window; every other command of the
// row is off. The row shown by itself gets the changeset window too, whose
// save refreshes the repository node.
TEST(MyReviewsGuiTest, PropertiesOpensTheReviewAndIsTheRowsOnlyCommand)
{
  RunOnDemoRepos(SEEDED, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    CIssuesPsp* pPsp = ListingRows(t, 1);
    ASSERT_NE(pPsp, nullptr);
    CListView* pList = ShownList(pPsp);
    pList->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    CMyReviewNode* pRow = static_cast<CMyReviewNode*>(static_cast<CNode*>(Reviews(t)->GetChildren()[0]));
    ASSERT_NE(pRow, nullptr);
    for (unsigned int nCommand : std::vector<unsigned int>{CMD_COPY, CMD_CUT, CMD_PASTE, CMD_DELETE, 20144})
      EXPECT_FALSE(pRow->OnListUpdateUI(nCommand)) << nCommand;
    EXPECT_TRUE(pRow->OnListUpdateUI(CMD_EDIT_SERVER));
    for (unsigned int nCommand : std::vector<unsigned int>{CMD_COPY, CMD_CUT, CMD_PASTE, 20144})
      EXPECT_FALSE(Reviews(t)->OnTreeUpdateUI(nCommand)) << nCommand;

    wxCommandEvent tEvent(wxEVT_MENU, CMD_EDIT_SERVER);
    tEvent.SetEventObject(pList);
    pList->GetEventHandler()->ProcessEvent(tEvent);
    CChangesetDlg* pDlg = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (pDlg = ShownDlg(pPsp)) != nullptr; }));
    EXPECT_EQ(pDlg->GetTitle().utf8_string(), "Review changeset '3'");
    EXPECT_EQ(ChangesetWindows(pPsp), 1);
    EXPECT_EQ(pDlg->GetData()->GetSaveFunctor(), nullptr) << "the review window node's own";
    pDlg->PerspectiveClose();
    wxTheApp->ProcessPendingEvents();

    // Shown by itself, the row is the review window with the follow-up.
    IWndDetail* pShown = pRow->GetDisplayWnd(CPerspectivePtr(pPsp), nullptr, 0);
    CChangesetDlg* pOwn = dynamic_cast<CChangesetDlg*>(pShown);
    ASSERT_NE(pOwn, nullptr);
    EXPECT_EQ(pOwn->GetTitle().utf8_string(), "Review changeset '3'");
    CChangesetDlgRefreshFunctor* pFunctor =
      dynamic_cast<CChangesetDlgRefreshFunctor*>(pOwn->GetData()->GetSaveFunctor());
    ASSERT_NE(pFunctor, nullptr);
    EXPECT_EQ(static_cast<CNode*>(pFunctor->GetNode()), static_cast<CNode*>(t.pRepos));
    pOwn->Destroy();
    wxTheApp->ProcessPendingEvents();

    // A review that carries no changeset opens nothing and has the list
    // read again at the next idle pass.
    VRO::TIssue orphan = pRow->GetReview();
    orphan.nId = 4242;
    CMyReviewNode* pOrphan = static_cast<CMyReviewNode*>(t.pFactory->GetMyReviewNode(orphan, VRO::TChange()));
    ASSERT_NE(pOrphan, nullptr);
    const size_t nLogFrom = t.tServer.Log().size();
    EXPECT_TRUE(pOrphan->OnListCmd(CMD_EDIT_SERVER, CPerspectivePtr(pPsp)));
    EXPECT_EQ(ReviewRequests(t, nLogFrom), 0) << "not before the idle pass";
    EXPECT_TRUE(WaitFor([&] { return ReviewRequests(t, nLogFrom) >= 1; }));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(ChangesetWindows(pPsp), 0);

    // The follow-up refreshes its node at once, forced.
    CTestNode tNode(L"repository");
    TCallLog tLog;
    tNode.ShareLog(&tLog);
    CChangesetDlgRefreshFunctor(CNodePtr(&tNode)).Implement();
    EXPECT_EQ(tLog.Count("Refresh repository 0 1 0"), 1);
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// The columns and images over the display fields and states of a table:
// an enumeration's stored index shows its value (a non-number the first),
// a string field its text; a state's image kind gives the row's image, a
// state the server does not list the first issue image and "[UNKNOWN]".
TEST(MyReviewsGuiTest, TheColumnsShowTheDisplayFieldStateOwnerStreamAndClient)
{
  RunOnDemoRepos(SEEDED, [](TDemoRepos& t) {
    t.tServer.Exec("INSERT INTO issue_type (name, ref_prefix) VALUES ('Poll', 'POLL-')");
    t.tServer.Exec("INSERT INTO issue_field (type_id, name, label, value_type, custom_values) SELECT id, 'Choice', "
                   "'Choice', 3, 'first;second;third' FROM issue_type WHERE name = 'Poll'");
    t.tServer.Exec("UPDATE issue_type SET display_field = (SELECT MAX(id) FROM issue_field) WHERE name = 'Poll'");
    t.tServer.Exec("INSERT INTO issue_state (type_id, name, label, image) SELECT id, 'Waiting', 'Waiting', 4 FROM "
                   "issue_type WHERE name = 'Poll'");
    struct TCase
    {
      int nNumber;
      const char* pszState;
      const char* pszValue;
      const char* pszRow;
      EImageId nImage;
    };
    const TCase aCases[] = {
      {1, "Open", "2", "third|Open|ann|demo_dev|lead@buildhost", static_cast<EImageId>(51)},
      {2, "Waiting", "x", "first|Waiting|ann|demo_dev|lead@buildhost", static_cast<EImageId>(65)},
      {3, nullptr, "1", "second|[UNKNOWN]|ann|demo_dev|lead@buildhost", static_cast<EImageId>(50)},
    };
    for (const TCase& tCase : aCases)
    {
      const std::string strState = tCase.pszState != nullptr
                                     ? "(SELECT id FROM issue_state WHERE name = '" + std::string(tCase.pszState) + "')"
                                     : std::string("9999");
      t.tServer.Exec("INSERT INTO issue (repository_id, type_id, number, state_id, owner_id, review_change_id) "
                     "SELECT i.repository_id, t.id, " +
                     std::to_string(tCase.nNumber) + ", " + strState +
                     ", i.owner_id, 3 FROM issue i, issue_type t WHERE i.review_change_id = 3 AND t.name = 'Poll' "
                     "LIMIT 1");
      t.tServer.Exec("INSERT INTO issue_value (issue_id, field_id, value) SELECT MAX(id), (SELECT display_field "
                     "FROM issue_type WHERE name = 'Poll'), '" +
                     std::string(tCase.pszValue) + "' FROM issue");
    }
    CIssuesPsp* pPsp = ListingRows(t, 4);
    ASSERT_NE(pPsp, nullptr);
    const std::map<std::string, std::string> mapRows = RowsByRef(ShownList(pPsp));
    ASSERT_EQ(mapRows.count("REV-1"), 1u);
    EXPECT_EQ(mapRows.at("REV-1"), "Review of 'Tidy dir/sub/c.txt'|Open|ann|demo_dev|lead@buildhost")
      << "a string field's text unchanged";
    for (const TCase& tCase : aCases)
    {
      const std::string strRef = "POLL-" + std::to_string(tCase.nNumber);
      ASSERT_EQ(mapRows.count(strRef), 1u) << strRef;
      EXPECT_EQ(mapRows.at(strRef), tCase.pszRow) << strRef;
      CMyReviewNode* pRow = Row(t, strRef.c_str());
      ASSERT_NE(pRow, nullptr);
      EXPECT_EQ(pRow->GetTreeImage(false), tCase.nImage) << strRef;
      EXPECT_EQ(pRow->GetListImage(true), tCase.nImage) << strRef;
    }
    CIssueViewsNode* pViews = static_cast<CIssueViewsNode*>(t.pFactory->GetIssueViewsNode());
    EXPECT_EQ(Utf8(pViews->GetUserName(VRO::N_NONE_USER_ID)), "None");
    EXPECT_EQ(Utf8(pViews->GetUserName(987654)), "[UNKNOWN]");
  });
}

// Read again, a review keeps its node and takes the newest changeset; an
// issue whose changeset is held only later gets its row at the next
// reading. The filter bar keeps the rows whose description holds its text.
TEST(MyReviewsGuiTest, ARefreshKeepsTheNodesAndTheFilterKeepsTheMatchingRows)
{
  RunOnDemoRepos(SEEDED, [](TDemoRepos& t) {
    const std::string strLater = std::to_string(std::stoi(Query(t, "SELECT MAX(id) FROM shelveset")) + 1);
    AddReviewIssue(t, 2, strLater, "Second look");
    CIssuesPsp* pPsp = ListingRows(t, 1);
    ASSERT_NE(pPsp, nullptr);
    CMyReviewNode* pFirst = Row(t, "REV-1");
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(Row(t, "REV-2"), nullptr);
    t.tServer.Exec("UPDATE shelveset SET description = 'Tidy c.txt again' WHERE id = 3");
    EXPECT_EQ(AddHeldReview(t), strLater);
    Reviews(t)->Refresh(0, true, false);
    EXPECT_EQ(Row(t, "REV-1"), pFirst) << "the same node";
    EXPECT_EQ(Utf8(pFirst->GetChange().pszDescription), "Tidy c.txt again");
    EXPECT_NE(Row(t, "REV-2"), nullptr) << "held now";
    EXPECT_TRUE(WaitFor([&] { return ShownList(pPsp)->GetItemCount() == 2; }));

    // The filter's count shows in the status bar while the filter box waits
    // for the size its clear button asks: the toolkit is never made to draw
    // the box before.
    TEST::CStderrCapture tErrors;
    TypeFilter(pPsp, L"Second");
    EXPECT_TRUE(WaitFor([&] { return ShownList(pPsp)->GetItemCount() == 1; }));
    EXPECT_EQ(RowsByRef(ShownList(pPsp)).count("REV-2"), 1u);
    TypeFilter(pPsp, L"");
    EXPECT_TRUE(WaitFor([&] { return ShownList(pPsp)->GetItemCount() == 2; }));
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// Offline, "My Reviews" is marked so, has no rows and shows the offline
// page; opening a review does nothing. A user with no review issue (next)
// sees no "My Reviews" at all.
TEST(MyReviewsGuiTest, OfflineTheListIsEmptyAndShowsTheOfflinePage)
{
  RunOnDemoRepos(SEEDED, [](TDemoRepos& t) {
    CIssuesPsp* pPsp = ListingRows(t, 1);
    ASSERT_NE(pPsp, nullptr);
    CMyReviewNode* pRow = Row(t, "REV-1");
    ASSERT_NE(pRow, nullptr);
    t.pServer->GetConnection()->GoOffline();
    Reviews(t)->Refresh(0, true, false);
    EXPECT_TRUE(Reviews(t)->IsOffline());
    EXPECT_EQ(Reviews(t)->GetReviewsCount(), 0);
    EXPECT_EQ(Utf8(Reviews(t)->GetTreeTxt()), "My Reviews");
    EXPECT_FALSE(Reviews(t)->IsBold());
    pPsp->OpenWindow(CNodePtr(Reviews(t)), WND_LAUNCH_NEW_TAB, 0);
    // Its tab, wherever the tree's selection moved when the node went.
    EXPECT_TRUE(WaitFor([&] {
      CNotebook* pBook = pPsp->GetNotebook();
      for (size_t i = 0; i < pBook->GetPageCount(); ++i)
        if (pBook->GetPageText(i) == "My Reviews")
          return dynamic_cast<COfflineView*>(pBook->GetPage(i)) != nullptr;
      return false;
    }));
    EXPECT_TRUE(pRow->OnListCmd(CMD_EDIT_SERVER, CPerspectivePtr(pPsp))) << "handled";
    EXPECT_EQ(pRow->GetDisplayWnd(CPerspectivePtr(pPsp), nullptr, 0), nullptr);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(ChangesetWindows(pPsp), 0);
  });
}

TEST(MyReviewsGuiTest, WithoutReviewIssuesTheNodeIsNotShown)
{
  RunOnDemoRepos({"--seed-issues", "demo:1:ann"}, [](TDemoRepos& t) {
    CIssuesPsp* pPsp = ListingRows(t, 1);
    ASSERT_NE(pPsp, nullptr);
    const std::vector<std::string> aTop = TopLevel(pPsp->GetCtrler()->GetTreeView());
    ASSERT_FALSE(aTop.empty());
    EXPECT_EQ(aTop.front(), "My Issues (1)*");
    EXPECT_EQ(Reviews(t)->GetReviewsCount(), 0);
    EXPECT_EQ(Utf8(Reviews(t)->GetTreeTxt()), "My Reviews");
  });
}

// A review performed in a window opened elsewhere leaves a "My Reviews"
// never shown unloaded: no list of reviews is asked for it.
TEST(MyReviewsGuiTest, AReviewPerformedElsewhereLeavesAListNeverShownUnloaded)
{
  RunOnDemoRepos(SEEDED, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
    ASSERT_TRUE(view.IsOk());
    VRW::TObjectInvokeRef<VRO::CChangeEnum> held = view->EnumReviewChanges(2);
    VRO::TChange change;
    ASSERT_TRUE(held.IsOk() && held->GetByID(3, change));
    held->Release();
    const VRO::TIssue issue =
      ReadIssue(t, static_cast<uint32_t>(std::stoul(Query(t, "SELECT id FROM issue WHERE review_change_id = 3"))));
    CStreamNode* pStream = static_cast<CStreamNode*>(CStreamNodePtr(t.pFactory->GetStreamNode(2u)));
    ASSERT_NE(pStream, nullptr);
    const size_t nLogFrom = t.tServer.Log().size();
    CNodePtr node(pStream->GetStreamFactory()->GetReviewChangesetDlgNode(change, CHANGESET_DLG_REVIEW, issue, 0));
    tPsp.GetPerspective()->OpenWindow(node, WND_LAUNCH_DEFAULT, 0);
    CChangesetDlg* pDlg = ShownChangesetDlg(*tPsp.GetPerspective()->GetNotebook());
    ASSERT_NE(pDlg, nullptr);
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::PressId(wxID_OK)});
    ClickTool(*pDlg, TOOL_PERFORM);
    EXPECT_TRUE(WaitFor([&] {
      return dynamic_cast<CChangesetDlg*>(tPsp.GetPerspective()->GetNotebook()->GetCurrentWndDetail()) == nullptr;
    }));
    Settle();
    EXPECT_NE(Query(t, "SELECT state_id FROM issue WHERE review_change_id = 3"), std::to_string(issue.nStateId));
    EXPECT_FALSE(Reviews(t)->IsInitialised());
    EXPECT_EQ(ReviewRequests(t, nLogFrom), 0);
  });
}

// The row shown by itself is the review window; the review performed
// there refreshes the repository node at once (a child it does not make
// goes with the refresh).
TEST(MyReviewsGuiTest, AReviewPerformedInTheRowsOwnWindowRefreshesTheRepository)
{
  RunOnDemoRepos(SEEDED, [](TDemoRepos& t) {
    CIssuesPsp* pPsp = ListingRows(t, 1);
    ASSERT_NE(pPsp, nullptr);
    CMyReviewNode* pRow = Row(t, "REV-1");
    ASSERT_NE(pRow, nullptr);
    CNode* pRepos = static_cast<CNode*>(t.pRepos);
    pRepos->Refresh(0, false, false);
    CTestNode tStray(L"stray");
    TCallLog tLog;
    tStray.ShareLog(&tLog);
    pRepos->AddChild(&tStray);
    pPsp->OpenWindow(CNodePtr(pRow), WND_LAUNCH_NEW_TAB, 0);
    // Its tab, opened behind the list's.
    CChangesetDlg* pDlg = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      CNotebook* pBook = pPsp->GetNotebook();
      for (size_t i = 0; i < pBook->GetPageCount() && pDlg == nullptr; ++i)
        pDlg = dynamic_cast<CChangesetDlg*>(pBook->GetPage(i));
      return pDlg != nullptr;
    }));
    EXPECT_EQ(pDlg->GetTitle().utf8_string(), "Review changeset '3'");
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::PressId(wxID_OK)});
    ClickTool(*pDlg, TOOL_PERFORM);
    EXPECT_TRUE(WaitFor([&] { return ChangesetWindows(pPsp) == 0; })) << "the window closes";
    EXPECT_EQ(Query(t, "SELECT s.name FROM issue i JOIN issue_state s ON s.id = i.state_id WHERE "
                       "i.review_change_id = 3"),
              "Accepted");
    bool bStrayKept = false;
    const VCM::CArray<CNodePtr>& aChildren = pRepos->GetChildren();
    for (int i = 0; i < aChildren.GetCount(); ++i)
      bStrayKept = bStrayKept || static_cast<CNode*>(aChildren[i]) == &tStray;
    EXPECT_FALSE(bStrayKept) << "the repository node was refreshed";
    if (bStrayKept)
      pRepos->RemoveChild(&tStray);
  });
}

} // namespace TEST
} // namespace KOLVEX
