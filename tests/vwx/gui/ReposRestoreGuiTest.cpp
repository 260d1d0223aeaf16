// The perspective a repository reopens when it becomes the context, from
// its saved "Active Psp" and "Active WS" and what the server offers, against
// the local server on 127.0.0.1.

#include "GuiHarness.h"
#include "LocalServer.h"
#include "ReposContextFixture.h"
#include "VCMFilePath.h"
#include "VDBIterator.h"
#include "VDBMappingRecord.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VRMConnectionProxy.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXDlgConfig.h"
#include "VWXFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXPerspective.h"
#include "VWXPerspectivesTB.h"
#include "VWXPspTBWorkspacesCtrl.h"
#include "VWXReposNode.h"
#include "VWXServerNodeFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CLocalServer;
using TEST::LocalRegistration;
using TEST::MainFrame;
using TEST::RunInFullClient;

// Used in three places that must agree: the mapping row that is seeded, the saved "Active WS" of
// the first case, and the workspace the toolbar is expected to show.
const uint32_t WORKSPACE_ID = 7;

// "Active Psp" and "Active WS" of the demo repository's group; a negative
// value is left out.
void WriteSavedState(long nPsp, long nWorkspace)
{
  const CDlgConfig tGroup(L"Main", 1, 0);
  if (nPsp >= 0)
    tGroup.Write(L"Active Psp", nPsp);
  if (nWorkspace >= 0)
    tGroup.Write(L"Active WS", nWorkspace);
}

// A workspace of the demo repository on this machine.
void SeedWorkspace(uint32_t nConnectionID)
{
  // Constructing the database makes it the one GetDB returns, which the next line checks. It is a
  // local and is closed at the end, so the client that starts later opens its own.
  VRM::CConnectDB db{VCM::CFilePath()};
  ASSERT_EQ(VRM::CConnectDB::GetDB(), &db);
  {
    // The inner block ends the iterator and this attachment before CloseDB is called on the
    // database.
    VRM::CConnectDBAutoAttach attach(&db);
    VDB::CIterator<VDB::TMappingRecord> it(db.GetMappingTable(), 0, nullptr);
    VDB::TMappingRecord row;
    row.MappingID = WORKSPACE_ID;
    row.ConnectionID = nConnectionID;
    // The same ID the test later uses to look up the demo repository.
    row.ReposID = 1;
    row.StreamID = 1;
    row.Name = L"ws";
    row.FriendlyName = L"ws";
    VCM::CArray<VCM::CFilePath> aStream;
    VCM::CArray<VCM::CFilePath> aLocal;
    aStream.Add(VCM::CFilePath(L""));
    aLocal.Add(VCM::CFilePath(wxString::FromUTF8(std::string(std::getenv("HOME")) + "/ws")));
    row.SetMultiPathEntries(aStream, aLocal);
    ASSERT_TRUE(it.Add(&row, false));
  }
  db.CloseDB();
}

// One saved state, one server version and the perspective expected from them. The name also
// becomes the end of the test's name.
struct TRestoreCase
{
  const char* pszName;
  const char* pszProfile;
  long nPsp;
  long nWorkspace;
  // Makes no repository the context, whatever perspective was saved for one.
  bool bEmptyContext;
  TPspType nExpected;
};

// GoogleTest finds this by its name and prints the case's name in its messages, not the bytes of
// the struct.
void PrintTo(const TRestoreCase& tCase, std::ostream* pOut)
{
  *pOut << tCase.pszName;
}

// Carries only the parameter. Each case starts its own home, server and client, so no saved state
// passes from one to the next.
class ReposRestore : public ::testing::TestWithParam<TRestoreCase>
{
};

