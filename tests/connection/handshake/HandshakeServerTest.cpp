// The handshake against the local server on 127.0.0.1: every reply of the
// logins from a scripted server, real logins against its users, the secure
// flag, the identity rule, referrals between two servers and compression.

#include "HandshakeFixture.h"

#include "RecordingCommandWorker.h"
#include "VCMBinaryData.h"
#include "VFHMemReadStream.h"
#include "VRMMsgTarget.h"
#include "VROOptionsConfig.h"

#include "kolvex/wire/WIREFrame.h"
#include "kolvex/wire/WIREMessage.h"

#include <algorithm>
#include <cstring>
#include <clocale>
#include <string>

namespace KOLVEX {
namespace TEST {
namespace {

using SRV::TEST::CServerProcess;

const wchar_t* const SECURE_TEXT = L"A secure connection was requested but is not available: no credentials were sent";
const char* const USERS_STDIN = "secret\npw\npässwörd\n";

std::vector<std::string> WithUsers(std::vector<std::string> args)
{
  const std::vector<std::string> users = {"--add-user", "alice", "--add-user", "cert", "--user-flags",
                                          "certificate", "--add-user", "jörg"};
  args.insert(args.end(), users.begin(), users.end());
  return args;
}

std::string IdentityHex(uint8_t nSeed)
{
  std::string strHex;
  const VCM::CIdentity identity = IdentityFrom(nSeed);
  for (uint8_t nByte : identity.GetBytes())
  {
    char szByte[3];
    std::snprintf(szByte, sizeof(szByte), "%02x", nByte);
    strHex += szByte;
  }
  return strHex;
}

WIRE::CMessage MessageOfHex(const std::string& strHex)
{
  TBytes frame = Hex(strHex);
  WIRE::CMessage msg;
  msg.Assign(frame.data() + 2, frame.size() - 2);
  return msg;
}

class HandshakeServerTest : public HandshakeTest
{
protected:
  bool ConnectAndAuthenticate(uint16_t nPort, int32_t nKind, const wchar_t* pszUser, const wchar_t* pszPassword)
  {
    Register(nPort, nKind, pszUser);
    m_tProxy.m_tInfo.SetPassword(pszPassword);
    EXPECT_TRUE(m_tConnection->Connect(true)) << (Errors().empty() ? "" : VCM::CString(Errors()[0]).ToStdString());
    return m_tConnection->Authenticate(L"workstation", pszUser, pszPassword);
  }

