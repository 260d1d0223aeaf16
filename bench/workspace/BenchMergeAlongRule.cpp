// The changes along a merge rule against the stream's own changesets, in
// the same run: every changeset of a stream of 5,000 with its integration
// state towards the rule's destination (EnumSubmittedChanges of kind 1,
// read from the links) against the stream's changeset enumeration (view
// method 4) of the same changesets.

#include "BenchRatio.h"
#include "BenchWorkspaceServer.h"
#include "VROChange.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

using namespace KOLVEX;

// A smoke run walks a hundred.
const int CHANGESETS = BENCH::IsSmokeRun() ? 100 : 5000;
const uint32_t DEMO = 1;
const uint32_t DEMO_TEST = 3;
const uint32_t ALONG_RULE = 1;

// The demo with that many more changesets of demo_test, the source of the
// demo's rule into demo, one import each.
class CSetting : public BENCH::CBenchServer
{
public:
  CSetting() { m_bReady = StartWithImports(Home() + "/bench-merge-along", DEMO_TEST, CHANGESETS); }

  VRW::TObjectInvokeRef<VRO::CReposView> ViewOnline() { return View().GetReposViewOnline(); }
};

CSetting& Setting()
{
  return BENCH::Setting<CSetting>();
}

// How many records the enumeration held, walked to its end; -1 without one.
int Walk(VRW::TObjectInvokeRef<VRO::CChangeEnum> changes)
{
  if (!changes.IsOk())
    return -1;
  int nCount = 0;
  VRO::TChange change;
  for (bool bAt = changes->GetFirst(change); bAt; bAt = changes->GetNext(change))
    ++nCount;
  changes->Release();
  return nCount;
}

void Run(benchmark::State& state, const std::function<VRW::TObjectInvokeRef<VRO::CChangeEnum>(VRO::CReposView&)>& fnEnum)
{
  if (!Setting().IsReady())
  {
    state.SkipWithError("the local server did not serve the bench's changesets");
    return;
  }
  VRW::TObjectInvokeRef<VRO::CReposView> view = Setting().ViewOnline();
  for (auto _ : state)
    if (Walk(fnEnum(*view.GetObject())) != CHANGESETS + BENCH::DEMO_TEST_SEEDED_CHANGESETS)
      state.SkipWithError("the stream's changesets were not all listed");
}

void BM_ChangesAlongRuleWithStates(benchmark::State& state)
{
  Run(state, [](VRO::CReposView& view) {
    return view.EnumSubmittedChanges(DEMO_TEST, ALONG_RULE, DEMO, false, VCM::CString());
  });
}

void BM_StreamChangesetsOfRuleSource(benchmark::State& state)
{
  Run(state, [](VRO::CReposView& view) { return view.GetStreamChangeEnum(DEMO_TEST); });
}

} // namespace

BENCHMARK(BM_ChangesAlongRuleWithStates)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(20));
BENCHMARK(BM_StreamChangesetsOfRuleSource)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(20));

KOLVEX_BENCH_RATIO("BM_ChangesAlongRuleWithStates", "BM_StreamChangesetsOfRuleSource", 1.5);
