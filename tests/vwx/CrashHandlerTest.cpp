// The crash handler's work inside the signal handler, run in a child
// process of the test: the dump written, the crash-report program started
// with its arguments and waited for, and nothing of the crashed process run
// on the way. A crash inside the allocator holds its locks, and a fork that
// runs the process's fork handlers would wait for them for ever.

#include "PathExists.h"
#include "TempDir.h"
#include "VCMString.h"
#include "VWXCrashHandler.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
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
    ::unlink(tHandler.GetDumpPath().c_str());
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

// A child that prepares the handler, tells its dump's name through a pipe,
// waits for a byte on another and then does fnThen; the parent's end of
// both pipes and the child's id.
struct THandlerChild
{
  pid_t nPid = -1;
  int nFromChild = -1;
  int nToChild = -1;
  std::string strDumpPath;

  ~THandlerChild()
  {
    if (nPid > 0)
    {
      ::kill(nPid, SIGKILL);
      ::waitpid(nPid, nullptr, 0);
    }
    ::close(nFromChild);
    ::close(nToChild);
  }

  bool Start(const std::string& strProgram, const std::function<void(VWX::CCrashHandler&)>& fnThen)
  {
    int anFrom[2], anTo[2];
    if (::pipe(anFrom) != 0 || ::pipe(anTo) != 0)
      return false;
    nPid = ::fork();
    if (nPid == 0)
    {
      ::setenv("KOLVEX_CRASH_REPORT", strProgram.c_str(), 1);
      {
        VWX::CCrashHandler tHandler(VCM::CString(L"help@kolvex.example"));
        const std::string strLine = (tHandler.IsReady() ? tHandler.GetDumpPath() : std::string()) + "\n";
        char cGo = 0;
        if (::write(anFrom[1], strLine.data(), strLine.size()) != static_cast<ssize_t>(strLine.size()) ||
            ::read(anTo[0], &cGo, 1) != 1)
          ::_exit(EXIT_NOT_READY);
        fnThen(tHandler);
      }
      ::_exit(0);
    }
    ::close(anFrom[1]);
    ::close(anTo[0]);
    nFromChild = anFrom[0];
    nToChild = anTo[1];
    char c = 0;
    while (nPid > 0 && ::read(nFromChild, &c, 1) == 1 && c != '\n')
      strDumpPath += c;
    return nPid > 0 && !strDumpPath.empty();
  }

  // Lets the child go on; its exit status, or -1 when a signal ended it.
  int Go(int nSignal = 0)
  {
    if (nSignal != 0)
      ::kill(nPid, nSignal);
    else if (::write(nToChild, "g", 1) != 1)
      return -2;
    int nStatus = 0;
    ::waitpid(nPid, &nStatus, 0);
    nPid = -1;
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
  }
};

// A process that ends without crashing, by any road, leaves no dump file:
// the file has no name until the handler runs.
TEST(CrashHandler, AProcessThatEndsWithoutCrashingLeavesNoDumpFile)
{
  const struct
  {
    const char* pszEnd;
    int nSignal;
    std::function<void(VWX::CCrashHandler&)> fnEnd;
  } aCases[] = {
    {"orderly", 0, [](VWX::CCrashHandler&) {}},
    {"_exit with the handler alive", 0, [](VWX::CCrashHandler&) { ::_exit(0); }},
    {"SIGKILL", SIGKILL, [](VWX::CCrashHandler&) {}},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszEnd);
    THandlerChild tChild;
    ASSERT_TRUE(tChild.Start("/bin/true", tCase.fnEnd));
    EXPECT_FALSE(TEST::PathExists(tChild.strDumpPath)) << "named before a crash";
    tChild.Go(tCase.nSignal);
    EXPECT_FALSE(TEST::PathExists(tChild.strDumpPath)) << tChild.strDumpPath << " left behind";
    ::unlink(tChild.strDumpPath.c_str());
  }
}

// The name chosen at start-up may be taken before the crash: the dump
// takes the next free one, and the file under the taken name is left as
// it was.
TEST(CrashHandler, ADumpWhoseNameIsTakenMeanwhileTakesAnother)
{
  TEST::CTempDir tDir;
  const std::string strProgram = tDir.GetPath() + "/report.sh";
  std::ofstream(strProgram) << "#!/bin/sh\n"
                            << "printf '%s\\n' \"$2\" > '" << tDir.GetPath() << "/dump-path'\n"
                            << "cp \"$2\" '" << tDir.GetPath() << "/dump'\n"
                            << "rm -f \"$2\"\n";
  ASSERT_EQ(::chmod(strProgram.c_str(), 0755), 0);
  THandlerChild tChild;
  ASSERT_TRUE(tChild.Start(strProgram, [](VWX::CCrashHandler& tHandler) { tHandler.Run(); }));
  ASSERT_FALSE(TEST::PathExists(tChild.strDumpPath));
  std::ofstream(tChild.strDumpPath) << "someone else's\n";
  EXPECT_EQ(tChild.Go(), 0);

  const std::string strGiven = TEST::CTempDir::ReadAll(tDir.GetPath() + "/dump-path");
  EXPECT_EQ(strGiven.rfind("/tmp/kolvex-crash-", 0), 0u) << strGiven;
  EXPECT_NE(strGiven, tChild.strDumpPath + "\n") << "the taken name";
  EXPECT_EQ(TEST::CTempDir::ReadAll(tDir.GetPath() + "/dump").rfind("Kolvex crash dump\nprocess ", 0), 0u);
  EXPECT_EQ(TEST::CTempDir::ReadAll(tChild.strDumpPath), "someone else's\n");
  ::unlink(tChild.strDumpPath.c_str());
}

TEST(CrashHandler, ProgramThatCannotStartStillLetsTheHandlerReturn)
{
  TEST::CTempDir tDir;
  EXPECT_EQ(RunHandlerInChild(tDir.GetPath() + "/no-such-program"), 0);
}

} // namespace
} // namespace KOLVEX
