// Connecting through the proxy: waiting and in the background, the retry
// rules after failures on the proxy's seconds, version questions and the
// loss of the connection while idle and during a call.

#include "ConnectionProxyFixture.h"

#include "ClosedPort.h"
#include "VRMConnectionImpl.h"
#include "VRMServerDisconnected.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace KOLVEX {
namespace TEST {
namespace {

// A listener whose queue is full and which never accepts: a further
// connect to it stays under way until its time limit.
class CSilentListener
{
public:
  CSilentListener()
  {
    m_nListen = ListenOnLoopback(0, m_nPort);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(m_nPort);
    for (int i = 0; i < 4; ++i)
      m_aFillers.push_back(ConnectWithoutWait(address));
  }
  ~CSilentListener()
  {
    for (int nSocket : m_aFillers)
      ::close(nSocket);
    ::close(m_nListen);
  }

  uint16_t Port() const { return m_nPort; }
  // Whether one more connect stays under way for a while.
  bool Silent()
  {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(m_nPort);
    int nProbe = ConnectWithoutWait(address);
    pollfd entry{nProbe, POLLOUT, 0};
    const bool bSilent = ::poll(&entry, 1, 300) == 0;
    ::close(nProbe);
    return bSilent;
  }

private:
  static int ConnectWithoutWait(const sockaddr_in& address)
  {
    int nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    ::connect(nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    return nSocket;
  }

  int m_nListen = -1;
  uint16_t m_nPort = 0;
  std::vector<int> m_aFillers;
};

std::vector<std::wstring> Texts(const std::vector<VCM::CString>& aTexts)
{
  std::vector<std::wstring> texts;
  for (const VCM::CString& strText : aTexts)
    texts.push_back(strText.ToStdWstring());
  return texts;
}

TEST_F(ConnectionProxyTest, ConnectShowsTheHostUntilTheLoginEndsAndMarksTheStatusForOneRefresh)
{
  auto pServer = StartServer("server");
  TProxyRef proxy = MakeProxy(Registration(pServer->Port()), false);
  ASSERT_TRUE(proxy->Connect()) << (LogTexts(TEST::CFakeFrame::LOG_ERROR).empty() ? L"" : LogTexts(2)[0]);
  EXPECT_TRUE(proxy->IsConnected());
  EXPECT_TRUE(proxy->IsOnline());
  EXPECT_FALSE(proxy->IsConnecting());
  EXPECT_FALSE(proxy->HasPreviousFailures());
  EXPECT_EQ(Texts(m_tFrame.GetStatusTexts()), (std::vector<std::wstring>{L"Connecting to 127.0.0.1...", L""}));
  // Going online at the login tells the main window; the connect that
  // asked for the login does not tell it again.
  EXPECT_EQ(m_tFrame.GetConnectionStatusMarks(), 1);
  EXPECT_TRUE(m_tFrame.IsConnectionStatusChanged());
}

TEST_F(ConnectionProxyTest, AFailedSocketMarksAFailureAndARefusedPasswordDoesNot)
{
  auto pServer = StartServer("server");
  struct TCase
  {
    const char* pszName;
    uint16_t nPort;
    const wchar_t* pszPassword;
    bool bFailureMarked;
  };
  const TCase cases[] = {
    {"closed port", ClosedPort(), L"secret", true},
    {"wrong password", pServer->Port(), L"wrong", false},
  };
  for (const TCase& test : cases)
  {
    SCOPED_TRACE(test.pszName);
    VRM::CServerInfo info = Registration(test.nPort);
    info.SetPassword(test.pszPassword);
    TProxyRef proxy = MakeProxy(info, false);
    EXPECT_FALSE(proxy->Connect());
    EXPECT_FALSE(proxy->IsConnected());
    EXPECT_FALSE(proxy->IsConnecting());
    EXPECT_EQ(proxy->HasPreviousFailures(), test.bFailureMarked);
    EXPECT_EQ(m_tFrame.GetStatusText(), VCM::CString()) << "the status text is cleared";
    EXPECT_TRUE(proxy->GetRawConnection().IsOk()) << "a failed attempt keeps the connection object";
  }
}

TEST_F(ConnectionProxyTest, RetriesAfterFailuresInARowWaitLongerUpToAMinute)
{
  CFakeSeconds seconds;
  VRM::CServerInfo info = Registration(ClosedPort());
  info.SetAutoConnect(true);
  info.SetAutoConnectAfterFailure(true);
  TProxyRef proxy = MakeProxy(info, false);
  const int32_t aWaits[] = {1, 2, 4, 8, 16, 32, 60, 60};
  for (int32_t nWait : aWaits)
  {
    SCOPED_TRACE(nWait);
    ASSERT_FALSE(proxy->Connect());
    EXPECT_FALSE(proxy->ShouldAutoConnectAfterFailure()) << "not in the second of the failure";
    CFakeSeconds::Advance(nWait - 1);
    EXPECT_FALSE(proxy->ShouldAutoConnectAfterFailure());
    EXPECT_FALSE(proxy->ShouldAutoConnect());
    CFakeSeconds::Advance(1);
    EXPECT_TRUE(proxy->ShouldAutoConnectAfterFailure());
    EXPECT_TRUE(proxy->ShouldAutoConnect());
  }

  // A success ends the run: the next failure waits a second again.
  auto pServer = StartServer("server");
  info.SetPort(pServer->Port());
  proxy->SetServerInfo(info);
  ASSERT_TRUE(proxy->Connect());
  proxy->DoClosedown();
  info.SetPort(ClosedPort());
  proxy->SetServerInfo(info);
  ASSERT_FALSE(proxy->Connect());
  EXPECT_FALSE(proxy->ShouldAutoConnectAfterFailure());
  CFakeSeconds::Advance(1);
  EXPECT_TRUE(proxy->ShouldAutoConnectAfterFailure());
}

TEST_F(ConnectionProxyTest, OfflineWithoutRetryAfterFailureStaysOffline)
{
  CFakeSeconds seconds;
  CPeerServer peer;
  VRM::CServerInfo info = Registration(peer.Port());
  info.SetAutoConnect(true);
  info.SetAutoConnectAfterFailure(false);
  TProxyRef proxy = MakeProxy(info, false);
  ASSERT_TRUE(proxy->Connect());
  ASSERT_EQ(peer.Accepted(), 1);
  EXPECT_NO_THROW(proxy->GoOffline());
  EXPECT_FALSE(proxy->GetRawConnection().IsOk());
  CFakeSeconds::Advance(3600);
  EXPECT_FALSE(proxy->GetConnectionOnline().IsOk());
  EXPECT_FALSE(proxy->GetRawConnection().IsOk()) << "no connection object is made";
  // Long enough for the played server to accept a connect had there been one.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(peer.Accepted(), 1) << "the server accepted no second connection";
  EXPECT_EQ(peer.ReceivedWithCode(7).size(), 1u);
}

TEST_F(ConnectionProxyTest, AnAsyncConnectLeavesThePollsRunningAndItsLaterFailureEndsTheAttempt)
{
  CSilentListener listener;
  if (!listener.Silent())
    GTEST_SKIP() << "this system answers a connect to a full listen queue";
  CFakeClock clock;
  CFakeSeconds seconds;
  VRM::CServerInfo info = Registration(listener.Port());
  info.SetAutoConnect(true);
  info.SetAutoConnectAfterFailure(true);
  TProxyRef proxy = MakeProxy(info, false);
  ASSERT_TRUE(proxy->AsyncConnect());
  ASSERT_TRUE(proxy->IsConnecting());
  EXPECT_EQ(m_tFrame.GetStatusText(), VCM::CString(L"Connecting to 127.0.0.1..."));
  EXPECT_TRUE(proxy->AsyncConnect()) << "a second call does not start the attempt again";
  for (int i = 0; i < 20; ++i)
    m_tApp.IdlePass();
  EXPECT_TRUE(proxy->IsConnecting()) << "twenty polls came and went while the attempt is under way";
  EXPECT_FALSE(proxy->HasPreviousFailures());

  CFakeClock::Advance(VRM::CConnectBase::CONNECT_TIMEOUT_MS + 1);
  m_tApp.IdlePass();
  EXPECT_FALSE(proxy->IsConnecting());
  EXPECT_TRUE(proxy->HasPreviousFailures());
  EXPECT_EQ(m_tFrame.GetStatusText(), VCM::CString());
  EXPECT_FALSE(proxy->IsConnected());

  // The failure counts in the run of failures as a waiting one does: a
  // retry from the next second, and after a second failure in a row from
  // two seconds on.
  EXPECT_FALSE(proxy->ShouldAutoConnectAfterFailure());
  CFakeSeconds::Advance(1);
  ASSERT_TRUE(proxy->ShouldAutoConnectAfterFailure());
  ASSERT_TRUE(proxy->AsyncConnect());
  ASSERT_TRUE(proxy->IsConnecting());
  CFakeClock::Advance(VRM::CConnectBase::CONNECT_TIMEOUT_MS + 1);
  m_tApp.IdlePass();
  EXPECT_FALSE(proxy->IsConnecting());
  EXPECT_EQ(proxy->GetFailuresInARow(), 2);
  CFakeSeconds::Advance(1);
  EXPECT_FALSE(proxy->ShouldAutoConnectAfterFailure());
  CFakeSeconds::Advance(1);
  EXPECT_TRUE(proxy->ShouldAutoConnectAfterFailure());
}

TEST_F(ConnectionProxyTest, VersionQuestionsCompareTheRevisionOnlyWhenGiven)
{
  auto pServer = StartServer("server", {"--profile", "2006/4b"});
  VRM::CServerInfo info = Registration(pServer->Port());
  info.SetAutoConnect(true);
  TProxyRef proxy = MakeProxy(info, false);
  EXPECT_FALSE(proxy->IsServerVersionAtLeast(2005, 4, false));
  EXPECT_FALSE(proxy->GetRawConnection().IsOk()) << "asking without connecting connects nothing";
  EXPECT_EQ(ReceivedCount("server", 7), 0);

  ASSERT_TRUE(proxy->Connect());
  struct TCase
  {
    int nMajor, nMinor, nRevision;
    bool bExpected;
  };
  const TCase threes[] = {{2006, 4, 2, true}, {2006, 4, 3, false}, {2006, 3, 9, true}, {2007, 1, 0, false}};
  for (const TCase& test : threes)
    EXPECT_EQ(proxy->IsServerVersionAtLeast(test.nMajor, test.nMinor, test.nRevision, false), test.bExpected)
      << test.nMajor << "/" << test.nMinor << "/" << test.nRevision;
  const TCase twos[] = {{2006, 4, 0, true}, {2006, 5, 0, false}, {2005, 9, 0, true}};
  for (const TCase& test : twos)
    EXPECT_EQ(proxy->IsServerVersionAtLeast(test.nMajor, test.nMinor, false), test.bExpected)
      << test.nMajor << "/" << test.nMinor;
}

// Excluding a local folder needs a server of 2009.2.3 or newer: the patch
// letters of the two profiles around it decide.
TEST_F(ConnectionProxyTest, ThePatchOfA2009ServerDecidesAThreePartQuestion)
{
  for (const auto& profile : {std::make_pair("2009/2b", false), std::make_pair("2009/2c", true)})
  {
    auto pServer = StartServer("server", {"--profile", profile.first});
    TProxyRef proxy = MakeProxy(Registration(pServer->Port()), false);
    ASSERT_TRUE(proxy->Connect()) << profile.first;
    EXPECT_EQ(proxy->IsServerVersionAtLeast(2009, 2, 3, false), profile.second) << profile.first;
    EXPECT_TRUE(proxy->IsServerVersionAtLeast(2009, 2, 2, false)) << profile.first;
  }
}

// The partial changesets of a merge rule need a server of 2012.2.
TEST_F(ConnectionProxyTest, The2012ProfilesAnswerTheirRevision)
{
  for (const auto& profile : {std::make_pair("2012/1", false), std::make_pair("2012/2", true)})
  {
    auto pServer = StartServer("server", {"--profile", profile.first});
    TProxyRef proxy = MakeProxy(Registration(pServer->Port()), false);
    ASSERT_TRUE(proxy->Connect()) << profile.first;
    EXPECT_EQ(proxy->IsServerVersionAtLeast(2012, 2, false), profile.second) << profile.first;
    EXPECT_TRUE(proxy->IsServerVersionAtLeast(2012, 1, false)) << profile.first;
  }
}

TEST_F(ConnectionProxyTest, ALossWhileIdleUpdatesTheDisplayAndRaisesNothing)
{
  auto pServer = StartScript("script", LoginScript() + "close\n");
  TProxyRef proxy = MakeProxy(Registration(pServer->Port()), false);
  ASSERT_TRUE(proxy->Connect());
  m_tFrame.IdlePass();
  const int nMarks = m_tFrame.GetConnectionStatusMarks();
  // The proxy holds the only reference the test does not see.
  EXPECT_NO_THROW(PollUntil([&] { return !proxy->GetRawConnection().IsOk(); }));
  EXPECT_FALSE(proxy->GetRawConnection().IsOk());
  EXPECT_FALSE(proxy->IsOnline());
  EXPECT_TRUE(proxy->HasPreviousFailures());
  EXPECT_GT(m_tFrame.GetConnectionStatusMarks(), nMarks);
  EXPECT_EQ(m_tFrame.GetStatusText(), VCM::CString());
}

// The caller holds a reference of its own, or calls through the proxy's,
// which the loss lets go of while the call still runs.
TEST_F(ConnectionProxyTest, ALossDuringACallReachesTheCallerWithoutTheDisplay)
{
  for (bool bCallerHolds : {true, false})
  {
    SCOPED_TRACE(bCallerHolds ? "the caller's reference" : "the proxy's only");
    const std::string strName = bCallerHolds ? "held" : "proxys";
    auto pServer = StartScript(strName, LoginScript() + "wait-for 13\nclose\n");
    TProxyRef proxy = MakeProxy(Registration(pServer->Port()), false);
    ASSERT_TRUE(proxy->Connect());
    const int nMarks = m_tFrame.GetConnectionStatusMarks();
    const size_t nTexts = m_tFrame.GetStatusTexts().size();
    if (bCallerHolds)
    {
      VRW::TObjectInvokeRef<VRM::CConnection> connection = proxy->GetConnectionOnline();
      ASSERT_TRUE(connection.IsOk());
      EXPECT_THROW(connection->TruncateLog(), VRM::EServerDisconnected);
    }
    else
    {
      EXPECT_THROW(proxy->GetConnectionImpl()->TruncateLog(), VRM::EServerDisconnected);
    }
    EXPECT_EQ(m_tFrame.GetConnectionStatusMarks(), nMarks);
    EXPECT_EQ(m_tFrame.GetStatusTexts().size(), nTexts);
  }
}

// The server refuses while the proxy's wait runs: message 13 takes the
// proxy offline inside the dispatch of that wait, which releases the
// proxy's reference; the wait's own keeps the connection until it returns.
TEST_F(ConnectionProxyTest, ARefusalDuringTheWaitForTheLoginGivesNoConnection)
{
  CPeerServer peer;
  peer.On(9, [](CPeerServer& server, const VCM::CBuffer&) {
    VCM::CBuffer refused = Message(0, 13);
    refused.Add(VCM::CString(L"closed for the night"));
    server.Send(refused);
  });
  TProxyRef proxy = MakeProxy(Registration(peer.Port()), false);
  ASSERT_TRUE(proxy->AsyncConnect());
  ASSERT_TRUE(PollUntil([&] { return proxy->GetConnectionImpl() != nullptr && !proxy->GetConnectionImpl()->WaitingForCapabilities(); }));
  ASSERT_TRUE(proxy->AsyncConnect()) << "the login request goes out";
  VRW::TObjectInvokeRef<VRM::CConnection> online;
  EXPECT_NO_THROW(online = proxy->GetConnectionOnline());
  EXPECT_FALSE(online.IsOk());
  EXPECT_FALSE(proxy->GetRawConnection().IsOk());
  EXPECT_FALSE(proxy->IsOnline());
  const std::vector<std::wstring> warnings = LogTexts(TEST::CFakeFrame::LOG_WARNING);
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), L"Connection Refused: closed for the night"), warnings.end());
}

