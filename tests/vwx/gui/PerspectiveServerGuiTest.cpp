// What a perspective asks of the local server on 127.0.0.1: the connection
// command is offered while the frame's repository is on a connected server,
// and a server's version says whether its access words carry the Reports
// and Merging rights.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "LocalServerRegistration.h"
#include "TempDir.h"
#include "ServerProcess.h"
#include "VDBUserReposRecord.h"
#include "VRMConnectionProxy.h"
#include "VROReposViewProxy.h"
#include "VRWObjectInvokeRef.h"
#include "VWXCommandIDs.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <wx/event.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::MainFrame;
using TEST::RunInFullClient;

typedef VRW::TObjectInvokeRef<VRM::CConnectionProxy> TProxyRef;

// A server of that version profile with the demo repository and one user.
class CLocalServer
{
public:
  explicit CLocalServer(const std::string& strProfile)
  {
    const std::vector<std::string> args{"--data",    m_tDir.GetPath() + "/data", "--port", "0", "--profile",
                                        strProfile, "--seed-demo",                "--add-user", "ann"};
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(args, m_tDir.GetPath() + "/stderr.txt", "secret\n");
  }
  uint16_t Port() const { return m_pServer->Port(); }

private:
  TEST::CTempDir m_tDir;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
};

// The demo repository's node, with its factory and view on the proxy.
class CReposContext
{
public:
  explicit CReposContext(VRM::CConnectionProxy* pProxy) : m_tReposFactory(nullptr, nullptr)
  {
    VDB::TUserReposRecord tRecord;
    tRecord.ReposID = 1;
    m_tReposFactory.SetRepos(new VRO::CReposViewProxy(pProxy, tRecord));
    m_pNode.reset(new CReposNode(&m_tReposFactory));
  }
  // The perspectives the frame made for the repository go with it.
  ~CReposContext() { TEST::MainFrame().NtfReposDelete(1); }
  CReposNodePtr Node() const { return CReposNodePtr(m_pNode.get()); }

private:
  CReposNodeFactory m_tReposFactory;
  std::unique_ptr<CReposNode> m_pNode;
};

bool Enabled(CPerspective& tPerspective, int nCommand)
{
  wxUpdateUIEvent tEvent(nCommand);
  tPerspective.HandleUpdateUI(tEvent);
  return tEvent.GetEnabled();
}

TEST(PerspectiveServerGuiTest, TheConnectionCommandFollowsTheFramesRepository)
{
  TEST::CGuiHome tHome;
  CLocalServer tServer("2016/1");
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    TEST::CBarePerspective tPerspective;
    EXPECT_FALSE(Enabled(tPerspective, CMD_CONNECT_DISCONNECT)) << "no repository context";
    TProxyRef proxy(new VRM::CConnectionProxy(TEST::LocalServerRegistration(tServer.Port()), false));
    ASSERT_TRUE(proxy->Connect());
    CReposContext tContext(proxy.GetObject());
    MainFrame().SetReposContext(tContext.Node(), false);
    EXPECT_TRUE(Enabled(tPerspective, CMD_CONNECT_DISCONNECT));
    EXPECT_TRUE(CPerspective::AreRightsKnown(proxy.GetObject())) << "2016/1 sends the rights";
    proxy->GoOffline();
    EXPECT_FALSE(Enabled(tPerspective, CMD_CONNECT_DISCONNECT)) << "offline";
    EXPECT_TRUE(CPerspective::AreRightsKnown(proxy.GetObject())) << "offline keeps the word it had";
    MainFrame().SetReposContext(CReposNodePtr(), false);
    EXPECT_FALSE(Enabled(tPerspective, CMD_CONNECT_DISCONNECT)) << "an empty context";
  });
}

TEST(PerspectiveServerGuiTest, AServerBefore2009Point2SendsNoReportsOrMergingRights)
{
  TEST::CGuiHome tHome;
  CLocalServer tServer("2007/2");
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    TProxyRef proxy(new VRM::CConnectionProxy(TEST::LocalServerRegistration(tServer.Port()), false));
    ASSERT_TRUE(proxy->Connect());
    ASSERT_TRUE(proxy->IsConnected());
    EXPECT_FALSE(CPerspective::AreRightsKnown(proxy.GetObject()));
    proxy->GoOffline();
  });
}

} // namespace
} // namespace KOLVEX
