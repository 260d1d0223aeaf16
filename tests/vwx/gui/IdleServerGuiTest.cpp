// The application's idle pass polling a real connection to the local
// server on 127.0.0.1: a server that stops takes the connection offline
// once and ends its polling.

#include "FakeProxy.h"
#include "IdleDriver.h"
#include "KitFixture.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "VRMConnectionImpl.h"
#include "VRMServerInfo.h"
#include "VRWObjectInvokeRef.h"

#include <wx/utils.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::App;
using TEST::Idle;



// Runs a real server process and a real connection to it, with no event loop of its own: the test
// calls Idle() by hand and sleeps between calls. The proxy tells the connection which address to
// use and counts how often it is told to go offline, while the connection counts how often it is
// polled. Those two counters are compared before and after the server is taken away.
class CServerProxy : public TEST::CFakeProxy
{
public:
  VRM::CServerInfo& GetServerInfo() override { return m_tInfo; }
  void GoOffline() override { ++m_nOffline; }

  VRM::CServerInfo m_tInfo;
  int m_nOffline = 0;
};

class CCountedConnection : public VRM::CConnectionImpl
{
public:
  using VRM::CConnectionImpl::CConnectionImpl;
  void ProcessEvents(VRM::CEvent* pEvent, bool* pbDone, unsigned int nTimeout) override
  {
    // Counted before forwarding, so the poll that notices a stopped server is included.
    ++m_nPolls;
    VRM::CConnectionImpl::ProcessEvents(pEvent, pbDone, nTimeout);
  }
  int m_nPolls = 0;
};

class IdleServerTest : public TEST::CKitFixture
{
};

TEST_F(IdleServerTest, StoppedServerTakesItsPolledConnectionOfflineOnce)
{
  TEST::CTempDir tDir;
  auto pServer = std::make_unique<SRV::TEST::CServerProcess>(
    std::vector<std::string>{"--data", tDir.GetPath() + "/data", "--port", "0"},
    tDir.GetPath() + "/stderr.txt");
  // The server is started with port 0, so the port it really uses has to be read back here.
  ASSERT_NE(pServer->Port(), 0);
  CServerProxy tProxy;
  tProxy.m_tInfo.SetServer(L"127.0.0.1");
  tProxy.m_tInfo.SetPort(pServer->Port());
  // Declared after the proxy whose address it gets, so it is released first.
  VRW::TObjectInvokeRef<CCountedConnection> tConnection(new CCountedConnection(&tProxy));
  EXPECT_TRUE(App().IsPolledConnection(tConnection.GetObject())) << "a transport lists itself";
  ASSERT_TRUE(tConnection->Connect(true));
  for (int i = 0; i < 20; ++i)
  {
    Idle();
    wxMilliSleep(5);
  }
  EXPECT_GE(tConnection->m_nPolls, 20);
  EXPECT_EQ(tProxy.m_nOffline, 0) << "a live server keeps its connection";

  pServer.reset();
  // Gives up after 400 rounds of at least 5 ms, about two seconds.
  for (int i = 0; i < 400 && tProxy.m_nOffline == 0; ++i)
  {
    Idle();
    wxMilliSleep(5);
  }
  EXPECT_EQ(tProxy.m_nOffline, 1);
  EXPECT_FALSE(App().IsPolledConnection(tConnection.GetObject()));
  const int nPolls = tConnection->m_nPolls;
  for (int i = 0; i < 10; ++i)
    Idle();
  EXPECT_EQ(tConnection->m_nPolls, nPolls) << "no longer polled";
  EXPECT_EQ(tProxy.m_nOffline, 1);
}

} // namespace
} // namespace KOLVEX
