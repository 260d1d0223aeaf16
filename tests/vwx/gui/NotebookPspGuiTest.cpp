// The notebook perspective on real windows: its layout, made once; opening
// nodes by launch mode (a table); command routing with its one guard for
// every notebook perspective; which nodes stand for its own node when
// windows are refreshed; and closing, where a tab may refuse.

#include "GuiHarness.h"
#include "IdleDriver.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "SplitPspFixture.h"
#include "VROOptionsConfig.h"
#include "VWXCommandIDs.h"
#include "VWXConnectionNode.h"
#include "VWXFloatingFrame.h"
#include "VWXMainFrame.h"
#include "VWXNotebook.h"
#include "VWXPspReposTB.h"
#include "VWXReposNode.h"
#include "VWXApplication.h"
#include "VWXRootNode.h"
#include "VWXServerNodeFactory.h"
#include "VWXSplitPspSplitter.h"
#include "VWXSplitPspTB.h"
#include "WaitFor.h"

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::App;
using TEST::CHostFrame;
using TEST::CountWindows;
using TEST::SameBitmap;
using TEST::CRecordingWnd;
using TEST::CShowNode;
using TEST::CShowNodes;
using TEST::CTestNotebookPsp;
using TEST::MainFrameBase;
using TEST::RunInFullClient;
using TOptions = VRO::COptionsConfig;
using namespace VWX;


// Finds the window in the sizer slot counted from 0. A panel without a sizer, an index past the
// end, or a slot holding a spacer or a nested sizer gives null, so a missing window fails a
// comparison instead of crashing the test. The panel itself must not be null.
wxWindow* ItemWindow(wxWindow* pPanel, size_t nItem)
{
  wxSizer* pSizer = pPanel->GetSizer();
  if (pSizer == nullptr || nItem >= pSizer->GetItemCount())
    return nullptr;
  return pSizer->GetItem(nItem)->GetWindow();
}

// Tests take this count before acting and compare the difference, so frames that were already open
// do not matter.
int FrameCount()
{
  return MainFrameBase().GetFloatingFrames().GetCount();
}

void CloseFloatingFrames()
{
  // The loop walks a local array of ids, not the main frame's own list, and looks each window up
  // again, so an id whose window is already gone is skipped.
  const VCM::CArray<long> aFrames = MainFrameBase().GetFloatingFrames();
  for (int i = 0; i < aFrames.GetCount(); ++i)
    if (wxWindow* pFrame = wxWindow::FindWindowById(aFrames[i]))
      pFrame->Close(true);
  // wxWidgets puts off deleting a closed frame until idle time. Idle processing must therefore run
  // here, while the nodes shown in those frames still exist.
  App().ProcessIdle();
  App().ProcessIdle();
}

// The cast is unchecked, so every node passed in must really be a CTestNode. An empty handle gives
// "-".
std::string NodeName(CNodePtr node)
{
  return node ? static_cast<TEST::CTestNode*>(static_cast<CNode*>(node))->Name() : "-";
}

// Keeps three outcomes apart: "" when no tab is selected, "?" when the selected page has no page
// info, otherwise the name of the node it shows.
std::string SelectedNode(CNotebook& tBook)
{
  if (tBook.GetSelection() == wxNOT_FOUND)
    return "";
  CNotebook::TPageInfo info;
  if (!tBook.GetPageInfo(tBook.GetPage(static_cast<size_t>(tBook.GetSelection())), info))
    return "?";
  return NodeName(info.m_tNode);
}

// A node whose window is an editor's kind, which the options may float.
class CEditorKindNode : public CShowNode
{
public:
  using CShowNode::CShowNode;
  // This kind is what FLOAT_EDITOR acts on: with the option set, mode 0 floats this node but keeps
  // a plain CShowNode in the notebook.
  int32_t GetDisplayWndType() override { return IWndDetail::WND_TYPE_EDITOR; }
};