  void Reset()
  {
    MakeConnection();
    m_tProxy.m_aInfos.clear();
    m_tProxy.m_aWarnings.clear();
    m_tProxy.m_aErrors.clear();
    m_tProxy.m_nGoOnline = 0;
    m_tProxy.m_nGoOffline = 0;
    m_tProxy.m_tInfo.SetUseSecure(false);
    m_tProxy.m_tInfo.SetServerIdentity(VCM::CIdentity());
  }
};

struct TReplyCase
{
  const char* pszName;
  int32_t nKind;
  const char* pszScript;
  const wchar_t* pszError;
  int nState;
};

// Every failure ends the wait at once; only an unknown Unix reason waits the
// whole budget out, and then the socket is still open.
TEST_F(HandshakeServerTest, EveryReplyOfTheScriptedServerEndsAsItsTableSays)
{
  const std::string strChallenge = "wait-for 9\nsend 0 1 u8:0 bin:000102030405060708090a0b0c0d0e0f\nwait-for 10\n";
  const TReplyCase cases[] = {
    {"1(4)", 0, "wait-for 9\nsend 0 1 u8:4\n", L"Access to server was denied.", 3},
    {"1(9)", 0, "wait-for 9\nsend 0 1 u8:9\n", L"Access to server was denied. The user does not exist.", 3},
    {"1(10)", 0, "wait-for 9\nsend 0 1 u8:10\n", L"Access to server was denied. The user is locked.", 3},
    {"1(11)", 0, "wait-for 9\nsend 0 1 u8:11\n", L"Access to server was denied. The password has expired.", 3},
    {"1(12)", 0, "wait-for 9\nsend 0 1 u8:12\n",
     L"Access to server was denied. Password authentication is not supported for this user.", 3},
    {"1(77)", 0, "wait-for 9\nsend 0 1 u8:77\n", L"Server encountered an error during authentication.", 3},
    {"2(4)", 0, "send 0 2 u8:4\n", L"Access to server was denied.", 3},
    {"2(13)", 0, "send 0 2 u8:13\n", L"Access to server was denied. The password is incorrect.", 3},
    {"2(99)", 0, "send 0 2 u8:99\n", L"Server encountered an error during authentication", 3},
    {"4(4)", 1, "wait-for 12\nsend 0 4 u8:4\n", L"Access to server was denied", 3},
    {"4(7)", 1, "wait-for 12\nsend 0 4 u8:7\n", L"Server encountered an error during authentication", 3},
    {"23(1)", 3, "wait-for 36\nsend 0 23 u8:1\n", L"Server failure during authentication.", 3},
    {"23(4)", 3, "wait-for 36\nsend 0 23 u8:4\n", L"Access was denied.", 3},
    {"23(9)", 3, "wait-for 36\nsend 0 23 u8:9\n", L"Server failure during authentication. The user does not exist.", 3},
    {"23(10)", 3, "wait-for 36\nsend 0 23 u8:10\n", L"Server failure during authentication. The user is locked.", 3},
    {"23(12)", 3, "wait-for 36\nsend 0 23 u8:12\n",
     L"Server failure during authentication. The user is not setup for Unix authentication.", 3},
    {"23(2)", 3, "wait-for 36\nsend 0 23 u8:2\n", nullptr, 0},
  };
  for (const TReplyCase& test : cases)
  {
    SCOPED_TRACE(test.pszName);
    Reset();
    std::string strScript = std::string("wait-for 7\nsend-details\n") +
                            (std::string(test.pszName).rfind("2(", 0) == 0 ? strChallenge : "") + test.pszScript +
                            "sleep 30000\n";
    std::unique_ptr<CServerProcess> pServer = StartScript("script", strScript);
    const int64_t nStart = CFakeClock::Now();
    EXPECT_FALSE(ConnectAndAuthenticate(pServer->Port(), test.nKind, L"alice", L"secret"));
    EXPECT_EQ(m_tConnection->GetAuthState(), test.nState);
    if (test.pszError != nullptr)
    {
      EXPECT_EQ(Errors(), std::vector<std::wstring>{test.pszError});
      EXPECT_TRUE(Warnings().empty());
      EXPECT_LT(CFakeClock::Now() - nStart, 15000);
    }
    else
    {
      EXPECT_TRUE(Errors().empty());
      EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"Authentication timeout"});
      EXPECT_GT(CFakeClock::Now() - nStart, 15000);
      EXPECT_TRUE(m_tConnection->IsConnected());
    }
    if (test.nKind == 3)
    {
      // The Unix request carries client, user, the password and no secure
      // flag; the server's log keeps only the password's length.
      std::vector<std::pair<int, std::string>> frames = Received("script");
      auto unix = std::find_if(frames.begin(), frames.end(), [](const auto& frame) { return frame.first == 36; });
      ASSERT_NE(unix, frames.end());
      WIRE::CMessage msg = MessageOfHex(unix->second);
      WIRE::CReader& reader = msg.Reader();
      EXPECT_EQ(reader.GetString(), "workstation");
      EXPECT_EQ(reader.GetString(), "alice");
      EXPECT_EQ(reader.GetString(), std::string(std::strlen("secret"), '\0'));
      EXPECT_FALSE(reader.GetBool());
      EXPECT_TRUE(reader.AtEnd());
    }
  }
}

struct TLoginCase
{
  const char* pszName;
  int32_t nKind;
  const wchar_t* pszUser;
  const wchar_t* pszPassword;
  const char* pszLocale;
  bool bAuthenticated;
  const wchar_t* pszError;
};

TEST_F(HandshakeServerTest, TheServerAcceptsItsUsersAndRefusesTheOthers)
{
  std::unique_ptr<CServerProcess> pServer = StartServer("server", WithUsers({}), USERS_STDIN);
  const TLoginCase cases[] = {
    {"password", 0, L"alice", L"secret", "C.UTF-8", true, nullptr},
    {"non-ASCII in C.UTF-8", 0, L"j\u00f6rg", L"p\u00e4ssw\u00f6rd", "C.UTF-8", true, nullptr},
    {"non-ASCII in C", 0, L"j\u00f6rg", L"p\u00e4ssw\u00f6rd", "C", true, nullptr},
    {"wrong password", 0, L"alice", L"Secret", "C", false, L"Access to server was denied. The password is incorrect."},
    {"certificate allowed", 1, L"cert", L"", "C", true, nullptr},
    {"certificate refused", 1, L"alice", L"", "C", false, L"Access to server was denied"},
    {"unix match", 3, L"alice", L"secret", "C", true, nullptr},
    {"unix mismatch", 3, L"alice", L"secret!", "C", false, L"Access was denied."},
  };
  for (const TLoginCase& test : cases)
  {
    SCOPED_TRACE(test.pszName);
    Reset();
    ASSERT_NE(std::setlocale(LC_ALL, test.pszLocale), nullptr);
    Register(pServer->Port(), test.nKind, test.pszUser);
    m_tProxy.m_tInfo.SetPassword(test.pszPassword);
    ASSERT_TRUE(m_tConnection->Connect(true));
    // A certificate names its holder through the client name.
    const wchar_t* pszClient = test.nKind == 1 ? test.pszUser : L"workstation";
    EXPECT_EQ(m_tConnection->Authenticate(pszClient, test.pszUser, test.pszPassword), test.bAuthenticated);
    EXPECT_EQ(m_tConnection->IsAuthenticated(), test.bAuthenticated);
    if (test.bAuthenticated)
    {
      EXPECT_EQ(m_tProxy.m_aInfos, std::vector<VCM::CString>{L"Connected to server '127.0.0.1' (2016/1 1234)"});
      EXPECT_EQ(m_tProxy.m_nGoOnline, 1);
      EXPECT_TRUE(Errors().empty());
    }
    else
    {
      EXPECT_EQ(Errors(), std::vector<std::wstring>{test.pszError});
      EXPECT_EQ(m_tProxy.m_nGoOnline, 0);
      EXPECT_TRUE(m_tConnection->AuthenticationFailure());
    }
  }
  std::setlocale(LC_ALL, "C");
}

TEST_F(HandshakeServerTest, NoCredentialsLeaveWhenASecureConnectionIsAskedFor)
{
  std::unique_ptr<CServerProcess> pServer = StartServer("server", WithUsers({}), USERS_STDIN);
  for (int32_t nKind : {0, 1, 3})
  {
    SCOPED_TRACE(nKind);
    Reset();
    Register(pServer->Port(), nKind, L"alice");
    m_tProxy.m_tInfo.SetPassword(L"secret");
    m_tProxy.m_tInfo.SetUseSecure(true);
    ASSERT_TRUE(m_tConnection->Connect(true));
    EXPECT_FALSE(m_tConnection->Authenticate(L"alice", L"alice", L"secret"));
    EXPECT_EQ(m_tConnection->GetAuthState(), 3);
    EXPECT_EQ(Errors(), std::vector<std::wstring>{SECURE_TEXT});
    // Something sent now would still leave before the log is read.
    m_tConnection->ProcessEvents(nullptr, nullptr, 5);
  }
  ASSERT_TRUE(PollUntilLogged("server", "code=7"));
  for (int nCode : {9, 12, 36})
    EXPECT_FALSE(ReceivedCode("server", nCode)) << nCode;
}

// Another server under the registered name hears an empty 0 and nothing
// else; the attempt stays failed.
TEST_F(HandshakeServerTest, AServerWithAnotherIdentityGetsNoCredentials)
{
  std::unique_ptr<CServerProcess> pServer = StartServer("server", WithUsers({}), USERS_STDIN);
  m_tProxy.m_tInfo.SetServerIdentity(IdentityFrom(0x11));
  EXPECT_FALSE(ConnectAndAuthenticate(pServer->Port(), 0, L"alice", L"secret"));
  EXPECT_EQ(Warnings(), std::vector<std::wstring>{
                          L"Connection Refused: The identity of the server does not match the local identity. If "
                          L"you are trying to connect to a new server then create a new server registration."});
  EXPECT_EQ(m_tConnection->GetAuthState(), 3);
  EXPECT_FALSE(m_tConnection->IsConnected());
  EXPECT_FALSE(m_tConnection->AsyncAuthenticate(L"workstation", L"alice", L"secret"));
  EXPECT_EQ(m_tProxy.m_tInfo.GetServerIdentity(), IdentityFrom(0x11));
  ASSERT_TRUE(PollUntilLogged("server", "the client refused this server's identity, closing"));
  std::vector<std::pair<int, std::string>> frames = Received("server");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], std::make_pair(0, std::string("000c0000000000000000") + "00000000"));
}

