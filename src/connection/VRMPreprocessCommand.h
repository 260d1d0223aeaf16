#pragma once
// One run of a file type's preprocessor command for the file view
// preparation: the program from an argument vector (never a shell), its
// standard streams on /dev/null, in a process group of its own so that a
// stop takes its children too. The GUI thread waits for it without leaving
// the user's windows usable: every top-level window is disabled and a busy
// message is up while it runs, the toolkit's events are handled so the
// windows paint, and a command that outlasts the time limit is killed.
// Without a graphical toolkit (a console program) it simply waits.

#include "VCMString.h"

#include <wx/string.h>

#include <vector>

namespace KOLVEX {
namespace VRM {

class CPreprocessCommand
{
public:
  enum TOutcome
  {
    RUN_EXITED,     // ended by itself; GetExitCode tells how
    RUN_NOT_STARTED,
    RUN_TIMED_OUT,  // killed at the time limit
    RUN_SIGNALLED   // ended by a signal it did not get from us
  };

  explicit CPreprocessCommand(const std::vector<wxString>& aArguments);

  // Runs to the end or the time limit. After an exit with 0 the top-level
  // window that had the focus when it started is raised again, if it is
  // still there.
  TOutcome Run(const VCM::CString& strBusyMessage);
  int GetExitCode() const { return m_nExitCode; }
  // For a message: the arguments joined by blanks, one holding a blank in
  // double quotes.
  wxString GetDisplayLine() const;

  // In seconds (default 120); for tests.
  static void SetTimeLimit(double dSeconds);
  static double GetTimeLimit();

private:
  long Spawn() const;
  TOutcome Wait(long nPid);

  std::vector<wxString> m_aArguments;
  int m_nExitCode;
};

} // namespace VRM
} // namespace KOLVEX
