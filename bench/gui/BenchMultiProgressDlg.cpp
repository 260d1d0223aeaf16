// Progress updates between refreshes against posting the change events
// alone: a worker reports progress far more often than the dialog repaints,
// so the throttled path must cost little more than the broadcast it makes.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"

#include "VCMStopWatch.h"
#include "VWXApplication.h"
#include "VWXMultiProgressDlg.h"
#include "VWXProgressChangeEvent.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/statusbr.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using KOLVEX::VWX::CMultiProgressDlg;
using KOLVEX::VWX::CProgressChangeEvent;

const int CALLS = 100000;
const int STEP_RANGE = 100;
const size_t BARS = 2;

// A stopped clock: the refresh window opened by the first update never
// closes, so every call takes the path between refreshes.
int64_t StoppedClock()
{
  return 0;
}

// The status bars of every top-level frame that has one, as the dialog
// finds them; each counts the changes delivered to it.
class CStatusBars
{
public:
  CStatusBars()
  {
    for (wxWindow* pWindow : wxTopLevelWindows)
      if (wxFrame* pFrame = dynamic_cast<wxFrame*>(pWindow))
        if (pFrame->GetStatusBar() != nullptr)
          Watch(pFrame->GetStatusBar());
    while (m_aBars.size() < BARS)
    {
      wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, L"progress");
      Watch(pFrame->CreateStatusBar());
    }
  }

  const std::vector<wxStatusBar*>& Bars() const { return m_aBars; }

  // Delivers what was queued and gives how many changes that was.
  int64_t Drain()
  {
    m_nDelivered = 0;
    wxTheApp->ProcessPendingEvents();
    return m_nDelivered;
  }

private:
  void Watch(wxStatusBar* pBar)
  {
    pBar->Bind(KOLVEX::VWX::wxEVT_PROGRESSCHANGE, &CStatusBars::OnChange, this);
    m_aBars.push_back(pBar);
  }
  void OnChange(CProgressChangeEvent&) { ++m_nDelivered; }

  std::vector<wxStatusBar*> m_aBars;
  int64_t m_nDelivered = 0;
};

CStatusBars& TheBars()
{
  KOLVEX::BENCH::EnsureGuiToolkit();
  static CStatusBars s_tBars;
  return s_tBars;
}

void ReportQueued(benchmark::State& state, CStatusBars& tBars)
{
  const int64_t nQueued = tBars.Drain();
  state.counters["events"] = benchmark::Counter(static_cast<double>(nQueued));
  state.counters["per_call"] = benchmark::Counter(static_cast<double>(nQueued) / static_cast<double>(state.iterations()));
  if (nQueued != static_cast<int64_t>(state.iterations() * tBars.Bars().size()))
    state.SkipWithError("not one change per status bar and call");
}

void MultiProgressUpdate(benchmark::State& state)
{
  CStatusBars& tBars = TheBars();
  if (tBars.Bars().size() != BARS)
  {
    state.SkipWithError("more frames with status bars than the run expects");
    return;
  }
  KOLVEX::VCM::CStopWatch::SetTimeSource(&StoppedClock);
  CMultiProgressDlg* pDlg = wxGetApp().GetProgressWindow();
  pDlg->SetMaxProgress(1);
  pDlg->NextProgress(L"copying", STEP_RANGE, false);
  pDlg->Update(0, L"copying");  // opens the refresh window
  tBars.Drain();
  int nCall = 0;
  for (auto _ : state)
  {
    pDlg->Update(nCall % STEP_RANGE + 1, L"copying");
    ++nCall;
  }
  ReportQueued(state, tBars);
  pDlg->EndProgress();
  tBars.Drain();
  KOLVEX::VCM::CStopWatch::SetTimeSource(nullptr);
}
BENCHMARK(MultiProgressUpdate)->Iterations(KOLVEX::BENCH::SmokeOr(CALLS));

void ProgressChangeBarePost(benchmark::State& state)
{
  CStatusBars& tBars = TheBars();
  tBars.Drain();
  int nCall = 0;
  for (auto _ : state)
  {
    for (wxStatusBar* pBar : tBars.Bars())
    {
      CProgressChangeEvent tEvent(nCall % STEP_RANGE + 1, STEP_RANGE);
      pBar->GetEventHandler()->AddPendingEvent(tEvent);
    }
    ++nCall;
  }
  ReportQueued(state, tBars);
}
BENCHMARK(ProgressChangeBarePost)->Iterations(KOLVEX::BENCH::SmokeOr(CALLS));

} // namespace

KOLVEX_BENCH_RATIO("MultiProgressUpdate/iterations:100000", "ProgressChangeBarePost/iterations:100000", 2.0);
