#pragma once
// A private X display with a window manager on it, for the window tests
// whose outcome the window manager decides: maximising, placement and
// keyboard focus. The shared test display has none, and a window manager
// started there would also manage the other tests' windows, which run at
// the same time; a display of its own keeps both apart.

#include "TempDir.h"

#include <string>

#include <sys/types.h>

namespace KOLVEX {
namespace TEST {

class CManagedDisplay
{
public:
  // Starts the X server and the window manager and points DISPLAY at them.
  // IsReady() tells whether both came up.
  CManagedDisplay();
  // Stops both and gives DISPLAY back.
  ~CManagedDisplay();
  CManagedDisplay(const CManagedDisplay&) = delete;
  CManagedDisplay& operator=(const CManagedDisplay&) = delete;

  bool IsReady() const { return m_bReady; }
  // Whether the toolkit of this process had a display open already, so
  // that the client's windows could never reach this one: the toolkit keeps
  // the first display it opens for good. Nothing was started then; CTest
  // runs each test in a process of its own, where it comes first.
  bool IsTooLate() const { return m_bTooLate; }
  // What went wrong when it is not ready.
  const std::string& GetError() const { return m_strError; }
  const std::string& GetName() const { return m_strName; }

private:
  bool StartServer();
  bool StartWindowManager();
  bool WindowManagerRuns() const;

  pid_t m_nServer;
  pid_t m_nWindowManager;
  bool m_bReady;
  bool m_bTooLate;
  bool m_bHadDisplay;
  std::string m_strOldDisplay;
  std::string m_strName;
  std::string m_strError;
  // What the window manager writes for itself while it runs.
  CTempDir m_tCache;
};

} // namespace TEST
} // namespace KOLVEX
