// "Select Issues" as New on a workspace's Active Issues opens it: the
// issue tree without My Reviews or search results, the list of the node
// chosen in it, the refusals of OK, the issues made active, the server
// gone, and the tree path kept for the next opening.

#include "DemoReposFixture.h"
#include "DemoWorkspace.h"
#include "GuiHarness.h"
#include "IssueActionFixture.h"
#include "IssueFormSteps.h"
#include "ModalDriver.h"
#include "ResourceArchive.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROFile.h"
#include "VROIssueActionEnum.h"
#include "VROIssueStateEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VROUserIssueEnum.h"
#include "VRWWorkspace.h"
#include "VWXActiveIssueSelectionDlg.h"
#include "VWXActiveIssuesNode.h"
#include "VWXConnectionNode.h"
#include "VWXFilterCtrl.h"
#include "VWXIssueTreeView.h"
#include "VWXIssueViewsNode.h"
#include "VWXIssuesPsp.h"
#include "VWXListView.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyIssuesNode.h"
#include "VWXReposNodeFactory.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <wx/listctrl.h>
#include <wx/splitter.h>
#include <wx/xrc/xmlres.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using namespace VWX;

struct TScene
{
  TDemoRepos& t;
  CDemoWorkspace& tWs;
  CIssuesPsp* pPsp;
  CMappingNodeFactory* pMapping;
  CActiveIssuesNode* pActive;
};

// A workspace of the demo with BUG-1 to BUG-3 of user A, the server's
// store set up as asked before the client reads it; its Active Issues
// node.
void RunOnWorkspace(const std::vector<std::string>& aSetUp, const std::function<void(TScene&)>& fnTest)
{
  RunOnDemoRepos(
    {"--seed-issues", "demo:3:A", "--repository", "demo:0x82"},
    [&](TDemoRepos& t) {
      for (const std::string& strSql : aSetUp)
        t.tServer.Exec(strSql);
      // The states and actions as the server holds them now.
      VRM::CConnection* pConnection = t.pServer->GetConnection()->GetConnectionOnline().GetObject();
      ASSERT_NE(pConnection, nullptr);
      pConnection->GetIssueStateEnum()->Reset();
      pConnection->GetIssueActionEnum()->Reset();
      CDemoWorkspace tWs(t, L"Mine");
      ASSERT_TRUE(tWs.IsOk());
      CIssuesPsp* pPsp = PressIssuesTool(t);
      ASSERT_NE(pPsp, nullptr);
      CMappingNodeFactory* pMapping = MappingFactoryOf(t, tWs.Ref());
      CActiveIssuesNode* pActive = ActiveIssuesOf(t, tWs.Ref());
      ASSERT_TRUE(pMapping != nullptr && pActive != nullptr);
      TScene tScene{t, tWs, pPsp, pMapping, pActive};
      fnTest(tScene);
    },
    "A", "secret\n");
}

CActiveIssueSelectionDlg& Select(wxDialog& tDialog)
{
  return dynamic_cast<CActiveIssueSelectionDlg&>(tDialog);
}

wxSplitterWindow* Splitter(wxDialog& tDialog)
{
  return wxDynamicCast(tDialog.FindWindow(XRCID("spltMain")), wxSplitterWindow);
}

std::vector<std::string> TopLevel(CTreeView* pTree)
{
  std::vector<std::string> aItems;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = pTree->GetFirstChild(pTree->GetRootItem(), cookie); item.IsOk();
       item = pTree->GetNextChild(pTree->GetRootItem(), cookie))
    aItems.push_back(pTree->GetItemText(item).utf8_string());
  return aItems;
}

// The tree's node selected as a click would; the list once it shows its
// rows.
CModalDriver::TStep Choose(std::function<CNodePtr(TDemoRepos&)> fnNode, TDemoRepos& t, long nRows)
{
  return [fnNode, &t, nRows](wxDialog& tDialog) {
    Select(tDialog).GetTreeView()->SelectNode(fnNode(t));
    CListView* pList = Select(tDialog).GetListView();
    EXPECT_TRUE(WaitFor([&] { return pList->GetItemCount() == nRows && !pList->HasPendingWork(); })) << Rows(pList);
  };
}

CNodePtr MyIssues(TDemoRepos& t)
{
  return CNodePtr(t.pFactory->GetMyIssuesNode());
}

CNodePtr IssueViews(TDemoRepos& t)
{
  return CNodePtr(t.pFactory->GetIssueViewsNode());
}

