#pragma once
// The client started as a user starts it: a process and process group of
// its own with the HOME and environment given, its standard error kept; its
// main window found on the display by the process id, and the process
// driven from outside as a user, a window manager or the system does: keys,
// the close request of the window's close button, signals.

#include "HeldDumpFile.h"
#include "ProcessArguments.h"

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CClientProcess
{
public:
  typedef TEnvChanges TEnv;

  // strArgv0 empty: the program's path, as a shell passes it.
  CClientProcess(const std::string& strProgram, const TEnv& mapEnv, const std::string& strArgv0 = std::string(),
                 const std::string& strWorkingDir = std::string());
  // A process still running goes with its whole group.
  ~CClientProcess();
  CClientProcess(const CClientProcess&) = delete;
  CClientProcess& operator=(const CClientProcess&) = delete;

  bool IsStarted() const { return m_nPid > 0; }
  pid_t GetPid() const { return m_nPid; }

  // The shown top-level window whose title begins with strTitle, once the window manager (or
  // the bare X server) has mapped it; 0 when none came within the time.
  unsigned long WaitForWindow(const std::string& strTitle, std::chrono::milliseconds tLimit);
  // The shown top-level window without a title (a stock message box has
  // none); 0 when none came within the time.
  unsigned long WaitForUntitledWindow(std::chrono::milliseconds tLimit);
  // A first start in a fresh HOME asks for a server, then for a
  // repository: both are cancelled with Escape, as a user who only looks
  // around would. False when either did not come within the time.
  bool PassFirstStart(std::chrono::milliseconds tLimit);
  // The crash handler's dump file the process holds open; none held when
  // the handler is not prepared.
  CHeldDumpFile HeldDumpFile() const;

  // Gives the window the keyboard focus and waits until it has it.
  bool Focus(unsigned long nWindow) const;
  // Focuses the window and types the keys (xdotool's names, "ctrl+q");
  // window 0 types them where the focus is, into an open menu say.
  bool SendKeys(unsigned long nWindow, const std::vector<std::string>& aKeys) const;
  // Waits until a menu of the client is on the screen: one of the menu
  // bar or a context menu; false when none came within the time.
  bool WaitForMenu(std::chrono::milliseconds tLimit) const;
  // Types the key that opens a menu of the window's menu bar ("alt+f") and
  // waits for the menu. Keys typed with the opening key reach the menu bar
  // before its menu is there to take them, so what goes into a menu goes
  // after this, with window 0.
  bool OpenMenu(unsigned long nWindow, const std::string& strKey, std::chrono::milliseconds tLimit) const;
  // Clicks the button at nX from the window's left and nFromBottom above
  // its bottom edge.
  bool Click(unsigned long nWindow, int nX, int nFromBottom, int nButton) const;
  // What a window manager sends when the close button is pressed.
  bool RequestClose(unsigned long nWindow) const;
  bool Signal(int nSignal) const;
  // The window's WM_CLASS as xprop prints it, without the property name.
  std::string WindowClass(unsigned long nWindow) const;

  // The exit status; -1 when it ended by a signal or not within the time,
  // in which case its group is killed.
  int WaitForExit(std::chrono::milliseconds tLimit);
  bool HasExited() const { return m_bExited; }
  std::string ReadStderr() const;

private:
  // Reaps the process if it has ended; true once it has.
  bool Reap();
  unsigned long WaitForShown(const std::function<bool(const std::string&)>& fnTitleFits,
                             std::chrono::milliseconds tLimit);

  pid_t m_nPid;
  bool m_bExited;
  int m_nStatus;
  std::string m_strErrPath;
};

} // namespace TEST
} // namespace KOLVEX
