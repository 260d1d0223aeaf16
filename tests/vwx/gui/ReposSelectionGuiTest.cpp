// The repository selection in the full client over two local servers that
// both hold a repository 1: its texts, the preselection of the repository
// chosen last, OK only on a repository, what OK, activation and Cancel
// store, and a server registered from the dialog.

#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROOptionsConfig.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXNavConnectionNode.h"
#include "VWXNavReposNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXReposSelectTreeView.h"
#include "VWXReposSelectionDlg.h"
#include "VWXServerNodeFactory.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CLocalServer;
using TEST::CModalDriver;
using TEST::LocalRegistration;
using TEST::MainFrame;
using TEST::RunInFullClient;

struct TServers
{
  CConnectionNode* pX;
  CConnectionNode* pY;
};

CConnectionNode* Connected(uint16_t nPort, const wchar_t* pszName)
{
  VRM::CServerInfo info = LocalRegistration(nPort, L"alice");
  info.SetDisplayName(pszName);
  EXPECT_TRUE(info.Add());
  CConnectionNode* pNode = static_cast<CConnectionNode*>(wxGetApp().GetServerNodeFactory().GetConnectionNode(info));
  pNode->Connect();
  EXPECT_TRUE(pNode->GetConnection()->IsConnected());
  return pNode;
}

// Servers X and Y, registered in that order and connected.
void RunWithTwoServers(const std::function<void(TServers&)>& fnTest)
{
  TEST::CGuiHome tHome;
  CLocalServer tX({}, "alice");
  CLocalServer tY({}, "alice");
  ASSERT_NE(tX.Port(), 0);
  ASSERT_NE(tY.Port(), 0);
  RunInFullClient([&] {
    TServers tServers{Connected(tX.Port(), L"X"), Connected(tY.Port(), L"Y")};
    // The servers' nodes are refreshed for the connects before a dialog
    // opens, so that no refresh runs inside its loop.
    ASSERT_TRUE(TEST::IdleUntil([] {
      return !MainFrame().IsConnectionStatusChanged() && MainFrame().GetRecursiveRefreshNodes().GetCount() == 0 &&
             MainFrame().GetSingleRefreshNodes().GetCount() == 0;
    }));
    fnTest(tServers);
    tServers.pX->GetConnection()->GoOffline();
    tServers.pY->GetConnection()->GoOffline();
  });
}

CReposSelectionDlg& Selection(wxDialog& tDialog)
{
  return dynamic_cast<CReposSelectionDlg&>(tDialog);
}

CNavReposNode* NavRepos(CConnectionNode* pServer)
{
  VRO::CReposViewProxy* pView = nullptr;
  EXPECT_TRUE(pServer->GetConnection()->GetReposByID(1, pView));
  CReposNode* pRepos = static_cast<CReposNode*>(pServer->GetConnectionFactory()->GetReposNode(pView));
  return static_cast<CNavReposNode*>(pRepos->GetFactory()->GetNavReposNode());
}

CNode* NavServer(CConnectionNode* pServer)
{
  return static_cast<CNavConnectionNode*>(pServer->GetConnectionFactory()->GetNavConnectionNode());
}

std::pair<unsigned int, unsigned int> Stored()
{
  unsigned int nServer = 0, nRepos = 0;
  VRO::COptionsConfig().GetPspLastRepository(nServer, nRepos);
  return {nServer, nRepos};
}

bool OKEnabled(wxDialog& tDialog)
{
  tDialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  return tDialog.FindWindow(wxID_OK)->IsEnabled();
}

void Activate(CReposSelectTreeView& tTree, wxTreeItemId item)
{
  wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, &tTree, item);
  tTree.GetEventHandler()->ProcessEvent(event);
}

int RunSelection(CModalDriver& tDriver, const std::vector<CModalDriver::TStep>& aSteps)
{
  tDriver.Script(aSteps);
  CReposSelectionDlg tDialog(&MainFrame());
  return tDialog.ShowModal();
}

