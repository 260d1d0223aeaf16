// The repository context of the full client against the local server on
// 127.0.0.1: the start-up choice (wizard, dialog, the only repository, a
// server without one), what is remembered for the next start, switching
// to the same repository, the saved perspective state and the title.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "ReposContextFixture.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXPerspective.h"
#include "VWXPerspectivesTB.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXServerNodeFactory.h"

#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CLocalServer;
using TEST::CModalDriver;
using TEST::LocalRegistration;
using TEST::MainFrame;
using TEST::RunChoosingInFullClient;
using TEST::RunInFullClient;

const int ID_SELECT_REPOSITORY = 20122;
const int ID_PSP_ADMIN = 20294;
// The title while demo is the context; with an empty context the tests expect plain "Kolvex".
const char DEMO_TITLE[] = "Repository 'demo' - Kolvex";

std::string Title()
{
  return MainFrame().GetTitle().utf8_string();
}

std::string ContextName()
{
  CReposNode* pRepos = MainFrame().GetReposContext().operator->();
  return pRepos != nullptr ? pRepos->GetName().ToUTF8String() : "<none>";
}

// Looked up anew on each call, so it follows a switch of the context.
VRM::CConnectionProxy* ContextProxy()
{
  return CFrame::GetReposProxy(MainFrame().GetReposContext(), nullptr);
}

// Registers the user ann, the name the servers of these tests are started with. ReposContextSame
// passes false for the server that is connected by hand.
VRM::CServerInfo AutoRegistration(uint16_t nPort, bool bAutoConnect = true)
{
  VRM::CServerInfo info = LocalRegistration(nPort, L"ann");
  info.SetAutoConnect(bAutoConnect);
  return info;
}

// Needs a running client, whose application owns the factory, and an ID that RegisterBeforeStart
// returned.
CConnectionNode* NodeOf(uint32_t nID)
{
  VRM::CServerInfo info;
  EXPECT_TRUE(info.GetByID(nID));
  return static_cast<CConnectionNode*>(wxGetApp().GetServerNodeFactory().GetConnectionNode(info));
}

// Goes from the name to the view through the server's connection, then from the view to the node
// through the server's factory. The tests connect the server before they call it.
CReposNodePtr ReposOf(CConnectionNode* pServer, const wchar_t* pszName)
{
  VRO::CReposViewProxy* pView = nullptr;
  EXPECT_TRUE(pServer->GetConnection()->GetReposByName(pszName, pView));
  return pServer->GetConnectionFactory()->GetReposNode(pView);
}

int Count(const std::string& strText, const std::string& strPart)
{
  int nCount = 0;
  // The search goes on one character after each hit, so overlapping hits count as well: "aa" is
  // found twice in "aaa".
  for (size_t n = strText.find(strPart); n != std::string::npos; n = strText.find(strPart, n + 1))
    ++nCount;
  return nCount;
}

// ---- The start-up choice ------------------------------------------------------------------------

TEST(ReposContextGuiTest, FirstStartWithoutAServerAsksForOneThenForARepositoryAndStaysWithout)
{
  // The home comes before anything that writes options or registrations and, declared first, is
  // destroyed last.
  TEST::CGuiHome tHome;
  TEST::WriteOption(L"/Connection/FinderPorts", "");
  // Declared outside the run because the queued steps keep a reference to it and fill it while the
  // start's dialogs are up.
  std::vector<std::string> aTitles;
  RunChoosingInFullClient(
    [&](CModalDriver& tDriver) {
      // One script for each expected dialog, in the order they appear. The title is noted before
      // Escape, which may end the dialog.
      tDriver.Script({TEST::TitleInto(aTitles), TEST::EscapeKey()});
      tDriver.Script({TEST::TitleInto(aTitles), TEST::EscapeKey()});
    },
    [&](CModalDriver& tDriver) {
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(aTitles, (std::vector<std::string>{"Register Server", "Repository Selection"}));
      EXPECT_EQ(Title(), "Kolvex");
      EXPECT_EQ(ContextName(), "<none>");
      CPerspectivePtr active = MainFrame().GetActivePerspective();
      ASSERT_TRUE(active);
      EXPECT_EQ(active->GetType(), PSP_ADMINISTRATION);
      EXPECT_TRUE(MainFrame().GetPerspectivesTB()->GetToolState(ID_PSP_ADMIN)) << "20294 pressed";
    });
  // Read after the client has ended, so that a pair written while it closes would show up too.
  EXPECT_EQ(TEST::StoredLastRepository(), std::make_pair(0u, 0u)) << "nothing to remember";
}

