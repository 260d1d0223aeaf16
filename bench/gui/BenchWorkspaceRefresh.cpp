// The renewal of a loaded workspace of 100,000 files of 1 KiB in 1,000
// folders (the factory's Refresh(false): every loaded folder lists its
// database items and its local directory again, the files' modified bits
// taken against the disk) against a raw walk of the same tree in the same
// run: readdir of every folder and lstat of every entry. The first
// population of the tree (every folder listed once, its nodes made) is
// reported beside them. Both run on a warm page cache.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWorkspaceTree.h"
#include "VWXMappingNodeFactory.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

void WorkspaceFirstPopulation(benchmark::State& state)
{
  BENCH::CBenchWorkspace& workspace = BENCH::Workspace();
  for (auto _ : state)
  {
    workspace.Populate();
    state.PauseTiming();
    workspace.Release();
    state.ResumeTiming();
  }
}
BENCHMARK(WorkspaceFirstPopulation)->Iterations(KOLVEX::BENCH::SmokeOr(3))->Unit(benchmark::kMillisecond);

void WorkspaceRefreshLoaded(benchmark::State& state)
{
  BENCH::CBenchWorkspace& workspace = BENCH::Workspace();
  workspace.Populate();
  workspace.Factory().Refresh(false);
  for (auto _ : state)
    workspace.Factory().Refresh(false);
  workspace.Release();
}
BENCHMARK(WorkspaceRefreshLoaded)->Unit(benchmark::kMillisecond);

// What any listing of the tree must do at least.
void RawTreeWalk(benchmark::State& state)
{
  const std::string strRoot = BENCH::Workspace().Root();
  for (auto _ : state)
    benchmark::DoNotOptimize(BENCH::RawTreeWalk(strRoot));
}
BENCHMARK(RawTreeWalk)->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("WorkspaceRefreshLoaded", "RawTreeWalk", 1.5);

} // namespace
