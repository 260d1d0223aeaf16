#include "kolvex_ui.h"

#include "VCMDebugTrace.h"
#include "VWXApplication.h"
#include "VWXExceptionText.h"
#include "VWXStartLog.h"
#include "VWXStartProbe.h"
#include "VWXToolkitGLProbe.h"
#include "VWXToolkitRestart.h"
#include "kolvex-ui-probe.h"
#include "kolvex-ui.h"

#include <wx/init.h>
#include <wx/timer.h>

#include <csignal>
#include <cstdio>
#include <cwchar>
#include <exception>
#include <memory>

namespace KOLVEX {
namespace VWX {

namespace {

const uint32_t TRACE_UI_SDK = 2;
// A probe's run starts its work at the first tick and ends the loop a few
// ticks after it: a window test run waits this out at every start, so the
// ticks come often.
const int PROBE_TICK_MS = 10;
const char TOOLKIT_FAILED[] = "the toolkit could not be initialised";

bool s_bInitialised = false;

// What the toolkit is handed: one empty argument, whatever the caller got.
// wxWidgets keeps the vector for as long as it runs, so it lives until the
// clean-up after the run, or for good in hosted use.
class CArgumentVector
{
public:
  CArgumentVector() : m_nArgc(1), m_ppArgv(new wchar_t*[2])
  {
    m_ppArgv[0] = new wchar_t[1]();
    m_ppArgv[1] = nullptr;
  }
  ~CArgumentVector()
  {
    delete[] m_ppArgv[0];
    delete[] m_ppArgv;
  }
  CArgumentVector(const CArgumentVector&) = delete;
  CArgumentVector& operator=(const CArgumentVector&) = delete;

  int& Count() { return m_nArgc; }
  wchar_t** Vector() { return m_ppArgv; }

private:
  int m_nArgc;
  wchar_t** m_ppArgv;
};

std::unique_ptr<CArgumentVector> s_pArguments;
bool s_bToolkitUp = false;
// SIGCHLD as it was before the toolkit started. The toolkit's first command
// of an application points the signal at that application's wake-up pipe
// and leaves it so when the application goes; a later application has no
// pipe until it runs a command itself, so the first child to end before
// then (one the toolkit spawns to reach the session bus, say) would crash
// it.
struct sigaction s_tChildAction;

void ReportFailure(const wxString& strReason)
{
  std::fprintf(stderr, "start-up failed: %s\n", strReason.utf8_string().c_str());
}

// The toolkit and the application object; a toolkit that is already up is
// reused.
CApplication* StartToolkit()
{
  if (!s_bToolkitUp)
  {
    ::sigaction(SIGCHLD, nullptr, &s_tChildAction);
    s_pArguments.reset(new CArgumentVector);
    bool bStarted = false;
    {
      const CToolkitGLProbe tNoGLProbe;
      bStarted = wxEntryStart(s_pArguments->Count(), s_pArguments->Vector());
    }
    if (!bStarted)
    {
      s_pArguments.reset();
      return nullptr;
    }
    s_bToolkitUp = true;
    CToolkitRestart::Started();
  }
  CApplication* pApp = dynamic_cast<CApplication*>(wxTheApp);
  if (pApp != nullptr)
    CStartProbe::Started(pApp->argc, pApp->argc > 0 ? pApp->argv[0].wc_str() : L"");
  return pApp;
}

// The application goes with the toolkit, so a later hosted call starts
// again rather than answering for an application that is gone.
void StopToolkit()
{
  s_bInitialised = false;
  if (!s_bToolkitUp)
    return;
  // The toolkit counts busy cursors for the process, past its clean-up: one
  // the application still shows would be on for the next application.
  if (CApplication* pApp = dynamic_cast<CApplication*>(wxTheApp))
  {
    if (pApp->IsBusyCursorShown())
      pApp->EndBusyCursor();
    // A hosted application never reaches OnExit: its temporary directory
    // goes with it here, or each hosted start would leave one in /tmp, and
    // enough of them take every name the next start may try. After OnExit
    // there is nothing left to remove.
    pApp->OnExitBase();
  }
  CToolkitRestart::Stopping();
  wxEntryCleanup();
  ::sigaction(SIGCHLD, &s_tChildAction, nullptr);
  s_bToolkitUp = false;
  s_pArguments.reset();
}

// OnInit with its log held back; a failure gives its reason.
bool RunOnInit(CApplication* pApp, wxString& strReason)
{
  CStartLog tLog;
  bool bResult = false;
  try
  {
    bResult = pApp->OnInit();
  }
  catch (...)
  {
    strReason = ExceptionText(std::current_exception());
    CStartProbe::Initialised(false);
    return false;
  }
  CStartProbe::Initialised(bResult);
  if (bResult)
  {
    tLog.HandOn();
    return true;
  }
  strReason = !tLog.GetLastError().empty() ? tLog.GetLastError() : wxString("start-up was refused");
  return false;
}

// A probe that watches the main loop is asked every tick whether to end it.
class CProbeTicker
{
public:
  CProbeTicker()
  {
    if (!CStartProbe::WatchesLoop())
      return;
    m_tTimer.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
      if (CStartProbe::LoopTick() && wxTheApp != nullptr)
        wxTheApp->ExitMainLoop();
    });
    m_tTimer.Start(PROBE_TICK_MS);
  }

private:
  wxTimer m_tTimer;
};

void RunMode(CApplication::TAppMode nMode)
{
  // A hosted runtime still up ends first: its application holds a hidden
  // frame made for mode 2, which OnInit would take for a finished start,
  // so the full client would show no frame and choose no repository.
  if (s_bInitialised)
    StopToolkit();
  CApplication* pApp = StartToolkit();
  if (pApp == nullptr)
  {
    ReportFailure(TOOLKIT_FAILED);
    return;
  }
  s_bInitialised = true;
  pApp->SetAppMode(nMode);
  wxString strReason;
  if (RunOnInit(pApp, strReason))
  {
    {
      CProbeTicker tTicker;
      pApp->OnRun();
    }
    pApp->OnExit();
  }
  else
    ReportFailure(strReason);
  StopToolkit();
}

// Exceptions stop at the C boundary: a C or Java host cannot take them.
void RunGuarded(CApplication::TAppMode nMode)
{
  try
  {
    RunMode(nMode);
  }
  catch (...)
  {
    ReportFailure(ExceptionText(std::current_exception()));
    try
    {
      StopToolkit();
    }
    catch (...)
    {
    }
  }
}

} // namespace

