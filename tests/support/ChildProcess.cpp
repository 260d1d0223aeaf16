/*
 * Runs a child with its output sent to temporary files, which the parent reads once the child is
 * gone. Unlike a pipe, a file does not fill up and stall a child that nobody is reading from.
 */
#include "ChildProcess.h"

#include "ProcessArguments.h"
#include "TempDir.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

namespace KOLVEX {
namespace TEST {

TChildResult RunChild(const std::vector<std::string>& aArgs, const TEnvChanges& mapEnv,
                      std::chrono::milliseconds tTimeout, const std::optional<std::string>& strStdin)
{
  char szOut[] = "/tmp/kolvex-child-out-XXXXXX";
  char szErr[] = "/tmp/kolvex-child-err-XXXXXX";
  char szIn[] = "/tmp/kolvex-child-in-XXXXXX";
  const int nOut = ::mkstemp(szOut);
  const int nErr = ::mkstemp(szErr);
  int nIn = -1;
  if (strStdin)
  {
    nIn = ::mkstemp(szIn);
    if (nIn >= 0)
    {
      // The text is written in full before the fork and the offset set back to 0, because the
      // child's descriptor shares it. The open descriptor keeps the file alive after the unlink.
      const ssize_t nWritten = ::write(nIn, strStdin->data(), strStdin->size());
      (void)nWritten;
      ::lseek(nIn, 0, SEEK_SET);
      ::unlink(szIn);
    }
  }
  // The pointer arrays refer to these copies, which must outlive the execve. Everything is built
  // before the fork, leaving the child only plain system calls.
  std::vector<std::string> aArgTexts = aArgs;
  std::vector<std::string> aEnvTexts = ChangedEnvironment(mapEnv);
  std::vector<char*> aArgv = Pointers(aArgTexts);
  std::vector<char*> aEnvp = Pointers(aEnvTexts);
  TChildResult tResult;
  const pid_t nPid = ::fork();
  if (nPid == 0)
  {
    // execve does not search PATH, so the first argument must be a path to the program. If it
    // cannot be run, the child exits with 127.
    if (nIn >= 0)
      ::dup2(nIn, 0);
    ::dup2(nOut, 1);
    ::dup2(nErr, 2);
    ::execve(aArgv[0], aArgv.data(), aEnvp.data());
    ::_exit(127);
  }
  const auto tDeadline = std::chrono::steady_clock::now() + tTimeout;
  int nStatus = 0;
  pid_t nDone = 0;
  while ((nDone = ::waitpid(nPid, &nStatus, WNOHANG)) == 0 && std::chrono::steady_clock::now() < tDeadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Still running at the deadline: the blocking waitpid after the kill reaps the child, and
  // nStatus stays -1.
  if (nDone == 0)
  {
    ::kill(nPid, SIGKILL);
    ::waitpid(nPid, &nStatus, 0);
  }
  else if (WIFEXITED(nStatus))
    tResult.nStatus = WEXITSTATUS(nStatus);
  ::close(nOut);
  ::close(nErr);
  if (nIn >= 0)
    ::close(nIn);
  tResult.strStdout = CTempDir::ReadAll(szOut);
  tResult.strStderr = CTempDir::ReadAll(szErr);
  ::unlink(szOut);
  ::unlink(szErr);
  return tResult;
}

std::map<std::string, std::string> ParseKeyValues(const std::string& strText)
{
  std::map<std::string, std::string> mapValues;
  std::istringstream tLines(strText);
  std::string strLine;
  while (std::getline(tLines, strLine))
  {
    // Split at the first equals sign, so "a=b=c" gives "b=c" under "a". Lines without one are
    // skipped.
    const size_t nEquals = strLine.find('=');
    if (nEquals != std::string::npos)
      mapValues[strLine.substr(0, nEquals)] = strLine.substr(nEquals + 1);
  }
  return mapValues;
}

} // namespace TEST
} // namespace KOLVEX
