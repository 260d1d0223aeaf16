// Reviewing a changeset held on the server, in the changeset window of the
// main window against the local server with the demo seed: its review
// changeset 3 of demo_dev, "Tidy dir/sub/c.txt", and its review issue,
// ann's, seeded as tools/run.sh seeds it for its user (--seed-review). The
// window is opened for review through a review window node carrying the
// issue, as the user's reviews open it, and for viewing from the row of
// "Review Changesets".

#include "ChangesetDlgReadings.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IssueFormSteps.h"
#include "ModalDriver.h"
#include "RepositoryPspDriver.h"
#include "StderrCapture.h"
#include "VRMConnectionProxy.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgCommands.h"
#include "VWXChangesetDlgIssuesPg.h"
#include "VWXChangesetDlgReviewData.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXConnectionNode.h"
#include "VWXDiff.h"
#include "VWXListView.h"
#include "VWXNotebook.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXReviewChangesetDlgNode.h"
#include "VWXReviewChangesetNode.h"
#include "VWXReviewChangesetsNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamsPsp.h"
#include "WaitFor.h"

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/toolbar.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

const uint32_t DEMO_DEV = 2;
const uint32_t REVIEW = 3;
// tools/run.sh's repository flags.
const char RUN_FLAGS[] = "demo:0x298A2";
const int ID_PROPERTIES = 20164;
const int TOOL_PERFORM = ChangesetDlgCommands::CMD_SUBMIT;

CStreamNodeFactory* DevFactory(TDemoRepos& t)
{
  CStreamNode* pStream = static_cast<CStreamNode*>(CStreamNodePtr(t.pFactory->GetStreamNode(DEMO_DEV)));
  return pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
}

// The review changeset's record as demo_dev's list holds it.
VRO::TChange ReviewRecord(TDemoRepos& t)
{
  CNode* pReviews = static_cast<CNode*>(CNodePtr(DevFactory(t)->GetReviewChangesetsNode()));
  pReviews->Refresh(0, true, false);
  const VCM::CArray<CNodePtr>& aChildren = pReviews->GetChildren();
  for (int i = 0; i < aChildren.GetCount(); ++i)
    if (CReviewChangesetNode* pNode = dynamic_cast<CReviewChangesetNode*>(static_cast<CNode*>(aChildren[i])))
      if (pNode->GetChange().nID == REVIEW)
        return pNode->GetChange();
  return VRO::TChange();
}

std::string Query(TDemoRepos& t, const std::string& strSql)
{
  return t.tServer.Rows(strSql.c_str());
}

uint32_t ReviewIssueID(TDemoRepos& t)
{
  return static_cast<uint32_t>(std::stoul(Query(t, "SELECT id FROM issue WHERE review_change_id = 3")));
}

uint32_t ActionID(TDemoRepos& t, const char* pszName)
{
  return static_cast<uint32_t>(std::stoul(Query(t, std::string("SELECT a.id FROM issue_action a JOIN issue_type t "
                                                               "ON t.id = a.type_id WHERE t.name = 'Review' AND "
                                                               "a.name = '") +
                                                     pszName + "'")));
}

std::string IssueState(TDemoRepos& t)
{
  return Query(t, "SELECT s.name FROM issue i JOIN issue_state s ON s.id = i.state_id WHERE i.review_change_id = 3");
}

// The server's footprint of the review: the issue's state, whether the
// changeset is still held, demo_dev's changesets.
std::string ReviewFootprint(TDemoRepos& t)
{
  return IssueState(t) + "|" + Query(t, "SELECT COUNT(*) FROM shelveset WHERE id = 3") + "|" +
         Query(t, "SELECT COUNT(*) FROM changeset WHERE stream_id = 2");
}

CChangesetDlg* ShownDlg(CRepositoryPspDriver& tPsp)
{
  return ShownChangesetDlg(*tPsp.GetPerspective()->GetNotebook());
}

// The window of a review node of that action over the review issue, as
// the user's reviews open it.
CChangesetDlg* OpenForReview(TDemoRepos& t, CRepositoryPspDriver& tPsp, TChangesetDlgAction nAction,
                             uint32_t nInitialAction, VRO::TIssue issue = VRO::TIssue(),
                             VRO::TChange change = VRO::TChange())
{
  if (issue.nId == 0)
    issue = ReadIssue(t, ReviewIssueID(t));
  EXPECT_NE(issue.nId, 0u);
  if (change.nID == 0)
    change = ReviewRecord(t);
  CReviewChangesetDlgNodePtr node = DevFactory(t)->GetReviewChangesetDlgNode(change, nAction, issue, nInitialAction);
  tPsp.GetPerspective()->OpenWindow(CNodePtr(node), WND_LAUNCH_DEFAULT, 0);
  return ShownDlg(tPsp);
}

