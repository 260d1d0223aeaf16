// The design canvas against the bare toolkit: building a form through the
// canvas (model, placement, history) may cost at most half again as much as
// making the same windows and sizer items directly, and deleting it at most
// twice as much as destroying the same windows.

#include "BenchRatio.h"
#include "GuiBenchToolkit.h"

#include "VWEDisplayPanel.h"
#include "VWEFrame.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using KOLVEX::VWE::CCtrlBase;
using KOLVEX::VWE::CDisplayPanel;

// A form has 100 panels with a sizer and 19 controls in each, under one top sizer: 1 + 100 * 21 =
// 2,101 controls on the canvas, of which 2,000 are windows (100 panels and 1,900 controls).
const int PANELS = 100;
const int PER_PANEL = 19;
// Both builders walk this table by i % KIND_COUNT, so they make the same sequence: with 19 per
// panel, four of each of the first four kinds and three buttons.
const CCtrlBase::TCtrlType KINDS[] = {CCtrlBase::ctrlStaticText, CCtrlBase::ctrlTextCtrl, CCtrlBase::ctrlCheckBox,
                                      CCtrlBase::ctrlComboBox, CCtrlBase::ctrlButton};
const int KIND_COUNT = sizeof KINDS / sizeof KINDS[0];

// Each form starts as a loaded one does: an empty history, recording.
void StartForm(CDisplayPanel& canvas)
{
  canvas.ResetHistory(KOLVEX::VCM::CString());
  canvas.m_tHistory.m_nActiveState = KOLVEX::VWE::CHistory::stateRecording;
}

// The returned top sizer is the handle to the whole form: callers select it and delete it to empty
// the canvas.
CCtrlBase* BuildThroughCanvas(CDisplayPanel& canvas)
{
  CCtrlBase* pTop = canvas.InsertCtrl(nullptr, nullptr, CCtrlBase::ctrlVerticalSizer, -1);
  for (int nPanel = 0; nPanel < PANELS; ++nPanel)
  {
    CCtrlBase* pPanel = canvas.AppendCtrl(pTop, CCtrlBase::ctrlPanel);
    CCtrlBase* pSizer = canvas.AppendCtrl(pPanel, CCtrlBase::ctrlVerticalSizer);
    for (int i = 0; i < PER_PANEL; ++i)
      canvas.AppendCtrl(pSizer, KINDS[i % KIND_COUNT]);
  }
  return pTop;
}

// A kind added to KINDS needs a case here as well: without one it falls to the default and becomes
// a button, and the two sides no longer build the same windows.
wxWindow* MakeDirectly(wxWindow* pParent, int nKind)
{
  switch (KINDS[nKind % KIND_COUNT])
  {
  case CCtrlBase::ctrlStaticText:
    return new wxStaticText(pParent, wxID_ANY, L"[Enter a label]");
  case CCtrlBase::ctrlTextCtrl:
    return new wxTextCtrl(pParent, wxID_ANY);
  case CCtrlBase::ctrlCheckBox:
    return new wxCheckBox(pParent, wxID_ANY, L"[Enter a label]");
  case CCtrlBase::ctrlComboBox:
    return new wxComboBox(pParent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                          wxCB_READONLY);
  default:
    return new wxButton(pParent, wxID_ANY, wxEmptyString);
  }
}

std::vector<wxWindow*> BuildDirectly(wxWindow* pRoot)
{
  std::vector<wxWindow*> apPanels;
  wxBoxSizer* pTop = new wxBoxSizer(wxVERTICAL);
  pRoot->SetSizer(pTop);
  for (int nPanel = 0; nPanel < PANELS; ++nPanel)
  {
    wxPanel* pPanel = new wxPanel(pRoot, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, L"panel");
    pTop->Add(pPanel, 1, wxEXPAND | wxALL, 5);
    wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
    pPanel->SetSizer(pSizer);
    // The controls are children of the panel, not of the sizer, which only places them; deleting
    // the panel therefore takes them and its sizer along.
    for (int i = 0; i < PER_PANEL; ++i)
      pSizer->Add(MakeDirectly(pPanel, i), 0, wxALL, 5);
    apPanels.push_back(pPanel);
  }
  return apPanels;
}

void DestroyDirectly(wxWindow* pRoot, const std::vector<wxWindow*>& apPanels)
{
  // Replacing the sizer with null deletes the top sizer but not the panels it placed. Going first,
  // it lets go of them all at once, so no panel has to be detached from it while being deleted.
  pRoot->SetSizer(nullptr);
  for (wxWindow* pPanel : apPanels)
    delete pPanel;
}

// While recording, as the designer runs; the history keeps its last entries.
void FormInsertThroughCanvas(benchmark::State& state)
{
  CDisplayPanel& canvas = *KOLVEX::BENCH::HiddenDesigner().m_pDisplayPanel;
  StartForm(canvas);
  for (auto _ : state)
  {
    CCtrlBase* pTop = BuildThroughCanvas(canvas);
    state.PauseTiming();
    // The deletion acts on the selection, so the top sizer is selected first. Clearing the form
    // and its history outside the clock gives the next round an empty canvas again.
    canvas.SetSelection(pTop, false);
    canvas.DeleteSelectedCtrl();
    StartForm(canvas);
    state.ResumeTiming();
  }
}
BENCHMARK(FormInsertThroughCanvas)->Unit(benchmark::kMillisecond);

void FormInsertDirectly(benchmark::State& state)
{
  // The plain windows get the canvas's own root window as parent, so both sides build under the
  // same one.
  wxWindow* pRoot = KOLVEX::BENCH::HiddenDesigner().m_pDisplayPanel->m_pRootCtrl->GetWindow();
  for (auto _ : state)
  {
    std::vector<wxWindow*> apPanels = BuildDirectly(pRoot);
    state.PauseTiming();
    DestroyDirectly(pRoot, apPanels);
    state.ResumeTiming();
  }
}
BENCHMARK(FormInsertDirectly)->Unit(benchmark::kMillisecond);

// One deletion of the top sizer, recording every control it takes.
void FormDeleteThroughCanvas(benchmark::State& state)
{
  CDisplayPanel& canvas = *KOLVEX::BENCH::HiddenDesigner().m_pDisplayPanel;
  for (auto _ : state)
  {
    state.PauseTiming();
    StartForm(canvas);
    // The history is not reset after this build, so the measured deletion is recorded behind the
    // insertions.
    CCtrlBase* pTop = BuildThroughCanvas(canvas);
    canvas.SetSelection(pTop, false);
    state.ResumeTiming();
    canvas.DeleteSelectedCtrl();
  }
}
BENCHMARK(FormDeleteThroughCanvas)->Unit(benchmark::kMillisecond);

void FormDestroyDirectly(benchmark::State& state)
{
  wxWindow* pRoot = KOLVEX::BENCH::HiddenDesigner().m_pDisplayPanel->m_pRootCtrl->GetWindow();
  for (auto _ : state)
  {
    state.PauseTiming();
    std::vector<wxWindow*> apPanels = BuildDirectly(pRoot);
    state.ResumeTiming();
    DestroyDirectly(pRoot, apPanels);
  }
}
BENCHMARK(FormDestroyDirectly)->Unit(benchmark::kMillisecond);

} // namespace

// The first name is held against the second, and both must match the registered functions: 40 ms
// directly would allow 60 ms through the canvas.
KOLVEX_BENCH_RATIO("FormInsertThroughCanvas", "FormInsertDirectly", 1.5);
KOLVEX_BENCH_RATIO("FormDeleteThroughCanvas", "FormDestroyDirectly", 2.0);