// The perspective with its window built, filling a host of its own.
struct CScene
{
  // With bBuild false the perspective fills its host but has no notebook yet, so a test can act on
  // it before the first RefreshWnd.
  explicit CScene(CReposNodePtr repository = CReposNodePtr(), bool bWithCtrler = true, bool bBuild = true)
    : pPsp(new CTestNotebookPsp(tHost.Get(), repository, bWithCtrler))
  {
    tHost.Fill(pPsp);
    if (bBuild)
      pPsp->RefreshWnd();
  }
  // Dereferences without a check, so it may be called only once the window is built; before that
  // GetNotebook returns null.
  CNotebook& Book() const { return *pPsp->GetNotebook(); }

  // Must stay declared before pPsp: members are initialised in this order, and the perspective is
  // created with tHost.Get() as its parent.
  CHostFrame tHost;
  CTestNotebookPsp* pPsp;
};

TEST(NotebookPspGuiTest, ControllerOnTheLeftNotebookOnTheRightMadeOnce)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TEST::CDetachedRepos tRepos;
    CScene tScene(tRepos.Node());
    CTestNotebookPsp& tPsp = *tScene.pPsp;
    CSplitPspSplitter* pSplitter = tPsp.GetSplitter();
    ASSERT_NE(pSplitter, nullptr);
    EXPECT_EQ(pSplitter->GetId(), 5004);
    EXPECT_EQ(ItemWindow(&tPsp, 0), pSplitter);
    EXPECT_EQ(pSplitter->GetSplitMode(), wxSPLIT_VERTICAL);
    EXPECT_EQ(pSplitter->GetWindow1(), tPsp.GetCtrlerPanel());
    EXPECT_EQ(pSplitter->GetWindow2(), tPsp.GetRightPanel());

    wxPanel* pLeft = tPsp.GetCtrlerPanel();
    EXPECT_EQ(pLeft->GetBackgroundColour(), *wxWHITE);
    EXPECT_TRUE(pLeft->HasFlag(wxBORDER_SIMPLE));
    ASSERT_NE(tPsp.GetReposTB(), nullptr);
    EXPECT_EQ(ItemWindow(pLeft, 0), tPsp.GetReposTB()) << "the repository toolbar first";
    EXPECT_EQ(ItemWindow(pLeft, 1), tPsp.pCtrler);
    wxSizerItem* pCtrlerItem = pLeft->GetSizer()->GetItem(1);
    // The mask drops other flags, so the test demands only that the controller expands and has its
    // border at the top.
    EXPECT_EQ(pCtrlerItem->GetFlag() & (wxTOP | wxEXPAND), wxTOP | wxEXPAND);
    EXPECT_EQ(pCtrlerItem->GetBorder(), 5);

    wxPanel* pRight = tPsp.GetRightPanel();
    EXPECT_TRUE(pRight->HasFlag(wxBORDER_SIMPLE));
    ASSERT_NE(tPsp.GetFilterTB(), nullptr);
    EXPECT_EQ(ItemWindow(pRight, 0), tPsp.GetFilterTB()) << "the filter toolbar first, asked by flag 4";
    EXPECT_EQ(ItemWindow(pRight, 1), tPsp.GetNotebook());
    EXPECT_EQ(tPsp.GetNotebook()->GetId(), 5002);
    EXPECT_EQ(tPsp.GetContainingWnd(), tPsp.GetNotebook());

    // The baseline is taken after the scene's own RefreshWnd, so the call below is the second
    // layout and must reuse the splitter, panels, controller and notebook.
    const int nWindows = CountWindows(&tPsp);
    CNotebook* pBook = tPsp.GetNotebook();
    tPsp.RefreshWnd();
    EXPECT_EQ(CountWindows(&tPsp), nWindows) << "a second layout makes no window";
    EXPECT_EQ(tPsp.GetNotebook(), pBook);
    EXPECT_EQ(tPsp.GetCtrler(), tPsp.pCtrler);
    EXPECT_EQ(tPsp.nCtrlersMade, 1);
    EXPECT_EQ(pSplitter->GetWindow1(), pLeft);

    tPsp.Populate();
    tPsp.OnInitialize();
    // The whole record is compared, so it also shows that the two layouts above added no recorded
    // call of their own.
    EXPECT_EQ(tPsp.pCtrler->aCalls, (std::vector<std::string>{"Populate", "OnInitialize"}));
  });
}

