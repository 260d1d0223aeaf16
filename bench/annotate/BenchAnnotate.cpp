// The annotate model against the diff engine that feeds it, on the seeded
// history of BenchAnnotateHistory.h: the baseline reads every version file
// into the engine and diffs each consecutive pair; the model, given the
// revision list ready, must cost a tenth of that, and grow no worse than
// linearly with the revisions.

#include "BenchAnnotateHistory.h"
#include "BenchRatio.h"
#include "VCMDiffManager.h"
#include "VFHMemReadStream.h"
#include "VWAFileData.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace KOLVEX;

void AnnotateEngineReplay(benchmark::State& state)
{
  const BENCH::TAnnotateHistory& history = BENCH::AnnotateHistory(BENCH::ANNOTATE_REVISIONS);
  for (auto _ : state)
  {
    VCM::CDiffManager diff;
    auto pOlder = std::make_unique<VCM::CDiffFile>();
    BENCH::ReadVersion(*pOlder, history.aPaths[0]);
    for (size_t v = 1; v < history.aPaths.size(); ++v)
    {
      auto pNewer = std::make_unique<VCM::CDiffFile>();
      BENCH::ReadVersion(*pNewer, history.aPaths[v]);
      diff.DoDiff(*pNewer, *pOlder);
      benchmark::DoNotOptimize(diff.m_arrLCS.GetCount());
      pOlder = std::move(pNewer);
    }
  }
}
BENCHMARK(AnnotateEngineReplay)->Unit(benchmark::kMillisecond)->Iterations(1);

void Model(benchmark::State& state, uint32_t nRevisions)
{
  const BENCH::TAnnotateHistory& history = BENCH::AnnotateHistory(nRevisions);
  for (auto _ : state)
  {
    VFH::CMemReadStream stream(history.strNewest.data(), history.strNewest.size(), false);
    BENCH::CNoChangeDetails source;
    VWA::CFileData data(&stream, history.aList, source, 0);
    benchmark::DoNotOptimize(data.aLines.GetCount());
  }
}

void AnnotateModel1000(benchmark::State& state)
{
  Model(state, BENCH::ANNOTATE_REVISIONS);
}
BENCHMARK(AnnotateModel1000)->Unit(benchmark::kMillisecond);

void AnnotateModel2000(benchmark::State& state)
{
  Model(state, BENCH::ANNOTATE_LONG_REVISIONS);
}
BENCHMARK(AnnotateModel2000)->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("AnnotateModel1000", "AnnotateEngineReplay", 0.1);
KOLVEX_BENCH_RATIO("AnnotateModel2000", "AnnotateModel1000", 2.3);

} // namespace
