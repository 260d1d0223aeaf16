// The My Workspaces node in the full client against the local server: its
// children and their order, the notice about many workspaces, its columns
// where it is a list, and its commands over all the workspaces and over a
// selection of them.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "ToolbarClick.h"
#include "WorkspaceSheetSteps.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXMyWorkspacesNode.h"
#include "VWXMyWorkspacesPsp.h"
#include "VWXMyWorkspacesPspView.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXSplitPspTB.h"

#include <wx/dialog.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CMappingFolderNode;
using VWX::CMyWorkspacesNode;
using VWX::CNodePtr;

const char DEMO_FLAGS[] = "demo:0x18A2";
const char PROJECT_FLAGS[] = "demo:0x300082";
// Compared with a message box's whole text. If the client's wording changes, NoticesShown finds
// nothing and the test with 51 children fails, while the one with 50 still passes.
const char NOTICE[] =
  "If the startup of Kolvex is slow you might want to disable the 'Show Workspace Changes Count' option in the "
  "'Options | General' page. This can become very slow when you have lots of workspaces.";
const uint32_t DEMO_DEV = 2;

// Needs a repository that still has its factory: after a delete GetFactory gives null, as the test
// of the deleted repository shows.
CMyWorkspacesNode* NodeOf(TDemoClient& t)
{
  return static_cast<CMyWorkspacesNode*>(t.pRepos->GetFactory()->GetMyWorkspacesNode());
}

// A workspace of demo_dev registered with the server and this client, in a
// folder of its own below HOME, never updated.
uint32_t AddLocal(TDemoClient& t, const std::string& strName, const wchar_t* pszStreamPath = L"/demo/demo_dev")
{
  // The name serves both as folder and as the workspace's name, so it must be unique within a
  // test: "ws7" is registered for ws/ws7 below HOME.
  const std::string strFolder = t.strHome + "/ws/" + strName;
  // wxPATH_MKDIR_FULL also makes the missing "ws" folder above it, and does not fail when the
  // folder exists already.
  wxFileName::Mkdir(wxString::FromUTF8(strFolder), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  // The local folders and the stream paths are passed as two arrays with one entry each, which
  // makes one mapping.
  VCM::CArray<VCM::CFilePath> aLocal;
  aLocal.Add(VCM::CFilePath(wxString::FromUTF8(strFolder)));
  VCM::CArray<VCM::CFilePath> aStream;
  aStream.Add(VCM::CFilePath());
  uint32_t nID = 0;
  VRO::CWorkspaceEnum* pWorkspaces = t.pRepos->GetFactory()->GetReposView()->GetWorkspaceEnum();
  // The stream's id stays DEMO_DEV whatever path is passed, so a test can register a made-up long
  // path. A refusal gives 0, which callers take as failure.
  if (!pWorkspaces->AddWorkspace(DEMO_DEV, 0, pszStreamPath, aStream, aLocal, &nID, false, false, false,
                                 wxString::FromUTF8(strName), false, false))
    return 0;
  return nID;
}

// The repository's Workspaces perspective, made and selected.
VWX::CMyWorkspacesPsp* OpenWorkspaces(TDemoClient& t)
{
  // The context is set first and the perspective then made by a direct call, without the menu. The
  // result is null if another type of perspective ended up in front.
  MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
  MainFrame().CreateMyWorkspacesPerspective(VWX::CReposNodePtr(t.pRepos));
  return dynamic_cast<VWX::CMyWorkspacesPsp*>(MainFrame().GetActivePerspective().GetPerspective());
}

std::vector<CNodePtr> Children(CMyWorkspacesNode& tNode)
{
  // Lists the node anew first, so that workspaces added since the last listing are in the copy.
  // This is also the call that brings up the notice about many workspaces, so each use of Children
  // may count for it.
  tNode.Refresh(0, true, false);
  std::vector<CNodePtr> aChildren;
  for (int i = 0; i < tNode.GetChildren().GetCount(); ++i)
    aChildren.push_back(tNode.GetChildren()[i]);
  return aChildren;
}

// Counts since aMessageBoxes was last cleared. Boxes with any other text are left out.
size_t NoticesShown()
{
  const std::vector<std::string>& aBoxes = CProbe::Record().aMessageBoxes;
  return static_cast<size_t>(std::count(aBoxes.begin(), aBoxes.end(), NOTICE));
}

// Separators are given as "-", and GetItemLabel keeps the '&' of a shortcut letter, so the
// expected labels must have it too.
std::vector<std::string> MenuLabels(wxMenu& tMenu)
{
  std::vector<std::string> aLabels;
  for (wxMenuItem* pItem : tMenu.GetMenuItems())
    aLabels.push_back(pItem->IsSeparator() ? "-" : pItem->GetItemLabel().utf8_string());
  return aLabels;
}

} // namespace

