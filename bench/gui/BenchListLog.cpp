// One row appended to a log pane that holds the 10,000 rows the idle trim
// keeps, against one row appended to an empty pane: the column width comes
// from the new row alone and the row goes at the end, so a full pane may
// take at most three times as long.

#include "BenchRatio.h"
#include "BenchShownWhileUsed.h"
#include "GuiBenchToolkit.h"

#include "VWXListLog.h"

#include <wx/frame.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using KOLVEX::VWX::CListLog;

const wchar_t ROW_TEXT[] = L"Updated 'src/module7/File1234.cpp' to revision 5678 in workspace 'main'";

// A shown pane, as the log is when rows arrive; every benchmark of the run
// gets its own, with the given number of rows of mixed widths.
CListLog& PaneWith(int nRows)
{
  KOLVEX::BENCH::EnsureGuiToolkit();
  wxFrame* pHost = new wxFrame(nullptr, wxID_ANY, L"log", wxDefaultPosition, wxSize(800, 400));
  CListLog* pLog = new CListLog(pHost);
  pLog->Show();
  pHost->Show();
  for (int i = 0; i < nRows; ++i)
  {
    const std::wstring strText = L"row " + std::to_wstring(i) + (i % 7 == 0 ? L" with a longer message" : L"");
    pLog->LogInfo(strText.c_str());
  }
  return *pLog;
}

// The added row is taken away outside the clock, so every append meets the
// same pane.
void AppendOneRow(benchmark::State& state, CListLog& tLog)
{
  const int nRows = tLog.GetItemCount();
  for (auto _ : state)
  {
    tLog.LogInfo(ROW_TEXT);
    state.PauseTiming();
    tLog.DeleteItem(nRows);
    state.ResumeTiming();
  }
  if (tLog.GetItemCount() != nRows)
    state.SkipWithError("the pane did not keep its rows");
}

void ListLogAppendToFullPane(benchmark::State& state)
{
  static CListLog& s_tLog = PaneWith(CListLog::MAX_ROWS);
  const KOLVEX::BENCH::CShownWhileUsed tShown(&s_tLog);
  AppendOneRow(state, s_tLog);
}
BENCHMARK(ListLogAppendToFullPane)->Unit(benchmark::kMicrosecond);

void ListLogAppendToEmptyPane(benchmark::State& state)
{
  static CListLog& s_tLog = PaneWith(0);
  const KOLVEX::BENCH::CShownWhileUsed tShown(&s_tLog);
  AppendOneRow(state, s_tLog);
}
BENCHMARK(ListLogAppendToEmptyPane)->Unit(benchmark::kMicrosecond);

} // namespace

KOLVEX_BENCH_RATIO("ListLogAppendToFullPane", "ListLogAppendToEmptyPane", 3.0);
