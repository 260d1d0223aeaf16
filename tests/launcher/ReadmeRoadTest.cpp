// The README's road, as tools/run.sh plays it after its build: the local
// server with the demo repository and the user, the server registered once
// with its password on standard input, then kolvex-gui, which opens the
// demo repository connected without a wizard or a dialog.

#include "ServerProcess.h"
#include "ChildProcess.h"
#include "TempDir.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace KOLVEX {
namespace {

using TEST::RunChild;
using TEST::TChildResult;

// Bounds each child run on its own: both registrations and the client. The wait for the probe
// further down has to stay shorter than this.
const std::chrono::seconds RUN_TIMEOUT(60);
const char PASSWORD[] = "demo";

// Counts overlapping hits, because the search resumes one character after the last one: "aa" is
// found twice in "aaa".
int Count(const std::string& strText, const std::string& strPart)
{
  int nCount = 0;
  for (size_t n = strText.find(strPart); n != std::string::npos; n = strText.find(strPart, n + 1))
    ++nCount;
  return nCount;
}

TEST(ReadmeRoadTest, TheRunScriptsStepsOpenTheDemoRepositoryConnected)
{
  const char* pszUser = std::getenv("USER");
  // An unset and an empty USER both fall back to "demo". The same name goes to the server, to the
  // registration and into the login line searched for at the end.
  const std::string strUser = pszUser != nullptr && *pszUser != '\0' ? pszUser : "demo";
  TEST::CTempHome tHome;
  TEST::CTempDir tServerDir;
  const std::string strFrames = tServerDir.GetPath() + "/frames.log";
  // Port 0 lets the system pick a free port, so parallel runs don't collide; the real number is
  // read back through Port().
  SRV::TEST::CServerProcess tServer({"--data", tServerDir.GetPath() + "/data", "--port", "0", "--seed-demo",
                                     "--add-user", strUser, "--log", strFrames},
                                    tServerDir.GetPath() + "/stderr.txt", std::string(PASSWORD) + "\n");
  ASSERT_NE(tServer.Port(), 0) << "the local server did not start";
  EXPECT_EQ(tServer.FirstLine(), "listening on 127.0.0.1:" + std::to_string(tServer.Port()));

  const std::vector<std::string> aRegister{KOLVEX_TEST_REGISTER_SERVER, "--password-stdin", "127.0.0.1",
                                           std::to_string(tServer.Port()), strUser};
  const TEST::TEnvChanges mapHome{{"HOME", tHome.GetPath()}};
  // The second run meets the entry the first one left in the same home and must succeed too, so
  // running the script again does no harm.
  for (int nRun = 0; nRun < 2; ++nRun)
  {
    const TChildResult tRegistered = RunChild(aRegister, mapHome, RUN_TIMEOUT, std::string(PASSWORD) + "\n");
    ASSERT_EQ(tRegistered.nStatus, 0) << "run " << nRun << ": " << tRegistered.strStderr;
  }

  const std::string strOut = tHome.GetPath() + "/probe.out";
  const std::string strQuit = tHome.GetPath() + "/probe.quit";
  // Has to run beside the client, since RunChild returns only when the client has ended and the
  // client waits for the quit file. It starts after the last ASSERT, whose early return would
  // otherwise destroy a thread not yet joined.
  std::thread tQuit([&] {
    // Waits for the last line the probe writes on start-up, so the values before it are there as
    // well. 2000 rounds of 25 ms are about 50 seconds, less than RUN_TIMEOUT, and the quit file is
    // written even if the line never comes.
    for (int i = 0; i < 2000 && TEST::CTempDir::ReadAll(strOut).find("initialised=1") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ofstream(strQuit) << "quit";
  });
  const TChildResult tClient = RunChild({KOLVEX_TEST_LAUNCHER},
                                        {{"HOME", tHome.GetPath()},
                                         {"KOLVEX_RES_DIR", std::string(KOLVEX_TEST_RES_DIR)},
                                         {"LD_PRELOAD", std::string(KOLVEX_TEST_PROBE_PRELOAD)},
                                         {"KOLVEX_PROBE_OUT", strOut},
                                         {"KOLVEX_PROBE_QUIT", strQuit}},
                                        RUN_TIMEOUT);
  tQuit.join();
  EXPECT_EQ(tClient.nStatus, 0) << "the client ended by itself: " << tClient.strStderr;

  const std::string strProbe = TEST::CTempDir::ReadAll(strOut);
  // Not const, because operator[] adds an empty string for a missing key: a line the probe never
  // wrote fails its comparison instead of throwing.
  std::map<std::string, std::string> mapProbe = TEST::ParseKeyValues(strProbe);
  EXPECT_EQ(mapProbe["result"], "1");
  EXPECT_EQ(mapProbe["title"], "Repository 'demo' - Kolvex");
  EXPECT_EQ(mapProbe["server-image"], "1") << "the server node is connected";
  EXPECT_EQ(mapProbe["active-psp"], "0") << "Workspaces: the demo repository offers no Projects";
  EXPECT_EQ(strProbe.find("modal="), std::string::npos) << "no wizard and no dialog: " << strProbe;
  // The log covers the whole life of the server, so the two registrations and the client together
  // may log in only once.
  EXPECT_EQ(Count(TEST::CTempDir::ReadAll(strFrames), "'" + strUser + "' is logged in"), 1) << TEST::CTempDir::ReadAll(strFrames);
}

} // namespace
} // namespace KOLVEX
