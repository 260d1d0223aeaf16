// The crash handler of the full client: a running client killed with
// SIGSEGV starts the crash-report program, whose dialogs are answered once
// they are on the screen (docs/crash-report.md), and ends with status 255.

#include "ChildProcess.h"
#include "GuiHarness.h"
#include "HeldDumpFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace KOLVEX {
namespace {

using namespace std::chrono_literals;

bool FileExists(const std::string& strPath)
{
  return ::access(strPath.c_str(), F_OK) == 0;
}

// The exit status, or -1 when it ended by a signal or not within the time;
// then the client's process group goes, the crash-report program with it.
int WaitForExit(pid_t nPid, std::chrono::seconds tLimit)
{
  const auto tEnd = std::chrono::steady_clock::now() + tLimit;
  int nStatus = 0;
  while (std::chrono::steady_clock::now() < tEnd)
  {
    if (::waitpid(nPid, &nStatus, WNOHANG) == nPid)
      return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    std::this_thread::sleep_for(20ms);
  }
  ::kill(-nPid, SIGKILL);
  ::waitpid(nPid, &nStatus, 0);
  return -1;
}

pid_t StartClient(const std::string& strAnswer, const std::string& strSaveDir, const std::string& strLog)
{
  const pid_t nPid = ::fork();
  if (nPid != 0)
    return nPid;
  // A group of its own, which a test that gives up ends whole.
  ::setpgid(0, 0);
  ::setenv("KOLVEX_CRASH_REPORT", KOLVEX_TEST_CRASH_REPORT_BINARY, 1);
  ::setenv("KOLVEX_CRASH_REPORT_ANSWER_BOX", strAnswer.c_str(), 1);
  if (strSaveDir.empty())
    ::unsetenv("KOLVEX_CRASH_REPORT_SAVE_DIR");
  else
    ::setenv("KOLVEX_CRASH_REPORT_SAVE_DIR", strSaveDir.c_str(), 1);
  ::setenv("KOLVEX_CRASH_REPORT_LOG", strLog.c_str(), 1);
  ::setenv("KOLVEX_RES_DIR", KOLVEX_TEST_RES_DIR, 1);
  // The save dialog keeps its settings in memory: no session bus here.
  ::setenv("GSETTINGS_BACKEND", "memory", 1);
  ::execl(KOLVEX_TEST_CLIENT_BINARY, KOLVEX_TEST_CLIENT_BINARY, static_cast<char*>(nullptr));
  ::_exit(127);
}

// Yes with a directory saves there; Yes with the save dialog cancelled and
// No write nothing; an archive that cannot be written is told. Every way
// ends with 255.
TEST(CrashReportGuiTest, SegvOfARunningClientOffersTheReportAndEndsWith255)
{
  const struct
  {
    const char* pszAnswer;
    bool bChooseDir;
    bool bSaveShown;
    bool bBlockWrite;
  } aCases[] = {{"yes", true, true, false}, {"yes", true, true, true}, {"yes", false, true, false},
                {"no", false, false, false}};
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(std::string(tCase.pszAnswer) + (tCase.bChooseDir ? ", saved" : "") +
                 (tCase.bBlockWrite ? ", unwritable" : ""));
    TEST::CGuiHome tHome;
    TEST::CTempDir tDir;
    const std::string strLog = tDir.GetPath() + "/dialogs.log";
    // No file can be made in /proc, even by root.
    const std::string strSaveDir = tCase.bBlockWrite ? "/proc" : tDir.GetPath();
    const std::string strArchive = strSaveDir + "/kolvex-gui.zip";
    const pid_t nPid = StartClient(tCase.pszAnswer, tCase.bChooseDir ? strSaveDir : "", strLog);
    ASSERT_GT(nPid, 0);
    // The crash handler is prepared once the client holds its dump file.
    for (int i = 0; i < 1000 && !TEST::CHeldDumpFile(nPid).IsHeld(); ++i)
      std::this_thread::sleep_for(20ms);
    const TEST::CHeldDumpFile tHeld(nPid);
    ASSERT_TRUE(tHeld.IsHeld()) << "the client did not start";
    // The loop is up a moment after the handler is prepared.
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(::kill(nPid, SIGSEGV), 0);
    EXPECT_EQ(WaitForExit(nPid, 60s), 255);
    EXPECT_FALSE(tHeld.IsLeft()) << "the report program removes the dump";

    const std::string strShown = TEST::CTempDir::ReadAll(strLog);
    EXPECT_EQ(strShown.rfind("shown: Fatal Exception\n"
                             "icon: error\n"
                             "buttons: yes no\n"
                             "default: no\n"
                             "message: Kolvex has encountered a fatal error.\n"
                             "Do you wish to generate a crash report to send to technical support?\n"
                             "(such reports should be emailed to support@kolvex.example)\n"
                             "style: 650\n",
                             0),
              0u)
      << strShown;
    const bool bSaveShown = strShown.find("shown: Save crash dump\n"
                                          "action: save\n"
                                          "overwrite confirmed: yes\n"
                                          "name: kolvex-gui.zip\n"
                                          "filter: Compressed files (*.zip)\n"
                                          "style: 6\n") != std::string::npos;
    EXPECT_EQ(bSaveShown, tCase.bSaveShown) << strShown;
    const bool bFailureShown = strShown.find("shown: Kolvex\n"
                                             "icon: error\n"
                                             "buttons: ok\n") != std::string::npos &&
                               strShown.find("message: The crash report could not be written to '" + strArchive +
                                             "'.\n") != std::string::npos;
    EXPECT_EQ(bFailureShown, tCase.bBlockWrite) << strShown;
    const bool bWritten = tCase.bChooseDir && !tCase.bBlockWrite;
    EXPECT_EQ(FileExists(strArchive), bWritten);
    if (!bWritten)
      continue;
    const TEST::TChildResult tList = TEST::RunChild({"/usr/bin/unzip", "-l", strArchive}, {}, 10s);
    EXPECT_EQ(tList.nStatus, 0);
    EXPECT_NE(tList.strStdout.find("kolvex-gui.mdmp"), std::string::npos) << tList.strStdout;
    const TEST::TChildResult tDump = TEST::RunChild({"/usr/bin/unzip", "-p", strArchive, "kolvex-gui.mdmp"}, {}, 10s);
    EXPECT_EQ(tDump.strStdout.rfind("Kolvex crash dump\nprocess " + std::to_string(nPid) + "\n", 0), 0u)
      << tDump.strStdout;
  }
}

} // namespace
} // namespace KOLVEX