bool EnsureInitialised()
{
  if (s_bInitialised)
    return true;
  CApplication* pApp = StartToolkit();
  if (pApp == nullptr)
    return false;
  pApp->SetAppMode(CApplication::APP_MODE_HOSTED);
  wxString strReason;
  s_bInitialised = RunOnInit(pApp, strReason);
  if (!s_bInitialised)
    ReportFailure(strReason);
  return s_bInitialised;
}

// As the full client's start ends a hosted runtime still up.
void EndHosted()
{
  if (s_bInitialised)
    StopToolkit();
}

void DoRunGUI()
{
  RunGuarded(CApplication::APP_MODE_GUI);
}

void DoRunWSMonitor(bool bNoCrashHandler)
{
  RunGuarded(bNoCrashHandler ? CApplication::APP_MODE_WS_MONITOR_NO_CRASH_HANDLER
                             : CApplication::APP_MODE_WS_MONITOR);
}

} // namespace VWX
} // namespace KOLVEX

extern "C" {

TKVXUIReturnCode KVXUI_RunGUI(KVXUI_HINSTANCE /*hInstance*/)
{
  KOLVEX::VWX::DoRunGUI();
  return kvxuiSuccess;
}

TKVXUIReturnCode KVXUI_RunWSMonitor(KVXUI_HINSTANCE /*hInstance*/, char cFlag)
{
  KOLVEX::VWX::DoRunWSMonitor(cFlag != 0);
  return kvxuiSuccess;
}

TKVXUIReturnCode KVXUI_EnsureInitialised(void)
{
  try
  {
    KOLVEX::VCM::CDebugTrace(KOLVEX::VWX::TRACE_UI_SDK).Trace(L"KVXUI_EnsureInitialised()\n");
    return KOLVEX::VWX::EnsureInitialised() ? kvxuiSuccess : kvxuiFailure;
  }
  catch (...)
  {
    return kvxuiFailure;
  }
}

void kvxui_probe_install(const TKVXUIProbe* pProbe)
{
  KOLVEX::VWX::CStartProbe::Install(pProbe);
}

void kvxui_probe_end_hosted(void)
{
  KOLVEX::VWX::EndHosted();
}

void kvxui_probe_state(TKVXUIProbeState* pState)
{
  if (pState != nullptr)
    *pState = KOLVEX::VWX::CStartProbe::State();
}

} // extern "C"
