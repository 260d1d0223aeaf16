// Switching, fixing and moving a workspace from its root folder node,
// against the local server.

#include "PathExists.h"
#include "BarePerspective.h"
#include "ExitProbeWorker.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "LogRecorder.h"
#include "ModalDriver.h"
#include "TDBThrowExcept.h"
#include "TwoUsersFixture.h"
#include "WorkspaceCommandsFixture.h"
#include "WorkspaceSheetSteps.h"
#include "VROFileEnum.h"
#include "VRMConnectionProxy.h"
#include "VWXConnectionNode.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXFolderItemNode.h"
#include "VWXIdleNodeRefreshOff.h"
#include "VWXNotebook.h"
#include "VWXWsPsp.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CMappingFolderNode;

// The names of the files of the workspace's root folder, as listed.
std::vector<std::string> RootFiles(VRW::CWorkspace& ws)
{
  std::vector<std::string> aNames;
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = ws.GetFileEnum(L"", false, 2);
  for (int i = 0; files.IsOk() && i < files->GetFileCount(); ++i)
    aNames.push_back(files->GetFile(i).strName.ToUTF8String());
  return aNames;
}

const std::vector<std::string>& Boxes()
{
  return CProbe::Record().aMessageBoxes;
}

bool Told(const char* pszText)
{
  return std::find(Boxes().begin(), Boxes().end(), pszText) != Boxes().end();
}

// Chooses the stream in the sheet's picker; the sheet's question about
// the switch is answered Yes.
CModalDriver::TStep ChooseStreamSaidYes(const wchar_t* pszPath)
{
  return [pszPath](wxDialog& dialog) {
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    TEST::ChooseStream(pszPath)(dialog);
  };
}

// Whether the node's children, as it last renewed them, hold an item of
// that name.
bool HoldsChild(VWX::CNode& node, const wchar_t* pszName)
{
  const VCM::CArray<VWX::CNodePtr>& aChildren = node.GetChildren();
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    VWX::CFolderItemNode* pItem = dynamic_cast<VWX::CFolderItemNode*>(static_cast<VWX::CNode*>(aChildren[i]));
    if (pItem != nullptr && pItem->GetPath().GetLastItem() == pszName)
      return true;
  }
  return false;
}

// The root's children renewed now; then a local file the root does not
// list yet, so that only a later renewal shows it.
void PlaceUnlistedFile(TTwoUsers& t)
{
  t.pRootA->Refresh(0, true, false);
  WriteFile(t.strFolderA + "/unlisted.txt", "new here\n");
  VCM::CArray<VWX::CNodePtr> aListed;
  ASSERT_TRUE(t.pRootA->DoRefreshEx(aListed));
  bool bListed = false;
  for (int i = 0; i < aListed.GetCount(); ++i)
  {
    VWX::CFolderItemNode* pItem = dynamic_cast<VWX::CFolderItemNode*>(static_cast<VWX::CNode*>(aListed[i]));
    bListed = bListed || (pItem != nullptr && pItem->GetPath().GetLastItem() == L"unlisted.txt");
  }
  ASSERT_TRUE(bListed) << "a renewal lists it";
  ASSERT_FALSE(HoldsChild(*t.pRootA, L"unlisted.txt"));
}

// What a tab of the workspace's perspective saw when it was asked to close.
struct TTabClose
{
  int nAsked = 0;
  bool bOwnViewWhenAsked = false;
  bool bRefuse = false;
};

