#include "VRMPreprocessCommand.h"

#include <wx/app.h>
#include <wx/busyinfo.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace KOLVEX {
namespace VRM {

namespace {

std::atomic<double> s_dTimeLimit(120.0);

// A short pause between looks at the command: the busy message and the
// windows stay painted, and a quick command costs little.
const std::chrono::milliseconds POLL_PAUSE(10);

// A console program's application object is no wxApp: it is asked as what
// it is.
bool HasGUI()
{
  const wxAppConsole* pApp = wxAppConsole::GetInstance();
  return pApp != nullptr && pApp->IsGUI();
}

// The top-level window of the window with the keyboard focus.
wxWindow* FocusedTopLevel()
{
  wxWindow* pFocus = HasGUI() ? wxWindow::FindFocus() : nullptr;
  return pFocus != nullptr ? wxGetTopLevelParent(pFocus) : nullptr;
}

void Pump()
{
  if (HasGUI())
    wxTheApp->Yield(true);
}

// Disables every enabled top-level window for its life and enables them
// again, those still there: a window may be destroyed while the command
// runs (its owner closed by the program), and is then left alone.
class CTopLevelDisabler
{
public:
  CTopLevelDisabler()
  {
    for (wxWindow* pWindow : wxTopLevelWindows)
      if (pWindow->IsEnabled() && pWindow->IsShown())
      {
        pWindow->Disable();
        m_aDisabled.emplace_back(pWindow);
      }
  }
  ~CTopLevelDisabler()
  {
    for (wxWeakRef<wxWindow>& pWindow : m_aDisabled)
      if (pWindow)
        pWindow->Enable();
  }
  CTopLevelDisabler(const CTopLevelDisabler&) = delete;
  CTopLevelDisabler& operator=(const CTopLevelDisabler&) = delete;

private:
  std::vector<wxWeakRef<wxWindow>> m_aDisabled;
};

} // namespace

CPreprocessCommand::CPreprocessCommand(const std::vector<wxString>& aArguments)
  : m_aArguments(aArguments), m_nExitCode(-1)
{
}

void CPreprocessCommand::SetTimeLimit(double dSeconds)
{
  s_dTimeLimit = dSeconds;
}

double CPreprocessCommand::GetTimeLimit()
{
  return s_dTimeLimit;
}

wxString CPreprocessCommand::GetDisplayLine() const
{
  wxString strLine;
  for (const wxString& strArgument : m_aArguments)
  {
    if (!strLine.empty())
      strLine += L' ';
    strLine += strArgument.Find(L' ') != wxNOT_FOUND ? L"\"" + strArgument + L"\"" : strArgument;
  }
  return strLine;
}

// The program is looked up on PATH as a shell would, but no shell runs.
long CPreprocessCommand::Spawn() const
{
  if (m_aArguments.empty() || m_aArguments[0].empty())
    return -1;
  std::vector<std::string> aUTF8;
  for (const wxString& strArgument : m_aArguments)
    aUTF8.push_back(strArgument.utf8_string());
  std::vector<char*> aArgv;
  for (std::string& strArgument : aUTF8)
    aArgv.push_back(&strArgument[0]);
  aArgv.push_back(nullptr);

  posix_spawn_file_actions_t tActions;
  posix_spawnattr_t tAttributes;
  posix_spawn_file_actions_init(&tActions);
  posix_spawnattr_init(&tAttributes);
  for (int nFd = 0; nFd <= 2; ++nFd)
    posix_spawn_file_actions_addopen(&tActions, nFd, "/dev/null", nFd == 0 ? O_RDONLY : O_WRONLY, 0);
  // A group of its own, and the default signal handling our process may
  // have changed.
  sigset_t tDefault;
  sigemptyset(&tDefault);
  sigaddset(&tDefault, SIGPIPE);
  sigaddset(&tDefault, SIGINT);
  sigaddset(&tDefault, SIGTERM);
  sigaddset(&tDefault, SIGHUP);
  sigset_t tNoMask;
  sigemptyset(&tNoMask);
  posix_spawnattr_setsigdefault(&tAttributes, &tDefault);
  posix_spawnattr_setsigmask(&tAttributes, &tNoMask);
  posix_spawnattr_setpgroup(&tAttributes, 0);
  posix_spawnattr_setflags(&tAttributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t nPid = -1;
  const int nError = ::posix_spawnp(&nPid, aArgv[0], &tActions, &tAttributes, aArgv.data(), environ);
  posix_spawnattr_destroy(&tAttributes);
  posix_spawn_file_actions_destroy(&tActions);
  return nError == 0 ? static_cast<long>(nPid) : -1;
}

CPreprocessCommand::TOutcome CPreprocessCommand::Wait(long nPid)
{
  const pid_t nChild = static_cast<pid_t>(nPid);
  const auto tDeadline =
    std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(GetTimeLimit()));
  for (;;)
  {
    int nStatus = 0;
    const pid_t nDone = ::waitpid(nChild, &nStatus, WNOHANG);
    if (nDone == nChild)
    {
      if (WIFEXITED(nStatus))
      {
        m_nExitCode = WEXITSTATUS(nStatus);
        return RUN_EXITED;
      }
      return RUN_SIGNALLED;
    }
    if (nDone < 0 && errno != EINTR)
      return RUN_SIGNALLED;
    if (std::chrono::steady_clock::now() >= tDeadline)
    {
      ::kill(-nChild, SIGKILL);
      while (::waitpid(nChild, &nStatus, 0) < 0 && errno == EINTR)
        ;
      return RUN_TIMED_OUT;
    }
    Pump();
    std::this_thread::sleep_for(POLL_PAUSE);
  }
}

CPreprocessCommand::TOutcome CPreprocessCommand::Run(const VCM::CString& strBusyMessage)
{
  m_nExitCode = -1;
  wxWeakRef<wxWindow> pRaise(FocusedTopLevel());
  TOutcome nOutcome = RUN_NOT_STARTED;
  {
    // Disabled before the busy message is made, which so stays enabled.
    std::unique_ptr<CTopLevelDisabler> pDisabler(HasGUI() ? new CTopLevelDisabler : nullptr);
    std::unique_ptr<wxBusyInfo> pBusy(HasGUI() ? new wxBusyInfo(strBusyMessage) : nullptr);
    const long nPid = Spawn();
    if (nPid > 0)
      nOutcome = Wait(nPid);
  }
  if (nOutcome == RUN_EXITED && m_nExitCode == 0 && pRaise)
    pRaise->Raise();
  return nOutcome;
}

} // namespace VRM
} // namespace KOLVEX
