// The list view over 100,000 and 1,000,000 children of a five-column node:
// filling it, scrolling to the last row by pages and in one jump, a merge
// after one child came (one row selected, then every row), and a resort by
// a header click. Each reports as its time the longest stretch the GUI
// thread went without turning the event loop while the work ran (the
// counter "total_ms" holds the whole work, painting included); the target
// is four times the sort of 100,000 random 8-character strings of the same
// run, the goal no stall over 100 ms.
//
// The stretches are measured as the toolkit sees them: a timer of 1 ms
// ticks whenever the loop turns, and the longest gap between ticks (or
// between the call and the first tick) counts.

#include "BenchListStall.h"
#include "BenchRatio.h"
#include "BenchShownWhileUsed.h"
#include "GuiBenchToolkit.h"

#include "VCMArray.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXListView.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"

#include <wx/app.h>

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;
using BENCH::Milliseconds;
using BENCH::MeasureWork;
using BENCH::PaintNow;
using BENCH::TClock;
using BENCH::TMeasure;

const int COLUMNS = 5;

// A child whose first cell is made before the clock runs; the others are
// made from its number when painted.
class CListBenchChild : public VWX::CNode
{
public:
  explicit CListBenchChild(int nNumber)
    : VWX::CNode(VWX::NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, VWX::IMG_APPLICATION,
                 VWX::IMG_APPLICATION, VCM::CString(wxString::Format(L"item %07d", nNumber)), 0),
      m_nNumber(nNumber),
      m_strPath(wxString::Format(L"src/module%d/File%d.cpp", (nNumber * 7919) % 97, nNumber))
  {
  }
  VCM::CString GetListColTxt(int nColumn) override
  {
    switch (nColumn)
    {
      case 0: return m_strPath;
      case 1: return VCM::CString(wxString::Format(L"%d", 100000 + m_nNumber));
      case 2: return L"developer";
      case 3: return VCM::CString(wxString::Format(L"2024-%02d-%02d", m_nNumber % 12 + 1, m_nNumber % 28 + 1));
      default: return VCM::CString(wxString::Format(L"change %d", m_nNumber));
    }
  }

private:
  int m_nNumber;
  VCM::CString m_strPath;
};

class CListBenchNode : public VWX::CNode
{
public:
  CListBenchNode()
    : VWX::CNode(VWX::NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, VWX::IMG_APPLICATION,
                 VWX::IMG_APPLICATION, VCM::CString(L"bench"), 0)
  {
    SetMultiSelect(true);
  }
  int GetListColCount() const override { return COLUMNS; }
  VCM::CString GetListColHeader(int nColumn) const override
  {
    static const wchar_t* s_apszHeaders[COLUMNS] = {L"Path", L"Change", L"User", L"Date", L"Comment"};
    return s_apszHeaders[nColumn];
  }
  void DoRefresh(VCM::CArray<VWX::CNodePtr>& aChildren) override
  {
    aChildren.Reserve(static_cast<int>(apChildren.size()));
    for (VWX::CNode* pChild : apChildren)
      aChildren.Add(VWX::CNodePtr(pChild));
  }
  std::vector<VWX::CNode*> apChildren;
};

// The scene of one size, made once: the children, the shown node and a
// view showing it.
struct TScene
{
  explicit TScene(int nRows)
  {
    BENCH::EnsureGuiToolkit();
    for (int i = 0; i < nRows; ++i)
    {
      apOwned.emplace_back(new CListBenchChild((i * 7919) % nRows));
      tParent.apChildren.push_back(apOwned.back().get());
    }
    tParent.Refresh(0, true, false);
    pHost = new wxFrame(nullptr, wxID_ANY, L"list view", wxPoint(0, 0), wxSize(700, 500));
    pHost->Show();
    pView = new VWX::CListView(pHost, VWX::CPerspectivePtr(), VWX::IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY,
                               wxLC_REPORT, 0);
    pView->SetSize(pHost->GetClientSize());
    pView->Initialise();
  }