CChangesetDlgReviewData& Data(CChangesetDlg& tDlg)
{
  return *dynamic_cast<CChangesetDlgReviewData*>(tDlg.GetData());
}

std::vector<std::string> Entries(wxChoice& tChoice)
{
  std::vector<std::string> aEntries;
  for (unsigned int i = 0; i < tChoice.GetCount(); ++i)
    aEntries.push_back(tChoice.GetString(i).utf8_string());
  return aEntries;
}

bool ToolEnabled(CChangesetDlg& tDlg, int nTool)
{
  tDlg.GetToolbar()->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
  return tDlg.GetToolbar()->GetToolEnabled(nTool);
}

bool IsOpen(CRepositoryPspDriver& tPsp)
{
  return dynamic_cast<CChangesetDlg*>(tPsp.GetPerspective()->GetNotebook()->GetCurrentWndDetail()) != nullptr;
}

// The review data with its fetches recorded: "before" or "after" for each,
// the "before" one refused when asked to.
class CRecordingReviewData : public CChangesetDlgReviewData
{
public:
  CRecordingReviewData(const VRO::TChange& change, CStreamNodeFactory* pFactory, std::vector<std::string>& aFetched,
                       bool bRefuseBefore)
    : CChangesetDlgReviewData(CHANGESET_DLG_VIEW_SUBMITTED, change, pFactory, VRO::TIssue(), 0),
      m_aFetched(aFetched),
      m_bRefuseBefore(bRefuseBefore)
  {
  }

  bool FetchReviewFile(const VRO::TChangeItem& item, bool bBefore, VCM::CString& strFile,
                       VFH::TEncoding& nEncoding) override
  {
    m_aFetched.push_back(bBefore ? "before" : "after");
    if (bBefore && m_bRefuseBefore)
      return false;
    return CChangesetDlgReviewData::FetchReviewFile(item, bBefore, strFile, nEncoding);
  }

private:
  std::vector<std::string>& m_aFetched;
  bool m_bRefuseBefore;
};

} // namespace

// The main road: the review opened with Reject preselected lists the two
// actions valid from "Open" only (an action of the type that "Open" does
// not lead to stays out); Accept performed → the issue "Accepted", the held
// changeset submitted to demo_dev as one changeset and no longer held, the
// window closed.
TEST(ReviewChangesetDlgGuiTest, AcceptingAReviewSubmitsItsChangesetAndClosesTheWindow)
{
  RunOnDemoRepos({"--repository", RUN_FLAGS, "--seed-review", "ann"}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    t.tServer.Exec("INSERT INTO issue_action (type_id, name, label, end_state, end_users, operators) SELECT "
                   "type_id, 'Reopen', 'Reopen', end_state, end_users, operators FROM issue_action WHERE "
                   "name = 'Accept'");
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    EXPECT_EQ(IssueState(t), "Open");
    const std::string strBefore = Query(t, "SELECT COUNT(*) FROM changeset WHERE stream_id = 2");
    CChangesetDlg* pDlg = OpenForReview(t, tPsp, CHANGESET_DLG_REVIEW, ActionID(t, "Reject"));
    ASSERT_NE(pDlg, nullptr);
    EXPECT_EQ(pDlg->GetTitle().utf8_string(), "Review changeset '3'");
    const std::vector<int> aTools = ToolIds(*pDlg->GetToolbar());
    EXPECT_NE(std::find(aTools.begin(), aTools.end(), TOOL_PERFORM), aTools.end());
    EXPECT_EQ(pDlg->GetToolbar()->GetToolShortHelp(TOOL_PERFORM).utf8_string(), "Perform Action");
    wxChoice* pChoice = Data(*pDlg).GetActionChoice();
    ASSERT_NE(pChoice, nullptr);
    EXPECT_EQ(Entries(*pChoice), (std::vector<std::string>{"Accept", "Reject"}));
    EXPECT_EQ(pChoice->GetStringSelection().utf8_string(), "Reject") << "the initial action";
    EXPECT_TRUE(pChoice->IsEnabled());
    EXPECT_TRUE(ToolEnabled(*pDlg, TOOL_PERFORM));

    pChoice->SetSelection(0);
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::PressId(wxID_OK)});
    ClickTool(*pDlg, TOOL_PERFORM);
    EXPECT_TRUE(tDriver.AllUsed()) << "the action sheet was answered";
    EXPECT_TRUE(WaitFor([&] { return !IsOpen(tPsp); })) << "the window closes";
    EXPECT_EQ(IssueState(t), "Accepted");
    EXPECT_EQ(Query(t, "SELECT COUNT(*) FROM shelveset WHERE id = 3"), "0") << "no longer held";
    EXPECT_EQ(Query(t, "SELECT COUNT(*) FROM changeset WHERE stream_id = 2"), std::to_string(std::stoi(strBefore) + 1));
    EXPECT_EQ(Query(t, "SELECT description FROM changeset WHERE stream_id = 2 ORDER BY id DESC LIMIT 1"),
              "Tidy dir/sub/c.txt");
    EXPECT_EQ(Query(t, "SELECT content FROM change_item WHERE changeset_id = (SELECT MAX(id) FROM changeset WHERE "
                       "stream_id = 2)"),
              "dir sub c, tidied\n");
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// Reject removes the held changeset without submitting it.
TEST(ReviewChangesetDlgGuiTest, RejectingAReviewLetsTheHeldChangesetGoUnsubmitted)
{
  RunOnDemoRepos({"--repository", RUN_FLAGS, "--seed-review", "ann"}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    const std::string strBefore = Query(t, "SELECT COUNT(*) FROM changeset WHERE stream_id = 2");
    CChangesetDlg* pDlg = OpenForReview(t, tPsp, CHANGESET_DLG_REVIEW, 0);
    ASSERT_NE(pDlg, nullptr);
    wxChoice* pChoice = Data(*pDlg).GetActionChoice();
    ASSERT_NE(pChoice, nullptr);
    EXPECT_EQ(pChoice->GetSelection(), 0) << "no initial action: the first";
    pChoice->SetStringSelection("Reject");
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::PressId(wxID_OK)});
    ClickTool(*pDlg, TOOL_PERFORM);
    EXPECT_TRUE(WaitFor([&] { return !IsOpen(tPsp); }));
    EXPECT_EQ(ReviewFootprint(t), "Rejected|0|" + strBefore);
  });
}