// The demo repository's feature word is 2 (Issues): no Projects, no
// Reports bit.
TEST_P(ReposRestore, TheSavedStateReopensItsPerspectiveOrTheFallback)
{
  const TRestoreCase& tCase = GetParam();
  TEST::CGuiHome tHome;
  CLocalServer tServer({"--profile", tCase.pszProfile}, "ann");
  ASSERT_NE(tServer.Port(), 0);
  VRM::CServerInfo info = LocalRegistration(tServer.Port(), L"ann");
  info.SetAutoConnect(true);
  // Registration and workspace are both written before the client starts. The order between them
  // matters too, because the workspace row needs the ID that the registration returns.
  const uint32_t nID = TEST::RegisterBeforeStart(info);
  SeedWorkspace(nID);
  RunInFullClient([&] {
    // Has to come before SetReposContext, which reads the saved values to choose the perspective.
    WriteSavedState(tCase.nPsp, tCase.nWorkspace);
    VRM::CServerInfo stored;
    ASSERT_TRUE(stored.GetByID(nID));
    CConnectionNode* pServer =
      static_cast<CConnectionNode*>(wxGetApp().GetServerNodeFactory().GetConnectionNode(stored));
    pServer->Connect();
    ASSERT_TRUE(pServer->GetConnection()->IsConnected());
    VRO::CReposViewProxy* pView = nullptr;
    ASSERT_TRUE(pServer->GetConnection()->GetReposByID(1, pView));
    CReposNodePtr demo = pServer->GetConnectionFactory()->GetReposNode(pView);
    MainFrame().SetReposContext(tCase.bEmptyContext ? CReposNodePtr() : demo, false);
    // The perspective may open after SetReposContext has returned, so the test waits for the
    // expected type; on failure it prints the active type, or -1 if there is none.
    EXPECT_TRUE(TEST::IdleUntil([&] {
      CPerspectivePtr active = MainFrame().GetActivePerspective();
      return active && active->GetType() == tCase.nExpected;
    }, 3000))
      << "active: " << (MainFrame().GetActivePerspective() ? MainFrame().GetActivePerspective()->GetType() : -1);
    CPerspectivePtr active = MainFrame().GetActivePerspective();
    ASSERT_TRUE(active);
    // A perspective with button ID 0 has no button in the toolbar to check.
    if (active->GetToolBarBtnID() != 0)
    {
      EXPECT_TRUE(MainFrame().GetPerspectivesTB()->GetToolState(static_cast<int>(active->GetToolBarBtnID())));
    }
    // The type alone would also fit a different workspace, so the one shown is compared with the
    // seeded one.
    if (tCase.nExpected == PSP_WORKSPACE)
    {
      CMappingFolderNode* pShown = MainFrame().GetWorkspacesCtrl()->GetWorkspace().operator->();
      ASSERT_NE(pShown, nullptr);
      EXPECT_EQ(pShown->GetMappingFactory()->GetWorkspace()->GetWorkspaceID(), WORKSPACE_ID);
    }
    pServer->GetConnection()->GoOffline();
  });
}

// Workspace 99 was never seeded, so it falls back just like a missing "Active WS". The two report
// cases differ only in the server version: 2009/1 reopens the reports, 2009/2 goes by the missing
// bit and falls back. The names become test names, so they must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
  Cases, ReposRestore,
  ::testing::Values(
    TRestoreCase{"WorkspaceWithAKnownWorkspace", "2016/1", PSP_WORKSPACE, WORKSPACE_ID, false, PSP_WORKSPACE},
    TRestoreCase{"WorkspaceWithoutActiveWS", "2016/1", PSP_WORKSPACE, -1, false, PSP_WORKSPACES},
    TRestoreCase{"WorkspaceWithAnUnknownWorkspace", "2016/1", PSP_WORKSPACE, 99, false, PSP_WORKSPACES},
    TRestoreCase{"ReportsOnA2009_1ServerWithoutTheBit", "2009/1", PSP_REPORTS, -1, false, PSP_REPORTS},
    TRestoreCase{"ReportsOnA2009_2ServerWithoutTheBit", "2009/2", PSP_REPORTS, -1, false, PSP_WORKSPACES},
    TRestoreCase{"ProjectsWithoutBit20", "2016/1", PSP_PROJECTS, -1, false, PSP_WORKSPACES},
    TRestoreCase{"NothingSaved", "2016/1", -1, -1, false, PSP_WORKSPACES},
    TRestoreCase{"TheEmptyContext", "2016/1", PSP_ISSUES, -1, true, PSP_ADMINISTRATION}),
  [](const ::testing::TestParamInfo<TRestoreCase>& tInfo) { return std::string(tInfo.param.pszName); });

} // namespace
} // namespace KOLVEX