// A tab in the workspace's own perspective that records its close and
// refuses it when told.
wxWeakRef<wxWindow> AddRecordingTab(TTwoUsers& t, const std::shared_ptr<TTabClose>& record)
{
  MainFrame().CreateWorkspacePerspectiveNow(VWX::CMappingFolderNodePtr(t.pRootA));
  VWX::CWsPsp* pWsPsp = nullptr;
  const VCM::CArray<VWX::CPerspective*>& aPerspectives = MainFrame().GetPerspectives();
  for (int i = 0; i < aPerspectives.GetCount() && pWsPsp == nullptr; ++i)
  {
    VWX::CWsPsp* pCandidate = dynamic_cast<VWX::CWsPsp*>(aPerspectives[i]);
    if (pCandidate != nullptr && pCandidate->GetWorkspace().operator->() == t.pRootA)
      pWsPsp = pCandidate;
  }
  if (pWsPsp == nullptr || pWsPsp->GetNotebook() == nullptr)
    return wxWeakRef<wxWindow>();
  VRO::CReposViewProxy* pOwnView = t.wsA.GetObject()->GetReposViewProxy();
  VRW::CWorkspace* pWorkspace = t.wsA.GetObject();
  wxPanel* pTab = new wxPanel(pWsPsp->GetNotebook());
  pTab->Bind(wxEVT_CLOSE_WINDOW, [record, pOwnView, pWorkspace](wxCloseEvent& event) {
    ++record->nAsked;
    record->bOwnViewWhenAsked = pWorkspace->GetReposViewProxy() == pOwnView;
    if (record->bRefuse && event.CanVeto())
      event.Veto();
  });
  pWsPsp->GetNotebook()->AddPage(pTab, L"recording", L"", true, wxNullBitmap);
  return wxWeakRef<wxWindow>(pTab);
}

// A perspective whose windows open in a frame of its own, which a test
// closes while the perspective's work runs.
class CFramedPerspective : public CBarePerspective
{
public:
  CFramedPerspective() : m_pFrame(new wxFrame(nullptr, wxID_ANY, L"Framed perspective"))
  {
    m_pFrame->Show();
    SetContainerPanel(m_pFrame);
  }
  ~CFramedPerspective() override { CloseFrame(); }
  void CloseFrame()
  {
    SetContainerPanel(nullptr);
    if (wxWindow* pFrame = m_pFrame.get())
      pFrame->Destroy();
  }

private:
  wxWeakRef<wxFrame> m_pFrame;
};

} // namespace

// A switch whose window closes before its completion runs: the completion
// is dropped, and the switch's record gives the workspace its own view
// back and takes the clone offline, since the clone's view goes with it.
TEST(WorkspaceSwitchGuiTest, ASwitchWhoseWindowIsGoneGivesTheWorkspaceItsOwnViewBack)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::CReposViewProxy* pOwnView = t.wsA.GetObject()->GetReposViewProxy();
    CFramedPerspective tPsp;
    t.pRootA->DoAsyncRebase(VWX::CPerspectivePtr(&tPsp), 3, true, false);
    ASSERT_NE(t.wsA.GetObject()->GetReposViewProxy(), pOwnView) << "the switch runs on a clone";
    tPsp.CloseFrame();
    ASSERT_TRUE(IdleUntil([] { return App().GetCommandWorkerCount() == 0; }));
    EXPECT_EQ(t.wsA.GetObject()->GetReposViewProxy(), pOwnView);
    EXPECT_FALSE(Told("Failed to switch workspace to another stream")) << "no completion ran";
    EXPECT_EQ(t.wsA.GetObject()->GetStreamID(), 3u) << "the switch itself was carried out";
  });
}

// The client closes while a switch's completion is pending (the server
// holds the switch's call back): before the connections close, the
// workspace is on its own view again, not on the clone's, which goes then.
TEST(WorkspaceSwitchGuiTest, ASwitchPendingAtTheEndGivesTheWorkspaceItsOwnViewBackBeforeTheConnectionsClose)
{
  bool bLooked = false;
  bool bOwnViewAtClose = false;
  RunWithTwoUsers({"--delay-answer", "1:115:1500"}, [&](TTwoUsers& t) {
    VRW::CWorkspace* pWorkspace = t.wsA.GetObject();
    VRO::CReposViewProxy* pOwnView = pWorkspace->GetReposViewProxy();
    t.pRootA->DoAsyncRebase(VWX::CPerspectivePtr(), 3, true, false);
    ASSERT_NE(pWorkspace->GetReposViewProxy(), pOwnView) << "the switch runs on a clone";
    App().AddCommandWorker(new CExitProbeWorker([&bLooked, &bOwnViewAtClose, pWorkspace, pOwnView] {
      bLooked = true;
      bOwnViewAtClose = pWorkspace->GetReposViewProxy() == pOwnView;
    }));
  });
  ASSERT_TRUE(bLooked);
  EXPECT_TRUE(bOwnViewAtClose);
}