TEST(ReposSelectionGuiTest, TheDialogShowsItsTextsAndPreselectsTheFirstServersFirstRepository)
{
  RunWithTwoServers([](TServers& t) {
    CModalDriver tDriver;
    std::vector<std::string> aTexts;
    bool bExpanded = false, bSelected = false, bOnServer = true, bOnRepos = false;
    const int nResult = RunSelection(tDriver, {[&](wxDialog& tDialog) {
                                        aTexts.push_back(tDialog.GetTitle().utf8_string());
                                        for (wxWindow* pChild : tDialog.GetChildren())
                                          if (dynamic_cast<wxStaticText*>(pChild) || dynamic_cast<wxButton*>(pChild))
                                            aTexts.push_back(pChild->GetLabel().utf8_string());
                                        CReposSelectTreeView& tTree = *Selection(tDialog).GetTree();
                                        bExpanded = tTree.IsExpanded(tTree.FindItem(NavServer(t.pX)));
                                        bSelected = tTree.GetSelectedNode() == CNodePtr(NavRepos(t.pX));
                                        bOnRepos = OKEnabled(tDialog);
                                        tTree.SelectItem(tTree.FindItem(NavServer(t.pY)));
                                        bOnServer = OKEnabled(tDialog);
                                      },
                                      CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_EQ(nResult, wxID_CANCEL);
    EXPECT_EQ(aTexts, (std::vector<std::string>{"Repository Selection", "Please select the repository you want to work on:",
                                                "Re&gister Server", "&OK", "&Cancel"}));
    EXPECT_TRUE(bExpanded) << "nothing stored: the first server";
    EXPECT_TRUE(bSelected) << "and its first repository";
    EXPECT_TRUE(bOnRepos) << "OK on a repository";
    EXPECT_FALSE(bOnServer) << "no OK on a server";
    EXPECT_EQ(Stored(), std::make_pair(0u, 0u)) << "Cancel stores nothing";
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

TEST(ReposSelectionGuiTest, ActivatingARepositoryChoosesItAndTheNextSelectionShowsItInBold)
{
  RunWithTwoServers([](TServers& t) {
    CModalDriver tDriver;
    bool bServerActivated = false;
    const int nResult = RunSelection(tDriver, {[&](wxDialog& tDialog) {
                                        CReposSelectTreeView& tTree = *Selection(tDialog).GetTree();
                                        tTree.SelectItem(tTree.FindItem(NavServer(t.pX)));
                                        Activate(tTree, tTree.FindItem(NavServer(t.pX)));
                                        bServerActivated = !tDialog.IsModal() || tDialog.GetReturnCode() == wxID_OK;
                                        tTree.SelectItem(tTree.FindItem(NavRepos(t.pX)));
                                        Activate(tTree, tTree.FindItem(NavRepos(t.pX)));
                                      }});
    EXPECT_FALSE(bServerActivated) << "a server item only expands or collapses";
    EXPECT_EQ(nResult, wxID_OK);
    EXPECT_EQ(Stored(), std::make_pair(t.pX->GetConnection()->GetConnectionID(), 1u));

    bool bSelected = false;
    std::vector<bool> aBold;
    RunSelection(tDriver, {[&](wxDialog& tDialog) {
                    CReposSelectTreeView& tTree = *Selection(tDialog).GetTree();
                    bSelected = tTree.GetSelectedNode() == CNodePtr(NavRepos(t.pX));
                    aBold = {NavServer(t.pX)->IsBold(), NavRepos(t.pX)->IsBold(), NavServer(t.pY)->IsBold(),
                             NavRepos(t.pY)->IsBold()};
                  },
                  CModalDriver::UpdateUI(), CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(bSelected) << "the stored choice is preselected";
    EXPECT_EQ(aBold, (std::vector<bool>{true, true, false, false})) << "Y's repository 1 is another server's";

    // A choice whose server is gone preselects nothing.
    VRO::COptionsConfig().SetPspLastRepository(999, 1);
    bool bNothing = false;
    RunSelection(tDriver, {[&](wxDialog& tDialog) {
                    bNothing = static_cast<CNode*>(Selection(tDialog).GetTree()->GetSelectedNode()) == nullptr ||
                               !OKEnabled(tDialog);
                  },
                  CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_TRUE(bNothing);
    EXPECT_EQ(Stored(), std::make_pair(999u, 1u));
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

TEST(ReposSelectionGuiTest, TheRepositoryItemsOfferNoWorkspaceOrCustomActionCommands)
{
  RunWithTwoServers([](TServers& t) {
    CModalDriver tDriver;
    std::vector<bool> aStates;
    RunSelection(tDriver, {[&](wxDialog& tDialog) {
                    CReposSelectTreeView& tTree = *Selection(tDialog).GetTree();
                    for (unsigned int nID : {20102u, 20123u, 20142u, 20154u, 20212u})
                      aStates.push_back(tTree.UpdateUI(CNodePtr(NavRepos(t.pX)), nID));
                  },
                  CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_EQ(aStates, (std::vector<bool>{false, false, false, false, true}));
  });
}

// The wizard itself has its own tests: here a registration stored while it
// is open, and the tree after it closed.
TEST(ReposSelectionGuiTest, AServerRegisteredFromTheDialogAppearsInTheTree)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CModalDriver tDriver;
    VRM::CServerInfo info = LocalRegistration(1, L"bob");
    info.SetDisplayName(L"Z");
    info.SetConnectionAccess(0x8);
    std::vector<std::string> aBefore, aAfter;
    auto fnTexts = [](wxDialog& tDialog, std::vector<std::string>& aTexts) {
      CReposSelectTreeView& tTree = *Selection(tDialog).GetTree();
      wxTreeItemIdValue cookie;
      for (wxTreeItemId item = tTree.GetFirstChild(tTree.GetRootItem(), cookie); item.IsOk();
           item = tTree.GetNextChild(tTree.GetRootItem(), cookie))
        aTexts.push_back(tTree.GetItemText(item).utf8_string());
    };
    tDriver.Script({[&](wxDialog& tDialog) { fnTexts(tDialog, aBefore); },
                    CModalDriver::PressId(CReposSelectionDlg::ID_REGISTER_SERVER),
                    [&](wxDialog& tDialog) {
                      wxTheApp->ProcessIdle();
                      fnTexts(tDialog, aAfter);
                    },
                    CModalDriver::PressId(wxID_CANCEL)});
    tDriver.Script({[&](wxDialog&) { EXPECT_TRUE(info.Add()); }, CModalDriver::EndWith(wxID_CANCEL)});
    CReposSelectionDlg tDialog(&MainFrame());
    tDialog.ShowModal();
    EXPECT_TRUE(aBefore.empty());
    EXPECT_EQ(aAfter, std::vector<std::string>{"Z"});
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

// The frame's selection: OK makes the chosen repository the context.
TEST(ReposSelectionGuiTest, SelectRepositoryMakesTheChoiceTheContext)
{
  RunWithTwoServers([](TServers& t) {
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDialog) {
                      CReposSelectTreeView& tTree = *Selection(tDialog).GetTree();
                      tTree.ExpandNode(CNodePtr(NavServer(t.pY)));
                      tTree.SelectItem(tTree.FindItem(NavRepos(t.pY)));
                    },
                    CModalDriver::UpdateUI(), CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(MainFrame().SelectRepository(true, nullptr));
    CReposNode* pContext = static_cast<CReposNode*>(MainFrame().GetReposContext());
    ASSERT_NE(pContext, nullptr);
    EXPECT_EQ(pContext->GetFactory()->GetConnectionFactory(), t.pY->GetConnectionFactory());
    EXPECT_EQ(MainFrame().GetTitle().utf8_string(), "Repository 'demo' - Kolvex");

    tDriver.Script({CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_FALSE(MainFrame().SelectRepository(true, nullptr));
    EXPECT_EQ(static_cast<CReposNode*>(MainFrame().GetReposContext()), pContext) << "cancelled: the context stays";
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

} // namespace
} // namespace KOLVEX