// The proxy holds the last reference while a call runs on its connection;
// the server refuses during the call, which takes the proxy offline inside
// the call's dispatch.
TEST_F(ConnectionProxyTest, ARefusalDuringACallOnTheProxysOwnReferenceUnwindsTheCall)
{
  CPeerServer peer;
  peer.On(13, [](CPeerServer& server, const VCM::CBuffer&) {
    VCM::CBuffer refused = Message(0, 13);
    refused.Add(VCM::CString(L"maintenance"));
    server.Send(refused);
  });
  TProxyRef proxy = MakeProxy(Registration(peer.Port()), false);
  ASSERT_TRUE(proxy->Connect());
  const int nMarks = m_tFrame.GetConnectionStatusMarks();
  EXPECT_THROW(proxy->GetConnectionImpl()->TruncateLog(), VRM::EServerDisconnected);
  EXPECT_FALSE(proxy->GetRawConnection().IsOk());
  EXPECT_EQ(m_tFrame.GetConnectionStatusMarks(), nMarks) << "the display is left to whoever catches the loss";
}

// Whoever takes the proxy offline while a call waits for its answer (a
// command, the idle pass run from the wait's yield) is not the caller: it
// gets no exception, and the waiting call ends with the loss.
TEST_F(ConnectionProxyTest, GoingOfflineWhileACallWaitsEndsTheCallAndRaisesNothingAtWhoeverWentOffline)
{
  auto pServer = StartScript("silent", LoginScript() + "wait-for 13\nsleep 3000\n");
  TProxyRef proxy = MakeProxy(Registration(pServer->Port()), false);
  ASSERT_TRUE(proxy->Connect());
  int nOfflineCalls = 0;
  m_tApp.SetYieldHook([&] {
    if (nOfflineCalls++ == 0)
    {
      EXPECT_NO_THROW(proxy->GoOffline());
    }
  });
  EXPECT_THROW(proxy->GetConnectionImpl()->TruncateLog(), VRM::EServerDisconnected);
  m_tApp.SetYieldHook(std::function<void()>());
  EXPECT_GT(nOfflineCalls, 0) << "the call yielded while it waited";
  EXPECT_FALSE(proxy->GetRawConnection().IsOk());
  EXPECT_FALSE(proxy->IsOnline());
}

