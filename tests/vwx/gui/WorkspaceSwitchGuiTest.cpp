// Switching, fixing and moving a workspace from its root folder node,
// against the local server.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "LogRecorder.h"
#include "ModalDriver.h"
#include "TDBThrowExcept.h"
#include "TwoUsersFixture.h"
#include "WorkspaceCommandsFixture.h"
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

#include <wx/dialog.h>
#include <wx/listbox.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CMappingFolderNode;

bool Exists(const std::string& strPath)
{
  struct stat info;
  return ::lstat(strPath.c_str(), &info) == 0;
}

// The names of the files of the workspace's root folder, as listed.
std::vector<std::string> RootFiles(VRW::CWorkspace& ws)
{
  std::vector<std::string> aNames;
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = ws.GetFileEnum(L"", false, 2);
  for (int i = 0; files.IsOk() && i < files->GetFileCount(); ++i)
    aNames.push_back(files->GetFile(i).strName.ToUTF8String());
  return aNames;
}

CMappingFolderNode* RootOf(TTwoUsers& t, const VRW::TObjectRef<VRW::CWorkspace>& ws)
{
  VWX::CMappingFolderNodePtr root = t.a.pFactory->GetMappingNode(ws);
  return static_cast<CMappingFolderNode*>(root);
}

const std::vector<std::string>& Boxes()
{
  return CProbe::Record().aMessageBoxes;
}

bool Told(const char* pszText)
{
  return std::find(Boxes().begin(), Boxes().end(), pszText) != Boxes().end();
}

// Chooses the stream of that path in the sheet's list, then OK.
CModalDriver::TStep ChooseStream(const wchar_t* pszPath)
{
  return [pszPath](wxDialog& dialog) {
    wxListBox* pList = nullptr;
    std::function<void(wxWindow*)> find = [&](wxWindow* pWindow) {
      for (wxWindow* pChild : pWindow->GetChildren())
      {
        if (pList == nullptr)
          pList = wxDynamicCast(pChild, wxListBox);
        find(pChild);
      }
    };
    find(&dialog);
    ASSERT_NE(pList, nullptr);
    const int nIndex = pList->FindString(pszPath);
    ASSERT_NE(nIndex, wxNOT_FOUND) << "no stream " << wxString(pszPath);
    pList->SetSelection(nIndex);
  };
}

} // namespace

TEST(WorkspaceSwitchGuiTest, AMultipathWorkspaceIsNeitherSwitchedNorFixed)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const std::string strHome = wxGetHomeDir().utf8_string();
    VRW::TObjectRef<VRW::CWorkspace> ws =
      AddUpdatedWorkspace(t.a.pView, {{L"dir", strHome + "/M1"}, {L"dir/sub", strHome + "/M2"}}, L"Two", false);
    ASSERT_TRUE(ws.IsOk());
    CMappingFolderNode* pRoot = RootOf(t, ws);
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
      EXPECT_EQ(strTitle, bOld ? "" : "Workspace 'A'");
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
    tDriver.Script({ChooseStream(L"/demo/demo_test"), CModalDriver::PressId(wxID_OK)});
    VRO::CReposViewProxy* pOwnView = t.wsA.GetObject()->GetReposViewProxy();
    CBarePerspective tPsp;
    t.pRootA->DoRebase(VWX::CPerspectivePtr(&tPsp));
    EXPECT_TRUE(tDriver.AllUsed());
    ASSERT_TRUE(IdleUntil([&] { return t.wsA.GetObject()->GetReposViewProxy() == pOwnView; }));
    EXPECT_FALSE(Told("Failed to switch workspace to another stream"));
    EXPECT_EQ(t.wsA.GetObject()->GetStreamID(), 3u);
    EXPECT_EQ(RootFiles(*t.wsA.GetObject()), std::vector<std::string>{"t.txt"});
  });
}

// A switch that fails or ends in an exception says so; the view comes back.
TEST(WorkspaceSwitchGuiTest, AFailedSwitchSaysSo)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::CReposViewProxy* pOwnView = t.wsA.GetObject()->GetReposViewProxy();
    CBarePerspective tPsp;
    t.pRootA->DoAsyncRebase(VWX::CPerspectivePtr(&tPsp), 999, true, false);
    ASSERT_TRUE(IdleUntil([&] { return Told("Failed to switch workspace to another stream"); }));
    EXPECT_EQ(t.wsA.GetObject()->GetReposViewProxy(), pOwnView);
    EXPECT_EQ(t.wsA.GetObject()->GetStreamID(), 2u);

    CProbe::Record().aMessageBoxes.clear();
    TDB::SetThrowExceptOnServerDisconnected(true);
    t.pRootA->DoAsyncRebase(VWX::CPerspectivePtr(&tPsp), 3, true, false);
    const bool bTold = IdleUntil([&] { return Told("Failed to switch workspace to another stream"); });
    TDB::SetThrowExceptOnServerDisconnected(false);
    EXPECT_TRUE(bTold);
    EXPECT_EQ(t.wsA.GetObject()->GetReposViewProxy(), pOwnView);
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
    EXPECT_TRUE(Exists(t.strFolderA + "/a.txt"));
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
    TDB::SetThrowExceptOnServerDisconnected(true);
    t.pRootA->DoFixWorkspace(VWX::CPerspectivePtr(&tPsp));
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
    EXPECT_TRUE(Exists(t.strFolderA + "/a.txt"));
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
    EXPECT_TRUE(Exists(strHome + "/new/place/a.txt"));
    EXPECT_TRUE(Exists(strHome + "/new/place/.kolvex"));
    EXPECT_FALSE(Exists(t.strFolderA + "/a.txt"));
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
    EXPECT_TRUE(Exists(t.strFolderA + "/a.txt"));
    EXPECT_TRUE(Exists(t.strFolderA + "/.kolvex"));
    EXPECT_FALSE(Exists(strTarget + "/a.txt"));
    EXPECT_EQ(t.wsA.GetObject()->GetPathMapDest(0).GeneratePath().ToUTF8String(), t.strFolderA);
  });
}

} // namespace TEST
} // namespace KOLVEX
