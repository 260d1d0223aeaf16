#pragma once
// What the handshake tests share: a proxy that answers the version gates
// from its connection, as the connection proxy does, and records what it is
// told; a connection whose polls move the fake clock on; and fixtures for a
// socket pair and for local servers on 127.0.0.1.

#include "FakeClientSide.h"
#include "FakeClock.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "TempHome.h"
#include "TransportFixture.h"
#include "VRMConnectionImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CHandshakeProxy : public CTransportProxy
{
public:
  VRM::CConnectionImpl* m_pConnection = nullptr;
  std::vector<VCM::CString> m_aInfos;
  int m_nGoOnline = 0;
  int m_nSetServerInfo = 0;

  void DoDisplayInfoMsg(const wchar_t* pszFormat, ...) override;
  void GoOnline() override { ++m_nGoOnline; }
  void SetServerInfo(const VRM::CServerInfo& info) override
  {
    ++m_nSetServerInfo;
    m_tInfo = info;
  }
  bool IsServerVersionAtLeast(int nMajor, int nMinor, bool bConnect) override;
  bool IsServerVersionAtLeast(int nMajor, int nMinor, int nRevision, bool bConnect) override;
  // Everything shown, in one list: what a test asserts never appears.
  std::vector<std::wstring> AllTexts() const;
};

class CHandshakeConnection : public CTestConnection
{
public:
  using CTestConnection::CTestConnection;
  // Fake milliseconds each poll of the socket adds; the poll still waits.
  int64_t m_nFakeMsPerPoll = 0;

protected:
  int PollSocket(short nEvents, int nTimeoutMs) override;
};

typedef VRW::TObjectInvokeRef<CHandshakeConnection> THandshakeRef;

// The details message of a server version, as the local server sends it.
struct TDetails
{
  uint16_t nYear = 2016;
  uint8_t nRevision = 1;
  uint8_t nPatch = 0;
  uint32_t nCapabilities = 0;
  bool bIdentity = true;
  uint8_t nIdentitySeed = 0xA0;
  bool bBuild = true;
  uint32_t nBuild = 1234;
};
VCM::CBuffer DetailsMessage(const TDetails& details);
VCM::CIdentity IdentityFrom(uint8_t nSeed);

class HandshakeTest : public ::testing::Test
{
protected:
  HandshakeTest();
  ~HandshakeTest() override;

  void MakeConnection();
  // A server process on a free port; its frame log is NAME.log. It may
  // take m_tServerStart to listen.
  std::unique_ptr<SRV::TEST::CServerProcess> StartServer(const std::string& strName, std::vector<std::string> args,
                                                         const std::string& strStdin = "");
  // A scripted server.
  std::unique_ptr<SRV::TEST::CServerProcess> StartScript(const std::string& strName, const std::string& strScript,
                                                         std::vector<std::string> args = {});
  void Register(uint16_t nPort, int32_t nKind, const wchar_t* pszUser);
  // Frames the server of that log received, as code and the frame's hex.
  std::vector<std::pair<int, std::string>> Received(const std::string& strName);
  std::vector<std::pair<int, std::string>> LogFrames(const std::string& strName, const char* pszDirection);
  static std::string Unmasked(const std::string& strHex);
  bool ReceivedCode(const std::string& strName, int nCode);
  std::string Log(const std::string& strName) { return m_tDir.Read(strName + ".log"); }
  // Polls until the server's log holds the text.
  bool PollUntilLogged(const std::string& strName, const std::string& strText);
  // Polls until the test holds, for ten seconds at most and while connected.
  bool PollUntil(const std::function<bool()>& fnDone);
  std::vector<std::wstring> Errors() const;
  std::vector<std::wstring> Warnings() const;

  CTempHome m_tHome;
  CFakeClock m_tClock;
  SRV::TEST::CTempDir m_tDir;
  TEST::CFakeClientSide m_tApp;
  CHandshakeProxy m_tProxy;
  THandshakeRef m_tConnection;
  std::chrono::seconds m_tServerStart = SRV::TEST::CServerProcess::kStartTimeout;
};

// The connection on one end of a socket pair; the test plays the server.
class HandshakePairTest : public HandshakeTest
{
protected:
  void SetUp() override;
  void TearDown() override;
  TBytes PeerReceived() { return ReadAvailable(m_nPeer); }
  std::vector<TBytes> PeerFrames() { return SplitFrames(PeerReceived()); }
  void PeerSend(const TBytes& bytes) { WriteAll(m_nPeer, bytes); }
  void PeerSend(const VCM::CBuffer& msg) { PeerSend(FrameOf(msg)); }
  void Poll() { m_tConnection->ProcessEvents(nullptr, nullptr, 0); }

  int m_nPeer = -1;
};

} // namespace TEST
} // namespace KOLVEX