TEST(WorkspaceSwitchGuiTest, AMultipathWorkspaceIsNeitherSwitchedNorFixed)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const std::string strHome = wxGetHomeDir().utf8_string();
    VRW::TObjectRef<VRW::CWorkspace> ws =
      AddUpdatedWorkspace(t.a.pView, {{L"dir", strHome + "/M1"}, {L"dir/sub", strHome + "/M2"}}, L"Two", false);
    ASSERT_TRUE(ws.IsOk());
    CMappingFolderNode* pRoot = t.RootOf(ws);
    ASSERT_NE(pRoot, nullptr);
    CModalDriver tDriver;
    CBarePerspective tPsp;
    pRoot->DoRebase(VWX::CPerspectivePtr(&tPsp));
    EXPECT_TRUE(Told("You can't switch a multipath workspace to another stream"));
    EXPECT_TRUE(tDriver.GetEntered().empty()) << "no sheet";

    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    pRoot->DoFixWorkspace(VWX::CPerspectivePtr(&tPsp));
    ASSERT_GE(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[Boxes().size() - 2], "Are you sure you want to recreate your workspace database?");
    EXPECT_EQ(Boxes().back(), "You can't fix a multipath workspace");
  });
}

// Local changes stop a switch on servers before 2010.1.4; from 2010.1.4
// the sheet opens, and its Cancel starts nothing.
TEST(WorkspaceSwitchGuiTest, LocalChangesStopASwitchOnlyOnOlderServers)
{
  for (const char* pszProfile : {"2010/1c", "2010/1d"})
  {
    RunWithTwoUsers({"--profile", pszProfile}, [&](TTwoUsers& t) {
      ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
      ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/a.txt"));
      const bool bOld = std::string(pszProfile) == "2010/1c";
      CModalDriver tDriver;
      std::string strTitle;
      if (!bOld)
        tDriver.Answer(wxID_CANCEL, [&](wxDialog& dialog) { strTitle = dialog.GetTitle().utf8_string(); });
      VRO::CReposViewProxy* pOwnView = t.wsA.GetObject()->GetReposViewProxy();
      CBarePerspective tPsp;
      t.pRootA->DoRebase(VWX::CPerspectivePtr(&tPsp));
      EXPECT_EQ(Told("You can't switch a workspace with current changes"), bOld) << pszProfile;
      EXPECT_EQ(tDriver.GetEntered().size(), bOld ? 0u : 1u) << pszProfile;
      EXPECT_EQ(strTitle, bOld ? "" : "Workspace Details");
      EXPECT_EQ(t.wsA.GetObject()->GetReposViewProxy(), pOwnView) << "nothing started";
      EXPECT_EQ(t.wsA.GetObject()->GetStreamID(), 2u);
    });
  }
}

// OK in the sheet switches to the chosen stream: the workspace then holds
// that stream's files.
TEST(WorkspaceSwitchGuiTest, ASwitchToDemoTestLeavesThatStreamsFiles)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CModalDriver tDriver;
    tDriver.Script({ChooseStreamSaidYes(L"/demo/demo_test"), CModalDriver::PressId(wxID_OK)});
    VRO::CReposViewProxy* pOwnView = t.wsA.GetObject()->GetReposViewProxy();
    CBarePerspective tPsp;
    t.pRootA->DoRebase(VWX::CPerspectivePtr(&tPsp));
    EXPECT_TRUE(tDriver.AllUsed());
    ASSERT_TRUE(IdleUntil([&] { return t.wsA.GetObject()->GetReposViewProxy() == pOwnView; }));
    EXPECT_FALSE(Told("Failed to switch workspace to another stream"));
    EXPECT_EQ(t.wsA.GetObject()->GetStreamID(), 3u);
    EXPECT_EQ(RootFiles(*t.wsA.GetObject()), (std::vector<std::string>{"guide.txt", "t.txt"}));
  });
}