  // One more child, given to the node without a report reaching the view.
  void AddChild()
  {
    pView->FreezeWnd();
    apOwned.emplace_back(new CListBenchChild(static_cast<int>(apOwned.size())));
    tParent.apChildren.insert(tParent.apChildren.begin() + tParent.apChildren.size() / 2, apOwned.back().get());
    tParent.Refresh(0, true, false);
    pView->ThawWnd(false);
  }

  std::vector<std::unique_ptr<CListBenchChild>> apOwned;
  CListBenchNode tParent;
  wxFrame* pHost = nullptr;
  VWX::CListView* pView = nullptr;
};

TScene& Scene(int nRows)
{
  static std::map<int, std::unique_ptr<TScene>> s_mapScenes;
  std::unique_ptr<TScene>& pScene = s_mapScenes[nRows];
  if (!pScene)
    pScene.reset(new TScene(nRows));
  return *pScene;
}

void Report(benchmark::State& state, const TMeasure& tMeasure)
{
  state.SetIterationTime(tMeasure.dLongest / 1000.0);
  state.counters["total_ms"] = tMeasure.dTotal;
  state.counters["longest_ms"] = tMeasure.dLongest;
}

void EnsurePopulated(TScene& tScene)
{
  if (tScene.pView->GetNode())
    return;
  tScene.pView->SetNode(VWX::CNodePtr(&tScene.tParent));
  tScene.pView->Populate();
  while (tScene.pView->HasPendingWork())
    wxTheApp->Yield(true);
}

void ListViewPopulate(benchmark::State& state)
{
  TScene& tScene = Scene(static_cast<int>(state.range(0)));
  const BENCH::CShownWhileUsed tShown(tScene.pHost);
  for (auto _ : state)
  {
    tScene.pView->OnNavigateAway(true);
    const TMeasure tMeasure = MeasureWork(*tScene.pView, [&] {
      tScene.pView->SetNode(VWX::CNodePtr(&tScene.tParent));
      tScene.pView->Populate();
    });
    Report(state, tMeasure);
    if (tScene.pView->GetItemCount() != static_cast<long>(tScene.apOwned.size()))
      state.SkipWithError("the view does not show every child");
  }
}

// Each page is one step: scrolled, then painted. A page takes some
// milliseconds to paint, so a million rows would take many minutes page by
// page: the pages run down from the top and then down to the last row from
// the same distance before it, which shows whatever a page step costs
// deeper into the list.
const long PAGES_AT_EACH_END = 300;

long PageDown(VWX::CListView& tView, TMeasure& tMeasure, long nPages)
{
  const long nLast = tView.GetItemCount() - 1;
  const int nPage = std::max(1, tView.GetCountPerPage());
  long nTop = tView.GetTopItem();
  for (long n = 0; n < nPages && nTop + nPage <= nLast; ++n)
  {
    const TClock::time_point tStep = TClock::now();
    tView.EnsureVisible(std::min(nLast, nTop + 2 * nPage - 1));
    PaintNow(&tView);
    tMeasure.dLongest = std::max(tMeasure.dLongest, Milliseconds(TClock::now() - tStep));
    const long nNext = tView.GetTopItem();
    if (nNext <= nTop)
      break;
    nTop = nNext;
  }
  return nTop;
}

