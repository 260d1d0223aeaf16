// The transport against the local server on 127.0.0.1: the hello, the
// errors of connecting, and scripted faults.

#include "TransportFixture.h"

#include "ClosedPort.h"
#include "RecordingCommandWorker.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "VRMServerDisconnected.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace KOLVEX {
namespace TEST {
namespace {

using SRV::TEST::CServerProcess;
using SRV::TEST::CTempDir;

int OpenDescriptors()
{
  int nCount = 0;
  DIR* pDir = ::opendir("/proc/self/fd");
  while (pDir != nullptr && ::readdir(pDir) != nullptr)
    ++nCount;
  if (pDir != nullptr)
    ::closedir(pDir);
  return nCount;
}

class LocalServerTest : public ::testing::Test
{
protected:
  void StartServer(const std::string& strScript = "")
  {
    m_tDir.Write("frames.log", "");
    std::vector<std::string> args = {"--data", m_tDir.File("data"), "--port", "0", "--log", m_tDir.File("frames.log")};
    if (!strScript.empty())
    {
      m_tDir.Write("script.txt", strScript);
      args.insert(args.end(), {"--script", m_tDir.File("script.txt")});
    }
    m_pServer = std::make_unique<CServerProcess>(args, m_tDir.File("stderr.txt"));
    ASSERT_NE(m_pServer->Port(), 0) << m_tDir.Read("stderr.txt");
    m_tProxy.m_tInfo.SetServer(L"127.0.0.1");
    m_tProxy.m_tInfo.SetPort(m_pServer->Port());
  }

  void MakeConnection() { m_tConnection = TConnectionRef(new CTestConnection(&m_tProxy)); }

  // The frame log's lines of frames the server received.
  std::vector<std::string> Received()
  {
    std::vector<std::string> lines;
    std::istringstream log(m_tDir.Read("frames.log"));
    for (std::string strLine; std::getline(log, strLine);)
    {
      if (strLine.rfind("recv ", 0) == 0)
        lines.push_back(strLine);
    }
    return lines;
  }

