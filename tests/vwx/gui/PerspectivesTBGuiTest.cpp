// The perspectives toolbar rebuilt for a repository: which buttons its
// user's rights offer, against the local server as alice, with broken
// chains from the node to its server, and the pressed button across
// rebuilds.

#include "GuiHarness.h"
#include "LocalServer.h"
#include "ReposChain.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXPerspectivesTB.h"
#include "VWXReposNode.h"
#include "VWXServerNodeFactory.h"

#include <wx/menu.h>
#include <wx/settings.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CLocalServer;
using TEST::CReposChain;
using TEST::LocalRegistration;
using TEST::MainFrame;
using TEST::RunInFullClient;

// The pointer is dereferenced unchecked, so this and the two helpers below are called only from
// inside the RunInFullClient lambdas, once the client's main frame is there.
CPerspectivesTB& Toolbar()
{
  return *MainFrame().GetPerspectivesTB();
}

// The labels of the buttons in order, each followed by "|".
std::string Labels()
{
  std::string strLabels;
  for (size_t i = 0; i < Toolbar().GetToolsCount(); ++i)
  {
    const wxToolBarToolBase* pTool = Toolbar().GetToolByPos(static_cast<int>(i));
    // Separators are left out, so a button and its separator give one entry. A blank at the start
    // of a label is kept, which is why the expected strings begin with one.
    if (!pTool->IsSeparator())
      strLabels += pTool->GetLabel().utf8_string() + "|";
  }
  return strLabels;
}

// The first pressed button, or 0.
int Pressed()
{
  // The scan stops at the first toggled tool, so a second pressed button would go unnoticed. The
  // result is a command id, to be compared with the ids given to ToggleTools.
  for (size_t i = 0; i < Toolbar().GetToolsCount(); ++i)
  {
    const wxToolBarToolBase* pTool = Toolbar().GetToolByPos(static_cast<int>(i));
    if (pTool->IsToggled())
      return pTool->GetId();
  }
  return 0;
}

// One server and the row it must give: pszFlags is the text put after "demo:" in the --repository
// argument, and pszLabels is the exact result of Labels(), order included.
struct TServerCase
{
  const char* pszName;
  const char* pszProfile;
  const char* pszFlags;
  bool bOffline;
  const char* pszLabels;
};

class ServerRights : public ::testing::TestWithParam<TServerCase>
{
};

TEST_P(ServerRights, OfferTheButtonsInOrder)
{
  const TServerCase& tCase = GetParam();
  TEST::CGuiHome tHome;
  // Started outside the lambda, so the server outlives the whole client run. The port check below
  // also stands outside, where a failed ASSERT ends the test; inside the lambda it would only
  // leave the lambda.
  CLocalServer tServer({"--profile", tCase.pszProfile, "--repository", std::string("demo:") + tCase.pszFlags},
                       "alice");
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    // A toolbar never given a repository has no buttons at all, unlike one given an empty node,
    // which has Administration.
    EXPECT_EQ(Labels(), "") << "no buttons before the first repository";
    VRM::CServerInfo info = LocalRegistration(tServer.Port(), L"alice");
    ASSERT_TRUE(info.Add());
    CConnectionNode* pServer = static_cast<CConnectionNode*>(wxGetApp().GetServerNodeFactory().GetConnectionNode(info));
    pServer->Connect();
    ASSERT_TRUE(pServer->GetConnection()->IsConnected());
    VRO::CReposViewProxy* pView = nullptr;
    // pView is filled in through the argument, so a failure has to stop here before the node is
    // asked for with a null view.
    ASSERT_TRUE(pServer->GetConnection()->GetReposByName(L"demo", pView));
    CReposNodePtr repos = pServer->GetConnectionFactory()->GetReposNode(pView);
    ASSERT_NE(repos.operator->(), nullptr);
    // Goes offline after the node is found but before SetRepos, so the row is built from a
    // connection already down.
    if (tCase.bOffline)
      pServer->GetConnection()->GoOffline();
    Toolbar().SetRepos(repos);
    EXPECT_EQ(Labels(), tCase.pszLabels);
    EXPECT_TRUE(Toolbar().IsShown());
    pServer->GetConnection()->GoOffline();
  });
}

// The word 0 gives Repository without Projects, 0x100000 gives Projects in its place, and
// 0x8100000, which is 0x100000 with 0x8000000 added, gives both. Three cases share the word 0, so
// only profile and connection tell them apart.
INSTANTIATE_TEST_SUITE_P(
  Cases, ServerRights,
  ::testing::Values(
    TServerCase{"NoBits", "2016/1", "0", false, " Workspaces| Repository| Administration|"},
    TServerCase{"Projects", "2016/1", "0x100000", false, " Workspaces| Projects| Administration|"},
    TServerCase{"ProjectsAndStreams", "2016/1", "0x8100000", false,
                " Workspaces| Projects| Repository| Administration|"},
    // Before 2009.2 the server's word says nothing of Merging and Reports.
    TServerCase{"OlderServer", "2007/2", "0", false,
                " Workspaces| Repository| Merging| Reports| Administration|"},
    // Offline the word kept is taken as it stands.
    TServerCase{"Disconnected", "2016/1", "0", true, " Workspaces| Repository| Administration|"}),
  [](const ::testing::TestParamInfo<TServerCase>& tInfo) { return std::string(tInfo.param.pszName); });

