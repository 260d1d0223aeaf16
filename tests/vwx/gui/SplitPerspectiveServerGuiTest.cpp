// What the split perspective and its repository toolbar do with a local
// server on 127.0.0.1: the connection commands follow and toggle the
// repository's connection (a login and a close in the server's log), the
// repository selection is asked for, and the toolbar shows the server,
// the user, the repository, the state and the workspace.

#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "SplitPspFixture.h"
#include "VDBMappingRecord.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXCommandIDs.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPspReposTB.h"
#include "VWXReposNode.h"

#include <wx/dialog.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace KOLVEX {
namespace {

using TEST::CHostFrame;
using TEST::CountWindows;
using TEST::SameBitmap;
using TEST::CLocalServer;
using TEST::CServerRepos;
using TEST::CTestNotebookPsp;
using TEST::IdleUntil;
using TEST::LocalRegistration;
using TEST::MainFrameBase;
using TEST::RunInFullClient;
using namespace VWX;

// A fresh update event reports itself as not enabled, so false means either that the perspective
// disabled the command or that nobody answered. True needs an explicit answer.
bool Enabled(CPerspective& tPerspective, int nCommand)
{
  wxUpdateUIEvent tEvent(nCommand);
  tPerspective.HandleUpdateUI(tEvent);
  return tEvent.GetEnabled();
}


// Fetches the main frame's picture by its number, as the expected side of the bitmap comparisons.
wxBitmap Toolbar(int nImage)
{
  return MainFrameBase().GetToolbarBitmap(static_cast<ETBImageId>(nImage));
}

// A local server with alice and the demo repository; in the full client,
// the repository's node through the registered server.
void RunWithDemo(const std::function<void(CLocalServer&, CServerRepos&)>& fnTest)
{
  // The order matters: the home exists before the server and the client use it, and the server is
  // declared outside the client's run, so it is still there while the client closes its
  // connection.
  TEST::CGuiHome tHome;
  CLocalServer tServer({}, "alice");
  // A port of 0 means there is no server to reach. The assertion returns from this function, so
  // fnTest is then not run.
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    // Made inside the client's run, because registering the server goes through the application's
    // server node factory.
    CServerRepos tRepos(LocalRegistration(tServer.Port(), L"alice"));
    fnTest(tServer, tRepos);
  });
}

TEST(SplitPerspectiveServerGuiTest, TheConnectionCommandsFollowAndToggleTheRepositorysServer)
{
  RunWithDemo([](CLocalServer& tServer, CServerRepos& tRepos) {
    CHostFrame tHost;
    CTestNotebookPsp* pPsp = new CTestNotebookPsp(tHost.Get(), tRepos.Node());
    tHost.Fill(pPsp);
    pPsp->RefreshWnd();
    // Registering the server does not connect, so the commands start in the disconnected state.
    EXPECT_TRUE(Enabled(*pPsp, CMD_CONNECT));
    EXPECT_FALSE(Enabled(*pPsp, CMD_DISCONNECT));
    EXPECT_TRUE(Enabled(*pPsp, CMD_CONNECT_DISCONNECT));
    EXPECT_TRUE(Enabled(*pPsp, CMD_SELECT_REPOSITORY));

    EXPECT_TRUE(pPsp->HandleCmd(CMD_CONNECT_DISCONNECT));
    EXPECT_TRUE(tRepos.Proxy()->IsConnected());
    // The proxy knows its state at once, but the server's log line may come later, so the test
    // keeps the client idling until it appears. On failure the whole log is printed.
    EXPECT_TRUE(IdleUntil([&] { return tServer.LogHas("'alice' is logged in"); })) << tServer.Log();
    EXPECT_FALSE(Enabled(*pPsp, CMD_CONNECT));
    EXPECT_TRUE(Enabled(*pPsp, CMD_DISCONNECT));

    EXPECT_TRUE(pPsp->HandleCmd(CMD_CONNECT_DISCONNECT));
    EXPECT_FALSE(tRepos.Proxy()->IsConnected());
    EXPECT_TRUE(IdleUntil([&] { return tServer.LogHas("client closed the connection"); })) << tServer.Log();
    EXPECT_TRUE(Enabled(*pPsp, CMD_CONNECT));
    EXPECT_FALSE(Enabled(*pPsp, CMD_DISCONNECT));

    // The repository is offline here, yet CMD_DISCONNECT connects it: the action follows the
    // current state and not the command's name. CMD_CONNECT then closes the connection in the same
    // way.
    EXPECT_TRUE(pPsp->HandleCmd(CMD_DISCONNECT)) << "each of the three toggles";
    EXPECT_TRUE(tRepos.Proxy()->IsConnected());
    EXPECT_TRUE(pPsp->HandleCmd(CMD_CONNECT));
    EXPECT_FALSE(tRepos.Proxy()->IsConnected());

    TEST::CModalDriver tDriver;
    wxWindow* pParent = nullptr;
    std::string strTitle;
    // The answer has to be in place before the command runs, because the modal dialog holds
    // HandleCmd until it is closed. Title and parent are copied while the dialog still exists.
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) {
      strTitle = tDialog.GetTitle().utf8_string();
      pParent = tDialog.GetParent();
    });
    EXPECT_TRUE(pPsp->HandleCmd(CMD_SELECT_REPOSITORY));
    EXPECT_EQ(tDriver.GetEntered().size(), 1u);
    EXPECT_EQ(strTitle, "Repository Selection");
    EXPECT_EQ(pParent, wxGetApp().GetVisibleFrame()) << "no parent given: the visible frame";
  });
}

