// The main frame's perspectives: each kind found or made once per
// repository on the host panel, the one Administration perspective, a
// workspace's perspective switching the repository first, the selection
// that shows one and leaves floating ones alone, the next and previous
// commands, late layout events, and the perspectives of a deleted
// repository or workspace.

#include "GuiHarness.h"
#include "LocalServerRegistration.h"
#include "PerspectiveFixture.h"
#include "SplitPspFixture.h"
#include "VDBMappingRecord.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXIssuesNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMergesNode.h"
#include "VWXNotebookPsp.h"
#include "VWXPerspectivesTB.h"
#include "VWXPspCtrler.h"
#include "VWXPspInitResizeEvent.h"
#include "VWXPspTBWorkspacesCtrl.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXRootNode.h"
#include "VWXServerNodeFactory.h"
#include "VWXTreeNotebookPsp.h"
#include "VWXTreeView.h"
#include "VWXWsPsp.h"
#include "WorkspaceFixture.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CDetachedRepos;
using TEST::CPanelPerspective;
using TEST::CServerRepos;
using TEST::MainFrame;
using TEST::RunInFullClient;
using namespace VWX;

// A pointer to a frame method that makes one kind of perspective for a repository, so that tables
// can list the kinds and loops can call them with (tFrame.*pfn)(node).
typedef void (CFrame::*TCreate)(CReposNodePtr);

// The perspectives the frame made on its host panel, in list order.
std::vector<CPerspective*> Made()
{
  // The result is a snapshot held by value, so DestroyMade can walk it while the windows go,
  // whatever happens meanwhile to the frame's own list. Tests also index it, which relies on the
  // list order being kept.
  std::vector<CPerspective*> aMade;
  const VCM::CArray<CPerspective*>& aPerspectives = MainFrame().GetPerspectives();
  for (int i = 0; i < aPerspectives.GetCount(); ++i)
  {
    wxWindow* pWindow = aPerspectives[i]->GetWxWnd();
    // The parent tells the host panel's perspectives from floating ones and from those a fixture
    // made elsewhere. The null test must come first, as a perspective without a window has no
    // parent to ask for.
    if (pWindow != nullptr && pWindow->GetParent() == MainFrame().GetHostPanel())
      aMade.push_back(aPerspectives[i]);
  }
  return aMade;
}

// Counts by kind and by the address of the repository node. A null pRepos matches perspectives
// that belong to no repository, which is how the Administration test counts its one.
int CountOf(TPspType nType, CReposNode* pRepos)
{
  int nCount = 0;
  for (CPerspective* pMade : Made())
    nCount += pMade->GetType() == nType && pMade->GetReposNode().operator->() == pRepos ? 1 : 0;
  return nCount;
}

// Null when nothing is selected, so a test asserts on it before it reads anything through it.
CPerspective* Active()
{
  return MainFrame().GetActivePerspective().GetPerspective();
}

// The perspectives go before the test's nodes do.
void DestroyMade()
{
  for (CPerspective* pMade : Made())
    pMade->GetWxWnd()->Destroy();
}

bool InHostSizer(wxWindow* pWindow)
{
  wxSizer* pSizer = MainFrame().GetHostPanel()->GetSizer();
  // GetItem looks only among the sizer's direct items, not in nested sizers. A panel without a
  // sizer counts as not holding the window.
  return pSizer != nullptr && pSizer->GetItem(pWindow) != nullptr;
}

// Sends a menu command as a click would. ProcessEvent runs the handler before it returns, so the
// caller can check Active() on the next line. Its result is dropped: a command nobody handles
// shows up only in the checks that follow.
void Command(int nId)
{
  wxCommandEvent tEvent(wxEVT_MENU, nId);
  MainFrame().GetEventHandler()->ProcessEvent(tEvent);
}

// ---- Creation --------------------------------------------------------------------------------

struct TKind
{
  TCreate pfnCreate;
  TPspType nType;
  const char* pszName;
  // One number serves twice: as the tool's id in the perspectives row and as the menu command that
  // makes this kind.
  unsigned int nButton;
  // Whether a second request for the same repository, which finds the perspective, must raise its
  // refresh count by one. Only tree perspectives have that count here, so the value is not checked
  // for Workspaces.
  bool bRefreshedWhenFound;
};