TEST_F(ConnectionProxyTest, GoingOnlineQueuesTheServersNodeAndACloneLeavesTheWindowAlone)
{
  TEST::CFakeNode node;
  m_tApp.GetServerNodeFactory().SetConnectionNode(&node);
  auto pServer = StartServer("server");
  VRM::CServerInfo info = Registration(pServer->Port(), true);
  TProxyRef proxy = MakeProxy(info, true);
  EXPECT_EQ(m_pDB->GetCurrentProxy(), proxy.GetObject());
  ASSERT_TRUE(proxy->Connect());
  std::vector<TEST::CFakeNode*> dirty = m_tFrame.IdlePass();
  ASSERT_EQ(dirty.size(), 1u);
  EXPECT_EQ(dirty[0], &node);
  EXPECT_EQ(m_tApp.GetServerNodeFactory().GetAskedConnectionIDs(), std::vector<uint32_t>{info.GetConnectionID()});

  const size_t nTexts = m_tFrame.GetStatusTexts().size();
  const int nMarks = m_tFrame.GetConnectionStatusMarks();
  TProxyRef clone(static_cast<VRM::CConnectionProxy*>(proxy->Clone()));
  EXPECT_TRUE(clone->IsClone());
  EXPECT_TRUE(clone->IsOnline());
  EXPECT_TRUE(clone->IsRegistered());
  EXPECT_FALSE(clone->GetRawConnection().IsOk());
  ASSERT_TRUE(clone->Connect());
  EXPECT_TRUE(proxy->GetRawConnection() != clone->GetRawConnection()) << "the clone has a connection of its own";
  clone->GoOffline();
  EXPECT_EQ(m_tFrame.GetStatusTexts().size(), nTexts);
  EXPECT_EQ(m_tFrame.GetConnectionStatusMarks(), nMarks);
  EXPECT_TRUE(m_tFrame.IdlePass().empty());
  EXPECT_EQ(m_pDB->GetCurrentProxy(), proxy.GetObject()) << "a clone never takes the slot";

  proxy = TProxyRef();
  clone = TProxyRef();
  EXPECT_EQ(m_pDB->GetCurrentProxy(), nullptr);
  m_tApp.GetServerNodeFactory().SetConnectionNode(nullptr);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
