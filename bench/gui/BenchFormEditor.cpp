// The form editor window over the 2,000-control form (FormBenchForm.h):
// going to the "XRC" tab and back may cost at most 1.2 times writing the
// form, showing the text in an editor and loading it into the designer
// done directly; saving at most 1.2 times writing the form plus the
// server's call, here a server that answers at once, so what is measured
// is the save's own work around the text. Medians of 5.

#include "BarePerspective.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "FormBenchForm.h"
#include "GuiBenchToolkit.h"

#include "VWEDisplayPanel.h"
#include "VWEFormServer.h"
#include "VWEFrame.h"
#include "VWESelectionFrame.h"
#include "VWXTextEditorCtrl.h"
#include "VWXXRCEditWnd.h"

#include <wx/frame.h>
#include <wx/notebook.h>

#include <benchmark/benchmark.h>

namespace {

using KOLVEX::VCM::CString;

const int PANELS = 100;
const int REPEATS = 5;

// Stores nothing and answers at once.
class CInstantServer : public KOLVEX::VWE::IFormServer
{
public:
  bool IsOnline() override { return true; }
  bool GetTypeFields(uint32_t, KOLVEX::VCM::CArray<KOLVEX::VRO::TIssueField>&) override { return true; }
  uint8_t SetXRC(uint32_t, const CString& strXrc) override
  {
    benchmark::DoNotOptimize(strXrc.length());
    return 0;
  }
};

// One editor window over the form, shared by this family of benchmarks
// and destroyed once a later benchmark asks for a setting of its own: its
// 2,600 hidden windows would otherwise take idle events at every yield of
// every later benchmark, and each network wait yields at every poll.
struct TEditor : public KOLVEX::BENCH::CSharedSetting
{
  TEditor()
  {
    KOLVEX::BENCH::EnsureGuiToolkit();
    pHost = new wxFrame(nullptr, wxID_ANY, L"form editor", wxDefaultPosition, wxSize(900, 700));
    pWnd = new KOLVEX::VWE::CSelectionFrame(pHost, KOLVEX::VWX::CPerspectivePtr(&tPerspective), 1, nullptr,
                                            CString(L"Bench"), &tServer);
    KOLVEX::BENCH::BuildBenchForm(*pWnd->GetFrame()->m_pDisplayPanel, PANELS);
    pWnd->Populate();
  }
  // The window goes before the perspective and the server it points at.
  ~TEditor() override { KOLVEX::BENCH::DestroyAtOnce(pHost); }
  KOLVEX::TEST::CBarePerspective tPerspective;
  CInstantServer tServer;
  wxFrame* pHost = nullptr;
  KOLVEX::VWE::CSelectionFrame* pWnd = nullptr;
};

TEditor& Editor()
{
  return KOLVEX::BENCH::Setting<TEditor>();
}

void FormEditorXrcTabAndBack(benchmark::State& state)
{
  wxNotebook* pBook = Editor().pWnd->GetNotebook();
  for (auto _ : state)
  {
    pBook->SetSelection(1);
    pBook->SetSelection(0);
    if (pBook->GetSelection() != 0)
      state.SkipWithError("the designer did not read its own text");
  }
}

void FormTextByHand(benchmark::State& state)
{
  KOLVEX::VWE::CFrame& frame = *Editor().pWnd->GetFrame();
  KOLVEX::VWX::CTextEditorCtrl& editor = *Editor().pWnd->GetXRCView()->GetEditor();
  for (auto _ : state)
  {
    const CString strXrc = frame.m_pDisplayPanel->GenerateXRC();
    editor.PopulateFromString(strXrc, CString(L"dialog.xrc"), true);
    if (!frame.m_pDisplayPanel->LoadFromXrc(CString(editor.GetText()), true))
      state.SkipWithError("the text does not load");
  }
}

void FormEditorSave(benchmark::State& state)
{
  KOLVEX::VWE::CFrame& frame = *Editor().pWnd->GetFrame();
  for (auto _ : state)
  {
    if (!frame.Save())
      state.SkipWithError("not saved");
  }
}

void FormTextAndInstantCall(benchmark::State& state)
{
  KOLVEX::VWE::CFrame& frame = *Editor().pWnd->GetFrame();
  CInstantServer& server = Editor().tServer;
  for (auto _ : state)
    server.SetXRC(1, frame.m_pDisplayPanel->GenerateXRC());
}

#define KOLVEX_FORM_EDITOR_BENCH(name)                                                                                 \
  BENCHMARK(name)                                                                                                      \
    ->Repetitions(KOLVEX::BENCH::SmokeOr(REPEATS))                                                                     \
    ->ReportAggregatesOnly(true)                                                                                       \
    ->Unit(benchmark::kMillisecond)

KOLVEX_FORM_EDITOR_BENCH(FormEditorXrcTabAndBack);
KOLVEX_FORM_EDITOR_BENCH(FormTextByHand);
KOLVEX_FORM_EDITOR_BENCH(FormEditorSave);
KOLVEX_FORM_EDITOR_BENCH(FormTextAndInstantCall);

} // namespace

KOLVEX_BENCH_RATIO("FormEditorXrcTabAndBack/repeats:5_median", "FormTextByHand/repeats:5_median", 1.2);
KOLVEX_BENCH_RATIO("FormEditorSave/repeats:5_median", "FormTextAndInstantCall/repeats:5_median", 1.2);