// OK in the sheet first closes the tabs of the workspace's perspective:
// a tab that refuses keeps the switch from starting; one that agrees is
// closed while the workspace still works through its own view, before the
// switch's task takes a clone.
TEST(WorkspaceSwitchGuiTest, OKClosesTheWorkspacesTabsBeforeTheSwitchStarts)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const std::shared_ptr<TTabClose> record = std::make_shared<TTabClose>();
    record->bRefuse = true;
    wxWeakRef<wxWindow> tab = AddRecordingTab(t, record);
    ASSERT_TRUE(tab);
    // The new perspective settles (its first layout and renewal) before
    // the sheet's modal loop, which would otherwise run them under the
    // sheet.
    IdleUntil([] { return false; }, 300);
    VRO::CReposViewProxy* pOwnView = t.wsA.GetObject()->GetReposViewProxy();
    CBarePerspective tPsp;
    {
      CModalDriver tDriver;
      tDriver.Script({ChooseStreamSaidYes(L"/demo/demo_test"), CModalDriver::PressId(wxID_OK)});
      t.pRootA->DoRebase(VWX::CPerspectivePtr(&tPsp));
      EXPECT_TRUE(tDriver.AllUsed());
    }
    EXPECT_EQ(record->nAsked, 1);
    EXPECT_EQ(t.wsA.GetObject()->GetReposViewProxy(), pOwnView) << "a refused tab starts no switch";
    IdleUntil([] { return false; }, 200);
    EXPECT_EQ(t.wsA.GetObject()->GetStreamID(), 2u);

    record->bRefuse = false;
    {
      CModalDriver tDriver;
      tDriver.Script({ChooseStreamSaidYes(L"/demo/demo_test"), CModalDriver::PressId(wxID_OK)});
      t.pRootA->DoRebase(VWX::CPerspectivePtr(&tPsp));
      EXPECT_TRUE(tDriver.AllUsed());
    }
    EXPECT_EQ(record->nAsked, 2);
    EXPECT_TRUE(record->bOwnViewWhenAsked) << "closed before the switch's task started";
    EXPECT_NE(t.wsA.GetObject()->GetReposViewProxy(), pOwnView) << "the switch's task runs";
    ASSERT_TRUE(IdleUntil([&] { return t.wsA.GetObject()->GetReposViewProxy() == pOwnView; }));
    EXPECT_EQ(t.wsA.GetObject()->GetStreamID(), 3u);
    if (tab)
      tab->Destroy();
  });
}

// A switch that fails or ends in an exception says so; the view comes back
// and the root's children are renewed.
TEST(WorkspaceSwitchGuiTest, AFailedSwitchSaysSo)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::CReposViewProxy* pOwnView = t.wsA.GetObject()->GetReposViewProxy();
    ASSERT_NO_FATAL_FAILURE(PlaceUnlistedFile(t));
    CBarePerspective tPsp;
    t.pRootA->DoAsyncRebase(VWX::CPerspectivePtr(&tPsp), 999, true, false);
    ASSERT_TRUE(IdleUntil([&] { return Told("Failed to switch workspace to another stream"); }));
    EXPECT_EQ(t.wsA.GetObject()->GetReposViewProxy(), pOwnView);
    EXPECT_EQ(t.wsA.GetObject()->GetStreamID(), 2u);
    EXPECT_TRUE(IdleUntil([&] { return HoldsChild(*t.pRootA, L"unlisted.txt"); })) << "the node is refreshed";

    CProbe::Record().aMessageBoxes.clear();
    std::remove((t.strFolderA + "/unlisted.txt").c_str());
    TDB::SetThrowExceptOnServerDisconnected(true);
    t.pRootA->DoAsyncRebase(VWX::CPerspectivePtr(&tPsp), 3, true, false);
    const bool bTold = IdleUntil([&] { return Told("Failed to switch workspace to another stream"); });
    TDB::SetThrowExceptOnServerDisconnected(false);
    EXPECT_TRUE(bTold);
    EXPECT_EQ(t.wsA.GetObject()->GetReposViewProxy(), pOwnView);
    EXPECT_TRUE(IdleUntil([&] { return !HoldsChild(*t.pRootA, L"unlisted.txt"); }))
      << "the node is refreshed after an exception too";
  });
}

