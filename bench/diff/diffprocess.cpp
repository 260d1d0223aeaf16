/*
 * Spawns a program with its standard output sent to a pipe or to /dev/null, then waits for it and
 * fills in the result. On the pipe path each block read goes through CLineCounter, which updates
 * the same result object. The measured time runs from just before the spawn until the child is
 * reaped, so it includes reading the output.
 */
#include "diffprocess.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace KOLVEX {
namespace BENCH {

namespace {

// Counts output lines by their first character, across reads of any size.
class CLineCounter
{
public:
  explicit CLineCounter(TProcessResult& result, bool bKeep) : m_result(result), m_bKeep(bKeep) {}

  // The lines "3c3", "< a", "---" and "> b" count as one hunk and two changed lines.
  void Feed(const char* pData, size_t nSize)
  {
    if (m_bKeep)
      m_result.strOutput.append(pData, nSize);
    for (size_t k = 0; k < nSize; ++k)
    {
      char c = pData[k];
      if (m_bAtLineStart)
      {
        if (c == '<' || c == '>')
          ++m_result.nChangedLines;
        else if (std::isdigit(static_cast<unsigned char>(c)))
          ++m_result.nHunks;
      }
      m_bAtLineStart = c == '\n';
    }
  }

private:
  TProcessResult& m_result;
  bool m_bKeep;
  bool m_bAtLineStart = true;
};

} // namespace

bool CDiffProcess::Run(const std::vector<std::string>& aArgs, bool bCount, bool bKeep, TProcessResult& result)
{
  result = TProcessResult();
  std::vector<char*> aArgv;
  // The pointers borrow from aArgs, which must hold at least the program name.
  for (const std::string& strArg : aArgs)
    aArgv.push_back(const_cast<char*>(strArg.c_str()));
  aArgv.push_back(nullptr);

  int aPipe[2] = {-1, -1};
  if (bCount && pipe(aPipe) != 0)
    return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (bCount)
  {
    posix_spawn_file_actions_adddup2(&actions, aPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, aPipe[0]);
    posix_spawn_file_actions_addclose(&actions, aPipe[1]);
  }
  else
  {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }

  auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  int nSpawn = posix_spawnp(&pid, aArgv[0], &actions, nullptr, aArgv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds the write end, read would never report the end of the output.
  if (bCount)
    close(aPipe[1]);
  if (nSpawn != 0)
  {
    if (bCount)
      close(aPipe[0]);
    return false;
  }
  if (bCount)
  {
    // Draining comes before waiting: a child blocked on a full pipe would never exit.
    CLineCounter counter(result, bKeep);
    char buffer[65536];
    ssize_t nRead;
    while ((nRead = read(aPipe[0], buffer, sizeof(buffer))) != 0)
    {
      if (nRead > 0)
        counter.Feed(buffer, static_cast<size_t>(nRead));
      else if (errno != EINTR)
        break;
    }
    close(aPipe[0]);
  }
  int nStatus = 0;
  struct rusage usage = {};
  // wait4 reports the usage of this child, not a maximum over earlier ones.
  while (wait4(pid, &nStatus, 0, &usage) < 0 && errno == EINTR)
  {
  }
  result.dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.nPeakRssKb = usage.ru_maxrss;
  // A child ended by a signal gives -1; Run still answers true.
  result.nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
  return true;
}

} // namespace BENCH
} // namespace KOLVEX