// One server that lists only "demo": no dialog at either start, the same
// context both times, and each start logs in once.
TEST(ReposContextGuiTest, TheOnlyRepositoryOfTheOnlyServerIsTakenAtEveryStartWithoutADialog)
{
  TEST::CGuiHome tHome;
  CLocalServer tServer({}, "ann");
  ASSERT_NE(tServer.Port(), 0);
  // Registered before the client runs, since the start-up choice has to find the server already
  // there.
  const uint32_t nID = TEST::RegisterBeforeStart(AutoRegistration(tServer.Port()));
  // The first start has no last repository to go by, the second has the one the first stored; both
  // must arrive at the same context.
  for (int nStart = 1; nStart <= 2; ++nStart)
  {
    SCOPED_TRACE("start " + std::to_string(nStart));
    RunChoosingInFullClient([](CModalDriver&) {},
                            [&](CModalDriver& tDriver) {
                              EXPECT_TRUE(tDriver.GetEntered().empty()) << "no dialog";
                              EXPECT_EQ(Title(), DEMO_TITLE);
                              EXPECT_EQ(ContextName(), "demo");
                              ASSERT_NE(ContextProxy(), nullptr);
                              EXPECT_TRUE(ContextProxy()->IsConnected());
                              // The pair is server ID and repository ID; demo is repository 1.
                              EXPECT_EQ(TEST::StoredLastRepository(), std::make_pair(nID, 1u));
                              VRM::CServerInfo stored;
                              ASSERT_TRUE(stored.GetByID(nID));
                              EXPECT_TRUE(stored.IsDefault());
                              // Disconnected while the client still runs, so that the next start
                              // has a login of its own to count.
                              ContextProxy()->GoOffline();
                            });
    // The server and its log span both starts, so the total is 1 after the first and 2 after the
    // second. A second login within one start would break the match.
    EXPECT_EQ(Count(tServer.Log(), "'ann' is logged in"), nStart) << tServer.Log();
  }
}

// Without the automatic choice the dialog always comes; cancelled, it
// leaves the context as it was.
TEST(ReposContextGuiTest, SelectRepositoryShowsTheDialogAndACancelKeepsTheContext)
{
  TEST::CGuiHome tHome;
  CLocalServer tServer({}, "ann");
  ASSERT_NE(tServer.Port(), 0);
  TEST::RegisterBeforeStart(AutoRegistration(tServer.Port()));
  RunChoosingInFullClient([](CModalDriver&) {},
                          [&](CModalDriver& tDriver) {
                            // The start has already taken demo, so the cancel below has a real
                            // context to keep.
                            ASSERT_EQ(ContextName(), "demo");
                            std::string strTitle;
                            // Queued before the command, because the modal dialog runs inside it.
                            // The title is copied while the dialog is up, as it may be gone once
                            // the command returns.
                            tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) {
                              strTitle = tDialog.GetTitle().utf8_string();
                            });
                            TEST::SendFrameCommand(ID_SELECT_REPOSITORY);
                            EXPECT_EQ(strTitle, "Repository Selection");
                            EXPECT_EQ(ContextName(), "demo");
                            EXPECT_EQ(Title(), DEMO_TITLE);
                            // Compares the raw pointers: it must be the very same node, not just
                            // one with the same name.
                            EXPECT_EQ(MainFrame().GetReposContextWithSelect(nullptr).operator->(),
                                      MainFrame().GetReposContext().operator->())
                              << "with a context nothing is asked";
                            // The one dialog is the command's; neither the start nor
                            // GetReposContextWithSelect added another.
                            EXPECT_EQ(tDriver.GetEntered().size(), 1u);
                            ContextProxy()->GoOffline();
                          });
}