// Each kind appears once, since CountOf tells perspectives apart by type and repository; a second
// row of the same kind would find the first row's perspective instead of making one.
// Administration is left out because its creation takes no repository.
const TKind KINDS[] = {
  {&CFrame::CreateMyWorkspacesPerspective, PSP_WORKSPACES, "Workspaces", 20287, true},
  {&CFrame::CreateMyWorkPerspective, PSP_MY_TASKS, "My Tasks", 20288, true},
  {&CFrame::CreateStreamsPerspective, PSP_REPOSITORY, "Streams", 20289, false},
  {&CFrame::CreateProjectsPerspective, PSP_PROJECTS, "Projects", 20290, false},
  {&CFrame::CreateMergeManagerPerspective, PSP_MERGING, "Merge Manager", 20291, false},
  {&CFrame::CreateIssuesPerspective, PSP_ISSUES, "Issues", 20292, false},
  {&CFrame::CreateReportsPerspective, PSP_REPORTS, "Reports", 20293, false},
};

// Each kind is asked for three times: for the first repository, which makes it, for the first
// again, which must find it, and for the second, which must make another and hide the first.
TEST(PerspectiveCreationGuiTest, EachKindIsMadeOncePerRepositoryAndSelected)
{
  TEST::CGuiHome tHome;
  // The ASSERT macros return from the function they stand in, so the lambda must return void. A
  // failed one ends the whole body, not just the current kind.
  RunInFullClient([] {
    CDetachedRepos tFirst(1, L"first"), tSecond(2, L"second");
    CFrame& tFrame = MainFrame();
    tFrame.GetPerspectivesTB()->SetRepos(tFirst.Node());
    for (const TKind& tKind : KINDS)
    {
      SCOPED_TRACE(tKind.pszName);
      (tFrame.*tKind.pfnCreate)(tFirst.Node());
      ASSERT_EQ(CountOf(tKind.nType, tFirst.Node().operator->()), 1);
      CPerspective* pMade = Active();
      ASSERT_NE(pMade, nullptr);
      EXPECT_EQ(pMade->GetType(), tKind.nType);
      // The std::string on the left makes this a comparison of text; two plain char pointers would
      // be compared by address.
      EXPECT_EQ(pMade->GetPspName().utf8_string(), tKind.pszName);
      EXPECT_EQ(pMade->GetToolBarBtnID(), tKind.nButton);
      EXPECT_EQ(pMade->GetWxWnd()->GetParent(), tFrame.GetHostPanel());
      EXPECT_TRUE(pMade->GetWxWnd()->IsShown());
      EXPECT_TRUE(InHostSizer(pMade->GetWxWnd()));
      // The Workspaces perspective is its page, not a tree (its own test
      // tells it).
      CTreeNotebookPsp* pTree = dynamic_cast<CTreeNotebookPsp*>(pMade);
      // Checks both directions at once: Workspaces must not be a tree, and every other kind must
      // be one, or the tree checks below would be skipped unnoticed.
      ASSERT_EQ(pTree == nullptr, tKind.nType == PSP_WORKSPACES);
      if (pTree != nullptr)
      {
        ASSERT_NE(pTree->GetCtrler(), nullptr) << "populated";
        // Both sides are cast to CNode first, so that the addresses compared are those of the same
        // base class, whatever classes the two calls return.
        EXPECT_EQ(static_cast<CNode*>(pTree->GetCtrler()->GetTreeView()->GetNode()),
                  static_cast<CNode*>(pTree->GetCtrlerRoot()))
          << "the tree starts at the perspective's root";
        // The repository node is the expected root unless one of the three kinds below replaces
        // it.
        CNode* pRoot = static_cast<CNode*>(tFirst.Node().operator->());
        if (tKind.nType == PSP_REPOSITORY)
          pRoot = static_cast<CNode*>(tFirst.Node()->GetFactory()->GetStreamsRoot());
        else if (tKind.nType == PSP_ISSUES)
          pRoot = static_cast<CNode*>(CNodePtr(tFirst.Node()->GetFactory()->GetIssuesNode()));
        else if (tKind.nType == PSP_MERGING)
          pRoot = static_cast<CNode*>(CNodePtr(tFirst.Node()->GetFactory()->GetMergesNode()));
        EXPECT_EQ(static_cast<CNode*>(pTree->GetCtrlerRoot()), pRoot)
          << "the Streams perspective's at the repository's Streams node, the Issues perspective's at its Issues "
             "node, the Merge Manager's at its Merging node, the others' at the repository";
      }
      // Read after the creation, so only the next request counts. If it is 1 here, My Tasks must
      // reach 2 and Streams must stay at 1.
      const int nRefreshed = pTree != nullptr ? pTree->GetReposRefreshCount() : 0;

      (tFrame.*tKind.pfnCreate)(tFirst.Node());
      EXPECT_EQ(CountOf(tKind.nType, tFirst.Node().operator->()), 1) << "found, not made again";
      EXPECT_EQ(Active(), pMade);
      if (pTree != nullptr)
      {
        EXPECT_EQ(pTree->GetReposRefreshCount(), nRefreshed + (tKind.bRefreshedWhenFound ? 1 : 0));
      }

      (tFrame.*tKind.pfnCreate)(tSecond.Node());
      EXPECT_EQ(CountOf(tKind.nType, tSecond.Node().operator->()), 1) << "another repository has its own";
      EXPECT_EQ(CountOf(tKind.nType, tFirst.Node().operator->()), 1);
      EXPECT_NE(Active(), pMade);
      EXPECT_FALSE(pMade->GetWxWnd()->IsShown()) << "only the selected one is shown";
      // The row offers the buttons the repository's rights allow.
      if (tFrame.GetPerspectivesTB()->FindById(static_cast<int>(tKind.nButton)) != nullptr)
      {
        EXPECT_TRUE(tFrame.GetPerspectivesTB()->GetToolState(static_cast<int>(tKind.nButton)));
      }
    }
    // Seven kinds for two repositories make 14. The total also shows that no perspective of
    // another kind was added to the host panel on the way.
    EXPECT_EQ(Made().size(), 2 * (sizeof(KINDS) / sizeof(KINDS[0])));
    DestroyMade();
  });
}

