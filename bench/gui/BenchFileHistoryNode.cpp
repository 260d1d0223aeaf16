// A stream file's history of 10,000 revisions (each a changeset of its
// own, loaded by the local server) refreshed into its history node, rows
// and all, against one walk of the same history enumeration from its first
// entry to its last and its release: at most twice as long.

#include "BenchFileHistoryWalk.h"
#include "BenchLongHistory.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "VROFileHistoryEnum.h"
#include "VROHistoryItem.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamFileHistoryNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace KOLVEX;

const uint32_t DEMO_DEV = 2;
const uint32_t REVISIONS = BENCH::IsSmokeRun() ? 300 : 10000;

// demo_dev's long.txt of that many revisions, and its history node.
class CLongFileHistory : public BENCH::CSharedSetting
{
public:
  CLongFileHistory() : m_tHistory("kvx-file-history", DEMO_DEV, REVISIONS) {}

  VWX::CStreamFileHistoryNode* History() const
  {
    VWX::CReposNodeFactory* pRepos = m_tHistory.Repos();
    VWX::CStreamNode* pStream = pRepos != nullptr ? static_cast<VWX::CStreamNode*>(pRepos->GetStreamNode(DEMO_DEV)) : nullptr;
    VWX::CStreamNodeFactory* pFactory = pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
    if (pFactory == nullptr)
      return nullptr;
    return static_cast<VWX::CStreamFileHistoryNode*>(static_cast<VWX::CNode*>(VWX::CNodePtr(
      pFactory->GetStreamFileHistoryNode(VCM::CFilePath(L"long.txt"), FileID(), static_cast<VWX::EImageId>(13)))));
  }
  uint32_t FileID() const { return m_tHistory.FileID(); }
  VRO::CReposViewProxy* View() const { return m_tHistory.View(); }

private:
  BENCH::CLongHistoryServer m_tHistory;
};

void FileHistoryNodeRefresh(benchmark::State& state)
{
  CLongFileHistory& setting = BENCH::Setting<CLongFileHistory>();
  VWX::CStreamFileHistoryNode* pHistory = setting.History();
  if (pHistory == nullptr)
  {
    state.SkipWithError("no server or no file");
    return;
  }
  for (auto _ : state)
    pHistory->Refresh(0, true, false);
  state.counters["rows"] = pHistory->GetChildren().GetCount();
  if (pHistory->GetChildren().GetCount() != static_cast<int>(REVISIONS))
    state.SkipWithError("the history came short");
}

void FileHistoryEnumWalk(benchmark::State& state)
{
  CLongFileHistory& setting = BENCH::Setting<CLongFileHistory>();
  if (setting.FileID() == 0)
  {
    state.SkipWithError("no server or no file");
    return;
  }
  int nEntries = 0;
  for (auto _ : state)
    nEntries = BENCH::WalkFileHistory(setting.View(), DEMO_DEV, setting.FileID());
  state.counters["entries"] = nEntries;
  if (nEntries != static_cast<int>(REVISIONS))
    state.SkipWithError("the history came short");
}

BENCHMARK(FileHistoryEnumWalk)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(FileHistoryNodeRefresh)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("FileHistoryNodeRefresh/iterations:5", "FileHistoryEnumWalk/iterations:5", 2.0);