TEST(MyWorkspacesNodeGuiTest, FiftyChildrenAreSortedWithTheFeaturesFirstAndBringNoNotice)
{
  RunOnDemoClient({"--repository", PROJECT_FLAGS, "--project-item", "demo:2:F1", "--item-owner", "alice"},
                  [](TDemoClient& t) {
                    // 49 workspaces and the one feature make 50 children, which must bring no
                    // notice. With the 51 of the next test this puts the limit between the two
                    // numbers.
                    for (int i = 0; i < 49; ++i)
                      ASSERT_NE(AddLocal(t, "ws" + std::to_string(i)), 0u) << i;
                    CProbe::Record().aMessageBoxes.clear();
                    const std::vector<CNodePtr> aChildren = Children(*NodeOf(t));
                    ASSERT_EQ(aChildren.size(), 50u);
                    EXPECT_EQ(aChildren[0].GetType(), VWX::NODE_TYPE_STREAM_TYPE_ITEM) << "the feature first";
                    EXPECT_EQ(NodeOf(t)->GetChildListColTxt(aChildren[0], 0), L"F1");
                    for (size_t i = 1; i < aChildren.size(); ++i)
                      EXPECT_EQ(aChildren[i].GetType(), VWX::NODE_TYPE_MAPPING_FOLDER) << i;
                    EXPECT_EQ(NoticesShown(), 0u);
                    // The flag is static and belongs to the process, so this expects that nothing
                    // earlier in the same process has shown the notice.
                    EXPECT_FALSE(CMyWorkspacesNode::WasManyWorkspacesNoticeShown());
                  });
}

TEST(MyWorkspacesNodeGuiTest, FiftyOneChildrenKeepTheirOrderAndTellOfTheChangesCountOnce)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    // Keeps the ids in the order they were registered, which is the order the children are
    // compared with below.
    std::vector<uint32_t> aIDs;
    for (int i = 0; i < 51; ++i)
    {
      aIDs.push_back(AddLocal(t, "ws" + std::to_string(i)));
      ASSERT_NE(aIDs.back(), 0u) << i;
    }
    CProbe::Record().aMessageBoxes.clear();
    const std::vector<CNodePtr> aChildren = Children(*NodeOf(t));
    ASSERT_EQ(aChildren.size(), 51u);
    // Compares the nodes themselves, not their names. An order by name would put ws10 before ws2,
    // so the loop tells the order of the list from an alphabetical one.
    for (size_t i = 0; i < aChildren.size(); ++i)
      EXPECT_EQ(static_cast<VWX::CNode*>(aChildren[i]), static_cast<VWX::CNode*>(RootOf(t, aIDs[i])))
        << "the workspace list's order at " << i;
    EXPECT_EQ(NoticesShown(), 1u);
    // There are still 51 children, so a notice tied to the number alone would bring the count to
    // 2.
    Children(*NodeOf(t));
    EXPECT_EQ(NoticesShown(), 1u) << "once in the process";
    EXPECT_TRUE(CMyWorkspacesNode::WasManyWorkspacesNoticeShown());
  });
}