TEST(NotebookPspGuiTest, WithoutAControllerItsPanelStaysEmpty)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CShowNodes nodes("A");
    CScene tScene(CReposNodePtr(), false);
    CTestNotebookPsp& tPsp = *tScene.pPsp;
    // The scene has already built the window once. The count staying at 1 after this second layout
    // shows that a null controller is remembered as the answer and not requested again.
    tPsp.RefreshWnd();
    EXPECT_EQ(tPsp.nCtrlersMade, 1);
    EXPECT_EQ(tPsp.GetCtrler(), nullptr);
    EXPECT_EQ(tPsp.GetCtrlerPanel()->GetSizer()->GetItemCount(), 0u);
    EXPECT_TRUE(tPsp.GetCtrlerPanel()->GetChildren().empty()) << "no repository, no toolbar";
    EXPECT_EQ(tPsp.GetReposTB(), nullptr);
    // With no controller there is nothing to pass these calls on to; they must get by with null,
    // and the notebook must still open nodes afterwards.
    tPsp.Populate();
    tPsp.OnInitialize();
    tPsp.OpenWindow(CNodePtr(nodes["A"]), WND_LAUNCH_CURRENT_TAB, 0);
    EXPECT_EQ(tPsp.GetNotebook()->GetPageCount(), 1u);
  });
}

// One row of the table: the node and mode to open, then the state expected afterwards. For mode 1
// with "N", the tab of A stays selected and a second one is added, giving 0 new frames, 2 pages
// and "A".
struct TOpenCase
{
  const char* pszName;
  // A plain number, cast to TWndLaunchMode at the call, so that the table can also hold a value
  // such as 7 that opens nothing.
  int nMode;
  // "E" a node of the editor's kind, "N" a plain one, "" an empty handle.
  const char* pszNode;
  // The increase in floating frames caused by this one call, not the total.
  int nNewFrames;
  // The total after the call, counting the tab that A already had. Showing E in the current tab
  // replaces A, so it stays 1.
  size_t nPages;
  const char* pszSelected;
};

// The notebook starts with node A in its one tab; the options float
// editors ("chkEditor").
const TOpenCase OPEN_CASES[] = {
  {"DefaultFloatsTheKindTheOptionsFloat", 0, "E", 1, 1, "A"},
  {"CurrentTabKeepsThatKindInTheNotebook", 4, "E", 0, 1, "E"},
  {"DefaultShowsAPlainNodeInTheCurrentTab", 0, "N", 0, 1, "N"},
  {"NewTabLeavesTheSelection", 1, "N", 0, 2, "A"},
  {"NewSelectedTab", 2, "N", 0, 2, "N"},
  {"NewFrame", 3, "N", 1, 1, "A"},
  {"ModeSevenDoesNothing", 7, "N", 0, 1, "A"},
  {"AnEmptyNodeDoesNothing", 0, "", 0, 1, "A"},
};