TEST(PerspectiveCreationGuiTest, TheButtonsMakeTheContextsPerspectivesAndAdministrationNeedsNone)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CDetachedRepos tRepos(1, L"demo");
    // The commands below carry no repository, so the context has to be set before the first of
    // them; the loop then expects every perspective to belong to it.
    MainFrame().SetReposContext(tRepos.Node(), false);
    for (const TKind& tKind : KINDS)
    {
      Command(static_cast<int>(tKind.nButton));
      ASSERT_NE(Active(), nullptr) << tKind.pszName;
      EXPECT_EQ(Active()->GetType(), tKind.nType) << tKind.pszName;
      EXPECT_EQ(Active()->GetReposNode().operator->(), tRepos.Node().operator->()) << tKind.pszName;
    }
    // The Administration button, which has no row in KINDS.
    Command(20294);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->GetType(), PSP_ADMINISTRATION);
    // Cleared while tRepos still lives, so the frame's context does not go on naming a node that
    // ends with this lambda.
    MainFrame().SetReposContext(CReposNodePtr(), false);
    DestroyMade();
  });
}

TEST(PerspectiveCreationGuiTest, AdministrationIsOneForEveryRepositoryAndRefreshedWhenFound)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CDetachedRepos tFirst(1, L"first"), tSecond(2, L"second");
    MainFrame().SetReposContext(tFirst.Node(), false);
    MainFrame().CreateAdminPerspective();
    CTreeNotebookPsp* pAdmin = dynamic_cast<CTreeNotebookPsp*>(Active());
    ASSERT_NE(pAdmin, nullptr);
    EXPECT_EQ(pAdmin->GetType(), PSP_ADMINISTRATION);
    EXPECT_EQ(pAdmin->GetPspName().utf8_string(), "Administration");
    // Belonging to no repository is what lets one perspective serve them all, and what CountOf
    // matches below when it is given null.
    EXPECT_EQ(pAdmin->GetReposNode().operator->(), nullptr);
    EXPECT_EQ(static_cast<CNode*>(pAdmin->GetCtrler()->GetTreeView()->GetNode()),
              static_cast<CNode*>(wxGetApp().GetServerNodeFactory().GetRootNode().operator->()))
      << "the tree starts at the servers' root";
    const int nRefreshed = pAdmin->GetReposRefreshCount();
    // Another perspective takes the selection and the context moves to the second repository. The
    // next request must therefore find and select Administration again, not merely leave it
    // selected.
    MainFrame().CreateStreamsPerspective(tFirst.Node());
    MainFrame().SetReposContext(tSecond.Node(), false);
    MainFrame().CreateAdminPerspective();
    EXPECT_EQ(Active(), pAdmin);
    EXPECT_EQ(CountOf(PSP_ADMINISTRATION, nullptr), 1);
    EXPECT_EQ(pAdmin->GetReposRefreshCount(), nRefreshed + 1);
    MainFrame().SetReposContext(CReposNodePtr(), false);
    DestroyMade();
  });
}

