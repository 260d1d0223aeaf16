// The server search against the local server on 127.0.0.1: what answers the
// hello with the details is listed, silent and closed ports are passed
// over, no credentials go out, and destroying the finder ends the search.

#include "ClosedPort.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "TempHome.h"
#include "VRMServerFinder.h"
#include "VRMConnectDB.h"
#include "VRMServerInfo.h"
#include "VROOptionsConfig.h"

#include <wx/fileconf.h>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace KOLVEX;
using SRV::TEST::CServerProcess;

namespace {

// A port that accepts connections and never says a word.
class CSilentPeer
{
public:
  // If the socket call fails, the descriptor is -1, bind then fails too, and the port stays 0.
  CSilentPeer() : m_nFd(::socket(AF_INET, SOCK_STREAM, 0)), m_nPort(0)
  {
    // The zeroed address leaves sin_port at 0, so the kernel picks a free port; getsockname then
    // reads the choice back into the same struct.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof(addr);
    // Nothing here calls accept: the kernel completes connections into the backlog of 16, so a
    // client connects and then waits for bytes that never come. The port is set only when all
    // three calls succeed, and the tests assert that it is not 0.
    if (::bind(m_nFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 && ::listen(m_nFd, 16) == 0 &&
        ::getsockname(m_nFd, reinterpret_cast<sockaddr*>(&addr), &nLength) == 0)
      m_nPort = ntohs(addr.sin_port);
  }
  ~CSilentPeer() { ::close(m_nFd); }
  int Port() const { return m_nPort; }

private:
  int m_nFd;
  int m_nPort;
};

// Joins the ports with commas, so {4001, 4002} is written as "4001,4002" and an empty list as an
// empty string. The tests call it after CTempHome exists and before the finder is made. The ASSERT
// leaves only this helper: the test is marked failed but goes on.
void WritePorts(const std::vector<int>& aPorts)
{
  std::string strPorts;
  for (int nPort : aPorts)
    strPorts += (strPorts.empty() ? "" : ",") + std::to_string(nPort);
  std::unique_ptr<wxFileConfig> pConfig = VRO::COptionsConfig::OpenFile();
  pConfig->Write(L"/Connection/FinderPorts", wxString::FromUTF8(strPorts));
  ASSERT_TRUE(VRO::COptionsConfig::SaveFile(*pConfig));
}

// Members are destroyed in reverse order, so the process object goes before the directory that
// holds its data and log. Keep tDir declared first; the constructor body also needs its path.
struct TServer
{
  TServer()
  {
    pProcess = std::make_unique<CServerProcess>(
      std::vector<std::string>{"--data", tDir.Path() + "/data", "--port", "0", "--add-user", "alice", "--log",
                               tDir.Path() + "/frames.log", "--detail-text", "team server"},
      tDir.Path() + "/stderr.txt", "secret\n");
  }
  // Reads the whole file anew on each call, so a polling caller sees lines added since; a file
  // that cannot be opened gives an empty string.
  std::string Log() const
  {
    std::ifstream tFile(tDir.Path() + "/frames.log");
    std::ostringstream tText;
    tText << tFile.rdbuf();
    return tText.str();
  }
  SRV::TEST::CTempDir tDir;
  std::unique_ptr<CServerProcess> pProcess;
};

// Polls every 10 ms for up to 1000 rounds, about ten seconds. The condition is asked once more at
// the end, so it must bear being called repeatedly, even after it has held.
bool WaitUntil(const std::function<bool()>& fnDone)
{
  for (int i = 0; i < 1000 && !fnDone(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fnDone();
}

} // namespace

TEST(ServerFinder, ListsTheServerThatSendsItsDetailsAndPassesOverTheRest)
{
  TEST::CTempHome home;
  TServer tServer;
  ASSERT_NE(tServer.pProcess->Port(), 0);
  CSilentPeer tSilent;
  ASSERT_NE(tSilent.Port(), 0);
  // The real server stands last, so a search that got stuck on the closed or the silent port would
  // not list it.
  WritePorts({TEST::ClosedPort(), tSilent.Port(), tServer.pProcess->Port()});
  VRM::CServerFinder finder;
  ASSERT_EQ(finder.Create(), wxTHREAD_NO_ERROR);
  ASSERT_EQ(finder.Run(), wxTHREAD_NO_ERROR);
  // An ASSERT, since GetServer(0) below needs an entry to exist.
  ASSERT_TRUE(WaitUntil([&] { return finder.GetCount() == 1; }));
  const VRM::CServerFinder::TServerInfo server = finder.GetServer(0);
  EXPECT_EQ(server.m_strName, L"team server");
  EXPECT_EQ(server.m_strHost, L"127.0.0.1");
  EXPECT_EQ(server.m_nPort, tServer.pProcess->Port());
  // The log is written by another process, hence the polling. Waiting for the close also gives the
  // next check its meaning: before it, a missing "login" could just be a line not yet written.
  EXPECT_TRUE(WaitUntil([&] { return tServer.Log().find("client closed the connection") != std::string::npos; }))
    << tServer.Log();
  EXPECT_EQ(tServer.Log().find("login"), std::string::npos) << "no credentials: " << tServer.Log();
}

TEST(ServerFinder, DestroyingTheFinderEndsASearchOfSilentPorts)
{
  TEST::CTempHome home;
  CSilentPeer tSilent;
  ASSERT_NE(tSilent.Port(), 0);
  // The parentheses matter: they make twenty copies of the port, while braces would make a list of
  // two numbers, 20 and the port.
  WritePorts(std::vector<int>(20, tSilent.Port()));
  // Taken outside the inner scope, so the time the finder's destructor needs is measured too.
  const auto tStart = std::chrono::steady_clock::now();
  {
    VRM::CServerFinder finder;
    ASSERT_EQ(finder.Create(), wxTHREAD_NO_ERROR);
    ASSERT_EQ(finder.Run(), wxTHREAD_NO_ERROR);
    // Gives the thread time to get into the search, so the destructor meets a running one.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(finder.GetCount(), 0);
  }
  // Twenty silent ports take twenty seconds when the search runs on.
  EXPECT_LT(std::chrono::steady_clock::now() - tStart, std::chrono::seconds(5));
}

TEST(ServerFinder, WithoutPortsNothingIsFound)
{
  TEST::CTempHome home;
  WritePorts({});
  VRM::CServerFinder finder;
  ASSERT_EQ(finder.Create(), wxTHREAD_NO_ERROR);
  ASSERT_EQ(finder.Run(), wxTHREAD_NO_ERROR);
  // Joins the thread, so the count is final; polling for 0 would succeed before the search had
  // begun.
  finder.Wait();
  EXPECT_EQ(finder.GetCount(), 0);
}

// A local server started on a port of its own (the demo's) is found once it
// is registered, though the options name another port.
TEST(ServerFinder, AServerRegisteredOnThisMachineIsLookedForOnItsOwnPort)
{
  TEST::CTempHome home;
  TServer tServer;
  ASSERT_NE(tServer.pProcess->Port(), 0);
  // The options name only a closed port, so a hit can come only from the registration below.
  WritePorts({TEST::ClosedPort()});
  VRM::CConnectDB db{VCM::CFilePath()};
  VRM::CServerInfo info;
  info.SetServer(L"127.0.0.1");
  info.SetPort(static_cast<uint16_t>(tServer.pProcess->Port()));
  info.SetAuthKind(VRM::CServerInfo::AUTH_PASSWORD);
  info.SetUser(L"alice");
  info.SetClient(L"workstation");
  ASSERT_TRUE(info.Add());
  VRM::CServerFinder finder;
  ASSERT_EQ(finder.Create(), wxTHREAD_NO_ERROR);
  ASSERT_EQ(finder.Run(), wxTHREAD_NO_ERROR);
  ASSERT_TRUE(WaitUntil([&] { return finder.GetCount() == 1; }));
  EXPECT_EQ(finder.GetServer(0).m_nPort, tServer.pProcess->Port());
  // The count was already 1 above; a second entry for the same port could still follow until the
  // thread ends, so it is counted again after the join.
  finder.Wait();
  EXPECT_EQ(finder.GetCount(), 1) << "the registered port is searched once";
}