  // Polls the connection until the log holds a received frame with the code.
  std::string WaitForReceived(int nCode)
  {
    std::string strNeedle = " code=" + std::to_string(nCode) + " ";
    for (int i = 0; i < 500; ++i)
    {
      if (m_tConnection.IsOk() && (m_tConnection->IsConnected() || m_tConnection->IsConnecting()))
        m_tConnection->ProcessEvents(nullptr, nullptr, 5);
      for (const std::string& strLine : Received())
      {
        if (strLine.find(strNeedle) != std::string::npos)
          return strLine.substr(strLine.find("hex=") + 4);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
  }

  static std::string HexOf(const std::string& strSpaced)
  {
    std::string strHex;
    for (char c : strSpaced)
    {
      if (c != ' ')
        strHex += c;
    }
    return strHex;
  }

  CTempDir m_tDir;
  std::unique_ptr<CServerProcess> m_pServer;
  TEST::CFakeClientSide m_tApp;
  CTransportProxy m_tProxy;
  TConnectionRef m_tConnection;
};

TEST_F(LocalServerTest, TheFirstFrameIsTheHello)
{
  StartServer();
  MakeConnection();
  ASSERT_TRUE(m_tConnection->Connect(true)) << (m_tProxy.m_aErrors.empty() ? "" : m_tProxy.m_aErrors[0].ToStdString());
  std::string strHello = WaitForReceived(7);
  std::string strIdentity;
  const VCM::CIdentity identity = m_tProxy.GetIdentity();
  for (uint8_t nByte : identity.GetBytes())
    strIdentity += ToHex(TBytes{nByte});
  // Length, check sum, handle 0, code 7, caller id 0, the six numbers, the
  // identity and the host name.
  std::string strExpected = "003d0000000000000007" "00000000" "00000001" "00000002" "07e0" "0001" "0000"
                            "00000002" + strIdentity + "0009" "3132372e302e302e31";
  EXPECT_EQ(strHello, strExpected);
  ASSERT_FALSE(Received().empty());
  EXPECT_EQ(Received()[0].find(" code=7 "), Received()[0].find(" code="));
}

// The socket holds a long list's reply whole before the client reads it
// (as much as the system lets one socket hold), so that the server's
// system sends it in the server's own time.
TEST_F(LocalServerTest, TheSocketHoldsALongReplyBeforeItIsRead)
{
  StartServer();
  MakeConnection();
  ASSERT_TRUE(m_tConnection->Connect(true));
  ASSERT_TRUE(m_tConnection->HasSocket());
  long nSystemLimit = 0;
  std::ifstream("/proc/sys/net/core/rmem_max") >> nSystemLimit;
  ASSERT_GT(nSystemLimit, 0);
  int nHeld = 0;
  socklen_t nLength = sizeof(nHeld);
  ASSERT_EQ(::getsockopt(m_tConnection->GetSocket(), SOL_SOCKET, SO_RCVBUF, &nHeld, &nLength), 0);
  // The system reports twice what was asked, for its own bookkeeping.
  EXPECT_GE(nHeld, 2 * std::min<long>(VRM::CConnectBase::RECEIVE_BUFFER_BYTES, nSystemLimit));
}

// Standard input closed for the length of a test, so that the next
// descriptor the system hands out is 0; given back at the end.
class CStandardInputClosed
{
public:
  CStandardInputClosed() : m_nSaved(::fcntl(0, F_DUPFD_CLOEXEC, 3)) { ::close(0); }
  ~CStandardInputClosed()
  {
    if (m_nSaved >= 0)
    {
      ::dup2(m_nSaved, 0);
      ::close(m_nSaved);
    }
  }
  bool Saved() const { return m_nSaved >= 0; }

private:
  int m_nSaved;
};

bool DescriptorIsOpen(int nDescriptor)
{
  return ::fcntl(nDescriptor, F_GETFD) != -1;
}

// A client started with its standard input closed gets descriptor 0 for
// its first socket, which is as much its connection's as any other.
TEST_F(LocalServerTest, ASocketNumberedZeroIsTheConnectionsOwn)
{
  StartServer();
  MakeConnection();
  CStandardInputClosed tClosed;
  ASSERT_TRUE(tClosed.Saved());
  ASSERT_TRUE(m_tConnection->Connect(true));
  ASSERT_EQ(m_tConnection->GetSocket(), 0);
  // The hello goes out through it and the server answers on it.
  EXPECT_FALSE(WaitForReceived(7).empty());
  EXPECT_TRUE(m_tConnection->IsConnected());
  m_tConnection->Disconnect();
  EXPECT_FALSE(DescriptorIsOpen(0)) << "the connection left its socket open";
  EXPECT_THROW(m_tConnection->ProcessEvents(nullptr, nullptr, 0), VRM::EServerDisconnected);
}

TEST_F(LocalServerTest, FailedConnectsLeakNoDescriptorAndQueueNoSecondHello)
{
  StartServer();
  MakeConnection();
  uint16_t nGoodPort = m_tProxy.m_tInfo.GetPort();
  m_tProxy.m_tInfo.SetPort(ClosedPort());
  int nBefore = OpenDescriptors();
  for (int i = 0; i < 50; ++i)
    EXPECT_FALSE(m_tConnection->Connect(true));
  EXPECT_LE(OpenDescriptors(), nBefore + 1);
  m_tProxy.m_tInfo.SetPort(nGoodPort);
  ASSERT_TRUE(m_tConnection->Connect(true));
  ASSERT_FALSE(WaitForReceived(7).empty());
  // A moment for a second hello to arrive, were there one.
  for (int i = 0; i < 20; ++i)
  {
    m_tConnection->ProcessEvents(nullptr, nullptr, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  int nHellos = 0;
  for (const std::string& strLine : Received())
    nHellos += strLine.find(" code=7 ") != std::string::npos ? 1 : 0;
  EXPECT_EQ(nHellos, 1);
  EXPECT_EQ(m_tDir.Read("frames.log").find("duplicate hello"), std::string::npos);
}

struct TConnectCase
{
  const char* pszName;
  const wchar_t* pszServer;
  int32_t nKind;
  bool bClosedPort;
  bool bConnects;
  const wchar_t* pszError;
};

TEST_F(LocalServerTest, ConnectErrorsAndAuthenticationKinds)
{
  ::setenv("RES_OPTIONS", "timeout:1 attempts:1", 1);
  const TConnectCase cases[] = {
    {"closed port", L"127.0.0.1", 0, true, false, L"Unable to connect (111)"},
    {"unknown host", L"nosuchhost.invalid", 0, false, false, L"Unknown hostname - nosuchhost.invalid"},
    {"windows domain", L"127.0.0.1", 2, false, false, L"Windows domain authentication is not supported"},
    {"certificate", L"127.0.0.1", 1, false, true, nullptr},
    {"unix password", L"127.0.0.1", 3, false, true, nullptr},
    {"unknown kind", L"127.0.0.1", 4, false, false, nullptr},
  };
  for (const TConnectCase& test : cases)
  {
    SCOPED_TRACE(test.pszName);
    m_tConnection = TConnectionRef();
    m_pServer.reset();
    m_tProxy.m_aErrors.clear();
    StartServer();
    MakeConnection();
    m_tProxy.m_tInfo.SetServer(test.pszServer);
    m_tProxy.m_tInfo.SetAuthKind(test.nKind);
    if (test.bClosedPort)
      m_tProxy.m_tInfo.SetPort(ClosedPort());
    EXPECT_EQ(m_tConnection->Connect(true), test.bConnects);
    if (test.pszError != nullptr)
      EXPECT_EQ(m_tProxy.m_aErrors, std::vector<VCM::CString>{test.pszError});
    else
      EXPECT_TRUE(m_tProxy.m_aErrors.empty());
    if (test.bConnects)
      EXPECT_FALSE(WaitForReceived(7).empty());
    else
      EXPECT_EQ(m_tDir.Read("frames.log").find(" connected\n"), std::string::npos) << "no client reached the server";
  }
}

// The asynchronous road: Connect returns at once and later polls see the
// socket come up (announced once) or fail (shown once).
TEST_F(LocalServerTest, AConnectWithoutWaitCompletesOnLaterPolls)
{
  StartServer();
  MakeConnection();
  std::vector<std::string> log;
  CRecordingCommandWorker worker("w", &log);
  m_tApp.AddCommandWorker(&worker);
  ASSERT_TRUE(m_tConnection->Connect(false));
  EXPECT_FALSE(WaitForReceived(7).empty());
  m_tApp.RemoveCommandWorker(&worker);
  EXPECT_TRUE(m_tConnection->IsConnected());
  EXPECT_EQ(std::count(log.begin(), log.end(), "w:OnConnected"), 1);

  m_tProxy.m_tInfo.SetPort(ClosedPort());
  bool bConnecting = m_tConnection->Connect(false);
  for (int i = 0; i < 200 && m_tConnection->IsConnecting(); ++i)
  {
    m_tConnection->ProcessEvents(nullptr, nullptr, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(m_tConnection->IsConnected());
  EXPECT_EQ(m_tProxy.m_aErrors, std::vector<VCM::CString>{L"Unable to connect (111)"});
  // Whether the refusal came at once or on a poll, the socket is gone.
  if (bConnecting)
  {
    EXPECT_THROW(m_tConnection->ProcessEvents(nullptr, nullptr, 0), VRM::EServerDisconnected);
  }
}

TEST_F(LocalServerTest, AKeepAliveIsEchoedInTheSameDispatch)
{
  StartServer("wait-for 7\nsend 0 18 u32:7\nwait-for 21\n");
  MakeConnection();
  ASSERT_TRUE(m_tConnection->Connect(true));
  EXPECT_EQ(WaitForReceived(21), HexOf("00 10 00 00 00 00 00 00 00 15 00 00 00 00 00 00 00 07"));
  EXPECT_EQ(m_pServer->WaitExit(std::chrono::seconds(5)), 0);
}

TEST_F(LocalServerTest, AnIllegalFrameTakesTheConnectionOffline)
{
  StartServer("wait-for 7\nsend-hex 00 07 00 00 00 00 00 00 00\nexpect-eof 5000\n");
  MakeConnection();
  ASSERT_TRUE(m_tConnection->Connect(true));
  bool bLost = false;
  for (int i = 0; i < 500 && !bLost; ++i)
  {
    try
    {
      m_tConnection->ProcessEvents(nullptr, nullptr, 5);
    }
    catch (const VRM::EServerDisconnected&)
    {
      bLost = true;
    }
  }
  EXPECT_TRUE(bLost);
  EXPECT_EQ(m_tProxy.m_aErrors,
            (std::vector<VCM::CString>{L"Message with illegal size received",
                                       L"Handled exception during message dispatch (Connection to server lost)"}));
  EXPECT_EQ(m_tProxy.m_nGoOffline, 1);
  // The script's expect-eof passed: the server saw the socket closed.
  EXPECT_EQ(m_pServer->WaitExit(std::chrono::seconds(5)), 0);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