TEST(NotebookPspGuiTest, OpensANodeByLaunchMode)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // Set once ahead of the loop and left on for every row; the rows for plain nodes show that it
    // affects only the editor's kind.
    TOptions().SetFloatWindowByDefault(TOptions::FLOAT_EDITOR, true);
    for (const TOpenCase& tCase : OPEN_CASES)
    {
      SCOPED_TRACE(tCase.pszName);
      CShowNodes nodes("A N");
      // Both node sets are declared outside the inner block, so they outlive the scene and are
      // still there when the idle call after the block finishes deferred deletions.
      CEditorKindNode tEditorNode(L"E");
      {
        CScene tScene;
        tScene.pPsp->OpenWindow(CNodePtr(nodes["A"]), WND_LAUNCH_CURRENT_TAB, 0);
        ASSERT_EQ(tScene.Book().GetPageCount(), 1u);
        // Counted after A is opened, so only the call under test can change the difference.
        const int nFrames = FrameCount();
        const std::string strNode = tCase.pszNode;
        CNodePtr node = strNode == "E" ? CNodePtr(&tEditorNode) : strNode == "N" ? CNodePtr(nodes["N"]) : CNodePtr();
        tScene.pPsp->OpenWindow(node, static_cast<TWndLaunchMode>(tCase.nMode), 0);
        EXPECT_EQ(FrameCount() - nFrames, tCase.nNewFrames);
        EXPECT_EQ(tScene.Book().GetPageCount(), tCase.nPages);
        EXPECT_EQ(SelectedNode(tScene.Book()), tCase.pszSelected);
        CloseFloatingFrames();
      }
      App().ProcessIdle();
    }
  });
}

TEST(NotebookPspGuiTest, BeforeItsWindowIsBuiltOpeningDoesNothing)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CShowNodes nodes("A");
    CScene tScene(CReposNodePtr(), true, false);
    const int nFrames = FrameCount();
    // Mode 3 matters here: a new frame would need no notebook, yet nothing may open before the
    // window is built. The node's nAsked must stay 0 as well.
    for (int nMode : {0, 2, 3, 4})
      tScene.pPsp->OpenWindow(CNodePtr(nodes["A"]), static_cast<TWndLaunchMode>(nMode), 0);
    EXPECT_EQ(nodes["A"]->nAsked, 0);
    EXPECT_EQ(FrameCount(), nFrames);
    EXPECT_EQ(tScene.pPsp->GetNotebook(), nullptr);
  });
}

// Back onto a node the options now float opens its frame; the history
// stays where it was, since the perspective itself shows nothing new.
TEST(NotebookPspGuiTest, BackOntoAFloatingNodeOpensItsFrame)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CShowNodes nodes("A B");
    CEditorKindNode tEditorNode(L"E");
    {
      CScene tScene;
      CTestNotebookPsp& tPsp = *tScene.pPsp;
      tPsp.OpenWindow(CNodePtr(nodes["A"]), WND_LAUNCH_CURRENT_TAB, 0);
      // The explicit current-tab mode puts the editor's kind into the notebook, and so into the
      // history, at position 1.
      tPsp.OpenWindow(CNodePtr(&tEditorNode), WND_LAUNCH_CURRENT_TAB, 0);
      tPsp.OpenWindow(CNodePtr(nodes["B"]), WND_LAUNCH_CURRENT_TAB, 0);
      ASSERT_EQ(CShowNodes::Names(tPsp.GetHistory()), "A E B");
      ASSERT_EQ(tPsp.GetHistoryPosition(), 2u);
      TOptions().SetFloatWindowByDefault(TOptions::FLOAT_EDITOR, true);
      const int nFrames = FrameCount();
      // From B at position 2, Back aims at E at position 1. E now floats by default, so one frame
      // opens while the position stays 2 and B stays selected.
      EXPECT_TRUE(tPsp.HandleCmd(CMD_BACK));
      EXPECT_EQ(FrameCount(), nFrames + 1);
      EXPECT_EQ(tPsp.GetHistoryPosition(), 2u);
      EXPECT_EQ(CShowNodes::Names(tPsp.GetHistory()), "A E B");
      EXPECT_EQ(SelectedNode(tScene.Book()), "B");
      CloseFloatingFrames();
    }
    App().ProcessIdle();
  });
}

