#pragma once
// What the in-process window tests share: a fresh HOME with options, a
// start-up probe that records what the application was handed and left, a
// trace recorder, and screenshots of windows.

#include "TempHome.h"
#include "WaitFor.h"
#include "kolvex-ui-probe.h"

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

class wxBitmap;
class wxRect;
class wxUIActionSimulator;
class wxWindow;

namespace KOLVEX {
namespace VWX {
class CFrame;
class CFrameBase;
}
}

namespace KOLVEX {
namespace TEST {

struct TProbeRecord
{
  int nStarted = 0;
  int nArgc = -1;
  std::wstring strArgv0 = L"<none>";
  int nInitialised = 0;
  bool bResult = false;
  TKVXUIProbeState tState = TKVXUIProbeState();
  std::string strTitle;
  std::string strAppName;
  std::vector<std::string> aMessageBoxes;
  std::vector<long> aMessageStyles;
  // What the probe answers a message box with; a negative answer lets the
  // box be shown.
  int nMessageBoxAnswer = 5100;
  // Step name to the text its fault throws.
  std::map<std::string, std::string> mapFaults;
  // Steps the probe leaves out. A full client's start leaves out the choice
  // of the repository context unless a test takes it out of the set: on a
  // fresh HOME that choice is the Register Server wizard.
  std::set<std::string> setSkips{"repos-choice"};
  // Loop ticks to let pass before ending the loop; -1 never ends it.
  int nTicksLeft = 0;
  // Runs once the toolkit is up, before OnInit.
  void (*pfnOnStarted)() = nullptr;
  // Runs at the first loop tick, while the loop is up.
  void (*pfnOnFirstTick)() = nullptr;
  int nTicks = 0;
};

// Installs a probe over the record for the life of the object.
class CProbe
{
public:
  CProbe();
  ~CProbe();
  CProbe(const CProbe&) = delete;
  CProbe& operator=(const CProbe&) = delete;

  static TProbeRecord& Record();
};

// A fresh HOME whose options file holds the given trace mask and theme, and
// the umask the tests assume.
class CGuiHome
{
public:
  explicit CGuiHome(unsigned nTraceMask = 0, int nTheme = 0);

  const std::string& GetPath() const { return m_tHome.GetPath(); }

private:
  CTempHome m_tHome;
};

// Every line the core trace writes while the object lives.
class CTraceRecorder
{
public:
  CTraceRecorder();
  ~CTraceRecorder();
  CTraceRecorder(const CTraceRecorder&) = delete;
  CTraceRecorder& operator=(const CTraceRecorder&) = delete;

  static const std::vector<std::string>& Lines();
};

// Starts the full client in-process, runs the body at the loop's first tick
// and ends the loop soon after. fnOnStarted runs once the toolkit is up,
// before the client's OnInit.
void RunInFullClient(std::function<void()> fnBody, std::function<void()> fnOnStarted = std::function<void()>());

// Ends the busy cursor an application still up shows outside any wait, as
// its next idle pass would: a start-up or a finished command leaves it on
// until then, and a test reads the busy state at once.
void SettleBusyCursor();

// The full client's main frame, while RunInFullClient's body runs.
VWX::CFrame& MainFrame();
// The same frame as its frame base and as a window, for the tests that ask
// nothing of the main window's class.
VWX::CFrameBase& MainFrameBase();
wxWindow& MainWindow();
// Sends a menu or tool command to the main frame as its menu bar would, and
// handles it before returning.
void SendFrameCommand(int nId);

// What the screen shows in the rectangle (of screen coordinates), read
// from the X server at the call.
wxBitmap ScreenPixels(const wxRect& tRect);
// The window's area of the screen as a PNG; false when it could not be
// taken.
bool SaveScreenshot(wxWindow* pWindow, const std::string& strPath);
std::string ScreenshotDir();

// The input simulator of the display the test runs on, kept for the
// process: each new simulator opens a connection of its own to the X
// server and then pauses 50 ms, which over a whole run of the window tests
// was about a twelfth of its time. It yields as a new one would. A display
// other than the one it was made for gets a simulator of its own.
wxUIActionSimulator& Input();
// Closes the kept simulator's connection: a display that goes away first
// would take the process with it at the close.
void ForgetInput();
// Clicks the button where the pointer is, as a click of its own: one on
// the spot of the last click made here, within the toolkit's double-click
// time, would be taken for the second of a double click, so it first waits
// out the rest of that time.
void SingleClick(int nButton);

} // namespace TEST
} // namespace KOLVEX