// --- referrals ---------------------------------------------------------------------

class ReferralTest : public HandshakeServerTest
{
protected:
  // B, the proxy, first; A refers to it.
  void StartServers(const std::string& strIdentityB, std::vector<std::string> argsA,
                    std::vector<std::string> argsB = {})
  {
    if (!strIdentityB.empty())
      argsB.insert(argsB.end(), {"--identity", strIdentityB});
    m_pServerB = StartServer("b", WithUsers(argsB), USERS_STDIN);
    argsA.insert(argsA.end(), {"--refer", "127.0.0.1:" + std::to_string(m_pServerB->Port())});
    m_pServerA = StartServer("a", WithUsers(argsA), USERS_STDIN);
    m_tProxy.m_tInfo.SetServerIdentity(IdentityFrom(0xA0));
  }

  std::unique_ptr<CServerProcess> m_pServerB;
  std::unique_ptr<CServerProcess> m_pServerA;
};

TEST_F(ReferralTest, AReferredLoginCompletesAtAProxyThatShowsTheIdentity)
{
  StartServers(IdentityHex(0xA0), {});
  std::vector<std::string> events;
  CRecordingCommandWorker worker("w", &events);
  m_tApp.AddCommandWorker(&worker);
  EXPECT_TRUE(ConnectAndAuthenticate(m_pServerA->Port(), 0, L"alice", L"secret"));
  m_tApp.RemoveCommandWorker(&worker);
  EXPECT_EQ(m_tProxy.m_aInfos, (std::vector<VCM::CString>{L"Redirecting through proxy '127.0.0.1'",
                                                          L"Connected to server '127.0.0.1' (2016/1 1234)"}));
  // The connected event of the first socket only.
  EXPECT_EQ(std::count(events.begin(), events.end(), "w:OnConnected"), 1);
  EXPECT_TRUE(ReceivedCode("b", 7));
  EXPECT_TRUE(ReceivedCode("b", 10));
  for (int nCode : {9, 10, 12, 36})
    EXPECT_FALSE(ReceivedCode("a", nCode)) << nCode;

  // The referral was this attempt's: the next one goes to A again.
  m_tConnection->Disconnect();
  ASSERT_TRUE(m_tConnection->Connect(true));
  ASSERT_TRUE(PollUntilLogged("a", "note client=2 hello"));
}