// Answers 20350 itself, or asks the other perspective while it routes.
class CNestingPsp : public CTestNotebookPsp
{
public:
  static const int COMMAND = 20350;
  using CTestNotebookPsp::CTestNotebookPsp;
  // Runs inside this perspective's own HandleCmd, so asking pOther from here is a nested request
  // made while routing is still under way.
  bool HandleBaseCmd(int nCommand) override
  {
    if (nCommand != COMMAND)
      return CTestNotebookPsp::HandleBaseCmd(nCommand);
    if (pOther != nullptr)
      bNestedAnswer = pOther->HandleCmd(COMMAND);
    return true;
  }
  // Returning true is what gets the outer event enabled. The nested event is a separate object, so
  // whether it was touched can be read on its own.
  bool HandleBaseUpdateUI(unsigned int nCommand) override
  {
    if (nCommand != COMMAND)
      return CTestNotebookPsp::HandleBaseUpdateUI(nCommand);
    if (pOther != nullptr)
    {
      wxUpdateUIEvent tNested(COMMAND);
      pOther->HandleUpdateUI(tNested);
      bNestedTouched = tNested.GetSetEnabled();
    }
    return true;
  }
  CNotebookPsp* pOther = nullptr;
  // Starts true, as does bNestedTouched, so a false seen by the test must come from a nested
  // request that really ran and was refused.
  bool bNestedAnswer = true;
  bool bNestedTouched = true;
};

TEST(NotebookPspGuiTest, RoutingIsNotReenteredAcrossNotebookPerspectives)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CHostFrame tHost;
    CNestingPsp* pFirst = new CNestingPsp(tHost.Get());
    CNestingPsp* pSecond = new CNestingPsp(tHost.Get(), CReposNodePtr(), true, 0, L"Second");
    // The control case: the second perspective does answer this command when nothing else is
    // routing, so the later refusal can come only from the guard.
    EXPECT_TRUE(pSecond->HandleCmd(CNestingPsp::COMMAND)) << "alone it answers";
    wxUpdateUIEvent tAlone(CNestingPsp::COMMAND);
    pSecond->HandleUpdateUI(tAlone);
    EXPECT_TRUE(tAlone.GetSetEnabled() && tAlone.GetEnabled());

    pFirst->pOther = pSecond;
    EXPECT_TRUE(pFirst->HandleCmd(CNestingPsp::COMMAND));
    EXPECT_FALSE(pFirst->bNestedAnswer) << "refused while the first routes";
    wxUpdateUIEvent tOuter(CNestingPsp::COMMAND);
    pFirst->HandleUpdateUI(tOuter);
    EXPECT_FALSE(pFirst->bNestedTouched) << "the nested request is left untouched";
    EXPECT_TRUE(tOuter.GetEnabled());
    // The guard belongs to the class and not to one object, which is why the first perspective's
    // routing blocks the second. It must be down again once the outer calls return.
    EXPECT_FALSE(CNotebookPsp::IsProcessingEvents());
  });
}

// A focused window beside the perspective, answering 20350 and 20122.
struct CFocusScene : CScene
{
  // The text control is a child of the host, not of the perspective, so a command reaches it only
  // through the focus. The CScene base is built first, so tHost is ready here.
  CFocusScene() : pText(new wxTextCtrl(tHost.Get(), wxID_ANY))
  {
    tHost.Get()->GetSizer()->Add(pText, 0, wxEXPAND);
    tHost.Get()->Layout();
    // Bound without an id, so it takes any menu command that arrives. The id is recorded before
    // the throw, so a failing call is counted too.
    pText->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
      aReached.push_back(event.GetId());
      if (bThrow)
        throw std::runtime_error("the window's handler failed");
    });
    pText->SetFocus();
  }
  wxTextCtrl* pText;
  std::vector<int> aReached;
  bool bThrow = false;
};

