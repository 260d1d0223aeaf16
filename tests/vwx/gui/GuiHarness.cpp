#include "GuiHarness.h"

#include "KVXBaseException.h"
#include "VCMDebugTrace.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "kolvex-ui.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <cairo.h>
#include <gtk/gtk.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace KOLVEX {
namespace TEST {

namespace {

TProbeRecord s_tRecord;
std::vector<std::string> s_aTraceLines;
std::function<void()> s_fnBody;
std::function<void()> s_fnOnStarted;
bool s_bBodyRan = false;

void RunOnStarted()
{
  s_fnOnStarted();
}

// A body that ends by an exception leaves its last checks unrun, and the
// client's main loop would only have said so on standard error: the test
// fails instead.
void RunBody()
{
  s_bBodyRan = true;
  try
  {
    s_fnBody();
  }
  catch (const EBaseException& e)
  {
    ADD_FAILURE() << "the test's body ended by an exception: " << e.GetErrorMessage().ToUTF8String();
  }
  catch (const std::exception& e)
  {
    ADD_FAILURE() << "the test's body ended by an exception: " << e.what();
  }
}

void OnStarted(void*, int nArgc, const wchar_t* pszArgv0)
{
  ++s_tRecord.nStarted;
  s_tRecord.nArgc = nArgc;
  s_tRecord.strArgv0 = pszArgv0 != nullptr ? pszArgv0 : L"<null>";
  if (s_tRecord.pfnOnStarted != nullptr)
    s_tRecord.pfnOnStarted();
}

void Keep(const TKVXUIProbeState* pState)
{
  s_tRecord.tState = *pState;
  s_tRecord.strTitle = pState->pszTitle;
  s_tRecord.strAppName = pState->pszAppName;
  s_tRecord.tState.pszTitle = nullptr;
  s_tRecord.tState.pszAppName = nullptr;
}

void OnInitialised(void*, int bResult, const TKVXUIProbeState* pState)
{
  ++s_tRecord.nInitialised;
  s_tRecord.bResult = bResult != 0;
  Keep(pState);
}

// The client's waits on the server turn the event loop, and the tick's
// timer can fire inside one (the automatic connection's first listing at
// start): a body run there would stand above that wait, which could not
// end before the body did, and the body would wait for what the wait
// brings. Such ticks are not counted; the loop's own next one is.
bool InsideAClientWait()
{
  VWX::CApplication* pApp = VWX::CApplication::GetInstance();
  return pApp != nullptr && (pApp->IsYielding() || pApp->GetWaitCount() > 0);
}

int OnLoopTick(void*, const TKVXUIProbeState* pState)
{
  Keep(pState);
  if (s_tRecord.nTicks == 0 && InsideAClientWait())
    return 0;
  if (s_tRecord.nTicks++ == 0 && s_tRecord.pfnOnFirstTick != nullptr)
    s_tRecord.pfnOnFirstTick();
  if (s_tRecord.nTicksLeft < 0)
    return 0;
  return s_tRecord.nTicksLeft-- == 0 ? 1 : 0;
}

int OnMessageBox(void*, const char* pszText, long nStyle)
{
  s_tRecord.aMessageBoxes.push_back(pszText);
  s_tRecord.aMessageStyles.push_back(nStyle);
  return s_tRecord.nMessageBoxAnswer;
}

const char* OnFault(void*, const char* pszStep)
{
  auto it = s_tRecord.mapFaults.find(pszStep);
  return it == s_tRecord.mapFaults.end() ? nullptr : it->second.c_str();
}

int OnSkip(void*, const char* pszStep)
{
  return s_tRecord.setSkips.count(pszStep) != 0 ? 1 : 0;
}

void RecordTrace(const std::string& strLine)
{
  s_aTraceLines.push_back(strLine);
}

} // namespace

CProbe::CProbe()
{
  s_tRecord = TProbeRecord();
  TKVXUIProbe tProbe = TKVXUIProbe();
  tProbe.pfnStarted = &OnStarted;
  tProbe.pfnInitialised = &OnInitialised;
  tProbe.pfnLoopTick = &OnLoopTick;
  tProbe.pfnMessageBox = &OnMessageBox;
  tProbe.pfnFault = &OnFault;
  tProbe.pfnSkip = &OnSkip;
  kvxui_probe_install(&tProbe);
}

CProbe::~CProbe()
{
  kvxui_probe_install(nullptr);
}

TProbeRecord& CProbe::Record()
{
  return s_tRecord;
}

CGuiHome::CGuiHome(unsigned nTraceMask, int nTheme)
{
  ::umask(022);
  ::setenv("KOLVEX_RES_DIR", KOLVEX_TEST_RES_DIR, 1);
  if (nTraceMask == 0 && nTheme == 0)
    return;
  // The options file as docs/options.md describes it, in a directory as
  // the client makes it.
  ::mkdir((GetPath() + "/.kolvex").c_str(), 0750);
  std::ofstream(GetPath() + "/.kolvex/options.conf")
    << "[Client]\nTraceMask=" << nTraceMask << "\nGUITheme=" << nTheme << "\n";
}

void RunInFullClient(std::function<void()> fnBody, std::function<void()> fnOnStarted)
{
  CProbe tProbe;
  s_fnBody = std::move(fnBody);
  s_fnOnStarted = std::move(fnOnStarted);
  CProbe::Record().pfnOnFirstTick = &RunBody;
  if (s_fnOnStarted)
    CProbe::Record().pfnOnStarted = &RunOnStarted;
  CProbe::Record().nTicksLeft = 2;
  s_bBodyRan = false;
  EXPECT_EQ(KVXUI_RunGUI(nullptr), kvxuiSuccess);
  // The entry point answers success whatever happened, so a client that
  // never reached its loop (no display, a refused start) would otherwise
  // pass every test unseen.
  EXPECT_TRUE(s_bBodyRan) << "the client did not start, so the test's body never ran";
}

CTraceRecorder::CTraceRecorder()
{
  s_aTraceLines.clear();
  VCM::CDebugTrace::SetSink(&RecordTrace);
}

CTraceRecorder::~CTraceRecorder()
{
  VCM::CDebugTrace::SetSink(nullptr);
}

const std::vector<std::string>& CTraceRecorder::Lines()
{
  return s_aTraceLines;
}

std::string ScreenshotDir()
{
  const char* pszDir = std::getenv("KOLVEX_SCREENSHOT_DIR");
  return pszDir != nullptr && *pszDir != '\0' ? std::string(pszDir) : std::string(KOLVEX_TEST_SCREENSHOT_DIR);
}

wxBitmap ScreenPixels(const wxRect& tRect)
{
  wxScreenDC tScreen;
  // The screen's drawing surface is the root window's, which lives as long
  // as the display connection, across the toolkit's ends and starts in one
  // process. The first time it is a blit's source the drawing library
  // keeps a copy of what it read and hands that copy to every later blit,
  // since nothing told it the surface changed: the X server changes it
  // behind its back. Told so before each read, it reads the screen again;
  // else a later test reads the screen of the first one that read it.
  if (wxGraphicsContext* pContext = tScreen.GetGraphicsContext())
    if (cairo_t* pCairo = static_cast<cairo_t*>(pContext->GetNativeContext()))
      cairo_surface_mark_dirty(cairo_get_target(pCairo));
  wxBitmap tBitmap(tRect.GetWidth(), tRect.GetHeight());
  wxMemoryDC tMemory(tBitmap);
  tMemory.Blit(0, 0, tRect.GetWidth(), tRect.GetHeight(), &tScreen, tRect.GetX(), tRect.GetY());
  tMemory.SelectObject(wxNullBitmap);
  return tBitmap;
}

bool SaveScreenshot(wxWindow* pWindow, const std::string& strPath)
{
  if (pWindow == nullptr || !pWindow->IsShown())
    return false;
  pWindow->Update();
  const wxRect tRect = pWindow->GetScreenRect();
  if (tRect.IsEmpty())
    return false;
  const wxBitmap tBitmap = ScreenPixels(tRect);
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(strPath).parent_path(), error);
  return tBitmap.ConvertToImage().SaveFile(wxString::FromUTF8(strPath), wxBITMAP_TYPE_PNG);
}