struct TRefusedCase
{
  const char* pszName;
  std::string strIdentityB;
};

TEST_F(ReferralTest, AProxyWithoutTheRegisteredIdentityIsRefused)
{
  const TRefusedCase cases[] = {
    {"another identity", IdentityHex(0x30)},
    {"no identity", std::string(40, '0')},
  };
  for (const TRefusedCase& test : cases)
  {
    SCOPED_TRACE(test.pszName);
    Reset();
    StartServers(test.strIdentityB, {});
    EXPECT_FALSE(ConnectAndAuthenticate(m_pServerA->Port(), 3, L"alice", L"secret"));
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"Proxy referral to '127.0.0.1' refused: it does not show the "
                                                    L"identity of the registered server"});
    EXPECT_EQ(m_tConnection->GetAuthState(), 3);
    ASSERT_TRUE(PollUntilLogged("b", "code=7"));
    for (int nCode : {9, 36})
    {
      EXPECT_FALSE(ReceivedCode("a", nCode)) << nCode;
      EXPECT_FALSE(ReceivedCode("b", nCode)) << nCode;
    }
  }
}

TEST_F(ReferralTest, IgnoredReferralsLeaveTheLoginAtTheFirstServer)
{
  StartServers(IdentityHex(0xA0), {});
  VRO::COptionsConfig().SetIgnoreProxyReferrals(true);
  EXPECT_TRUE(ConnectAndAuthenticate(m_pServerA->Port(), 0, L"alice", L"secret"));
  EXPECT_EQ(m_tProxy.m_aInfos, std::vector<VCM::CString>{L"Connected to server '127.0.0.1' (2016/1 1234)"});
  EXPECT_TRUE(ReceivedCode("a", 10));
  EXPECT_EQ(Log("b").find("client=1"), std::string::npos);
}