// A server that lists no repository offers to create one, without a
// question; the new repository is the context and no dialog follows.
TEST(ReposContextGuiTest, AServerWithoutRepositoriesOffersTheCreationAndNoDialogFollows)
{
  TEST::CGuiHome tHome;
  CLocalServer tServer({"--connection-access", "0x8"}, "ann", std::string(), false);
  ASSERT_NE(tServer.Port(), 0);
  TEST::RegisterBeforeStart(AutoRegistration(tServer.Port()));
  std::vector<std::string> aTitles;
  RunChoosingInFullClient(
    [&](CModalDriver& tDriver) {
      // All three steps belong to one dialog, and the name has to be typed before Finish is
      // pressed.
      tDriver.Script({TEST::TitleInto(aTitles),
                      CModalDriver::TypeInFirstText(L"fresh"),
                      CModalDriver::Press("btnFinish")});
    },
    [&](CModalDriver& tDriver) {
      // A count of 1 covers both halves: the wizard came up, and no selection dialog followed it.
      EXPECT_EQ(tDriver.GetEntered().size(), 1u) << "the repository wizard only";
      EXPECT_EQ(aTitles.size(), 1u);
      EXPECT_EQ(ContextName(), "fresh");
      EXPECT_EQ(Title(), "Repository 'fresh' - Kolvex");
      ContextProxy()->GoOffline();
    });
}

// A stored pair with one wrong half: either the server ID or the repository ID leads nowhere,
// while the other is right.
struct TGoneCase
{
  // Becomes the last part of the test's name, so gtest wants letters, digits or underscores, and a
  // different name for each case.
  const char* pszName;
  // Added to the registration's ID and taken as the stored repository.
  unsigned int nServerOffset;
  unsigned int nReposID;
};

// gtest finds this overload through the type's namespace; without it a failure would print the
// parameter as raw bytes.
void PrintTo(const TGoneCase& tCase, std::ostream* pOut)
{
  *pOut << tCase.pszName;
}

class ReposContextGone : public ::testing::TestWithParam<TGoneCase>
{
};

// A stored repository whose server or repository is no longer known is no
// error: the start chooses as if nothing were stored.
TEST_P(ReposContextGone, AStoredRepositoryThatIsGoneFallsBackToTheChoice)
{
  TEST::CGuiHome tHome;
  CLocalServer tServer({}, "ann");
  ASSERT_NE(tServer.Port(), 0);
  const uint32_t nID = TEST::RegisterBeforeStart(AutoRegistration(tServer.Port()));
  // Stored after the registration, which yields nID, and before the start that reads it. With one
  // server registered as, say, 1, an offset of 5 names server 6, which is not there; offset 0 with
  // repository 77 finds the server but no such repository.
  VRO::COptionsConfig().SetPspLastRepository(nID + GetParam().nServerOffset, GetParam().nReposID);
  RunChoosingInFullClient([](CModalDriver&) {},
                          [&](CModalDriver& tDriver) {
                            EXPECT_TRUE(tDriver.GetEntered().empty());
                            EXPECT_EQ(ContextName(), "demo");
                            // The stale pair has been replaced by the repository actually chosen,
                            // so the next start has a valid one to go by.
                            EXPECT_EQ(TEST::StoredLastRepository(), std::make_pair(nID, 1u));
                            ContextProxy()->GoOffline();
                          });
}

// The case name is appended to the test's name, which then ends in /ServerGone or /RepositoryGone
// and can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, ReposContextGone,
                         ::testing::Values(TGoneCase{"ServerGone", 5, 1}, TGoneCase{"RepositoryGone", 0, 77}),
                         [](const ::testing::TestParamInfo<TGoneCase>& tInfo) {
                           return std::string(tInfo.param.pszName);
                         });

// ---- Switching ---------------------------------------------------------------------------------

struct TSameCase
{
  const char* pszName;
  // Used twice: as the registration's flag and as the connection state expected after the switch
  // without force.
  bool bAutoConnect;
};

void PrintTo(const TSameCase& tCase, std::ostream* pOut)
{
  *pOut << tCase.pszName;
}

class ReposContextSame : public ::testing::TestWithParam<TSameCase>
{
};