TEST(SplitPerspectiveServerGuiTest, WithoutARepositoryTheBaseAnswers)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    TEST::CDetachedRepos tDetached;
    CHostFrame tHost;
    // Two ways to have no connection: the first perspective has no repository at all, the second
    // has one whose factory has no server factory behind it. Neither has its windows built, as the
    // commands are answered without them.
    CTestNotebookPsp* pBare = new CTestNotebookPsp(tHost.Get());
    CTestNotebookPsp* pDetached = new CTestNotebookPsp(tHost.Get(), tDetached.Node(), true, 0, L"Detached");
    for (CTestNotebookPsp* pPsp : {pBare, pDetached})
    {
      EXPECT_FALSE(Enabled(*pPsp, CMD_CONNECT));
      EXPECT_FALSE(Enabled(*pPsp, CMD_DISCONNECT)) << "the base's answer";
      // An unhandled command returns false, unlike the connected test, where each toggle returns
      // true.
      EXPECT_FALSE(pPsp->HandleCmd(CMD_CONNECT_DISCONNECT)) << "the base does not take it";
    }
  });
}

// A workspace with a friendly name and a root, its folder node below the
// repository's factory.
struct CWorkspaceScene
{
  explicit CWorkspaceScene(CReposNodeFactory* pReposFactory)
    : pWorkspace(new VRW::CWorkspace), tFactory(pReposFactory, VRW::CWorkspacePtr(pWorkspace)),
      tFolder(&tFactory, VRO::TFolder(), 0, VCM::CFilePath())
  {
    VDB::TMappingRecord tRecord;
    // The friendly name and the name come back as the "Workspace" and "Stream" lines of the tool
    // tip, the local path below as its "Path" line.
    tRecord.FriendlyName = L"alice's work";
    tRecord.Name = L"/demo/dev";
    // One entry in each list: the stream path /demo goes with the local directory
    // /home/alice/work.
    VCM::CArray<VCM::CFilePath> aStream(0);
    VCM::CArray<VCM::CFilePath> aLocal(0);
    aStream.Add(VCM::CFilePath(wxString(L"/demo")));
    aLocal.Add(VCM::CFilePath(wxString(L"/home/alice/work")));
    tRecord.SetMultiPathEntries(aStream, aLocal);
    pWorkspace->SetFromRecord(tRecord);
  }
  // Members are initialised in this order, and each needs the one before it: the factory takes the
  // workspace, the folder takes the factory's address. Reordering them would hand on something not
  // yet constructed.
  VRW::CWorkspace* pWorkspace;
  CMappingNodeFactory tFactory;
  CMappingFolderNode tFolder;
};

