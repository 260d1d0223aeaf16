// kolvex-gui started as a program: arguments change nothing, a failed start
// still exits 0, and the window it opens.

#include "ChildProcess.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

namespace KOLVEX {
namespace {

using TEST::RunChild;
using TEST::TChildResult;

// Longer than the roughly 10 seconds the second test may spend polling (400 rounds of 25 ms), so
// the polling alone cannot use up the launcher's time.
const std::chrono::seconds RUN_TIMEOUT(30);

TEST(LauncherTest, WithoutADisplayItExitsZeroAndSaysWhy)
{
  TEST::CTempHome tHome;
  const TChildResult tResult =
    RunChild({KOLVEX_TEST_LAUNCHER, "a", "b"}, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}},
             RUN_TIMEOUT);
  EXPECT_EQ(tResult.nStatus, 0);
  EXPECT_NE(tResult.strStderr.find("start-up failed: the toolkit could not be initialised\n"), std::string::npos)
    << tResult.strStderr;
}

// A file that cannot be opened reads as an empty string, so the polling below may start before the
// probe's output exists.
std::string ReadFile(const std::string& strPath)
{
  std::ifstream tFile(strPath);
  std::stringstream tText;
  tText << tFile.rdbuf();
  return tText.str();
}

// The launcher's own options would open another display and print a usage
// text; the client takes none, so neither happens.
TEST(LauncherTest, ArgumentsAreNotPassedOnAndTheWindowOpensOnTheDisplay)
{
  const char* pszDisplay = std::getenv("DISPLAY");
  ASSERT_NE(pszDisplay, nullptr) << "needs the test display";
  TEST::CTempHome tHome;
  const std::string strOut = tHome.GetPath() + "/probe.out";
  const std::string strQuit = tHome.GetPath() + "/probe.quit";
  ::umask(022);

  // Run on a second thread because the result comes only once the launcher has ended, while the
  // window must be looked at before that. The lambda borrows the strings above; they outlive the
  // future, whose destructor waits for the task.
  std::future<TChildResult> tRun = std::async(std::launch::async, [&] {
    return RunChild({KOLVEX_TEST_LAUNCHER, "--display=:5", "--help"},
                    {{"HOME", tHome.GetPath()},
                     {"KOLVEX_RES_DIR", std::string(KOLVEX_TEST_RES_DIR)},
                     {"LD_PRELOAD", std::string(KOLVEX_TEST_PROBE_PRELOAD)},
                     {"KOLVEX_PROBE_OUT", strOut},
                     {"KOLVEX_PROBE_QUIT", strQuit},
                     {"KOLVEX_PROBE_SKIP", std::string("repos-choice")}},
                    RUN_TIMEOUT);
  });
  // Running out of rounds is no failure here; the checks on the probe's output report it.
  for (int i = 0; i < 400 && ReadFile(strOut).find("initialised=1") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  // Taken before the quit file is written, while the window should still be open.
  const TChildResult tTree = RunChild({"/usr/bin/xwininfo", "-root", "-tree", "-display", pszDisplay}, {}, RUN_TIMEOUT);
  // The temporary stream closes at the end of this statement, so the text is on file before the
  // wait for the launcher begins.
  std::ofstream(strQuit) << "quit";
  const TChildResult tResult = tRun.get();

  EXPECT_EQ(tResult.nStatus, 0) << tResult.strStderr;
  // Matches both "Usage" and "usage".
  EXPECT_EQ(tResult.strStdout.find("sage"), std::string::npos) << tResult.strStdout;
  EXPECT_EQ(tResult.strStderr.find("sage"), std::string::npos) << tResult.strStderr;
  EXPECT_NE(tTree.strStdout.find("\"Kolvex\": (\"kolvex-gui\" \"Kolvex\")"), std::string::npos) << tTree.strStdout;

  // A key the probe did not write reads as an empty string and fails its comparison.
  std::map<std::string, std::string> mapProbe = TEST::ParseKeyValues(ReadFile(strOut));
  // With both options passed on, the count would be 3.
  EXPECT_EQ(mapProbe["argc"], "1");
  EXPECT_EQ(mapProbe["argv0"], "[]");
  EXPECT_EQ(mapProbe["result"], "1");
  EXPECT_EQ(mapProbe["mode"], "0");
  EXPECT_EQ(mapProbe["shown"], "1");
  EXPECT_EQ(mapProbe["title"], "Kolvex");
  EXPECT_EQ(mapProbe["app"], "kolvex-gui");

  struct stat tInfo;
  ASSERT_EQ(::stat((tHome.GetPath() + "/.kolvex").c_str(), &tInfo), 0);
  // Under the umask of 022, a plain 0777 would give 0755.
  EXPECT_EQ(tInfo.st_mode & 07777, 0750u);
}

} // namespace
} // namespace KOLVEX
