#include "GuiBenchToolkit.h"
#include "BenchRun.h"
#include "BenchRunFolder.h"

#include "VWEFrame.h"
#include "VWXTempDirectory.h"
#include "kolvex-ui.h"

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/frame.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <benchmark/benchmark.h>
#include <wx/string.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace KOLVEX {
namespace BENCH {

namespace {

std::string s_strHome;
bool s_bStarted = false;

void RemoveHome()
{
  std::error_code error;
  std::filesystem::remove_all(s_strHome, error);
}

// A modal alert would stop an unattended run; the message is enough.
void PrintAssert(const wxString& strFile, int nLine, const wxString& strFunction, const wxString& strCondition,
                 const wxString& strMessage)
{
  std::fprintf(stderr, "toolkit assertion at %s:%d in %s: %s %s\n", strFile.utf8_string().c_str(), nLine,
               strFunction.utf8_string().c_str(), strCondition.utf8_string().c_str(), strMessage.utf8_string().c_str());
}

void MakeHome()
{
  std::string strTemplatePath = KOLVEX::BENCH::CBenchRunFolder::Template("kolvex-gui-bench");
  char* szTemplate = strTemplatePath.data();
  if (::mkdtemp(szTemplate) == nullptr)
  {
    std::perror("kolvex-gui-bench: cannot make a HOME in the run's folder");
    std::exit(1);
  }
  s_strHome = szTemplate;
  std::atexit(&RemoveHome);
  ::setenv("HOME", s_strHome.c_str(), 1);
  // The build tree's theme archives unless the caller points elsewhere.
  ::setenv("KOLVEX_RES_DIR", KOLVEX_GUI_BENCH_RES_DIR, 0);
}

// The client in this process is started hosted and never stopped, so its
// temporary folder (revision copies and the like) would stay in /tmp after
// every run; in the run's folder it goes with the run.
void PlaceClientTempFolder()
{
  VWX::CTempDirectory::SetPrefix(wxString::FromUTF8(CBenchRunFolder::Path() + "/"));
}

// A top-level window a benchmark leaves shown slows every later one: each
// busy cursor walks it and its children, each yield sends it idle events,
// and it repaints when a later window uncovers it, all within the later
// benchmark's measure. Each such window is named once, after the benchmark
// that left it, until it is hidden again.
int CheckShownWindows(const std::string& strBenchmark)
{
  // Weak, so that a window made where a named one was deleted is named.
  static std::vector<wxWeakRef<wxWindow>> s_aNamed;
  if (!s_bStarted || wxTheApp == nullptr)
    return 0;
  std::vector<wxWeakRef<wxWindow>> aShown;
  int nNew = 0;
  for (wxWindow* pWindow : wxTopLevelWindows)
  {
    if (!pWindow->IsShown() || wxTheApp->IsScheduledForDestruction(pWindow))
      continue;
    aShown.emplace_back(pWindow);
    if (std::any_of(s_aNamed.begin(), s_aNamed.end(),
                    [&](const wxWeakRef<wxWindow>& pNamed) { return pNamed == pWindow; }))
      continue;
    const wxTopLevelWindow* pTop = dynamic_cast<const wxTopLevelWindow*>(pWindow);
    std::fprintf(stderr, "kolvex-gui-bench: %s left a top-level window shown: \"%s\" (%s)\n", strBenchmark.c_str(),
                 pTop != nullptr ? pTop->GetTitle().utf8_string().c_str() : "",
                 wxString(pWindow->GetClassInfo()->GetClassName()).utf8_string().c_str());
    ++nNew;
  }
  s_aNamed.swap(aShown);
  return nNew;
}

::KOLVEX::BENCH::CLeftoverCheckRegistrar s_shownWindowsCheck(&CheckShownWindows);

} // namespace

void EnsureGuiToolkit()
{
  if (s_bStarted)
    return;
  MakeHome();
  PlaceClientTempFolder();
  wxSetAssertHandler(&PrintAssert);
  if (KVXUI_EnsureInitialised() != kvxuiSuccess)
  {
    std::fprintf(stderr, "kolvex-gui-bench: the client did not start (is DISPLAY set?)\n");
    std::exit(1);
  }
  s_bStarted = true;
}

VWE::CFrame& HiddenDesigner()
{
  static VWE::CFrame* s_pDesigner = nullptr;
  if (s_pDesigner != nullptr)
    return *s_pDesigner;
  EnsureGuiToolkit();
  wxFrame* pHost = new wxFrame(nullptr, wxID_ANY, L"form");
  s_pDesigner = new VWE::CFrame(pHost, nullptr);
  // The canvas alone: the tree is measured on its own.
  s_pDesigner->m_pDisplayTree = nullptr;
  return *s_pDesigner;
}

void DestroyAtOnce(wxWindow* pTop)
{
  if (pTop == nullptr)
    return;
  pTop->Destroy();
  RunIdleOut();
}

void RunIdleOut()
{
  if (wxTheApp == nullptr)
    return;
  wxTheApp->ProcessPendingEvents();
  int nPass = 0;
  while (nPass++ < 10000 && wxTheApp->ProcessIdle())
    continue;
}

namespace {

// The toolkit maps a newly shown top-level window later, once the window
// manager has answered; a window hidden before that is mapped all the
// same, shown again in some later benchmark.
void WaitUntilMapped(wxWindow* pWindow)
{
  for (int i = 0; i < 2000 && !pWindow->IsShownOnScreen(); ++i)
  {
    wxTheApp->Yield(true);
    wxMilliSleep(1);
  }
}

} // namespace

void ShowAndSettle(wxWindow* pWindow)
{
  if (pWindow == nullptr || (pWindow->IsShown() && pWindow->IsShownOnScreen()))
    return;
  pWindow->Show();
  pWindow->Layout();
  WaitUntilMapped(pWindow);
  for (int i = 0; i < 20; ++i)
    wxTheApp->Yield(true);
  pWindow->Refresh();
  pWindow->Update();
}

// The server's word that a window is mapped can arrive after the window
// was hidden, and the toolkit then takes the window for shown again: the
// events are let in a while and the window hidden again when that happens.
void HideShown(wxWindow* pWindow)
{
  if (pWindow == nullptr || !pWindow->IsShown())
    return;
  WaitUntilMapped(pWindow);
  pWindow->Hide();
  for (int i = 0; i < 20; ++i)
  {
    wxTheApp->Yield(true);
    wxMilliSleep(1);
    if (pWindow->IsShown())
      pWindow->Hide();
  }
}

void Repaint(benchmark::State& state, wxWindow* pWindow)
{
  for (auto _ : state)
  {
    pWindow->Refresh(false);
    pWindow->Update();
  }
}

} // namespace BENCH
} // namespace KOLVEX
