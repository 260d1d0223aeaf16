// The crash handler's work inside the signal handler, run in a child
// process of the test: the dump written, the crash-report program started
// with its arguments and waited for, and nothing of the crashed process run
// on the way. A crash inside the allocator holds its locks, and a fork that
// runs the process's fork handlers would wait for them for ever.

#include "TempDir.h"
#include "VCMString.h"
#include "VWXCrashHandler.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace KOLVEX {
namespace {

const int EXIT_FORK_HANDLER_RAN = 3;
const int EXIT_NOT_READY = 4;

// Runs the handler in a child as the signal handler would and answers the
// child's exit status.
int RunHandlerInChild(const std::string& strProgram)
{
  const pid_t nChild = ::fork();
  if (nChild == 0)
  {
    ::setenv("KOLVEX_CRASH_REPORT", strProgram.c_str(), 1);
    VWX::CCrashHandler tHandler(VCM::CString(L"help@kolvex.example"));
    if (!tHandler.IsReady())
      ::_exit(EXIT_NOT_READY);
    // The report program removes the dump when it runs; the child does here.
    static std::string s_strDumpPath;
    s_strDumpPath = tHandler.GetDumpPath();
    ::pthread_atfork(
      [] {
        ::unlink(s_strDumpPath.c_str());
        ::_exit(EXIT_FORK_HANDLER_RAN);
      },
      nullptr, nullptr);
    tHandler.Run();
    ::unlink(s_strDumpPath.c_str());
    ::_exit(0);
  }
  int nStatus = 0;
  if (nChild < 0 || ::waitpid(nChild, &nStatus, 0) != nChild)
    return -1;
  return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

TEST(CrashHandler, StartsTheReportProgramWithTheDumpAndWaitsForIt)
{
  TEST::CTempDir tDir;
  const std::string strProgram = tDir.GetPath() + "/report.sh";
  std::ofstream(strProgram) << "#!/bin/sh\n"
                            << "sleep 0.2\n"
                            << "printf '%s\\n' \"$@\" > '" << tDir.GetPath() << "/arguments'\n"
                            << "cp \"$2\" '" << tDir.GetPath() << "/dump'\n";
  ASSERT_EQ(::chmod(strProgram.c_str(), 0755), 0);

  EXPECT_EQ(RunHandlerInChild(strProgram), 0) << "the process's fork handlers ran inside the crash handler";
  const std::string strArguments = TEST::CTempDir::ReadAll(tDir.GetPath() + "/arguments");
  EXPECT_EQ(strArguments.rfind("--dump\n/tmp/kolvex-crash-", 0), 0u) << strArguments;
  EXPECT_NE(strArguments.find("\n--support\nhelp@kolvex.example\n"), std::string::npos) << strArguments;
  const std::string strDump = TEST::CTempDir::ReadAll(tDir.GetPath() + "/dump");
  EXPECT_EQ(strDump.rfind("Kolvex crash dump\nprocess ", 0), 0u) << "written before the program started";
  EXPECT_NE(strDump.find("\nstack:\n"), std::string::npos);
}

TEST(CrashHandler, ProgramThatCannotStartStillLetsTheHandlerReturn)
{
  TEST::CTempDir tDir;
  EXPECT_EQ(RunHandlerInChild(tDir.GetPath() + "/no-such-program"), 0);
}

} // namespace
} // namespace KOLVEX