TEST(MyWorkspacesNodeGuiTest, ElsewhereTheNodeIsAListOfNameStreamAndChanges)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    // "/demo/demo_dev" has 14 characters, the four parts of 11 bring it to 58 and "/x" to 60:
    // twice the 30 that the Stream column may show, so it has to be cut.
    const std::wstring strLong = L"/demo/demo_dev/aaaaaaaaaa/bbbbbbbbbb/cccccccccc/dddddddddd/x";
    ASSERT_EQ(strLong.size(), 60u);
    ASSERT_NE(AddLocal(t, "long", strLong.c_str()), 0u);
    CMyWorkspacesNode& tNode = *NodeOf(t);
    const std::vector<CNodePtr> aChildren = Children(tNode);
    ASSERT_EQ(aChildren.size(), 1u);
    EXPECT_EQ(tNode.GetListColCount(), 3);
    EXPECT_EQ(tNode.GetListColHeader(0), L"Name");
    EXPECT_EQ(tNode.GetListColHeader(1), L"Stream");
    EXPECT_EQ(tNode.GetListColHeader(2), L"Changes");
    // One past the last column gives an empty header and no failure.
    EXPECT_EQ(tNode.GetListColHeader(3), L"");
    EXPECT_EQ(tNode.GetChildListColTxt(aChildren[0], 0), L"long");
    const std::wstring strStream = tNode.GetChildListColTxt(aChildren[0], 1).ToStdWstring();
    // These checks pin the shortening down without fixing the exact text: at most 30 characters,
    // an ellipsis where something was dropped, and the last part of the path kept whole.
    EXPECT_LE(strStream.size(), 30u) << strStream;
    EXPECT_NE(strStream.find(L"..."), std::wstring::npos) << strStream;
    EXPECT_EQ(strStream.substr(strStream.size() - 2), L"/x") << "cut at a '/'";
    EXPECT_EQ(tNode.GetChildListColTxt(aChildren[0], 2), L"0");

    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    // What the node shows depends on the perspective it is asked for, so one of another type is
    // opened, and its type is asserted before the list is expected.
    MainFrame().CreateStreamsPerspective(VWX::CReposNodePtr(t.pRepos));
    VWX::CPerspectivePtr other = MainFrame().GetActivePerspective();
    ASSERT_TRUE(other);
    ASSERT_NE(other->GetType(), VWX::PSP_WORKSPACES);
    VWX::IWndDetail* pShown = tNode.GetDisplayWnd(other, nullptr, 0);
    EXPECT_NE(dynamic_cast<VWX::CListView*>(pShown), nullptr) << "a list";
  });
}

TEST(MyWorkspacesNodeGuiTest, CreateWorkspaceCancelledStillListsTheWorkspacesAgain)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    VWX::CMyWorkspacesPsp* pPsp = OpenWorkspaces(t);
    ASSERT_NE(pPsp, nullptr);
    CMyWorkspacesNode& tNode = *NodeOf(t);
    ASSERT_EQ(tNode.GetChildren().GetCount(), 0);
    // Registers the workspace without refreshing the node, so its child count stays 0 until
    // something lists it again.
    ASSERT_NE(AddLocal(t, "later"), 0u);
    EXPECT_EQ(tNode.GetChildren().GetCount(), 0) << "not listed yet";
    CModalDriver tDriver;
    tDriver.Answer(wxID_CANCEL,
                   [](wxDialog& dialog) { EXPECT_EQ(dialog.GetTitle().utf8_string(), "New 'demo' Workspace"); });
    // The sheet is cancelled and creates nothing, so a child count that goes from 0 to 1 can only
    // come from listing again. The driver has its answer before the tool is clicked.
    ASSERT_TRUE(ClickTool(pPsp->GetFilterTB(), 20123));
    EXPECT_TRUE(IdleUntil([&] { return tDriver.AllUsed() && tNode.GetChildren().GetCount() == 1; }))
      << "listed again after the cancelled sheet";
  });
}