// Fix: nothing below the root; on 2010.1.4 no Check Consistency question;
// the rebuilt workspace keeps its files.
TEST(WorkspaceSwitchGuiTest, FixRebuildsTheRootsWorkspaceAndAsksNoConsistencyOnNewServers)
{
  RunWithTwoUsers({"--profile", "2010/1d"}, [](TTwoUsers& t) {
    VRO::TFolder tDir;
    tDir.nID = 5;
    VWX::CMappingFolderNodePtr dir = t.pFactoryA->GetMappingFolderNode(tDir, 1, VCM::CFilePath(L"dir"));
    CBarePerspective tPsp;
    static_cast<CMappingFolderNode*>(dir)->DoFixWorkspace(VWX::CPerspectivePtr(&tPsp));
    EXPECT_TRUE(Boxes().empty()) << "a sub-folder fixes nothing";

    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    VRO::COptionsConfig().SetUpdatePreviews(false);
    VRO::CReposViewProxy* pOwnView = t.wsA.GetObject()->GetReposViewProxy();
    t.pRootA->DoFixWorkspace(VWX::CPerspectivePtr(&tPsp));
    ASSERT_EQ(Boxes().size(), 1u) << ::testing::PrintToString(Boxes());
    EXPECT_EQ(Boxes()[0], "Are you sure you want to recreate your workspace database?");
    EXPECT_NE(t.wsA.GetObject()->GetReposViewProxy(), pOwnView) << "the update after the rebuild runs";
    EXPECT_TRUE(IdleUntil([&] { return t.wsA.GetObject()->GetReposViewProxy() == pOwnView; }));
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/a.txt"));
  });
}

// A rebuild that fails says so; the update after it starts all the same.
// The fault switch makes both fail: the update's line comes from its
// task's thread and is taken by the recorder.
TEST(WorkspaceSwitchGuiTest, AFailedFixSaysSoAndStillStartsTheUpdate)
{
  RunWithTwoUsers({"--profile", "2010/1d"}, [](TTwoUsers& t) {
    CLogRecorder tLog;
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    VRO::COptionsConfig().SetUpdatePreviews(false);
    VRO::CReposViewProxy* pOwnView = t.wsA.GetObject()->GetReposViewProxy();
    CBarePerspective tPsp;
    ASSERT_NO_FATAL_FAILURE(PlaceUnlistedFile(t));
    TDB::SetThrowExceptOnServerDisconnected(true);
    {
      // Renewals at once: the root's own, not the one after the update's
      // task, is seen on the way out.
      VWX::CIdleNodeRefreshOff tAtOnce;
      t.pRootA->DoFixWorkspace(VWX::CPerspectivePtr(&tPsp));
    }
    EXPECT_TRUE(HoldsChild(*t.pRootA, L"unlisted.txt")) << "the node is refreshed after the failed rebuild";
    const bool bStarted = t.wsA.GetObject()->GetReposViewProxy() != pOwnView;
    const bool bEnded = IdleUntil(
      [&] { return t.wsA.GetObject()->GetReposViewProxy() == pOwnView && !tLog.GetErrors().empty(); });
    TDB::SetThrowExceptOnServerDisconnected(false);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Are you sure you want to recreate your workspace database?",
                                                 "Failed to fix workspace"}));
    EXPECT_TRUE(bStarted) << "the update runs after the failed rebuild";
    EXPECT_TRUE(bEnded);
    ASSERT_EQ(tLog.GetErrors().size(), 1u);
    EXPECT_NE(tLog.GetErrors()[0].find("Update ended: "), std::string::npos) << tLog.GetErrors()[0];
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/a.txt"));
  });
}