TEST_F(ReferralTest, AReferralAfterTheRequestSendsItAgainAtTheProxy)
{
  StartServers(IdentityHex(0xA0), {"--refer-at", "request"});
  const int64_t nStart = CFakeClock::Now();
  EXPECT_TRUE(ConnectAndAuthenticate(m_pServerA->Port(), 0, L"alice", L"secret"));
  EXPECT_LT(CFakeClock::Now() - nStart, 15000);
  EXPECT_TRUE(ReceivedCode("a", 9));
  EXPECT_FALSE(ReceivedCode("a", 10));
  EXPECT_TRUE(ReceivedCode("b", 9));
  EXPECT_TRUE(ReceivedCode("b", 10));
}

// A proxy that refers on once more would start a loop.
TEST_F(ReferralTest, ASecondReferralInOneAttemptIsRefused)
{
  std::unique_ptr<CServerProcess> pServerC = StartServer("c", WithUsers({}), USERS_STDIN);
  StartServers(IdentityHex(0xA0), {}, {"--refer", "localhost:" + std::to_string(pServerC->Port())});
  EXPECT_FALSE(ConnectAndAuthenticate(m_pServerA->Port(), 0, L"alice", L"secret"));
  EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"Proxy referral to 'localhost' refused: it does not show the "
                                                  L"identity of the registered server"});
  EXPECT_EQ(m_tConnection->GetAuthState(), 3);
  EXPECT_FALSE(m_tConnection->IsConnected());
  EXPECT_FALSE(ReceivedCode("b", 9));
  EXPECT_EQ(Log("c").find("client=1"), std::string::npos);
}

// --- compression ---------------------------------------------------------------------

// Records the data of every chunk that comes back to its handle.
class CChunkSink : public VRM::CMsgTarget
{
public:
  CChunkSink(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}
  void OnRxMsg(VCM::CBuffer& msg) override
  {
    VCM::CBinaryData data;
    msg.GetChunk(data);
    m_aData.insert(m_aData.end(), data.GetData(), data.GetData() + data.GetSize());
  }

  TBytes m_aData;
};

// Keeps every message for its handle whole, as it came.
class CMessageSink : public VRM::CMsgTarget
{
public:
  CMessageSink(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}
  void OnRxMsg(VCM::CBuffer& msg) override { m_aMessages.emplace_back(msg.GetData(), msg.GetData() + msg.GetSize()); }

  std::vector<TBytes> m_aMessages;
};

struct TVariantCase
{
  const char* pszProfile;
  bool bFreshPerFlush;
  const char* pszNote;
};