TEST(MyWorkspacesNodeGuiTest, UpdateAllTellsAWorkspaceThatFailedAndUpdatesTheNext)
{
  // The changes of each workspace since its last update are asked for
  // once by the status check of each, then by each update: the third
  // question, the first workspace's update, is answered as failed.
  RunOnDemoClient({"--repository", DEMO_FLAGS, "--force-answer", "1:66:1@3"}, [](TDemoClient& t) {
    const uint32_t nFirst = AddLocal(t, "first");
    const uint32_t nSecond = AddLocal(t, "second");
    ASSERT_NE(nFirst, 0u);
    ASSERT_NE(nSecond, 0u);
    CMyWorkspacesNode& tNode = *NodeOf(t);
    Children(tNode);
    CMappingFolderNode* pFirst = RootOf(t, nFirst);
    CMappingFolderNode* pSecond = RootOf(t, nSecond);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    OpenWorkspaces(t);
    // No wait follows: the counts are read as soon as the command returns, so both updates must
    // have ended within it.
    EXPECT_TRUE(tNode.OnTreeCmd(20102, MainFrame().GetActivePerspective()));
    // Whichever the node lists first is updated first and fails.
    EXPECT_EQ(pFirst->GetEndedUpdateCount(), 1);
    EXPECT_EQ(pSecond->GetEndedUpdateCount(), 1);
    ASSERT_NE(pFirst->GetLastUpdateSucceeded(), pSecond->GetLastUpdateSucceeded()) << "one failed, the next updated";
    // The assertion above leaves exactly one success, so the flag of the first workspace is enough
    // to name both.
    const std::string strFailed = pFirst->GetLastUpdateSucceeded() ? "second" : "first";
    const std::string strUpdated = pFirst->GetLastUpdateSucceeded() ? "first" : "second";
    const std::vector<std::string> aRows = LogPaneRows();
    const auto fnTold = [&](const std::string& strName) {
      return std::any_of(aRows.begin(), aRows.end(), [&](const std::string& strRow) {
        // rfind with position 0 matches only at the start of the row. The reason after the colon
        // is left open.
        return strRow.rfind("Failed to update workspace '" + strName + "': ", 0) == 0;
      });
    };
    EXPECT_TRUE(fnTold(strFailed)) << ::testing::PrintToString(aRows);
    EXPECT_FALSE(fnTold(strUpdated));
  });
}

TEST(MyWorkspacesNodeGuiTest, UpdateToLatestOfASelectionPreviewsFirstAndItsCancelStartsNone)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    const uint32_t nFirst = AddLocal(t, "first");
    const uint32_t nSecond = AddLocal(t, "second");
    CMyWorkspacesNode& tNode = *NodeOf(t);
    Children(tNode);
    CMappingFolderNode* pFirst = RootOf(t, nFirst);
    CMappingFolderNode* pSecond = RootOf(t, nSecond);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    VCM::CArray<CNodePtr> aBoth;
    aBoth.Add(CNodePtr(pFirst));
    aBoth.Add(CNodePtr(pSecond));
    // The two workspaces plus the repository's node: one node of another type is enough to take
    // the command away from the whole selection.
    VCM::CArray<CNodePtr> aMixed = aBoth;
    aMixed.Add(CNodePtr(t.pRepos));
    struct TCase
    {
      const VCM::CArray<CNodePtr>* pSelection;
      std::vector<std::string> aLabels;
      bool bEnabled;
    } aCases[] = {{&aBoth, {"&Update to Latest", "-"}, true}, {&aMixed, {}, false}};
    for (const TCase& tCase : aCases)
    {
      VWX::CCommonMenu tMenu(&MainWindow(), false, false, true);
      // The menu may have entries of its own when it is made, so their number is noted and only
      // what the node adds behind them is compared.
      const size_t nOwn = tMenu.GetMenuItemCount();
      tNode.PopulateMultiListMenu(tMenu, *tCase.pSelection);
      const std::vector<std::string> aLabels = MenuLabels(tMenu);
      EXPECT_EQ(std::vector<std::string>(aLabels.begin() + static_cast<long>(nOwn), aLabels.end()), tCase.aLabels);
      EXPECT_EQ(tNode.OnListMultiUpdateUI(20102, *tCase.pSelection), tCase.bEnabled);
    }
    EXPECT_FALSE(tNode.OnListMultiUpdateUI(20270, aBoth)) << "no other command for a selection";

    OpenWorkspaces(t);
    CModalDriver tDriver;
    std::string strTitle;
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& dialog) { strTitle = dialog.GetTitle().utf8_string(); });
    EXPECT_TRUE(tNode.OnListMultiCmd(20102, aBoth, MainFrame().GetActivePerspective()));
    // Two workspaces were selected, so a second dialog would mean that the cancel had ended only
    // the first one's update.
    EXPECT_EQ(tDriver.GetEntered().size(), 1u) << "one preview, then nothing: " << strTitle;
    // Nothing is expected to happen, so there is no condition to wait for. Twenty idle passes give
    // an update that was put off a chance to start before the counts are read.
    for (int i = 0; i < 20; ++i)
      wxTheApp->ProcessIdle();
    EXPECT_EQ(pFirst->GetEndedUpdateCount(), 0);
    EXPECT_EQ(pSecond->GetEndedUpdateCount(), 0);
  });
}