void ListViewScrollByPages(benchmark::State& state)
{
  TScene& tScene = Scene(static_cast<int>(state.range(0)));
  const BENCH::CShownWhileUsed tShown(tScene.pHost);
  EnsurePopulated(tScene);
  VWX::CListView& tView = *tScene.pView;
  for (auto _ : state)
  {
    tView.EnsureVisible(0);
    PaintNow(&tView);
    TMeasure tMeasure;
    const TClock::time_point tStart = TClock::now();
    PageDown(tView, tMeasure, PAGES_AT_EACH_END);
    const long nLast = tView.GetItemCount() - 1;
    const int nPage = std::max(1, tView.GetCountPerPage());
    state.PauseTiming();
    const TClock::time_point tPause = TClock::now();
    tView.EnsureVisible(std::max(0L, nLast - PAGES_AT_EACH_END * nPage));
    tView.EnsureVisible(std::max(0L, nLast - PAGES_AT_EACH_END * nPage - nPage + 1));
    PaintNow(&tView);
    const TClock::duration tPaused = TClock::now() - tPause;
    state.ResumeTiming();
    const long nTop = PageDown(tView, tMeasure, PAGES_AT_EACH_END + 2);
    tMeasure.dTotal = Milliseconds(TClock::now() - tStart - tPaused);
    Report(state, tMeasure);
    if (nTop + nPage <= nLast)
      state.SkipWithError("the pages did not reach the last row");
  }
}

void ListViewScrollInOneJump(benchmark::State& state)
{
  TScene& tScene = Scene(static_cast<int>(state.range(0)));
  const BENCH::CShownWhileUsed tShown(tScene.pHost);
  EnsurePopulated(tScene);
  VWX::CListView& tView = *tScene.pView;
  for (auto _ : state)
  {
    tView.EnsureVisible(0);
    PaintNow(&tView);
    Report(state, MeasureWork(tView, [&] { tView.EnsureVisible(tView.GetItemCount() - 1); }));
  }
}