// ---- Workspaces ------------------------------------------------------------------------------

// A workspace of a repository of a registered (offline) server.
struct CServerWorkspace : TEST::CTestWorkspace
{
  CServerWorkspace(CReposNodePtr repos, const wchar_t* pszName, bool bGone = false)
    : TEST::CTestWorkspace(pszName, repos->GetFactory(), bGone)
  {
  }
};

// Finds the perspective by the address of the workspace's folder, so two workspaces of one
// repository are told apart. Null when the workspace has none on the host panel.
CWsPsp* WsPspOf(CServerWorkspace& tWorkspace)
{
  for (CPerspective* pMade : Made())
  {
    CWsPsp* pWsPsp = dynamic_cast<CWsPsp*>(pMade);
    if (pWsPsp != nullptr && pWsPsp->GetWorkspace().operator->() == &tWorkspace.tFolder)
      return pWsPsp;
  }
  return nullptr;
}

TEST(PerspectiveCreationGuiTest, AWorkspaceOfAnotherRepositorySwitchesTheContextThenShowsItsPerspective)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CServerRepos tServer(TEST::LocalServerRegistration(1));
    CReposNodePtr other = tServer.OtherRepos(2, L"other");
    CServerWorkspace tWorkspace(other, L"mine");
    // The context starts on the server's first repository, with a perspective open there, so the
    // switch to the workspace's repository can be seen.
    MainFrame().SetReposContext(tServer.Node(), false);
    MainFrame().CreateStreamsPerspective(tServer.Node());

    MainFrame().CreateWorkspacePerspectiveNow(tWorkspace.Node());
    CWsPsp* pWsPsp = WsPspOf(tWorkspace);
    ASSERT_NE(pWsPsp, nullptr);
    EXPECT_EQ(MainFrame().GetReposContext().operator->(), other.operator->()) << "the workspace's repository";
    EXPECT_EQ(Active(), pWsPsp);
    EXPECT_EQ(pWsPsp->GetType(), PSP_WORKSPACE);
    EXPECT_EQ(pWsPsp->GetReposNode().operator->(), other.operator->());
    EXPECT_EQ(static_cast<CNode*>(pWsPsp->GetCtrler()->GetTreeView()->GetNode()),
              static_cast<CNode*>(&tWorkspace.tFolder))
      << "the tree starts at the workspace folder";
    EXPECT_EQ(MainFrame().GetWorkspacesCtrl()->GetWorkspace().operator->(), &tWorkspace.tFolder)
      << "the selector lists and shows it";

    // Takes the selection away from the workspace, so that the second request has to find its
    // perspective and select it again.
    MainFrame().CreateStreamsPerspective(tServer.Node());
    MainFrame().CreateWorkspacePerspectiveNow(tWorkspace.Node());
    EXPECT_EQ(WsPspOf(tWorkspace), pWsPsp);
    EXPECT_EQ(Active(), pWsPsp) << "found and selected again";
    EXPECT_EQ(CountOf(PSP_WORKSPACE, other.operator->()), 1);
    EXPECT_TRUE(MainFrame().CloseWorkspacePspTabs(tWorkspace.Node()));
    CServerWorkspace tUnopened(other, L"unopened");
    EXPECT_TRUE(MainFrame().CloseWorkspacePspTabs(tUnopened.Node())) << "no perspective, nothing refuses";

    MainFrame().SetReposContext(CReposNodePtr(), false);
    DestroyMade();
  });
}