TEST(MyWorkspacesNodeGuiTest, ThePerspectiveShowsOnlyThePageAndPassesOtherCommandsToItsBase)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    VWX::CMyWorkspacesPsp* pPsp = OpenWorkspaces(t);
    ASSERT_NE(pPsp, nullptr);
    VWX::IWndDetail* pPage = pPsp->GetDisplayIWnd();
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage, static_cast<VWX::IWndDetail*>(NodeOf(t)->GetPageView()));

    // Another node opens in a floating frame, whatever mode was asked.
    const auto fnFloating = [] {
      int nCount = 0;
      // Frames already being deleted are left out, as they stay in the list until their deletion
      // is carried out.
      for (wxWindow* pWindow : wxTopLevelWindows)
        nCount += dynamic_cast<VWX::CFloatingFrame*>(pWindow) != nullptr && !pWindow->IsBeingDeleted() ? 1 : 0;
      return nCount;
    };
    const int nBefore = fnFloating();
    // The node decides here, not the mode: the repository asked for in the current tab still gets
    // a frame, and the page asked for in a new frame below gets none.
    pPsp->OpenWindow(CNodePtr(t.pRepos), VWX::WND_LAUNCH_CURRENT_TAB, 0);
    EXPECT_EQ(fnFloating(), nBefore + 1);
    EXPECT_EQ(pPsp->GetDisplayIWnd(), pPage) << "the page stays";
    pPsp->OpenWindow(static_cast<CNodePtr>(t.pRepos->GetFactory()->GetMyWorkspacesNode()), VWX::WND_LAUNCH_NEW_FRAME,
                     0);
    EXPECT_EQ(fnFloating(), nBefore + 1) << "the page opens in place";

    // The connection commands are the split perspective's.
    const int CMD_DISCONNECT = 20113;
    EXPECT_TRUE(pPsp->HandleBaseUpdateUI(CMD_DISCONNECT)) << "connected";
    EXPECT_TRUE(pPsp->HandleBaseCmd(CMD_DISCONNECT));
    // Checked right after the command with no wait between, so the disconnect is complete when
    // HandleBaseCmd returns. It comes last in the test because the steps above run with the
    // connection up.
    EXPECT_FALSE(t.pServer->GetConnection()->IsConnected());
    EXPECT_FALSE(pPsp->HandleBaseUpdateUI(20123)) << "nothing to create a workspace on";
  });
}

} // namespace TEST
} // namespace KOLVEX

namespace KOLVEX {
namespace TEST {

TEST(MyWorkspacesNodeGuiTest, RefreshWorkspacesAsksTheServerForEachWorkspacesState)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    const uint32_t nFirst = AddLocal(t, "first");
    const uint32_t nSecond = AddLocal(t, "second");
    CMyWorkspacesNode& tNode = *NodeOf(t);
    Children(tNode);
    // The pointers are collected once and used on both sides of the command, so the same two nodes
    // are compared before and after.
    std::vector<CMappingFolderNode*> aRoots = {RootOf(t, nFirst), RootOf(t, nSecond)};
    for (CMappingFolderNode* pRoot : aRoots)
    {
      ASSERT_NE(pRoot, nullptr);
      // Never asked, a workspace that has taken in nothing seems up to date.
      ASSERT_EQ(pRoot->GetServerStatus(), CMappingFolderNode::SERVER_STATUS_UP_TO_DATE);
    }
    OpenWorkspaces(t);
    EXPECT_TRUE(tNode.OnTreeUpdateUI(20270));
    EXPECT_TRUE(tNode.OnTreeCmd(20270, MainFrame().GetActivePerspective()));
    // AddLocal registers a workspace without updating it, so the stream holds changes it has not
    // taken. The answer changes from up to date to out of date only because the server was asked.
    for (CMappingFolderNode* pRoot : aRoots)
      EXPECT_EQ(pRoot->GetServerStatus(), CMappingFolderNode::SERVER_STATUS_OUT_OF_DATE) << "asked now";
  });
}

