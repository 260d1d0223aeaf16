#include "ManagedDisplay.h"

#include "ChildProcess.h"
#include "GuiHarness.h"

#include <gdk/gdk.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

extern char** environ;

namespace KOLVEX {
namespace TEST {

namespace {

// Bounds on waiting for the programs to come up, never a speed target: a
// loaded machine starts them in well under a second.
const int SERVER_START_MS = 20000;
const std::chrono::milliseconds WM_START(20000);
const std::chrono::milliseconds WM_POLL(50);
const std::chrono::milliseconds XPROP_TIMEOUT(10000);

// The descriptor the X server writes its display number to.
const int DISPLAY_FD = 3;

// The program with the test's environment, the settings in aSet
// ("NAME=value") in place of the inherited ones of those names.
pid_t Spawn(const std::vector<std::string>& aArgs, int nDisplayPipe, std::vector<std::string> aSet = {})
{
  std::vector<std::string> aTexts = aArgs;
  std::vector<char*> aArgv;
  for (std::string& strText : aTexts)
    aArgv.push_back(&strText[0]);
  aArgv.push_back(nullptr);
  posix_spawn_file_actions_t tActions;
  ::posix_spawn_file_actions_init(&tActions);
  ::posix_spawn_file_actions_addopen(&tActions, 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&tActions, 1, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&tActions, 2, "/dev/null", O_WRONLY, 0);
  if (nDisplayPipe >= 0)
    ::posix_spawn_file_actions_adddup2(&tActions, nDisplayPipe, DISPLAY_FD);
  std::vector<char*> aEnv;
  for (std::string& strSetting : aSet)
    aEnv.push_back(&strSetting[0]);
  for (char** ppEntry = environ; *ppEntry != nullptr; ++ppEntry)
  {
    const std::string strEntry(*ppEntry);
    const std::string strName = strEntry.substr(0, strEntry.find('=') + 1);
    if (std::none_of(aSet.begin(), aSet.end(),
                     [&](const std::string& strSet) { return strSet.rfind(strName, 0) == 0; }))
      aEnv.push_back(*ppEntry);
  }
  aEnv.push_back(nullptr);
  pid_t nPid = -1;
  if (::posix_spawnp(&nPid, aArgv[0], &tActions, nullptr, aArgv.data(), aEnv.data()) != 0)
    nPid = -1;
  ::posix_spawn_file_actions_destroy(&tActions);
  return nPid;
}

void Stop(pid_t& nPid)
{
  if (nPid <= 0)
    return;
  ::kill(nPid, SIGTERM);
  int nStatus = 0;
  ::waitpid(nPid, &nStatus, 0);
  nPid = -1;
}

std::string ProgramPath(const char* pszName)
{
  const char* pszPath = std::getenv("PATH");
  std::string strPath = pszPath != nullptr ? pszPath : "/usr/bin:/bin";
  size_t nStart = 0;
  while (nStart <= strPath.size())
  {
    const size_t nEnd = std::min(strPath.find(':', nStart), strPath.size());
    const std::string strCandidate = strPath.substr(nStart, nEnd - nStart) + "/" + pszName;
    if (::access(strCandidate.c_str(), X_OK) == 0)
      return strCandidate;
    nStart = nEnd + 1;
  }
  return std::string();
}

} // namespace

CManagedDisplay::CManagedDisplay()
  : m_nServer(-1), m_nWindowManager(-1), m_bReady(false), m_bTooLate(gdk_display_get_default() != nullptr),
    m_bHadDisplay(std::getenv("DISPLAY") != nullptr)
{
  if (m_bHadDisplay)
    m_strOldDisplay = std::getenv("DISPLAY");
  if (m_bTooLate)
  {
    m_strError = "needs a process of its own: the toolkit has a display open already";
    return;
  }
  // A machine busy with many test processes now and then refuses one
  // start; a second one from scratch tells that apart from a real fault.
  for (int nAttempt = 0; nAttempt < 2 && !m_bReady; ++nAttempt)
  {
    Stop(m_nWindowManager);
    Stop(m_nServer);
    m_bReady = StartServer() && StartWindowManager();
  }
}

CManagedDisplay::~CManagedDisplay()
{
  ForgetInput();
  Stop(m_nWindowManager);
  Stop(m_nServer);
  if (m_bHadDisplay)
    ::setenv("DISPLAY", m_strOldDisplay.c_str(), 1);
  else
    ::unsetenv("DISPLAY");
}

// The server picks a free display number itself and writes it to the pipe
// once it accepts clients, so nothing here guesses at numbers or waits on a
// clock for it.
bool CManagedDisplay::StartServer()
{
  int aPipe[2];
  if (::pipe2(aPipe, O_CLOEXEC) != 0)
  {
    m_strError += "no pipe; ";
    return false;
  }
  m_nServer = Spawn({"Xvfb", "-displayfd", std::to_string(DISPLAY_FD), "-screen", "0", "1280x1024x24", "-nolisten",
                     "tcp"},
                    aPipe[1]);
  ::close(aPipe[1]);
  std::string strNumber;
  pollfd tPoll = {aPipe[0], POLLIN, 0};
  char cNext = 0;
  while (m_nServer > 0 && ::poll(&tPoll, 1, SERVER_START_MS) == 1 && ::read(aPipe[0], &cNext, 1) == 1 && cNext != '\n')
    strNumber += cNext;
  ::close(aPipe[0]);
  if (strNumber.empty())
  {
    m_strError += "Xvfb did not start; ";
    return false;
  }
  m_strName = ":" + strNumber;
  ::setenv("DISPLAY", m_strName.c_str(), 1);
  return true;
}

bool CManagedDisplay::StartWindowManager()
{
  // Its log goes to a cache of its own, not to the cache of the user who
  // runs the tests.
  m_nWindowManager = Spawn({"openbox", "--sm-disable"}, -1, {"XDG_CACHE_HOME=" + m_tCache.GetPath()});
  if (m_nWindowManager <= 0)
  {
    m_strError += "openbox could not be started; ";
    return false;
  }
  const auto tDeadline = std::chrono::steady_clock::now() + WM_START;
  while (!WindowManagerRuns())
  {
    int nStatus = 0;
    if (::waitpid(m_nWindowManager, &nStatus, WNOHANG) == m_nWindowManager)
    {
      m_nWindowManager = -1;
      m_strError += "openbox ended at start; ";
      return false;
    }
    if (std::chrono::steady_clock::now() > tDeadline)
    {
      m_strError += "openbox did not take the display; ";
      return false;
    }
    std::this_thread::sleep_for(WM_POLL);
  }
  return true;
}

// A window manager that follows the desktop conventions names its check
// window on the root window once it manages the screen.
bool CManagedDisplay::WindowManagerRuns() const
{
  const std::string strXprop = ProgramPath("xprop");
  if (strXprop.empty())
    return false;
  const TChildResult tResult =
    RunChild({strXprop, "-display", m_strName, "-root", "_NET_SUPPORTING_WM_CHECK"}, {}, XPROP_TIMEOUT);
  return tResult.nStatus == 0 && tResult.strStdout.find("window id #") != std::string::npos;
}

} // namespace TEST
} // namespace KOLVEX