// The gates: a refused action (the issue moved on meanwhile) and a
// cancelled sheet keep the window open and change nothing; opened for
// viewing, the choice and the tool are off; a toolbar built offline has no
// choice and the tool off.
TEST(ReviewChangesetDlgGuiTest, WhatCannotBePerformedLeavesTheWindowAndTheServerAlone)
{
  RunOnDemoRepos({"--repository", RUN_FLAGS, "--seed-review", "ann"}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    const std::string strBefore = ReviewFootprint(t);
    {
      CChangesetDlg* pDlg = OpenForReview(t, tPsp, CHANGESET_DLG_REVIEW, 0);
      ASSERT_NE(pDlg, nullptr);
      CModalDriver tDriver;
      tDriver.Script({CModalDriver::PressId(wxID_CANCEL)});
      ClickTool(*pDlg, TOOL_PERFORM);
      EXPECT_TRUE(tDriver.AllUsed());
      wxTheApp->ProcessPendingEvents();
      EXPECT_TRUE(IsOpen(tPsp)) << "cancelled";
      EXPECT_EQ(ReviewFootprint(t), strBefore);
      pDlg->PerspectiveClose();
    }
    {
      CChangesetDlg* pDlg = OpenForReview(t, tPsp, CHANGESET_DLG_VIEW_SUBMITTED, 0);
      ASSERT_NE(pDlg, nullptr);
      EXPECT_EQ(pDlg->GetTitle().utf8_string(), "View changeset '3'");
      wxChoice* pChoice = Data(*pDlg).GetActionChoice();
      ASSERT_NE(pChoice, nullptr);
      EXPECT_EQ(Entries(*pChoice), (std::vector<std::string>{"Accept", "Reject"}));
      EXPECT_FALSE(pChoice->IsEnabled());
      EXPECT_FALSE(ToolEnabled(*pDlg, TOOL_PERFORM));
      pDlg->PerspectiveClose();
    }
    {
      CChangesetDlg* pDlg = OpenForReview(t, tPsp, CHANGESET_DLG_REVIEW, 0);
      ASSERT_NE(pDlg, nullptr);
      // Another reviewer accepted it meanwhile: the server refuses.
      t.tServer.Exec("UPDATE issue SET state_id = (SELECT id FROM issue_state WHERE name = 'Accepted') WHERE "
                     "review_change_id = 3");
      const std::string strMoved = ReviewFootprint(t);
      CModalDriver tDriver;
      tDriver.Script({CModalDriver::PressId(wxID_OK), CModalDriver::PressId(wxID_OK)});
      ClickTool(*pDlg, TOOL_PERFORM);
      wxTheApp->ProcessPendingEvents();
      EXPECT_TRUE(IsOpen(tPsp)) << "refused";
      EXPECT_EQ(ReviewFootprint(t), strMoved);
      pDlg->PerspectiveClose();
    }
    {
      const VRO::TIssue issue = ReadIssue(t, ReviewIssueID(t));
      const VRO::TChange change = ReviewRecord(t);
      t.pServer->GetConnection()->GoOffline();
      CChangesetDlg* pDlg = OpenForReview(t, tPsp, CHANGESET_DLG_REVIEW, 0, issue, change);
      ASSERT_NE(pDlg, nullptr);
      EXPECT_EQ(Data(*pDlg).GetActionChoice(), nullptr);
      EXPECT_FALSE(ToolEnabled(*pDlg, TOOL_PERFORM));
      pDlg->PerspectiveClose();
    }
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// From the row of "Review Changesets": Properties opens the review for
// viewing; its edited dir/sub/c.txt shows the server's bytes against the
// new ones under the revisions' headers, and the review issue's history
// is its "Issues" page.
TEST(ReviewChangesetDlgGuiTest, TheReviewRowOpensItForViewingWithItsItemsDiff)
{
  RunOnDemoRepos({"--repository", RUN_FLAGS, "--seed-review", "ann"}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    t.tServer.Exec("INSERT INTO issue_history (issue_id, action_id, operator_id, change_id, description, hours, "
                   "time) SELECT id, 0, owner_id, 0, '', '', 0 FROM issue WHERE review_change_id = 3");
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/Review Changesets (1)"));
    CListView* pList = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      pList = dynamic_cast<CListView*>(tPsp.GetPerspective()->GetDisplayIWnd());
      return pList != nullptr && pList->GetItemCount() == 1;
    }));
    pList->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    wxCommandEvent tEvent(wxEVT_MENU, ID_PROPERTIES);
    tEvent.SetEventObject(pList);
    pList->GetEventHandler()->ProcessEvent(tEvent);
    wxTheApp->ProcessPendingEvents();
    CChangesetDlg* pDlg = ShownDlg(tPsp);
    ASSERT_NE(pDlg, nullptr);
    EXPECT_EQ(pDlg->GetTitle().utf8_string(), "View changeset '3'");
    EXPECT_FALSE(ToolEnabled(*pDlg, TOOL_PERFORM));
    // View/Modify Issues is a workspace's: the tool is shown and greyed.
    ASSERT_NE(pDlg->GetToolbar()->FindById(ChangesetDlgCommands::CMD_VIEW_ISSUES), nullptr);
    EXPECT_FALSE(ToolEnabled(*pDlg, ChangesetDlgCommands::CMD_VIEW_ISSUES));
    CChangesetDlgIssuesPg* pIssues = pDlg->GetTopPane()->GetIssuesPg();
    ASSERT_NE(pIssues, nullptr);
    ASSERT_EQ(pIssues->GetIssueList()->GetItemCount(), 1);
    EXPECT_EQ(pIssues->GetIssueList()->GetItemText(0, 2).utf8_string(), "ann");
    CListView& tItems = Items(*pDlg);
    ASSERT_TRUE(WaitFor([&] { return tItems.GetItemCount() == 1; }));
    CDiff* pDiff = dynamic_cast<CDiff*>(Select(*pDlg, tItems.GetItemText(0).utf8_string()));
    ASSERT_NE(pDiff, nullptr);
    EXPECT_EQ(DiffSide(*pDiff, false), "dir sub c\n");
    EXPECT_EQ(DiffSide(*pDiff, true), "dir sub c, tidied\n");
    EXPECT_EQ(DiffHeader(*pDiff, false), "Revision 1");
    EXPECT_EQ(DiffHeader(*pDiff, true), "Revision 0");
    pDlg->PerspectiveClose();
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// The edited item fetches "before" and then "after"; when "before" cannot
// be had the item shows the empty window and "after" is never asked for.
TEST(ReviewChangesetDlgGuiTest, AnEditedItemWhoseBeforeFailsShowsNothingAndAsksNoMore)
{
  RunOnDemoRepos({"--repository", RUN_FLAGS}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    struct TCase
    {
      bool bRefuseBefore;
      std::vector<std::string> aFetched;
      bool bDiff;
    };
    for (const TCase& tCase : {TCase{false, {"before", "after"}, true}, TCase{true, {"before"}, false}})
    {
      std::vector<std::string> aFetched;
      CPerspectivePtr perspective(tPsp.GetPerspective());
      CChangesetDlg* pDlg =
        new CChangesetDlg(perspective.GetContainingWnd(), perspective,
                          new CRecordingReviewData(ReviewRecord(t), DevFactory(t), aFetched, tCase.bRefuseBefore));
      CListView& tItems = Items(*pDlg);
      ASSERT_TRUE(WaitFor([&] { return tItems.GetItemCount() == 1; }));
      wxWindow* pShown = Select(*pDlg, tItems.GetItemText(0).utf8_string());
      EXPECT_EQ(dynamic_cast<CDiff*>(pShown) != nullptr, tCase.bDiff);
      if (!tCase.bDiff)
      {
        EXPECT_EQ(pShown, pDlg->GetData()->GetNullWnd());
      }
      EXPECT_EQ(aFetched, tCase.aFetched);
      pDlg->Destroy();
      wxTheApp->ProcessPendingEvents();
    }
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

} // namespace TEST
} // namespace KOLVEX
