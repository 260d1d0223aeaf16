// The annotated history of a server file the whole way: the history of
// BenchAnnotateHistory.h loaded into demo_test with --load-history, the
// server's annotation fetched over loopback, then the model built with the
// repository's change details. At most one and a half times the engine
// diffing the same versions alone (AnnotateEngineReplay). Before timing,
// the server's runs are checked against the engine's and the attribution
// against the replay.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWorkspaceServer.h"
#include "VFHMemReadStream.h"
#include "VROAnnotateState.h"
#include "VROFileEnum.h"
#include "VROReposView.h"
#include "VWAFileData.h"
#include "VWAFileDataGeneratorHelperRepos.h"
#include "annotate/BenchAnnotateHistory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

using namespace KOLVEX;

const uint32_t DEMO_TEST = 3;

class CAnnotateSetting : public BENCH::CBenchServer
{
public:
  CAnnotateSetting()
  {
    const BENCH::TAnnotateHistory& history = BENCH::AnnotateHistory(BENCH::ANNOTATE_REVISIONS);
    const std::string strBase = Home() + "/bench";
    mkdir(strBase.c_str(), 0700);
    if (!Start(strBase, {"--load-history", std::to_string(DEMO_TEST) + ":bench.txt:" + history.strList},
               std::chrono::seconds(600)))
      return;
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_tView->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CFileEnum> files =
      view.IsOk() ? view->GetStreamFileEnum(DEMO_TEST, L"", false, false) : VRW::TObjectInvokeRef<VRO::CFileEnum>();
    VRO::CFileEnum::TEntry entry;
    if (!files.IsOk() || !files->GetFileByName(L"bench.txt", entry))
      return;
    m_nFileID = entry.nID;
    VRO::CAnnotateState* pState = view->GetAnnotateState();
    if (pState == nullptr || pState->Initialise(m_nFileID, DEMO_TEST, BENCH::ANNOTATE_REVISIONS, true, false, false))
      return;
    const VCM::CArray<VWA::TRevLCS>& aList = pState->GetRevisions();
    if (aList.GetCount() != history.aList.GetCount())
      return;
    for (int i = 0; i < aList.GetCount(); ++i)
      if (aList[i].aRuns != history.aList[i].aRuns)
      {
        std::fprintf(stderr, "annotate: the server's runs of entry %d are not the engine's\n", i);
        return;
      }
    BENCH::CNoChangeDetails source;
    m_bReady = BENCH::AttributionMatchesReplay(history.strNewest, aList, source);
  }
  uint32_t FileID() const { return m_nFileID; }

private:
  uint32_t m_nFileID = 0;
};

void AnnotateServerRoad(benchmark::State& state)
{
  CAnnotateSetting& setting = BENCH::Setting<CAnnotateSetting>();
  if (!setting.Ready(state, "the server's annotation was not the engine's"))
    return;
  const BENCH::TAnnotateHistory& history = BENCH::AnnotateHistory(BENCH::ANNOTATE_REVISIONS);
  for (auto _ : state)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = setting.View().GetReposViewOnline();
    VRO::CAnnotateState* pState = view.IsOk() ? view->GetAnnotateState() : nullptr;
    if (pState == nullptr ||
        pState->Initialise(setting.FileID(), DEMO_TEST, BENCH::ANNOTATE_REVISIONS, true, false, false))
    {
      state.SkipWithError("the server did not annotate");
      return;
    }
    VFH::CMemReadStream stream(history.strNewest.data(), history.strNewest.size(), false);
    VWA::CFileDataGeneratorHelperRepos source(&setting.View());
    VWA::CFileData data(&stream, pState->GetRevisions(), source, 0);
    benchmark::DoNotOptimize(data.aLines.GetCount());
  }
}
BENCHMARK(AnnotateServerRoad)->Unit(benchmark::kMillisecond)->Iterations(1);

KOLVEX_BENCH_RATIO("AnnotateServerRoad", "AnnotateEngineReplay", 1.5);

} // namespace