TEST(NotebookPspGuiTest, AFailingFocusedWindowLeavesRoutingOpen)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CFocusScene tScene;
    // Focus can arrive some time after SetFocus returns, and the command would not find the text
    // control before then.
    ASSERT_TRUE(TEST::WaitFor([&] { return wxWindow::FindFocus() == tScene.pText; }));
    tScene.bThrow = true;
    // The exception passes out through HandleCmd, so the guard must be lowered during unwinding.
    // If it stayed up, all notebook perspectives would go on refusing commands.
    EXPECT_THROW(tScene.pPsp->HandleCmd(20350), std::runtime_error);
    EXPECT_FALSE(CNotebookPsp::IsProcessingEvents());
    tScene.bThrow = false;
    EXPECT_TRUE(tScene.pPsp->HandleCmd(20350)) << "the next command routes again";
    // Two entries: the call that threw and the one that succeeded.
    EXPECT_EQ(tScene.aReached, (std::vector<int>{20350, 20350}));
  });
}

// The perspective's own handling comes before the focused window's.
TEST(NotebookPspGuiTest, SelectRepositoryComesBeforeTheFocusedWindow)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CFocusScene tScene;
    ASSERT_TRUE(TEST::WaitFor([&] { return wxWindow::FindFocus() == tScene.pText; }));
    TEST::CModalDriver tDriver;
    std::vector<std::string> aTitles;
    // Without a registered server the choice asks for one first.
    for (int i = 0; i < 2; ++i)
      tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) { aTitles.push_back(tDialog.GetTitle().utf8_string()); });
    EXPECT_TRUE(tScene.pPsp->HandleCmd(CMD_SELECT_REPOSITORY));
    EXPECT_EQ(aTitles, (std::vector<std::string>{"Register Server", "Repository Selection"}));
    EXPECT_TRUE(tScene.aReached.empty());
  });
}

// A window of the perspective that records which nodes it is told about.
class CRefreshWnd : public CRecordingWnd
{
public:
  using CRecordingWnd::CRecordingWnd;
  // This overload hides the inherited Refresh, which the using line below brings back. The flag is
  // not recorded, and the stored pointers serve only for comparison.
  void Refresh(CNodePtr node, bool) override { aRefreshed.push_back(static_cast<CNode*>(node)); }
  using wxPanel::Refresh;
  std::vector<CNode*> aRefreshed;
};

TEST(NotebookPspGuiTest, TheServerAndRepositoryStandForTheOwnNode)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TEST::CServerRepos tThis(TEST::LocalRegistration(9, L"alice"));
    TEST::CServerRepos tOther(TEST::LocalRegistration(11, L"alice"), 1, L"other");
    CReposNodePtr otherRepos = tThis.OtherRepos(2, L"second");
    TEST::CTestNode tOwn(L"own");
    CScene tScene(tThis.Node());
    CTestNotebookPsp& tPsp = *tScene.pPsp;
    tPsp.SetNode(CNodePtr(&tOwn));
    CRefreshWnd* pWnd = new CRefreshWnd(&tPsp, CPerspectivePtr(&tPsp));
    CServerNodeFactory& tServers = wxGetApp().GetServerNodeFactory();
    struct
    {
      const char* pszName;
      CNodePtr node;
      // The second argument of RefreshNodeWindows. With false even this repository is passed on as
      // itself, as the fourth row shows.
      bool bFlag;
      bool bStandsForOwn;
    } aCases[] = {
      {"root", CNodePtr(tServers.GetRootNode()), true, true},
      {"this server", CNodePtr(tThis.Server()), true, true},
      {"this repository", CNodePtr(tThis.Node()), true, true},
      {"this repository, flag false", CNodePtr(tThis.Node()), false, false},
      {"another server", CNodePtr(tOther.Server()), true, false},
      {"another repository of the server", CNodePtr(otherRepos), true, false},
      {"another server's repository", CNodePtr(tOther.Node()), true, false},
    };
    for (const auto& tCase : aCases)
    {
      SCOPED_TRACE(tCase.pszName);
      pWnd->aRefreshed.clear();
      tOwn.Log().Clear();
      tPsp.RefreshNodeWindows(tCase.node, tCase.bFlag);
      CNode* pExpected = tCase.bStandsForOwn ? &tOwn : static_cast<CNode*>(tCase.node);
      // Needed before the comparison: with nothing recorded, both vectors would be empty and
      // equal. How often the window is told is left open, but each time it must be the expected
      // node.
      ASSERT_FALSE(pWnd->aRefreshed.empty());
      EXPECT_EQ(pWnd->aRefreshed, std::vector<CNode*>(pWnd->aRefreshed.size(), pExpected));
      EXPECT_EQ(tOwn.Log().Count("Refresh own -1 1 1"), tCase.bStandsForOwn ? 1 : 0) << "at once, no parent";
    }

    TEST::CTestNode tParent(L"parent");
    // Gives the own node a parent, the one difference from the "this repository" row above. The
    // window is still told of tOwn, but tOwn gets no refresh of its own.
    tParent.Populate({&tOwn});
    tOwn.Log().Clear();
    pWnd->aRefreshed.clear();
    tPsp.RefreshNodeWindows(CNodePtr(tThis.Node()), true);
    EXPECT_EQ(pWnd->aRefreshed, (std::vector<CNode*>{&tOwn}));
    EXPECT_EQ(tOwn.Log().Count("Refresh own -1 1 1"), 0) << "its parent's refresh will reach it";
    tParent.Populate({});
  });
}