// ---- Selection -------------------------------------------------------------------------------

TEST(PerspectiveCreationGuiTest, AFloatingOrForeignPerspectiveIsNeitherHiddenNorInTheHostSizer)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CDetachedRepos tRepos(1, L"demo");
    CFloatingFrame* pFloating = new CFloatingFrame(false);
    pFloating->Show();
    CPanelPerspective tForeign;
    // Two selections in a row: the second hides the Streams perspective, and the floating frame
    // must not be hidden along with it.
    MainFrame().CreateStreamsPerspective(tRepos.Node());
    MainFrame().CreateIssuesPerspective(tRepos.Node());
    EXPECT_TRUE(pFloating->IsShown());
    EXPECT_FALSE(InHostSizer(pFloating));
    EXPECT_FALSE(InHostSizer(tForeign.GetWxWnd())) << "made on another parent";
    // The foreign perspective has another parent, so Made() leaves it out: index 0 is Streams and
    // index 1 is Issues, the one selected last.
    ASSERT_EQ(Made().size(), 2u);
    EXPECT_TRUE(InHostSizer(Made()[0]->GetWxWnd()));
    EXPECT_TRUE(InHostSizer(Made()[1]->GetWxWnd()));
    EXPECT_FALSE(Made()[0]->GetWxWnd()->IsShown());
    EXPECT_TRUE(Made()[1]->GetWxWnd()->IsShown());
    // The frame was made with new and is not deleted here; it is closed instead. The forced close
    // means that a close handler may not veto it.
    pFloating->Close(true);
    DestroyMade();
  });
}

// Next and Previous step over the frame's perspectives, wrapping round.
TEST(PerspectiveCreationGuiTest, NextAndPreviousWrapAndStartFromTheEnds)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // 20299 is Next and 20298 is Previous. With no perspective in the list, both must do nothing.
    Command(20299);
    Command(20298);
    EXPECT_EQ(Active(), nullptr) << "nothing to select";

    CDetachedRepos tRepos(1, L"demo");
    MainFrame().CreateStreamsPerspective(tRepos.Node());
    CPerspective* pOnly = Active();
    // An empty pointer clears the selection, so the command has to choose a start of its own.
    MainFrame().SelectPerspective(CPerspectivePtr(), false);
    Command(20298);
    EXPECT_EQ(Active(), pOnly) << "a lone perspective is its own neighbour";
    Command(20299);
    EXPECT_EQ(Active(), pOnly);

    MainFrame().CreateIssuesPerspective(tRepos.Node());
    MainFrame().CreateReportsPerspective(tRepos.Node());
    // Creation order gives the indexes used below: 0 Streams, 1 Issues, 2 Reports.
    const std::vector<CPerspective*> aMade = Made();
    ASSERT_EQ(aMade.size(), 3u);
    const struct
    {
      // The index selected before the command, or -1 for no selection. From none, Next goes to 0
      // and Previous to 2; from 2, Next wraps to 0, and from 0, Previous wraps to 2.
      int nStart;
      int nCommand;
      int nSelected;
    } aCases[] = {
      {-1, 20299, 0}, {-1, 20298, 2}, {0, 20299, 1}, {1, 20299, 2}, {2, 20299, 0},
      {0, 20298, 2},  {2, 20298, 1},  {1, 20298, 0},
    };
    for (const auto& tCase : aCases)
    {
      MainFrame().SelectPerspective(tCase.nStart < 0 ? CPerspectivePtr() : CPerspectivePtr(aMade[tCase.nStart]),
                                    false);
      Command(tCase.nCommand);
      EXPECT_EQ(Active(), aMade[tCase.nSelected]) << tCase.nStart << " " << tCase.nCommand;
      EXPECT_TRUE(aMade[tCase.nSelected]->GetWxWnd()->IsShown());
    }
    DestroyMade();
  });
}

