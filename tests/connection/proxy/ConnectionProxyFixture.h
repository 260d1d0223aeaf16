#pragma once
// What the connection proxy tests share: a fresh home with the local
// connection database open, the fake client side and main frame, a
// seconds clock the test moves, proxies made on a registration of
// 127.0.0.1, and local servers (real or scripted) on free ports.

#include "FakeClientSide.h"
#include "FakeClock.h"
#include "FakeFrame.h"
#include "PeerServer.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "TempHome.h"
#include "VRMConnectDB.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VRWObjectInvokeRef.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

typedef VRW::TObjectInvokeRef<VRM::CConnectionProxy> TProxyRef;

// The proxy's seconds for the life of the object.
class CFakeSeconds
{
public:
  CFakeSeconds();
  ~CFakeSeconds();
  CFakeSeconds(const CFakeSeconds&) = delete;
  CFakeSeconds& operator=(const CFakeSeconds&) = delete;

  static void Set(int32_t nNow);
  static void Advance(int32_t nSeconds) { Set(Now() + nSeconds); }
  static int32_t Now();
};

class ConnectionProxyTest : public ::testing::Test
{
protected:
  ConnectionProxyTest();
  ~ConnectionProxyTest() override;

  // A registration of 127.0.0.1 for the user ann with her password; stored
  // in the local connection database when asked, so that it has an id.
  VRM::CServerInfo Registration(uint16_t nPort, bool bStore = false);
  TProxyRef MakeProxy(const VRM::CServerInfo& info, bool bRegistered);

  // The real local server with the user ann (password "secret").
  std::unique_ptr<SRV::TEST::CServerProcess> StartServer(const std::string& strName,
                                                         std::vector<std::string> args = {});
  std::unique_ptr<SRV::TEST::CServerProcess> StartScript(const std::string& strName, const std::string& strScript,
                                                         std::vector<std::string> args = {});
  // Lines of the server's frame log that it received, by code.
  int ReceivedCount(const std::string& strName, int nCode);

  // Texts of the frame's log of that kind, in order.
  std::vector<std::wstring> LogTexts(int nKind) const;
  // Polls the proxy's connection, as the idle pass does, until the
  // condition holds or some seconds of real time have gone.
  template <class TCondition>
  bool PollUntil(TCondition fnDone)
  {
    for (int i = 0; i < 3000 && !fnDone(); ++i)
      PollOnce();
    return fnDone();
  }
  void PollOnce();

  CTempHome m_tHome;
  SRV::TEST::CTempDir m_tDir;
  TEST::CFakeClientSide m_tApp;
  TEST::CFakeFrame m_tFrame;
  std::unique_ptr<VRM::CConnectDB> m_pDB;
};

// The script of a login by password that lets any response in.
std::string LoginScript();

} // namespace TEST
} // namespace KOLVEX