// A node whose tab caption, tooltip and image the test sets.
class CTabNode : public CShowNode
{
public:
  using CShowNode::CShowNode;
  // The getters read the fields at each call, so a changed field shows in a tab only after the tab
  // asks again.
  VCM::CString GetTabTxt() override { return strTab; }
  VCM::CString GetToolTipTxt() override { return strTip; }
  EImageId GetTabImage(bool) override { return nImage; }
  VCM::CString strTab = L"before";
  VCM::CString strTip = L"tip before";
  EImageId nImage = IMG_APPLICATION;
};


TEST(NotebookPspGuiTest, ANodeInTwoTabsUpdatesBoth)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CTabNode tNode(L"T");
    CShowNodes nodes("other");
    CScene tScene;
    CNotebook& tBook = tScene.Book();
    tBook.AddNewPage(CNodePtr(&tNode), 1, 0);
    tBook.AddNewPage(CNodePtr(nodes["other"]), 1, 0);
    tBook.AddNewPage(CNodePtr(&tNode), 1, 0);
    ASSERT_EQ(tBook.GetPageCount(), 3u);
    ASSERT_EQ(tBook.GetPageText(0), "before");
    tNode.strTab = L"after";
    tNode.strTip = L"tip after";
    // The same number serves below as the index into the main frame's image list, which is how the
    // expected bitmap is found.
    tNode.nImage = static_cast<EImageId>(4);
    tScene.pPsp->RefreshNodeWindows(CNodePtr(&tNode), false);
    const wxBitmap tExpected = MainFrameBase().GetImageList()->GetBitmap(4);
    // Pages 0 and 2 show tNode. Page 1 lies between them with another node, so it would reveal an
    // update that stopped at the first match or touched every tab.
    for (size_t nPage : {0u, 2u})
    {
      EXPECT_EQ(tBook.GetPageText(nPage), "after") << nPage;
      EXPECT_EQ(tBook.GetPageToolTip(nPage), "tip after") << nPage;
      EXPECT_TRUE(SameBitmap(tBook.GetPageBitmap(nPage), tExpected)) << nPage;
    }
    EXPECT_EQ(tBook.GetPageText(1), "other");
    EXPECT_EQ(tBook.GetSelection(), 2) << "no tab is selected by a refresh";
  });
}