// A perspective whose two layout steps both throw, to check that the frame's event handler lets
// neither failure out.
class CThrowingPsp : public CPanelPerspective
{
public:
  void OnSize() override { throw std::runtime_error("size"); }
  void OnInitialize() override { throw std::runtime_error("init"); }
};

TEST(PerspectiveCreationGuiTest, ALateLayoutEventIsSafeAndNoFailureEscapesIt)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // Keeps the address beyond the block in which the perspective and then its repository go. The
    // events below carry nothing else.
    CPerspective* pGone = nullptr;
    {
      CDetachedRepos tRepos(1, L"demo");
      MainFrame().CreateStreamsPerspective(tRepos.Node());
      pGone = Active();
      // The event of the selection is still queued as the perspective goes.
      DestroyMade();
    }
    // False asks for the initialising step and true for the sizing one, so both are tried.
    for (bool bResize : {false, true})
    {
      CPspInitResizeEvent tEvent(CPerspectivePtr(pGone), bResize);
      EXPECT_NO_THROW(MainFrame().GetEventHandler()->ProcessEvent(tEvent));
    }
    // Runs what the selection left queued, so a failure in it would show within this test.
    wxTheApp->ProcessPendingEvents();
    // Declared outside the macro, because the object must outlive that statement to receive the
    // events below.
    std::unique_ptr<CThrowingPsp> pThrowing;
    EXPECT_NO_THROW(pThrowing.reset(new CThrowingPsp)) << "its first layout throws";
    for (bool bResize : {false, true})
    {
      // Construction is over by now, so a virtual call reaches the throwing overrides.
      CPspInitResizeEvent tEvent(CPerspectivePtr(pThrowing.get()), bResize);
      EXPECT_NO_THROW(MainFrame().GetEventHandler()->ProcessEvent(tEvent));
    }
  });
}

// Once a perspective has left the frame's list, a layout event still queued
// for it must not lay it out again.
TEST(PerspectiveCreationGuiTest, ALayoutEventOfAnUnregisteredPerspectiveLeavesItAlone)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CPanelPerspective tPsp;
    ASSERT_EQ(tPsp.nInitialised, 1) << "registered and initialised by its first event";
    // The event lives on the stack and is handled before Send returns, so the counters can be read
    // straight after.
    const auto Send = [&tPsp](bool bResize) {
      CPspInitResizeEvent tEvent(CPerspectivePtr(&tPsp), bResize);
      MainFrame().GetEventHandler()->ProcessEvent(tEvent);
    };
    Send(true);
    EXPECT_EQ(tPsp.nSized, 1) << "a registered perspective is sized";
    MainFrame().UnregisterPerspective(CPerspectivePtr(&tPsp), false);
    // One event of each sort. Were the frame to act on them, the counters would go from 1 to 2.
    Send(true);
    Send(false);
    EXPECT_EQ(tPsp.nSized, 1);
    EXPECT_EQ(tPsp.nInitialised, 1);
  });
}

// ---- Deletions -------------------------------------------------------------------------------