// Move: into any workspace's folder or a non-empty folder is refused and
// asked again; a missing folder is made and taken.
TEST(WorkspaceSwitchGuiTest, AMoveGoesOnlyToAnEmptyFolderOutsideEveryWorkspace)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const std::string strHome = wxGetHomeDir().utf8_string();
    ::mkdir((strHome + "/full").c_str(), 0700);
    WriteFile(strHome + "/full/x.txt", "x");
    const std::vector<std::string> aAnswers = {t.strFolderA + "/dir", t.strFolderB, strHome + "/full",
                                               strHome + "/new/place"};
    size_t nAsked = 0;
    CMappingFolderNode::SetFolderAsker([&](wxWindow*, const wxString&, wxString& strChosen) {
      if (nAsked >= aAnswers.size())
        return false;
      strChosen = wxString::FromUTF8(aAnswers[nAsked++]);
      return true;
    });
    CBarePerspective tPsp;
    t.pRootA->DoMoveWorkspace(VWX::CPerspectivePtr(&tPsp));
    CMappingFolderNode::SetFolderAsker(CMappingFolderNode::TAskFolder());
    EXPECT_EQ(nAsked, 4u);
    const std::vector<std::string> aExpected = {
      "The folder '" + aAnswers[0] + "' is part of another workspace. You cannot move a workspace into another "
                                     "workspace.",
      "The folder '" + aAnswers[1] + "' is part of another workspace. You cannot move a workspace into another "
                                     "workspace.",
      "The folder '" + aAnswers[2] + "' contains files and/or folders. You must select an empty folder."};
    EXPECT_EQ(Boxes(), aExpected);
    EXPECT_TRUE(TEST::PathExists(strHome + "/new/place/a.txt"));
    EXPECT_TRUE(TEST::PathExists(strHome + "/new/place/.kolvex"));
    EXPECT_FALSE(TEST::PathExists(t.strFolderA + "/a.txt"));
    EXPECT_EQ(t.wsA.GetObject()->GetPathMapDest(0).GeneratePath().ToUTF8String(), strHome + "/new/place");
  });
}

// A move the core cannot carry out (no server to take the new folder)
// says so and leaves the workspace where it was.
TEST(WorkspaceSwitchGuiTest, AFailedMoveSaysSoAndKeepsTheWorkspace)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const std::string strTarget = wxGetHomeDir().utf8_string() + "/elsewhere";
    size_t nAsked = 0;
    CMappingFolderNode::SetFolderAsker([&](wxWindow*, const wxString&, wxString& strChosen) {
      if (nAsked++ > 0)
        return false;
      strChosen = wxString::FromUTF8(strTarget);
      return true;
    });
    t.a.pServer->GetConnection()->GoOffline();
    CBarePerspective tPsp;
    t.pRootA->DoMoveWorkspace(VWX::CPerspectivePtr(&tPsp));
    CMappingFolderNode::SetFolderAsker(CMappingFolderNode::TAskFolder());
    EXPECT_EQ(nAsked, 1u) << "the folder was taken, not asked for again";
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Failed to move workspace"});
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/a.txt"));
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/.kolvex"));
    EXPECT_FALSE(TEST::PathExists(strTarget + "/a.txt"));
    EXPECT_EQ(t.wsA.GetObject()->GetPathMapDest(0).GeneratePath().ToUTF8String(), t.strFolderA);
  });
}

} // namespace TEST
} // namespace KOLVEX
