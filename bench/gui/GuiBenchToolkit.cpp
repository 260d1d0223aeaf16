#include "GuiBenchToolkit.h"
#include "BenchRunFolder.h"

#include "VWEFrame.h"
#include "VWXTempDirectory.h"
#include "kolvex-ui.h"

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/frame.h>
#include <wx/window.h>

#include <benchmark/benchmark.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace KOLVEX {
namespace BENCH {

namespace {

std::string s_strHome;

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
               strFunction.utf8_string().c_str(), strCondition.utf8_string().c_str(),
               strMessage.utf8_string().c_str());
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

} // namespace

void EnsureGuiToolkit()
{
  static bool s_bStarted = false;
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

void RunIdleOut()
{
  if (wxTheApp == nullptr)
    return;
  wxTheApp->ProcessPendingEvents();
  for (int nPass = 0; nPass < 10000 && wxTheApp->ProcessIdle(); ++nPass)
  {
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
