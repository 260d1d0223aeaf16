#include "ConnectionProxyFixture.h"

#include "VCMFilePath.h"
#include "VRMServerInfoStore.h"

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

namespace KOLVEX {
namespace TEST {

namespace {

std::atomic<int32_t> s_nSeconds{1700000000};

int32_t FakeSeconds()
{
  return s_nSeconds.load();
}

} // namespace

CFakeSeconds::CFakeSeconds()
{
  VRM::CConnectionProxy::SetSecondsSource(&FakeSeconds);
}

CFakeSeconds::~CFakeSeconds()
{
  VRM::CConnectionProxy::SetSecondsSource(nullptr);
}

void CFakeSeconds::Set(int32_t nNow)
{
  s_nSeconds.store(nNow);
}

int32_t CFakeSeconds::Now()
{
  return s_nSeconds.load();
}

std::string LoginScript()
{
  return "wait-for 7\nsend-details\nwait-for 9\nsend 0 1 u8:0 bin:000102030405060708090a0b0c0d0e0f\n"
         "wait-for 10\nsend 0 2 u8:0\nsend 0 14\n";
}

ConnectionProxyTest::ConnectionProxyTest()
{
  m_tApp.SetFrame(&m_tFrame);
  m_pDB = std::make_unique<VRM::CConnectDB>(VCM::CFilePath());
}

ConnectionProxyTest::~ConnectionProxyTest()
{
  m_pDB.reset();
}

VRM::CServerInfo ConnectionProxyTest::Registration(uint16_t nPort, bool bStore)
{
  VRM::CServerInfo info;
  info.SetServer(L"127.0.0.1");
  info.SetPort(nPort);
  info.SetAuthKind(VRM::CServerInfo::AUTH_PASSWORD);
  info.SetUser(L"ann");
  info.SetPassword(L"secret");
  info.SetClient(L"workstation");
  if (bStore)
  {
    EXPECT_TRUE(VRM::CServerInfoStore::Add(info));
  }
  return info;
}

TProxyRef ConnectionProxyTest::MakeProxy(const VRM::CServerInfo& info, bool bRegistered)
{
  TProxyRef proxy(new VRM::CConnectionProxy(info, bRegistered));
  proxy->SetMessageFrame(&m_tFrame);
  return proxy;
}

std::unique_ptr<SRV::TEST::CServerProcess> ConnectionProxyTest::StartServer(const std::string& strName,
                                                                           std::vector<std::string> args)
{
  m_tDir.Write(strName + ".log", "");
  args.insert(args.begin(), {"--data", m_tDir.File(strName + "-data"), "--port", "0", "--log",
                             m_tDir.File(strName + ".log"), "--add-user", "ann"});
  auto pServer =
    std::make_unique<SRV::TEST::CServerProcess>(args, m_tDir.File(strName + "-stderr.txt"), "secret\n");
  EXPECT_NE(pServer->Port(), 0) << m_tDir.Read(strName + "-stderr.txt");
  return pServer;
}

std::unique_ptr<SRV::TEST::CServerProcess> ConnectionProxyTest::StartScript(const std::string& strName,
                                                                           const std::string& strScript,
                                                                           std::vector<std::string> args)
{
  m_tDir.Write(strName + ".txt", strScript);
  args.insert(args.end(), {"--script", m_tDir.File(strName + ".txt")});
  return StartServer(strName, args);
}

int ConnectionProxyTest::ReceivedCount(const std::string& strName, int nCode)
{
  std::istringstream log(m_tDir.Read(strName + ".log"));
  const std::string strCode = " code=" + std::to_string(nCode) + " ";
  int nCount = 0;
  for (std::string strLine; std::getline(log, strLine);)
  {
    if (strLine.rfind("recv ", 0) == 0 && strLine.find(strCode) != std::string::npos)
      ++nCount;
  }
  return nCount;
}

std::vector<std::wstring> ConnectionProxyTest::LogTexts(int nKind) const
{
  std::vector<std::wstring> texts;
  for (const TEST::CFakeFrame::TLogLine& line : m_tFrame.GetLog())
  {
    if (line.nKind == nKind)
      texts.push_back(line.strText.ToStdWstring());
  }
  return texts;
}

void ConnectionProxyTest::PollOnce()
{
  m_tApp.IdlePass();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

} // namespace TEST
} // namespace KOLVEX