// Selects the rows of those references, and only them, once the list
// holds them all: a reopened dialog fills its list from the stored path
// at its idle turns.
CModalDriver::TStep Pick(std::vector<std::string> aRefs)
{
  return [aRefs](wxDialog& tDialog) {
    CListView* pList = Select(tDialog).GetListView();
    EXPECT_TRUE(WaitFor([&] {
      size_t nListed = 0;
      for (long n = 0; n < pList->GetItemCount(); ++n)
        nListed += std::count(aRefs.begin(), aRefs.end(), pList->GetItemText(n, 0).utf8_string());
      return nListed == aRefs.size() && !pList->HasPendingWork();
    })) << Rows(pList);
    for (long n = 0; n < pList->GetItemCount(); ++n)
    {
      const std::string strRef = pList->GetItemText(n, 0).utf8_string();
      const bool bPick = std::find(aRefs.begin(), aRefs.end(), strRef) != aRefs.end();
      pList->SetItemState(n, bPick ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    }
  };
}

std::vector<std::string> TakeMessages()
{
  std::vector<std::string> aMessages = CProbe::Record().aMessageBoxes;
  CProbe::Record().aMessageBoxes.clear();
  return aMessages;
}

// The IDs GetSelectedIssueIDs gives now; the messages so far dropped.
CModalDriver::TStep Picked(std::vector<unsigned int>& aPicked)
{
  return [&aPicked](wxDialog& tDialog) {
    TakeMessages();
    VCM::CArray<unsigned int> aIDs;
    Select(tDialog).GetSelectedIssueIDs(aIDs);
    for (int i = 0; i < aIDs.GetCount(); ++i)
      aPicked.push_back(aIDs[i]);
  };
}

// The IDs of the rows of the user's table active in the workspace.
std::vector<unsigned int> ActiveIn(TScene& s)
{
  std::vector<unsigned int> aIDs;
  std::unique_ptr<VRO::CUserIssueEnum> pIssues =
    s.t.pView->GetUserIssueEnumForMapping(s.tWs.Workspace().GetWorkspaceID());
  VRO::TUserIssue record;
  unsigned int nPosition = 0;
  for (bool b = pIssues && pIssues->GetFirst(record, nPosition); b; b = pIssues->GetNext(record, nPosition))
    aIDs.push_back(record.nId);
  return aIDs;
}

// The tree, the list of the chosen node, OK refused with nothing chosen,
// then BUG-1 made active; reopened, the tree path comes back.
TEST(SelectIssuesGuiTest, TheChosenIssueBecomesActiveAndThePathIsKept)
{
  RunOnWorkspace({}, [](TScene& s) {
    std::string strTitle;
    std::vector<std::string> aTop, aNone;
    bool bFilterOn = false, bFilterOffOnViews = true;
    std::vector<unsigned int> aSelected;
    long nRowsOnReopen = -1;
    wxSize tReopenedSize;
    int nReopenedSash = 0;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDialog) {
                      strTitle = tDialog.GetTitle().utf8_string();
                      aTop = TopLevel(Select(tDialog).GetTreeView());
                    },
                    Choose(&MyIssues, s.t, 3),
                    [&](wxDialog& tDialog) {
                      bFilterOn = Select(tDialog).GetFilterCtrl()->GetFilter() != nullptr &&
                                  Select(tDialog).GetListView()->GetNode() == MyIssues(s.t);
                    },
                    Choose(&IssueViews, s.t, 0),
                    [&](wxDialog& tDialog) {
                      bFilterOffOnViews = !Select(tDialog).GetListView()->GetNode() &&
                                          Select(tDialog).GetFilterCtrl()->GetFilter() == nullptr;
                      TakeMessages();
                    },
                    CModalDriver::Press("btnOk"), [&](wxDialog&) { aNone = TakeMessages(); }, Choose(&MyIssues, s.t, 3),
                    Pick({"BUG-1"}),
                    [&](wxDialog& tDialog) {
                      VCM::CArray<unsigned int> aIDs;
                      ASSERT_TRUE(Select(tDialog).GetSelectedIssueIDs(aIDs));
                      for (int i = 0; i < aIDs.GetCount(); ++i)
                        aSelected.push_back(aIDs[i]);
                    },
                    [](wxDialog& tDialog) {
                      tDialog.SetSize(wxSize(720, 460));
                      Splitter(tDialog)->SetSashPosition(230);
                    },
                    CModalDriver::Press("btnOk")});
    tDriver.Script({[&](wxDialog& tDialog) {
                      nRowsOnReopen = Select(tDialog).GetListView()->GetItemCount();
                      tReopenedSize = tDialog.GetSize();
                      nReopenedSash = Splitter(tDialog)->GetSashPosition();
                    },
                    CModalDriver::Press("btnCancel")});
    EXPECT_TRUE(s.pActive->OnTreeUpdateUI(CActiveIssuesNode::N_CMD_NEW));
    EXPECT_TRUE(s.pActive->OnTreeCmd(CActiveIssuesNode::N_CMD_NEW, CPerspectivePtr(s.pPsp)));
    EXPECT_EQ(strTitle, "Select Issues");
    EXPECT_EQ(aTop, (std::vector<std::string>{"My Issues (3)", "Issue Views"})) << "no My Reviews, no Results";
    EXPECT_TRUE(bFilterOn) << "My Issues listed, the filter bar attached";
    EXPECT_TRUE(bFilterOffOnViews) << "Issue Views lists nothing, the bar let go";
    EXPECT_EQ(aNone, std::vector<std::string>{"You must select the issues you want to become active"});
    EXPECT_EQ(aSelected, std::vector<unsigned int>{1});
    EXPECT_EQ(ActiveIn(s), std::vector<unsigned int>{1});
    EXPECT_TRUE(WaitFor([&] { return s.pActive->GetTreeTxt().ToUTF8String() == "Active Issues (1)"; }))
      << s.pActive->GetTreeTxt().ToUTF8String();

    EXPECT_TRUE(s.pActive->OnTreeCmd(CActiveIssuesNode::N_CMD_NEW, CPerspectivePtr(s.pPsp)));
    EXPECT_EQ(nRowsOnReopen, 3) << "the stored path selects My Issues again";
    EXPECT_EQ(tReopenedSize, wxSize(720, 460));
    EXPECT_EQ(nReopenedSash, 230);
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

// A resolved issue among the chosen ones refuses the whole OK before
// anything is sent; the server gone refuses it too.
TEST(SelectIssuesGuiTest, AStateWithoutActiveIssuesOrNoServerRefusesEveryIssue)
{
  RunOnWorkspace({"UPDATE issue SET state_id = 2 WHERE number = 3"}, [](TScene& s) {
    std::vector<std::string> aResolved, aOffline;
    CModalDriver tDriver;
    std::vector<unsigned int> aPicked;
    tDriver.Script({Choose(&MyIssues, s.t, 3), Pick({"BUG-1", "BUG-3"}), Picked(aPicked), CModalDriver::Press("btnOk"),
                    [&](wxDialog&) { aResolved = TakeMessages(); }, [&](wxDialog&) { s.t.tServer.Stop(); },
                    Pick({"BUG-1"}), CModalDriver::Press("btnOk"), [&](wxDialog&) { aOffline = TakeMessages(); },
                    CModalDriver::Press("btnCancel")});
    EXPECT_TRUE(s.pActive->OnTreeCmd(CActiveIssuesNode::N_CMD_NEW, CPerspectivePtr(s.pPsp)));
    EXPECT_EQ(aPicked, (std::vector<unsigned int>{1, 3})) << "several rows selected at once";
    EXPECT_EQ(aResolved, std::vector<std::string>{"Issue 'BUG-3' cannot be made active because it is "
                                                  "'Resolved'.\nPlease consult the issue administrator."});
    EXPECT_EQ(aOffline,
              std::vector<std::string>{"The issues cannot be made active while the server is not connected."});
    EXPECT_EQ(ActiveIn(s), std::vector<unsigned int>{}) << "neither made active";
  });
}

// BUG-3 in a state "New" that takes no active issues, whose activation
// action "Start" leads to Open: its sheet answered, BUG-3 is started and
// made active with BUG-1; the sheet cancelled, the client names BUG-3,
// BUG-1 before it is active and the dialog stays open.
TEST(SelectIssuesGuiTest, AnActivationActionIsPerformedBeforeTheIssueBecomesActive)
{
  const struct
  {
    const char* pszCase;
    int nSheetAnswer;
    std::vector<unsigned int> aActive;
    std::vector<std::string> aMessages;
    bool bStarted;
  } aCases[] = {
    {"the sheet answered", wxID_OK, {1, 3}, {}, true},
    {"the sheet cancelled",
     wxID_CANCEL,
     {1},
     {"Issue 'BUG-3' cannot be made active because the activation action could not be performed.\nPlease consult "
      "the issue administrator."},
     false},
  };
  for (const auto& tCase : aCases)
  {
    RunOnWorkspace(
      {"INSERT INTO issue_action (id, type_id, name, label, end_state, end_users, operators, mandatory, "
       "needs_description, requires_change) SELECT 4, type_id, 'Start', 'Start work', 1, end_users, operators, "
       "mandatory, 0, 0 FROM issue_action WHERE id = 2",
       "INSERT INTO issue_state (id, type_id, name, label, image, active, activation_action, valid_actions, "
       "modifiable_fields) SELECT 3, type_id, 'New', 'New', image, 0, 4, " +
         IdBlob({4}) + ", modifiable_fields FROM issue_state WHERE id = 1",
       "UPDATE issue SET state_id = 3 WHERE number = 3"},
      [&](TScene& s) {
        std::vector<std::string> aMessages;
        bool bStillOpen = false;
        CModalDriver tDriver;
        std::vector<unsigned int> aPicked;
        tDriver.Script({Choose(&MyIssues, s.t, 3), Pick({"BUG-1", "BUG-3"}), Picked(aPicked),
                        CModalDriver::Press("btnOk"), [&](wxDialog& tDialog) {
                          aMessages = TakeMessages();
                          bStillOpen = tDialog.IsModal();
                          if (bStillOpen)
                            Select(tDialog).DoCancel();
                        }});
        tDriver.Answer(tCase.nSheetAnswer);
        EXPECT_TRUE(s.pActive->OnTreeCmd(CActiveIssuesNode::N_CMD_NEW, CPerspectivePtr(s.pPsp)));
        EXPECT_EQ(aPicked, (std::vector<unsigned int>{1, 3})) << tCase.pszCase;
        EXPECT_EQ(tDriver.GetEntered().size(), 2u) << tCase.pszCase << ": the action's sheet";
        EXPECT_EQ(aMessages, tCase.aMessages) << tCase.pszCase;
        EXPECT_EQ(bStillOpen, !tCase.bStarted) << tCase.pszCase;
        EXPECT_EQ(ActiveIn(s), tCase.aActive) << tCase.pszCase;
        EXPECT_EQ(ReadIssue(s.t, 3).nStateId, tCase.bStarted ? 1u : 3u) << tCase.pszCase;
      });
  }
}

// A dialog whose resource is missing from the archive shows nothing,
// answers Cancel at once and says which resource it lacks.
TEST(SelectIssuesGuiTest, WithoutItsResourceADialogAnswersCancelAndSaysSo)
{
  const struct
  {
    const char* pszEntry;
    unsigned int nCommand;
    const char* pszLogged;
  } aCases[] = {{"IssueSearchDlg.xrc", CActiveIssuesNode::N_CMD_FIND, "Missing resource 'IssueSearchDlg'"},
                {"ActivateIssueDlg.xrc", CActiveIssuesNode::N_CMD_NEW, "Missing resource 'ActivateIssueDlg'"}};
  for (const auto& tCase : aCases)
  {
    RunOnWorkspace({}, [&](TScene& s) {
      CArchiveWithout tArchive(s.t.strHome, {tCase.pszEntry});
      ASSERT_TRUE(tArchive.IsReady());
      const std::string strBefore = s.pActive->GetTreeTxt().ToUTF8String();
      CModalDriver tDriver;
      EXPECT_TRUE(s.pActive->OnTreeCmd(tCase.nCommand, CPerspectivePtr(s.pPsp))) << tCase.pszEntry;
      EXPECT_TRUE(tDriver.GetEntered().empty()) << tCase.pszEntry;
      bool bLogged = false;
      for (const std::string& strRow : LogPaneRows())
        bLogged = bLogged || strRow.find(tCase.pszLogged) != std::string::npos;
      EXPECT_TRUE(bLogged) << tCase.pszEntry << ": " << ::testing::PrintToString(LogPaneRows());
      EXPECT_EQ(ActiveIn(s), std::vector<unsigned int>{}) << tCase.pszEntry;
      EXPECT_EQ(s.pActive->GetTreeTxt().ToUTF8String(), strBefore);
    });
  }
}

// With a stored path and the offer on, a check out first asks which
// issues the workspace works on: OK makes the chosen one active there,
// Cancel stops the offer; the check out is done either way.
TEST(SelectIssuesGuiTest, ACheckOutFirstOffersTheIssuesToWorkOn)
{
  const struct
  {
    const char* pszCase;
    bool bOK;
  } aCases[] = {{"OK", true}, {"Cancel", false}};
  for (const auto& tCase : aCases)
  {
    RunOnWorkspace({}, [&](TScene& s) {
      // A first choice stores the tree's path: the next dialog lists issues.
      CModalDriver tDriver;
      tDriver.Script({Choose(&MyIssues, s.t, 3), Pick({"BUG-2"}), CModalDriver::Press("btnOk")});
      ASSERT_TRUE(s.pActive->OnTreeCmd(CActiveIssuesNode::N_CMD_NEW, CPerspectivePtr(s.pPsp)));
      ASSERT_EQ(ActiveIn(s), std::vector<unsigned int>{2}) << tCase.pszCase;
      VRO::COptionsConfig().SetPromptActiveIssueCreate(true);

      std::string strTitle;
      tDriver.Script({[&](wxDialog& tDialog) { strTitle = tDialog.GetTitle().utf8_string(); }, Pick({"BUG-1"}),
                      CModalDriver::Press(tCase.bOK ? "btnOk" : "btnCancel")});
      unsigned int nParentID = 0;
      VRO::TFile file;
      const VCM::CFilePath path(L"a.txt");
      ASSERT_TRUE(s.tWs.Workspace().GetFileDetails(path, nParentID, file));
      CNodePtr a(s.pMapping->GetMappingFileNode(file, nParentID, path, true));
      VCM::CArray<CNodePtr> aNodes;
      aNodes.Add(a);
      EXPECT_TRUE(s.pMapping->FileEdit(aNodes, true, nullptr)) << tCase.pszCase;
      EXPECT_EQ(strTitle, "Select Issues") << tCase.pszCase;
      EXPECT_EQ(::access((s.tWs.Root() + "/a.txt").c_str(), W_OK), 0) << tCase.pszCase << ": checked out";
      EXPECT_EQ(ActiveIn(s), tCase.bOK ? (std::vector<unsigned int>{1, 2}) : (std::vector<unsigned int>{2}))
        << tCase.pszCase;
      EXPECT_EQ(VRO::COptionsConfig().PromptActiveIssueCreate(), tCase.bOK) << tCase.pszCase;
      EXPECT_TRUE(tDriver.AllUsed());
    });
  }
}

// A workspace whose active issue is of a type its stream's issue
// requirements ask for already meets them: a check out asks nothing. A
// requirement of another type still asks.
TEST(SelectIssuesGuiTest, ACheckOutAsksNothingWhenAnActiveIssueMeetsTheRequirements)
{
  const struct
  {
    const char* pszCase;
    const char* pszRequiredType;
    bool bAsks;
  } aCases[] = {{"Bug required", "(SELECT id FROM issue_type WHERE name = 'Bug')", false},
                {"another type required", "'999'", true}};
  for (const auto& tCase : aCases)
  {
    RunOnWorkspace({}, [&](TScene& s) {
      CModalDriver tDriver;
      tDriver.Script({Choose(&MyIssues, s.t, 3), Pick({"BUG-2"}), CModalDriver::Press("btnOk")});
      ASSERT_TRUE(s.pActive->OnTreeCmd(CActiveIssuesNode::N_CMD_NEW, CPerspectivePtr(s.pPsp)));
      ASSERT_EQ(ActiveIn(s), std::vector<unsigned int>{2}) << tCase.pszCase;
      s.t.tServer.Exec(std::string("INSERT INTO issue_requirement (repository_id, stream_id, position, principal_id, "
                                   "type_ids, merged_ok, fully_merged) SELECT id, 0, 0, 0, ") +
                       tCase.pszRequiredType + ", 0, 0 FROM repository WHERE name = 'demo'");
      VRO::COptionsConfig().SetPromptActiveIssueCreate(true);
      if (tCase.bAsks)
        tDriver.Script({CModalDriver::Press("btnCancel")});
      const size_t nEntered = tDriver.GetEntered().size();
      unsigned int nParentID = 0;
      VRO::TFile file;
      const VCM::CFilePath path(L"a.txt");
      ASSERT_TRUE(s.tWs.Workspace().GetFileDetails(path, nParentID, file));
      CNodePtr a(s.pMapping->GetMappingFileNode(file, nParentID, path, true));
      VCM::CArray<CNodePtr> aNodes;
      aNodes.Add(a);
      EXPECT_TRUE(s.pMapping->FileEdit(aNodes, true, nullptr)) << tCase.pszCase;
      EXPECT_EQ(tDriver.GetEntered().size(), nEntered + (tCase.bAsks ? 1u : 0u)) << tCase.pszCase;
      EXPECT_EQ(::access((s.tWs.Root() + "/a.txt").c_str(), W_OK), 0) << tCase.pszCase << ": checked out";
      EXPECT_TRUE(tDriver.AllUsed());
    });
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