// The same repository again without force changes nothing but the
// connection of a server that connects by itself; with force the switch is
// made again.
TEST_P(ReposContextSame, TheCurrentRepositoryWithoutForceOnlyConnectsAnAutoConnectingServer)
{
  TEST::CGuiHome tHome;
  CLocalServer tServer({}, "ann");
  ASSERT_NE(tServer.Port(), 0);
  const uint32_t nID = TEST::RegisterBeforeStart(AutoRegistration(tServer.Port(), GetParam().bAutoConnect));
  // This run leaves out the start-up choice, so the test connects the server and sets the context
  // itself.
  RunInFullClient([&] {
    CConnectionNode* pServer = NodeOf(nID);
    pServer->Connect();
    ASSERT_TRUE(pServer->GetConnection()->IsConnected());
    CReposNodePtr demo = ReposOf(pServer, L"demo");
    MainFrame().SetReposContext(demo, false);
    ASSERT_EQ(Title(), DEMO_TITLE);
    // Offline from here, so that a connection seen later can only come from the call under test.
    pServer->GetConnection()->GoOffline();
    // Disconnected, not failed: the retry rules after a failure are the
    // proxy's.
    pServer->GetConnection()->SetHasPreviousFailures(false);
    ASSERT_FALSE(pServer->GetConnection()->IsConnected());
    // Marks that a switch would overwrite.
    VRO::COptionsConfig().SetPspLastRepository(99, 99);
    MainFrame().SetTitle(L"left alone");

    // The same node without force. The pair 99, 99 must survive in both cases, while the
    // connection comes back only where the server connects by itself.
    MainFrame().SetReposContext(demo, false);
    EXPECT_EQ(pServer->GetConnection()->IsConnected(), GetParam().bAutoConnect);
    EXPECT_EQ(TEST::StoredLastRepository(), std::make_pair(99u, 99u)) << "no switch was made";
    EXPECT_EQ(ContextName(), "demo");
    if (!GetParam().bAutoConnect)
    {
      // A connection's new state titles the window again; without one the
      // title stays.
      EXPECT_EQ(Title(), "left alone");
    }

    // The node is still the same, so force alone makes the difference: both marks give way to
    // demo's title and its real pair.
    MainFrame().SetReposContext(demo, true);
    EXPECT_EQ(Title(), DEMO_TITLE) << "forced, the switch is made again";
    EXPECT_EQ(TEST::StoredLastRepository(), std::make_pair(nID, 1u));
    pServer->GetConnection()->GoOffline();
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, ReposContextSame,
                         ::testing::Values(TSameCase{"AutoConnecting", true}, TSameCase{"ConnectedByHand", false}),
                         [](const ::testing::TestParamInfo<TSameCase>& tInfo) {
                           return std::string(tInfo.param.pszName);
                         });

// The outgoing repository's active perspective is written to its group
// before the switch; the empty context has no group to write.
TEST(ReposContextGuiTest, TheOutgoingContextsPerspectiveTypeIsSavedInItsGroup)
{
  TEST::CGuiHome tHome;
  // Adds a second repository beside demo, since saving on a switch needs one to leave and one to
  // enter.
  CLocalServer tServer({"--repository", "Sandbox:0"}, "ann");
  ASSERT_NE(tServer.Port(), 0);
  const uint32_t nID = TEST::RegisterBeforeStart(AutoRegistration(tServer.Port()));
  RunInFullClient([&] {
    CConnectionNode* pServer = NodeOf(nID);
    pServer->Connect();
    CReposNodePtr demo = ReposOf(pServer, L"demo");
    CReposNodePtr sandbox = ReposOf(pServer, L"Sandbox");
    VRO::CReposViewProxy* pSandboxView = sandbox->GetFactory()->GetReposView();
    ASSERT_NE(pSandboxView, nullptr);
    // Each repository has a group of its own, named by its ID: demo's is Dlgs/Main-1. Sandbox's ID
    // is asked from its view instead of being assumed.
    const std::string strSandboxGroup = "Dlgs/Main-" + std::to_string(pSandboxView->GetReposID());
    MainFrame().SetReposContext(demo, false);
    {
      // A stack object that the frame is given a pointer to, so the frame must let go of it before
      // this block ends.
      TEST::CBarePerspective tActive(PSP_MERGING);
      // The qualified name calls the base class's version directly, bypassing any override in the
      // frame's own class.
      MainFrame().CFrameBase::SelectPerspective(CPerspectivePtr(&tActive), true);
      MainFrame().SetReposContext(sandbox, false);
      // The type is kept as its number in text: 8 for PSP_MERGING here, 2 for PSP_ISSUES below.
      EXPECT_EQ(TEST::DialogSetting("Dlgs/Main-1", "Active Psp"), "8") << TEST::DialogSettingsText();
      EXPECT_EQ(TEST::DialogSetting("Dlgs/Main-1", "Active WS"), "<none>") << "no workspace is shown";
      EXPECT_EQ(TEST::StoredLastRepository(), std::make_pair(nID, pSandboxView->GetReposID()));
      EXPECT_EQ(Title(), "Repository 'Sandbox' - Kolvex");

      // Sandbox is the outgoing context now, so a different type is made active; finding it in
      // Sandbox's group shows that the save follows the context.
      TEST::CBarePerspective tNext(PSP_ISSUES);
      MainFrame().CFrameBase::SelectPerspective(CPerspectivePtr(&tNext), true);
      MainFrame().SetReposContext(CReposNodePtr(), false);
      EXPECT_EQ(TEST::DialogSetting(strSandboxGroup, "Active Psp"), "2");
      EXPECT_EQ(Title(), "Kolvex");
      EXPECT_EQ(TEST::StoredLastRepository(), std::make_pair(nID, pSandboxView->GetReposID()))
        << "the empty context is not remembered";
      // Clears the selection while both stack perspectives still exist; otherwise the frame would
      // keep a pointer to a destroyed one.
      MainFrame().CFrameBase::SelectPerspective(CPerspectivePtr(), false);
    }
    pServer->GetConnection()->GoOffline();
  });
}

// Nobody answers a question while the desktop session ends, yet the next
// start must still find the perspective the user left.
TEST(ReposContextGuiTest, AnEndingSessionStillSavesTheContextsPerspective)
{
  TEST::CGuiHome tHome;
  CLocalServer tServer({}, "ann");
  ASSERT_NE(tServer.Port(), 0);
  TEST::RegisterBeforeStart(AutoRegistration(tServer.Port()));
  // Filled in the body and compared after the client has ended, when the file holds what the close
  // saved.
  std::string strActiveType = "<none>";
  RunChoosingInFullClient([](CModalDriver&) {},
                          [&](CModalDriver&) {
                            ASSERT_EQ(ContextName(), "demo");
                            CPerspectivePtr tActive = MainFrame().GetActivePerspective();
                            ASSERT_TRUE(tActive);
                            strActiveType = std::to_string(static_cast<int>(tActive->GetType()));
                            // Rules out an earlier save, so that the value found at the end must
                            // come from the session's end or the close.
                            EXPECT_EQ(TEST::DialogSetting("Dlgs/Main-1", "Active Psp"), "<none>")
                              << "nothing saved before the close";
                            // The frame hears of the session's end first and is closed after that.
                            // The close is not forced, so a handler could still veto it, and no
                            // answer is queued for a dialog.
                            wxCloseEvent tEnd(wxEVT_QUERY_END_SESSION);
                            MainFrame().GetEventHandler()->ProcessEvent(tEnd);
                            MainFrame().Close(false);
                          });
  EXPECT_EQ(TEST::DialogSetting("Dlgs/Main-1", "Active Psp"), strActiveType) << TEST::DialogSettingsText();
  // The frame's own group carries no repository ID. These keys must be absent from it, although
  // the perspective was saved in the repository's group.
  for (const char* pszKey : {"x", "TB Size State", "Show Log"})
    EXPECT_EQ(TEST::DialogSetting("Dlgs/Main", pszKey), "<none>") << pszKey;
}

// ---- The title -----------------------------------------------------------------------------------

TEST(ReposContextGuiTest, TheTitleGoesToTheActiveFloatingFrameWhileThereIsOne)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    // The product name is appended after a dash; an empty text gives "Kolvex" alone, without the
    // dash.
    MainFrame().SetKOLVEXTitle(VCM::CString(L"main"));
    EXPECT_EQ(Title(), "main - Kolvex");
    CFloatingFrame* pFloating = new CFloatingFrame(false);
    MainFrame().ActivateFloatingFrame(pFloating);
    // The active floating frame is known by its window ID. The test stops here if it was not
    // taken, as the titles below would then go to the main window.
    ASSERT_EQ(MainFrame().GetActiveFloatingFrameID(), pFloating->GetId());
    MainFrame().SetKOLVEXTitle(VCM::CString(L"x"));
    EXPECT_EQ(pFloating->GetTitle().utf8_string(), "x - Kolvex");
    EXPECT_EQ(Title(), "main - Kolvex") << "the main window's title is left alone";
    MainFrame().SetKOLVEXTitle(VCM::CString());
    EXPECT_EQ(pFloating->GetTitle().utf8_string(), "Kolvex");
    // Null ends the redirection, so the next title reaches the main window again. It comes before
    // Destroy, so that the frame being destroyed is no longer the active one.
    MainFrame().ActivateFloatingFrame(nullptr);
    MainFrame().SetKOLVEXTitle(VCM::CString());
    EXPECT_EQ(Title(), "Kolvex");
    // Destroy instead of delete, because wxWidgets defers the deletion of a top-level window until
    // its pending events are handled.
    pFloating->Destroy();
  });
}

} // namespace
} // namespace KOLVEX