void SelectForMerge(VWX::CListView& tView, bool bAll)
{
  tView.SetItemState(-1, 0, wxLIST_STATE_SELECTED);
  if (bAll)
    tView.SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  else
    tView.SetItemState(5, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

template <bool ALL_SELECTED> void ListViewMergeOneNewChild(benchmark::State& state)
{
  TScene& tScene = Scene(static_cast<int>(state.range(0)));
  const BENCH::CShownWhileUsed tShown(tScene.pHost);
  EnsurePopulated(tScene);
  VWX::CListView& tView = *tScene.pView;
  for (auto _ : state)
  {
    state.PauseTiming();
    SelectForMerge(tView, ALL_SELECTED);
    const long nSelected = tView.GetSelectedItemCount();
    tScene.AddChild();
    state.ResumeTiming();
    Report(state, MeasureWork(tView, [&] { tView.InsertItems(); }));
    if (tView.GetItemCount() != static_cast<long>(tScene.apOwned.size()) ||
        tView.GetSelectedItemCount() != nSelected)
      state.SkipWithError("the merge lost a row or the selection");
  }
}

void ListViewHeaderResort(benchmark::State& state)
{
  TScene& tScene = Scene(static_cast<int>(state.range(0)));
  const BENCH::CShownWhileUsed tShown(tScene.pHost);
  EnsurePopulated(tScene);
  VWX::CListView& tView = *tScene.pView;
  for (auto _ : state)
  {
    Report(state, MeasureWork(tView, [&] {
      wxListEvent tClick(wxEVT_LIST_COL_CLICK, tView.GetId());
      tClick.m_col = 0;
      tClick.SetEventObject(&tView);
      tView.GetEventHandler()->ProcessEvent(tClick);
    }));
    const int nOrder = tScene.tParent.Sort(tView.GetItemNode(0), tView.GetItemNode(1), 0);
    if (tScene.tParent.IsReverseOrder() ? nOrder < 0 : nOrder > 0)
      state.SkipWithError("the rows are not sorted");
  }
}

void StdSortRandomStrings(benchmark::State& state)
{
  std::mt19937 tRandom(42);
  std::uniform_int_distribution<int> tLetter('a', 'z');
  std::vector<std::string> aStrings(static_cast<size_t>(state.range(0)));
  for (std::string& str : aStrings)
    for (int i = 0; i < 8; ++i)
      str += static_cast<char>(tLetter(tRandom));
  for (auto _ : state)
  {
    state.PauseTiming();
    std::vector<std::string> aCopy = aStrings;
    state.ResumeTiming();
    std::sort(aCopy.begin(), aCopy.end());
    benchmark::DoNotOptimize(aCopy.data());
  }
}
BENCHMARK(StdSortRandomStrings)->Arg(100000)->Unit(benchmark::kMillisecond);

// The scenes outlive their benchmarks, and their views, made outside any
// perspective, are the main window's: there they would be asked about every
// node marked changed by any later benchmark, each asking walking a million
// rows. A scene's view hears of changes only while its own benchmarks run.
void ListenToChanges(const benchmark::State& state)
{
  if (VWX::CFrame* pFrame = VWX::CFrame::GetMainFrame())
    pFrame->RegisterNodeWindow(Scene(static_cast<int>(state.range(0))).pView);
}

void StopListening(const benchmark::State& state)
{
  if (VWX::CFrame* pFrame = VWX::CFrame::GetMainFrame())
    pFrame->UnregisterNodeWindow(Scene(static_cast<int>(state.range(0))).pView);
}

#define KOLVEX_LIST_VIEW_BENCH(fn)                                                                                     \
  BENCHMARK(fn)                                                                                                        \
    ->Arg(100000)                                                                                                      \
    ->Arg(1000000)                                                                                                     \
    ->Iterations(1)                                                                                                    \
    ->UseManualTime()                                                                                                  \
    ->Unit(benchmark::kMillisecond)                                                                                    \
    ->Setup(ListenToChanges)                                                                                           \
    ->Teardown(StopListening)

KOLVEX_LIST_VIEW_BENCH(ListViewPopulate);
KOLVEX_LIST_VIEW_BENCH(ListViewScrollByPages);
KOLVEX_LIST_VIEW_BENCH(ListViewScrollInOneJump);
KOLVEX_LIST_VIEW_BENCH(ListViewMergeOneNewChild<false>)->Name("ListViewMergeOneNewChild/OneSelected");
KOLVEX_LIST_VIEW_BENCH(ListViewMergeOneNewChild<true>)->Name("ListViewMergeOneNewChild/AllSelected");
KOLVEX_LIST_VIEW_BENCH(ListViewHeaderResort);

} // namespace

KOLVEX_BENCH_RATIO("ListViewPopulate/100000/iterations:1/manual_time", "StdSortRandomStrings/100000", 4.0);
KOLVEX_BENCH_RATIO("ListViewPopulate/1000000/iterations:1/manual_time", "StdSortRandomStrings/100000", 4.0);
KOLVEX_BENCH_RATIO("ListViewScrollByPages/100000/iterations:1/manual_time", "StdSortRandomStrings/100000", 4.0);
KOLVEX_BENCH_RATIO("ListViewScrollByPages/1000000/iterations:1/manual_time", "StdSortRandomStrings/100000", 4.0);
KOLVEX_BENCH_RATIO("ListViewScrollInOneJump/100000/iterations:1/manual_time", "StdSortRandomStrings/100000", 4.0);
KOLVEX_BENCH_RATIO("ListViewScrollInOneJump/1000000/iterations:1/manual_time", "StdSortRandomStrings/100000", 4.0);
KOLVEX_BENCH_RATIO("ListViewMergeOneNewChild/OneSelected/100000/iterations:1/manual_time", "StdSortRandomStrings/100000", 4.0);
KOLVEX_BENCH_RATIO("ListViewMergeOneNewChild/OneSelected/1000000/iterations:1/manual_time", "StdSortRandomStrings/100000", 4.0);
KOLVEX_BENCH_RATIO("ListViewMergeOneNewChild/AllSelected/100000/iterations:1/manual_time", "StdSortRandomStrings/100000", 4.0);
KOLVEX_BENCH_RATIO("ListViewMergeOneNewChild/AllSelected/1000000/iterations:1/manual_time", "StdSortRandomStrings/100000", 4.0);
KOLVEX_BENCH_RATIO("ListViewHeaderResort/100000/iterations:1/manual_time", "StdSortRandomStrings/100000", 4.0);
KOLVEX_BENCH_RATIO("ListViewHeaderResort/1000000/iterations:1/manual_time", "StdSortRandomStrings/100000", 4.0);