TEST(SplitPerspectiveServerGuiTest, TheRepositoryToolbarShowsServerRepositoryStateAndWorkspace)
{
  RunWithDemo([](CLocalServer&, CServerRepos& tRepos) {
    CHostFrame tHost;
    CPspReposTB* pBar = new CPspReposTB(tHost.Get());
    // Before the first Populate the label holds a placeholder of 25 digits.
    EXPECT_EQ(pBar->GetReposLabel()->GetLabelText(), "1234567890123456789012345");
    ASSERT_NE(pBar->FindById(CMD_CONNECT_DISCONNECT), nullptr);
    ASSERT_NE(pBar->FindById(CMD_SELECT_REPOSITORY), nullptr);
    EXPECT_EQ(pBar->GetToolShortHelp(CMD_SELECT_REPOSITORY), "Select a different repository (Ctrl+R)");

    ASSERT_TRUE(tRepos.Proxy()->Connect());
    pBar->Populate(tRepos.Node(), CMappingFolderNodePtr());
    EXPECT_EQ(pBar->GetReposLabel()->GetLabelText(), " 127.0.0.1/demo");
    const char* pszConnected = "Server : 127.0.0.1 [connected]\nUser : alice\nRepository : demo";
    EXPECT_EQ(pBar->GetReposLabel()->GetToolTipText(), pszConnected);
    EXPECT_EQ(pBar->GetStateImage()->GetToolTipText(), pszConnected);
    EXPECT_EQ(pBar->GetToolShortHelp(CMD_CONNECT_DISCONNECT), "Disconnect from the server (Ctrl+D)");
    EXPECT_EQ(pBar->GetToolLongHelp(CMD_CONNECT_DISCONNECT), "Disconnect from the server (Ctrl+D)");
    // The two pictures swap roles. Connected, the state image shows 61 and the button 68;
    // disconnected, the state image shows 68 and the button 61. The button thus carries the
    // picture of the state a click leads to.
    EXPECT_TRUE(SameBitmap(pBar->GetStateImage()->GetBitmap(), Toolbar(61)));
    EXPECT_TRUE(SameBitmap(pBar->FindById(CMD_CONNECT_DISCONNECT)->GetNormalBitmap(), Toolbar(68)));
    // If both numbers gave the same picture, the comparisons could not notice a mix-up.
    EXPECT_FALSE(SameBitmap(Toolbar(61), Toolbar(68))) << "two pictures";

    tRepos.Proxy()->GoOffline();
    // The bar is filled again after the state changed, and the checks below read the texts and
    // pictures of that second fill.
    pBar->Populate(tRepos.Node(), CMappingFolderNodePtr());
    EXPECT_EQ(pBar->GetReposLabel()->GetToolTipText(),
              "Server : 127.0.0.1 [disconnected]\nUser : alice\nRepository : demo");
    EXPECT_EQ(pBar->GetToolShortHelp(CMD_CONNECT_DISCONNECT), "Connect to the server (Ctrl+C)");
    EXPECT_EQ(pBar->GetToolLongHelp(CMD_CONNECT_DISCONNECT), "Connect to the server (Ctrl+C)");
    EXPECT_TRUE(SameBitmap(pBar->GetStateImage()->GetBitmap(), Toolbar(68)));
    EXPECT_TRUE(SameBitmap(pBar->FindById(CMD_CONNECT_DISCONNECT)->GetNormalBitmap(), Toolbar(61)));

    // A null repository hides the image and the label but removes no tool, and the next Populate
    // with a repository has to show them again.
    pBar->Populate(CReposNodePtr(), CMappingFolderNodePtr());
    EXPECT_FALSE(pBar->GetStateImage()->IsShown());
    EXPECT_FALSE(pBar->GetReposLabel()->IsShown());
    EXPECT_NE(pBar->FindById(CMD_CONNECT_DISCONNECT), nullptr) << "both buttons stay";
    EXPECT_NE(pBar->FindById(CMD_SELECT_REPOSITORY), nullptr);
    pBar->Populate(tRepos.Node(), CMappingFolderNodePtr());
    EXPECT_TRUE(pBar->GetStateImage()->IsShown());
    EXPECT_TRUE(pBar->GetReposLabel()->IsShown());
  });
}

TEST(SplitPerspectiveServerGuiTest, AWorkspaceGivesTheSixLineToolTip)
{
  RunWithDemo([](CLocalServer&, CServerRepos& tRepos) {
    // Declared before the host, so the folder node is still there when the perspective that refers
    // to it is destroyed.
    CWorkspaceScene tWorkspace(tRepos.Node()->GetFactory());
    CHostFrame tHost;
    CTestNotebookPsp* pPsp = new CTestNotebookPsp(tHost.Get(), tRepos.Node(), true, CPerspective::FILTER_TOOLBAR,
                                                  L"Workspace", CMappingFolderNodePtr(&tWorkspace.tFolder));
    tHost.Fill(pPsp);
    pPsp->RefreshWnd();
    CPspReposTB* pBar = pPsp->GetReposTB();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(static_cast<CMappingFolderNode*>(pBar->GetWorkspace()), &tWorkspace.tFolder);
    // A workspace adds the last three lines to the three known without one. Nothing has connected
    // yet, hence the state.
    EXPECT_EQ(pBar->GetReposLabel()->GetToolTipText(),
              "Server : 127.0.0.1 [disconnected]\nUser : alice\nRepository : demo\nStream : /demo/dev\n"
              "Workspace : alice's work\nPath : /home/alice/work");
    ASSERT_TRUE(tRepos.Proxy()->Connect());
    pPsp->RefreshRepos();
    // pBar was fetched before the refresh and is still used: RefreshRepos refills the same
    // toolbar. The first line is enough to see the new state.
    EXPECT_EQ(pBar->GetStateImage()->GetToolTipText().BeforeFirst('\n'), "Server : 127.0.0.1 [connected]");
    tRepos.Proxy()->GoOffline();
  });
}

} // namespace
} // namespace KOLVEX
