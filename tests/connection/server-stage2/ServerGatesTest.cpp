// The connection's cached server lists against the local server, read off
// its frame log: the version gate comes before the cache, a cached list
// is asked for once and announced before its reply, plug-ins are asked for
// on every call, and file types need a server of 2006/2.

#include "HandshakeFixture.h"

#include "VROIssueTypeEnum.h"
#include "VROMIMEEnum.h"
#include "VROPluginEnum.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using SRV::TEST::CServerProcess;

const int32_t UNIX_LOGIN = 3;
const int REPLY_BIT = 0x8000;

// Answers the gates from the connection's version, or from a lower one
// when a test sets it: a proxy that learnt of an older server.
class CGateProxy : public CHandshakeProxy
{
public:
  int m_nCapYear = 0;
  int m_nCapRevision = 0;

  bool IsServerVersionAtLeast(int nMajor, int nMinor, bool bConnect) override
  {
    if (m_nCapYear != 0)
      return m_nCapYear != nMajor ? m_nCapYear > nMajor : m_nCapRevision >= nMinor;
    return CHandshakeProxy::IsServerVersionAtLeast(nMajor, nMinor, bConnect);
  }
};

class ServerGatesTest : public HandshakeTest
{
protected:
  ~ServerGatesTest() override
  {
    m_tGateProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
    m_tGate = THandshakeRef();
  }

  void LogInTo(const char* pszProfile)
  {
    m_tGateProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
    m_pServer = StartServer("server", {"--profile", pszProfile, "--add-user", "ann"}, "pw\n");
    m_tGate = THandshakeRef(new CHandshakeConnection(&m_tGateProxy));
    m_tGate->m_nFakeMsPerPoll = 20;
    m_tGateProxy.m_pConnection = m_tGate.GetObject();
    m_tGateProxy.m_nCapYear = 0;
    m_tGateProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tGate.GetObject());
    m_tGate->SetRegistered(false);
    VRM::CServerInfo& info = m_tGateProxy.m_tInfo;
    info.SetServer(L"127.0.0.1");
    info.SetPort(m_pServer->Port());
    info.SetAuthKind(UNIX_LOGIN);
    info.SetUser(L"ann");
    info.SetClient(L"workstation");
    info.SetPassword(L"pw");
    ASSERT_TRUE(m_tGate->Connect(true));
    ASSERT_TRUE(m_tGate->Authenticate(L"workstation", L"ann", L"pw"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_tGate->GetGroupEnum() == nullptr && std::chrono::steady_clock::now() < deadline)
      m_tGate->ProcessEvents(nullptr, nullptr, 5);
    ASSERT_NE(m_tGate->GetGroupEnum(), nullptr);
  }

  // Polls until the server's log holds the text.
  bool PollUntilLogged(const std::string& strText)
  {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Log("server").find(strText) == std::string::npos)
    {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      m_tGate->ProcessEvents(nullptr, nullptr, 5);
    }
    return true;
  }

  int Calls(int nMethod)
  {
    int nCount = 0;
    for (const auto& frame : Received("server"))
      nCount += frame.first == nMethod ? 1 : 0;
    return nCount;
  }

  // Whether the server sent the 6 of this type before the reply to the
  // method, as its log has them in order.
  bool AnnouncedBeforeReply(int nMethod, int nType)
  {
    char szType[3];
    std::snprintf(szType, sizeof(szType), "%02x", nType);
    bool bAnnounced = false;
    for (const auto& frame : LogFrames("server", "send"))
    {
      // The 6's values: u16 handle, then the type, the frame's last byte.
      if (frame.first == 6 && frame.second.size() >= 2 && frame.second.substr(frame.second.size() - 2) == szType)
        bAnnounced = true;
      if (frame.first == (nMethod | REPLY_BIT))
        return bAnnounced;
    }
    return false;
  }

  CGateProxy m_tGateProxy;
  THandshakeRef m_tGate;
  std::unique_ptr<CServerProcess> m_pServer;
};

TEST_F(ServerGatesTest, IssueTypesAreAskedForOnceFromTheirVersionAndNeverBelowIt)
{
  LogInTo("2005/4");
  VRO::CIssueTypeEnum* pTypes = m_tGate->GetIssueTypeEnum();
  ASSERT_NE(pTypes, nullptr);
  EXPECT_EQ(m_tGate->GetIssueTypeEnum(), pTypes);
  EXPECT_EQ(Calls(22), 1);
  EXPECT_TRUE(AnnouncedBeforeReply(22, 15));

  m_tGateProxy.m_nCapYear = 2005;
  m_tGateProxy.m_nCapRevision = 3;
  EXPECT_EQ(m_tGate->GetIssueTypeEnum(), nullptr) << "the version is asked before the cache";
  EXPECT_EQ(Calls(22), 1);

  LogInTo("2005/3");
  EXPECT_EQ(m_tGate->GetIssueTypeEnum(), nullptr);
  EXPECT_EQ(m_tGate->GetEventEnum() != nullptr, true) << "an ungated list still comes";
  EXPECT_EQ(Calls(22), 0);
}

TEST_F(ServerGatesTest, PluginsAreAskedForOnEveryCallAndEachIsANewObject)
{
  LogInTo("2016/1");
  VRO::CPluginEnum* pFirst = m_tGate->GetPluginEnum();
  VRO::CPluginEnum* pSecond = m_tGate->GetPluginEnum();
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_NE(pFirst, pSecond);
  EXPECT_NE(pFirst->GetHandle(), pSecond->GetHandle());
  EXPECT_EQ(Calls(39), 2);
  EXPECT_TRUE(AnnouncedBeforeReply(39, 51));
  // The caller releases what it got: the server withdraws both.
  const uint16_t nFirst = pFirst->GetHandle();
  pFirst->Release();
  pSecond->Release();
  ASSERT_TRUE(PollUntilLogged("send client=1 handle=0 code=7"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (m_tGate->ObjectFromHandle(nFirst).IsOk() && std::chrono::steady_clock::now() < deadline)
    m_tGate->ProcessEvents(nullptr, nullptr, 5);
  EXPECT_FALSE(m_tGate->ObjectFromHandle(nFirst).IsOk());
}

TEST_F(ServerGatesTest, FileTypesNeedAServerOf2006Revision2)
{
  const struct
  {
    const char* pszProfile;
    bool bOffered;
  } cases[] = {{"2006/1", false}, {"2006/2", true}};
  for (const auto& test : cases)
  {
    SCOPED_TRACE(test.pszProfile);
    LogInTo(test.pszProfile);
    EXPECT_EQ(m_tGate->GetMIMEEnum() != nullptr, test.bOffered);
    EXPECT_EQ(Calls(29), test.bOffered ? 1 : 0);
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
