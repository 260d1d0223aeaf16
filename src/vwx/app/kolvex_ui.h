#pragma once
// The GUI library's own start functions, behind the exported entry points
// of kolvex-ui.h; the client SDK starts the hosted runtime through
// EnsureInitialised.

namespace KOLVEX {
namespace VWX {

// Starts the hosted runtime (mode 2) once. False when the toolkit did not
// start or OnInit failed; the next call then tries again, reusing a toolkit
// that is already up.
bool EnsureInitialised();
// Ends the hosted client EnsureInitialised started, if one runs.
void EndHosted();
// The full client (mode 0), to its end.
void DoRunGUI();
// The workspace monitor: mode 4 with bNoCrashHandler, else 3.
void DoRunWSMonitor(bool bNoCrashHandler);

} // namespace VWX
} // namespace KOLVEX
