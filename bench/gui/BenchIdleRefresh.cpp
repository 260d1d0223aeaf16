// An idle pass over 1,000 queued refreshes of cheap nodes, against the same
// refreshes made directly: queueing coalesces requests by searching the
// queues, and that search must stay small beside the refreshes themselves.
// The requests come from a worker thread, as requests that must wait for
// the GUI thread do, with the clock stopped. The GUI thread waits for the
// worker without going to sleep: a core that wakes from sleep runs slowly
// for a while, which would be counted against the pass.

#include "BenchRatio.h"
#include "GuiBenchToolkit.h"

#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"

#include <wx/event.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using KOLVEX::VWX::CFrame;
using KOLVEX::VWX::CNode;
using KOLVEX::VWX::CNodePtr;

const int NODES = 1000;

class CCheapNode : public CNode
{
public:
  CCheapNode()
    : CNode(KOLVEX::VWX::NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, KOLVEX::VWX::IMG_APPLICATION,
            KOLVEX::VWX::IMG_APPLICATION, KOLVEX::VCM::CString(), 0)
  {
  }
  int nRefreshes = 0;

  void DoRefresh(KOLVEX::VCM::CArray<CNodePtr>&) override { ++nRefreshes; }
};

std::vector<std::unique_ptr<CCheapNode>>& Nodes()
{
  static std::vector<std::unique_ptr<CCheapNode>> s_aNodes;
  if (s_aNodes.empty())
  {
    for (int i = 0; i < NODES; ++i)
      s_aNodes.emplace_back(new CCheapNode);
  }
  return s_aNodes;
}

CFrame* Frame()
{
  KOLVEX::BENCH::EnsureGuiToolkit();
  return wxGetApp().GetFrame();
}

void IdlePassOverQueuedRefreshes(benchmark::State& state)
{
  CFrame* pFrame = Frame();
  std::vector<std::unique_ptr<CCheapNode>>& aNodes = Nodes();
  const int nRefreshesBefore = aNodes.back()->nRefreshes;
  for (auto _ : state)
  {
    state.PauseTiming();
    std::atomic<bool> bQueued{false};
    std::thread tWorker([&] {
      for (const std::unique_ptr<CCheapNode>& pNode : aNodes)
        pFrame->SetNodeNeedsRefresh(CNodePtr(pNode.get()), false);
      bQueued = true;
    });
    while (!bQueued.load())
    {
    }
    tWorker.join();
    state.ResumeTiming();
    wxIdleEvent tIdle;
    pFrame->ProcessWindowEvent(tIdle);
  }
  // Each pass refreshes every node once, the last queued too.
  if (aNodes.back()->nRefreshes - nRefreshesBefore != static_cast<int>(state.iterations()) ||
      pFrame->GetSingleRefreshNodes().GetCount() != 0)
    state.SkipWithError("the passes did not refresh the queued nodes");
}
BENCHMARK(IdlePassOverQueuedRefreshes)->Unit(benchmark::kMicrosecond);

void DirectRefreshes(benchmark::State& state)
{
  Frame();
  std::vector<std::unique_ptr<CCheapNode>>& aNodes = Nodes();
  for (auto _ : state)
  {
    for (const std::unique_ptr<CCheapNode>& pNode : aNodes)
      pNode->Refresh(0, true, false);
  }
}
BENCHMARK(DirectRefreshes)->Unit(benchmark::kMicrosecond);

} // namespace

KOLVEX_BENCH_RATIO("IdlePassOverQueuedRefreshes", "DirectRefreshes", 1.5);