// An editor that may refuse to close.
class CVetoEditor : public wxPanel
{
public:
  // Refuses only when the event allows it, so a forced close gets through. When it does not refuse
  // it leaves the panel alive, and removing it is up to whoever asked.
  CVetoEditor(wxWindow* pParent, bool bVeto) : wxPanel(pParent), bVeto(bVeto)
  {
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
      ++nAsked;
      // The constructor parameter of the same name hides the member and is not captured, so the
      // member has to be reached through this.
      if (this->bVeto && event.CanVeto())
        event.Veto();
    });
  }
  bool bVeto;
  int nAsked = 0;
};

TEST(NotebookPspGuiTest, ARefusingTabKeepsThePerspectiveOpen)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CShowNodes nodes("A");
    CScene tScene;
    CTestNotebookPsp& tPsp = *tScene.pPsp;
    CNotebook& tBook = tScene.Book();
    CVetoEditor* pEditor = new CVetoEditor(&tBook, true);
    tBook.AddNewWindow(pEditor, VCM::CString(L"editor"), VCM::CString(), IMG_APPLICATION, CNotebook::ADD_SELECT,
                       nullptr);
    tPsp.OpenWindow(CNodePtr(nodes["A"]), WND_LAUNCH_NEW_SELECTED_TAB, 0);
    ASSERT_EQ(tBook.GetPageCount(), 2u);

    EXPECT_FALSE(tPsp.CloseAllTabs());
    EXPECT_NE(tBook.GetPageIndex(pEditor), wxNOT_FOUND) << "the refusing editor keeps its tab";

    // Moves the selection to the last tab, then opens another one selected, so the editor's tab is
    // not the current one when the close begins. Otherwise the selection check below could pass
    // without anything having been selected.
    tBook.SetSelection(static_cast<size_t>(tBook.GetPageCount() - 1));
    tPsp.OpenWindow(CNodePtr(nodes["A"]), WND_LAUNCH_NEW_SELECTED_TAB, 0);
    wxCloseEvent tAsk(wxEVT_CLOSE_WINDOW);
    tAsk.SetCanVeto(true);
    tPsp.HandleClose(tAsk);
    EXPECT_TRUE(tAsk.GetVeto());
    EXPECT_EQ(tPsp.nClosedAfterTabs, 0);
    EXPECT_EQ(tBook.GetSelection(), tBook.GetPageIndex(pEditor)) << "the refusing tab is selected";

    // An event that cannot be vetoed: the editor's CanVeto test fails, so the close runs to its
    // end and the step after the tabs is reached once.
    wxCloseEvent tForce(wxEVT_CLOSE_WINDOW);
    tForce.SetCanVeto(false);
    tPsp.HandleClose(tForce);
    EXPECT_EQ(tPsp.nClosedAfterTabs, 1);

    // A child of the perspective but not a page of its notebook: CloseWindow must answer false and
    // leave it alive. The weak reference would turn null if it were destroyed.
    wxPanel* pStranger = new wxPanel(&tPsp);
    wxWeakRef<wxPanel> stranger(pStranger);
    EXPECT_FALSE(tPsp.CloseWindow(pStranger));
    EXPECT_NE(stranger.get(), nullptr);
  });
}

TEST(NotebookPspGuiTest, ClosingAPageRemovesItsTab)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CScene tScene;
    CNotebook& tBook = tScene.Book();
    CVetoEditor* pEditor = new CVetoEditor(&tBook, false);
    wxWeakRef<CVetoEditor> editor(pEditor);
    tBook.AddNewWindow(pEditor, VCM::CString(L"editor"), VCM::CString(), IMG_APPLICATION, CNotebook::ADD_SELECT,
                       nullptr);
    EXPECT_TRUE(tScene.pPsp->CloseWindow(pEditor));
    EXPECT_EQ(tBook.GetPageCount(), 0u);
    // The tab is gone at once, but the editor's deletion may wait for idle time, so the weak
    // reference is checked only after this.
    App().ProcessIdle();
    EXPECT_EQ(editor.get(), nullptr);
  });
}

} // namespace
} // namespace KOLVEX