TEST(PerspectivesTBGuiTest, WithoutARepositoryOnlyAdministrationHidden)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    Toolbar().SetRepos(CReposNodePtr());
    EXPECT_EQ(Labels(), " Administration|");
    EXPECT_FALSE(Toolbar().IsShown());
    // Looked up by command id, so the checks below don't depend on where the button stands in the
    // row.
    const wxToolBarToolBase* pTool = Toolbar().FindById(20294);
    ASSERT_NE(pTool, nullptr);
    EXPECT_TRUE(pTool->CanBeToggled());
    EXPECT_EQ(pTool->GetShortHelp(), "Administration (Ctrl+8)");
    EXPECT_EQ(pTool->GetLongHelp(), "Administration");
    EXPECT_EQ(Toolbar().GetToolsCount(), 2u) << "the button and its separator";
  });
}

// A user reads the key off the tool tip: it is the one the View menu's
// item of the same command answers to.
TEST(PerspectivesTBGuiTest, EachToolTipGivesTheKeyOfTheMenuItem)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // With every bit of the word set, the loop meets the buttons that depend on a right as well.
    CReposChain tAll(TEST::WHOLE, 0xffffffffu);
    Toolbar().SetRepos(tAll.Node());
    int nTools = 0;
    for (size_t i = 0; i < Toolbar().GetToolsCount(); ++i)
    {
      const wxToolBarToolBase* pTool = Toolbar().GetToolByPos(static_cast<int>(i));
      if (pTool->IsSeparator())
        continue;
      ++nTools;
      const wxMenuItem* pItem = MainFrame().GetMenuBar()->FindItem(pTool->GetId());
      ASSERT_NE(pItem, nullptr) << pTool->GetLabel();
      // wxWidgets keeps the key after a tab in the item's label. Without a tab AfterFirst gives an
      // empty string, which the next check refuses. For "Ctrl+8" the tip must end in " (Ctrl+8)".
      const wxString strKey = pItem->GetItemLabel().AfterFirst(L'\t');
      ASSERT_FALSE(strKey.empty()) << pItem->GetItemLabel();
      EXPECT_TRUE(pTool->GetShortHelp().EndsWith(L" (" + strKey + L")"))
        << pTool->GetShortHelp() << " against " << strKey;
      // A tip with its key appended twice would still pass the EndsWith check; a single "(" rules
      // that out.
      EXPECT_EQ(pTool->GetShortHelp().Freq(L'('), 1) << pTool->GetShortHelp();
    }
    // Keeps the test from passing on a row with too few buttons to compare.
    EXPECT_GE(nTools, 4);
    // Toolbar and frame are given empty nodes while tAll still lives, as it is destroyed when the
    // lambda ends.
    Toolbar().SetRepos(CReposNodePtr());
    MainFrame().SetReposContext(CReposNodePtr(), false);
  });
}

// Whatever the word offers, a chain that does not reach the server's
// rights leaves only Administration.
TEST(PerspectivesTBGuiTest, ABrokenChainOffersOnlyAdministration)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    for (TEST::TChain nChain : {TEST::NO_FACTORY, TEST::NO_REPOS_VIEW, TEST::NO_PROXY})
    {
      CReposChain tChain(nChain, 0xffffffffu);
      // Connected and with a full word, so the missing link is the only thing left to hold the
      // buttons back.
      tChain.Proxy().bConnected = true;
      Toolbar().SetRepos(tChain.Node());
      EXPECT_EQ(Labels(), " Administration|") << nChain;
      // A node with a broken chain still shows the toolbar; only an empty node hides it.
      EXPECT_TRUE(Toolbar().IsShown()) << nChain;
      // Done in each pass, since tChain is destroyed before the next one begins.
      Toolbar().SetRepos(CReposNodePtr());
      MainFrame().SetReposContext(CReposNodePtr(), false);
    }
  });
}

TEST(PerspectivesTBGuiTest, ThePressedButtonSurvivesARebuildThatStillOffersIt)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // The two words differ in 0x2 alone, which adds Issues to the row. Moving from tIssues to
    // tNone therefore takes away the very button that was pressed.
    CReposChain tIssues(TEST::WHOLE, 0x2);
    CReposChain tNone(TEST::WHOLE, 0);
    Toolbar().SetRepos(tIssues.Node());
    ASSERT_EQ(Labels(), " Workspaces| Repository| Issues| Administration|");
    Toolbar().ToggleTools(20292);
    ASSERT_EQ(Pressed(), 20292);
    Toolbar().SetRepos(tIssues.Node());
    EXPECT_EQ(Pressed(), 20292);
    // The pressed button is gone from this row, and the press must not pass to another one.
    Toolbar().SetRepos(tNone.Node());
    EXPECT_EQ(Pressed(), 0);
    // A command without a button on the row presses nothing.
    Toolbar().ToggleTools(20292);
    EXPECT_EQ(Pressed(), 0);
    // This command has a button even with the word 0, so the toggle that did nothing for 20292
    // takes effect here.
    Toolbar().ToggleTools(20287);
    EXPECT_EQ(Pressed(), 20287);
    Toolbar().SetRepos(CReposNodePtr());
    MainFrame().SetReposContext(CReposNodePtr(), false);
  });
}

TEST(PerspectivesTBGuiTest, FontIsOnePointLargerAndNoWorkspaceIsHeld)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    Toolbar().SetRepos(CReposNodePtr());
    const wxFont tDefault = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // Measured against the system font at run time, so the test holds whatever its size: a default
    // of 9 points expects 10.
    EXPECT_DOUBLE_EQ(Toolbar().GetFont().GetFractionalPointSize(), tDefault.GetFractionalPointSize() + 1);
    EXPECT_FALSE(Toolbar().CreateWSCombo());
    EXPECT_EQ(Toolbar().GetWorkspace().operator->(), nullptr);
  });
}

} // namespace
} // namespace KOLVEX