TEST(MyWorkspacesNodeGuiTest, ADeletedRepositorysPerspectiveHasNoNodeAndNoTools)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    {
      // The question answered; then the client asks for another
      // repository, which is declined.
      CModalDriver tDriver;
      std::vector<std::string> aTitles;
      for (int nAnswer : {wxID_OK, wxID_CANCEL, wxID_CANCEL})
        tDriver.Answer(nAnswer, [&](wxDialog& dialog) { aTitles.push_back(dialog.GetTitle().utf8_string()); });
      ASSERT_TRUE(t.pRepos->OnTreeCmd(VWX::CReposNode::CMD_DELETE_REPOSITORY, MainFrame().GetActivePerspective()));
      EXPECT_EQ(aTitles, (std::vector<std::string>{"Delete Repository", "Create Repository", "Repository Selection"}));
    }
    ASSERT_EQ(t.pRepos->GetFactory(), nullptr) << "the repository is gone";
    // The repository's node outlives its factory, so a perspective can still be made for it. It is
    // made directly and not through the frame, which is why the test destroys it at the end.
    auto* pPsp = new VWX::CMyWorkspacesPsp(MainFrame().GetHostPanel(), VWX::CReposNodePtr(t.pRepos));
    pPsp->Populate();
    EXPECT_EQ(static_cast<VWX::CNode*>(pPsp->GetNode()), nullptr);
    ASSERT_NE(pPsp->GetFilterTB(), nullptr);
    // The toolbar itself must still exist, which the assertion above makes sure of; it is only
    // without these four tools.
    for (int nTool : {20123, 20102, 20270, 20331})
      EXPECT_EQ(pPsp->GetFilterTB()->FindById(nTool), nullptr) << nTool;
    EXPECT_FALSE(pPsp->HandleBaseUpdateUI(20123));
    EXPECT_FALSE(pPsp->HandleBaseCmd(20123)) << "nothing answers for a gone repository";
    pPsp->Destroy();
  });
}

// With the repository's projects bit the Workspaces perspective offers its
// Options tool, which opens the options of the page's sections; without
// it there is no such tool.
TEST(MyWorkspacesNodeGuiTest, TheOptionsToolComesWithProjectsAndOpensThePagesOptions)
{
  const int CMD_OPTIONS = 20331;
  // Each flag word gets a client run of its own, and the trace names the one that failed.
  for (const char* pszFlags : {DEMO_FLAGS, PROJECT_FLAGS})
  {
    SCOPED_TRACE(pszFlags);
    RunOnDemoClient({"--repository", pszFlags}, [&](TDemoClient& t) {
      VWX::CMyWorkspacesPsp* pPsp = OpenWorkspaces(t);
      ASSERT_NE(pPsp, nullptr);
      ASSERT_NE(pPsp->GetFilterTB(), nullptr);
      // Compares addresses, not text. This works because the loop runs over the two arrays
      // themselves, so pszFlags points at the start of one of them.
      if (pszFlags == DEMO_FLAGS)
      {
        EXPECT_EQ(pPsp->GetFilterTB()->FindById(CMD_OPTIONS), nullptr);
        // Leaves only the lambda of this run; the loop goes on with the other flag word.
        return;
      }
      std::string strTitle;
      CModalDriver tDriver;
      // The dialog is cancelled, as only its title matters here. The title is kept in a variable
      // outside the step and compared once the answer has been used.
      tDriver.Answer(wxID_CANCEL, [&](wxDialog& dialog) { strTitle = dialog.GetTitle().utf8_string(); });
      ASSERT_TRUE(ClickTool(pPsp->GetFilterTB(), CMD_OPTIONS));
      EXPECT_TRUE(IdleUntil([&] { return tDriver.AllUsed(); }));
      EXPECT_EQ(strTitle, "My Tasks Options");
    });
  }
}

} // namespace TEST
} // namespace KOLVEX