TEST_F(HandshakeServerTest, CompressedTrafficDecodesOnBothEndsInBothVariants)
{
  const TVariantCase cases[] = {
    {"2006/4a", true, "compression on, a fresh stream per flush"},
    {"2006/4b", false, "compression on, one stream"},
  };
  for (const TVariantCase& test : cases)
  {
    SCOPED_TRACE(test.pszProfile);
    Reset();
    std::unique_ptr<CServerProcess> pServer = StartServer(
      "server", WithUsers({"--profile", test.pszProfile, "--compression", "--echo", "1000", "--echo-handle", "9"}),
      USERS_STDIN);
    ASSERT_TRUE(ConnectAndAuthenticate(pServer->Port(), 0, L"alice", L"secret"));
    ASSERT_TRUE(PollUntilLogged("server", test.pszNote));
    EXPECT_EQ(m_tProxy.m_aInfos.back(), L"Enabling data compression");
    EXPECT_EQ(m_tConnection->GetOutgoing().CompressesFreshStreamPerFlush(), test.bFreshPerFlush);
    // The answer to 17 after the login (the client's identity, 150, may go
    // before it) is the empty 20, as it left.
    std::vector<std::pair<int, std::string>> frames = Received("server");
    auto response = std::find_if(frames.begin(), frames.end(), [](const auto& frame) { return frame.first == 10; });
    ASSERT_NE(response, frames.end());
    auto answer = std::find_if(response + 1, frames.end(), [](const auto& frame) { return frame.first != 150; });
    ASSERT_NE(answer, frames.end());
    EXPECT_EQ(*answer, std::make_pair(20, std::string("000c000000000000001400000000")));

    ASSERT_TRUE(PollUntilLogged("server", "echo round trips done 1000 matched")) << Log("server").substr(0, 6000);

    VRW::TObjectInvokeRef<CChunkSink> sink(new CChunkSink(&m_tProxy, 9));
    m_tConnection->SetObjectHandleMap(9, sink.GetObject());
    TBytes stream(1 << 20);
    for (size_t i = 0; i < stream.size(); ++i)
      stream[i] = static_cast<uint8_t>((i * 31) ^ (i >> 9));
    for (size_t nOffset = 0; nOffset < stream.size();)
    {
      VFH::CMemReadStream piece(stream.data() + nOffset, stream.size() - nOffset, false);
      nOffset += m_tConnection->QueueDataMsg(9, 3, &piece, 60000, false);
      m_tConnection->ProcessEvents(nullptr, nullptr, 0);
    }
    for (int i = 0; i < 2000 && sink->m_aData.size() < stream.size(); ++i)
      m_tConnection->ProcessEvents(nullptr, nullptr, 5);
    EXPECT_TRUE(sink->m_aData == stream) << sink->m_aData.size() << " bytes came back";

    // A message longer than a frame holds goes out in pieces and comes back
    // whole, through the compressed stream both ways.
    VRW::TObjectInvokeRef<CMessageSink> messages(new CMessageSink(&m_tProxy, 9));
    m_tConnection->SetObjectHandleMap(9, messages.GetObject());
    VCM::CBuffer longMsg;
    for (uint32_t n = 0; n < 50000; ++n)
      longMsg.Add(n * 2654435761u);
    longMsg.SetHandle(9);
    longMsg.SetMsgCode(4);
    longMsg.SetCallerID(0);
    const TBytes sent(longMsg.GetData(), longMsg.GetData() + longMsg.GetSize());
    ASSERT_GT(sent.size(), 3 * WIRE::CFrame::kMaxLengthField);
    m_tConnection->QueueMsgData(const_cast<uint8_t*>(longMsg.GetData()), static_cast<unsigned int>(sent.size()));
    for (int i = 0; i < 2000 && messages->m_aMessages.empty(); ++i)
      m_tConnection->ProcessEvents(nullptr, nullptr, 5);
    ASSERT_EQ(messages->m_aMessages.size(), 1u);
    EXPECT_TRUE(messages->m_aMessages[0] == sent) << messages->m_aMessages[0].size() << " bytes came back";
    EXPECT_TRUE(m_tConnection->IsConnected());
    EXPECT_TRUE(Errors().empty());
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