void SettleBusyCursor()
{
  VWX::CApplication* pApp = VWX::CApplication::GetInstance();
  if (pApp != nullptr && pApp->IsBusyCursorShown() && pApp->GetWaitCount() == 0)
    pApp->EndBusyCursor();
}

VWX::CFrame& MainFrame()
{
  return *wxGetApp().GetFrame();
}

void SendFrameCommand(int nId)
{
  wxCommandEvent tEvent(wxEVT_MENU, nId);
  tEvent.SetEventObject(&MainFrame());
  MainFrame().GetEventHandler()->ProcessEvent(tEvent);
}

VWX::CFrameBase& MainFrameBase()
{
  return MainFrame();
}

wxWindow& MainWindow()
{
  return MainFrame();
}

namespace {

struct TKeptInput
{
  std::unique_ptr<wxUIActionSimulator> pSimulator;
  std::string strDisplay;
};

TKeptInput& KeptInput()
{
  static TKeptInput tKept;
  return tKept;
}

std::string DisplayName()
{
  const char* pszDisplay = std::getenv("DISPLAY");
  return pszDisplay != nullptr ? pszDisplay : "";
}

} // namespace

wxUIActionSimulator& Input()
{
  TKeptInput& tKept = KeptInput();
  const std::string strDisplay = DisplayName();
  if (tKept.pSimulator == nullptr || tKept.strDisplay != strDisplay)
  {
    tKept.pSimulator.reset();
    tKept.pSimulator = std::make_unique<wxUIActionSimulator>();
    tKept.strDisplay = strDisplay;
  }
  else
    wxYield();
  return *tKept.pSimulator;
}

void ForgetInput()
{
  KeptInput().pSimulator.reset();
}

namespace {

struct TLastClick
{
  std::chrono::steady_clock::time_point tAt;
  wxPoint tWhere = wxDefaultPosition;
  int nButton = -1;
};

int ToolkitSetting(const char* pszName, int nDefault)
{
  int nValue = nDefault;
  if (GtkSettings* pSettings = gtk_settings_get_default())
    g_object_get(pSettings, pszName, &nValue, nullptr);
  return nValue;
}

} // namespace

void SingleClick(int nButton)
{
  static TLastClick s_tLast;
  const wxPoint tWhere = wxGetMousePosition();
  const int nDistance = ToolkitSetting("gtk-double-click-distance", 5);
  const bool bSameSpot = nButton == s_tLast.nButton && std::abs(tWhere.x - s_tLast.tWhere.x) <= nDistance &&
                         std::abs(tWhere.y - s_tLast.tWhere.y) <= nDistance;
  if (bSameSpot)
  {
    // A little past the time, which the toolkit compares with the X
    // server's own clock.
    const auto tUntil = s_tLast.tAt + std::chrono::milliseconds(ToolkitSetting("gtk-double-click-time", 400) + 50);
    WaitFor([&] { return std::chrono::steady_clock::now() >= tUntil; }, std::chrono::seconds(5));
  }
  Input().MouseClick(nButton);
  s_tLast.tAt = std::chrono::steady_clock::now();
  s_tLast.tWhere = tWhere;
  s_tLast.nButton = nButton;
}

} // namespace TEST
} // namespace KOLVEX