TEST(PerspectiveCreationGuiTest, ADeletedRepositoryTakesItsPerspectivesAndTheSelectionMoves)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CDetachedRepos tGone(7, L"gone"), tKept(8, L"kept");
    CFrame& tFrame = MainFrame();
    // A list of kinds and repositories, the one to select, and what is left
    // selected: "admin" for a new Administration perspective.
    const struct
    {
      // The perspectives to make, in order. The flag picks the repository: true for the one to be
      // deleted, false for the one kept.
      std::vector<std::pair<TCreate, bool>> aMake;
      // An index into Made(), which equals the position in aMake because every case starts with no
      // perspectives on the host panel.
      int nSelect;
      const char* pszLeft;
      int nSelectedLeft;
    } aCases[] = {
      {{{&CFrame::CreateStreamsPerspective, true}, {&CFrame::CreateIssuesPerspective, false}}, 0, "kept", 0},
      {{{&CFrame::CreateStreamsPerspective, true}}, 0, "admin", -1},
      {{{&CFrame::CreateIssuesPerspective, false}, {&CFrame::CreateStreamsPerspective, true}}, 1, "kept", 0},
      {{{&CFrame::CreateStreamsPerspective, true},
        {&CFrame::CreateIssuesPerspective, false},
        {&CFrame::CreateReportsPerspective, true}},
       2,
       "kept",
       0},
    };
    for (const auto& tCase : aCases)
    {
      for (const auto& tMake : tCase.aMake)
        (tFrame.*tMake.first)(tMake.second ? tGone.Node() : tKept.Node());
      // These addresses serve only to make the selection. The deletion below destroys some of the
      // perspectives, so they are not used after it.
      std::vector<CPerspective*> aMade = Made();
      tFrame.SelectPerspective(CPerspectivePtr(aMade[tCase.nSelect]), false);
      // The repository is named by its id, the 7 given to tGone. In the last case Streams and
      // Reports go, the selected Reports among them, and the kept repository's Issues takes the
      // selection. In the second case nothing remains, so Administration is made.
      tFrame.NtfReposDelete(7);
      // Streams and Reports are the only kinds the cases make for the deleted repository, so the
      // two counts cover it.
      EXPECT_EQ(CountOf(PSP_REPOSITORY, tGone.Node().operator->()) +
                  CountOf(PSP_REPORTS, tGone.Node().operator->()),
                0)
        << "all of them went";
      ASSERT_NE(Active(), nullptr);
      // Wrapped in std::string to compare the text and not the addresses of two literals.
      if (std::string(tCase.pszLeft) == "admin")
        EXPECT_EQ(Active()->GetType(), PSP_ADMINISTRATION);
      else
        EXPECT_EQ(Active()->GetReposNode().operator->(), tKept.Node().operator->());
      EXPECT_TRUE(Active()->GetWxWnd()->IsShown());
      // Also removes an Administration perspective the case left, so that the next case's indexes
      // start at 0 again.
      DestroyMade();
    }
  });
}

TEST(PerspectiveCreationGuiTest, AGoneWorkspacesPerspectiveStaysOpenButLosesTheSelection)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CServerRepos tServer(TEST::LocalServerRegistration(1));
    // The flag marks the second workspace as gone, while its node lives on for the whole test and
    // can still be opened and compared.
    CServerWorkspace tKept(tServer.Node(), L"kept"), tGone(tServer.Node(), L"gone", true);
    MainFrame().SetReposContext(tServer.Node(), false);
    MainFrame().CreateWorkspacePerspectiveNow(tGone.Node());
    CWsPsp* pGone = WsPspOf(tGone);
    ASSERT_EQ(Active(), pGone);
    // The update is where the frame notices that the selected perspective's workspace is gone. It
    // moves the selection and does not close the perspective.
    MainFrame().NtfWorkspaceUpdate();
    EXPECT_EQ(WsPspOf(tGone), pGone) << "still open";
    ASSERT_NE(Active(), nullptr);
    EXPECT_NE(Active(), pGone);
    EXPECT_EQ(Active()->GetType(), PSP_WORKSPACES) << "it gives way to the Workspaces perspective the context restored";

    MainFrame().CreateWorkspacePerspectiveNow(tKept.Node());
    CWsPsp* pKept = WsPspOf(tKept);
    MainFrame().SelectPerspective(CPerspectivePtr(pGone), false);
    MainFrame().NtfWorkspaceUpdate();
    // The selection goes to the first perspective in list order that is not the gone one: index 1
    // if the gone one is at 0, otherwise index 0. The kept workspace's perspective gets no
    // preference for having been opened last.
    EXPECT_EQ(Active(), Made()[0] == pGone ? Made()[1] : Made()[0]);
    // The counterpart: the same update with a workspace that exists must leave the selection as it
    // is.
    MainFrame().SelectPerspective(CPerspectivePtr(pKept), false);
    MainFrame().NtfWorkspaceUpdate();
    EXPECT_EQ(Active(), pKept) << "a workspace that is there keeps it";
    MainFrame().SetReposContext(CReposNodePtr(), false);
    DestroyMade();
  });
}

} // namespace
} // namespace KOLVEX
