#include "BenchRunFolder.h"

#include "BenchFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace KOLVEX {
namespace BENCH {

namespace {

// A server the run started may still be writing its last files when the
// run is killed on its own; a few tries give it time to end.
void RemoveWhenQuiet(const std::string& strPath)
{
  for (int nTry = 0; nTry < 10; ++nTry)
  {
    if (CBenchFolder::Remove(strPath))
      return;
    ::usleep(200 * 1000);
  }
}

} // namespace

std::string& CBenchRunFolder::Slot()
{
  static std::string s_strPath;
  return s_strPath;
}

// A child a benchmark starts (PROGRAM --child NAME) makes no run folder of
// its own but inherits TMPDIR, which its parent pointed into the run's: its
// folders go there too, and go with the run even when the child ends with
// _Exit, which leaves its own clean-up unrun.
const std::string& CBenchRunFolder::Path()
{
  static const std::string s_strTmp = [] {
    const char* pszTmp = std::getenv("TMPDIR");
    return pszTmp != nullptr && pszTmp[0] == '/' ? std::string(pszTmp) : std::string("/tmp");
  }();
  return Slot().empty() ? s_strTmp : Slot();
}

std::string CBenchRunFolder::Template(const char* pszTag)
{
  return Path() + "/" + pszTag + "-XXXXXX";
}

std::string CBenchRunFolder::Discarded()
{
  if (Slot().empty())
    return std::string();
  const std::string strDiscarded = Slot() + "/discarded";
  std::error_code error;
  std::filesystem::create_directory(strDiscarded, error);
  return error ? std::string() : strDiscarded;
}

void CBenchRunFolder::Begin()
{
  if (!Slot().empty())
    return;
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  std::string strTemplate = (error ? std::filesystem::path("/tmp") : base).string() + "/kolvex-bench-run-XXXXXX";
  std::vector<char> aName(strTemplate.begin(), strTemplate.end());
  aName.push_back('\0');
  if (::mkdtemp(aName.data()) == nullptr)
  {
    std::perror("cannot make the run's folder");
    return;
  }
  Slot() = aName.data();
  StartWatcher(Slot());
  ::setenv("TMPDIR", Slot().c_str(), 1);
}

// The watcher holds the read end of a pipe whose write end only the run
// holds (close-on-exec, so the servers and clients it starts do not): the
// read returns when the run's process is gone, whatever ended it. It
// ignores the signals a terminal or a time limit sends the whole process
// group, so that it outlives the run it cleans up after. It removes only
// the folder mkdtemp made for this run, without following links.
void CBenchRunFolder::StartWatcher(const std::string& strPath)
{
  int aPipe[2];
  if (::pipe2(aPipe, O_CLOEXEC) != 0)
  {
    std::perror("cannot watch the run's folder");
    return;
  }
  const pid_t nPid = ::fork();
  if (nPid == 0)
  {
    ::close(aPipe[1]);
    // Nothing of the run's output stays open here: a pipeline that reads
    // the run ends with the run, not with the removal after it.
    const int nNull = ::open("/dev/null", O_RDWR);
    for (int nStream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
      ::dup2(nNull, nStream);
    for (int nSignal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
      ::signal(nSignal, SIG_IGN);
    char c = 0;
    while (::read(aPipe[0], &c, 1) < 0 && errno == EINTR)
    {
    }
    RemoveWhenQuiet(strPath);
    ::_exit(0);
  }
  ::close(aPipe[0]);
  if (nPid < 0)
  {
    std::perror("cannot start the run folder's watcher");
    ::close(aPipe[1]);
  }
  // The write end stays open for the life of the run.
}

} // namespace BENCH
} // namespace KOLVEX
