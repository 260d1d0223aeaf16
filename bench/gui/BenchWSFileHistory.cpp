// A workspace file's history of 10,000 own revisions (local check-ins, no
// server) refreshed into its history node, rows and all, against walking
// the same revision records from the newest to the oldest with the
// database's iterator: at most twice as long. The workspace has no
// connection, so the node takes its offline road and the server's history
// (its entries and their walk) is left out of both sides.

#include "BenchFolder.h"
#include "BenchRunFolder.h"
#include "BenchLongHistory.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWorkspaceTree.h"
#include "GuiBenchToolkit.h"

#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWSFileHistoryNode.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace KOLVEX;

const int REVISIONS = BENCH::IsSmokeRun() ? 300 : 10000;
const uint32_t FILE_ID = 100;

class CLongOwnHistory
{
public:
  CLongOwnHistory()
  {
    std::string strRootPath = KOLVEX::BENCH::CBenchRunFolder::Template("kvx-wshistory");
    char* szRoot = strRootPath.data();
    if (mkdtemp(szRoot) == nullptr)
      abort();
    m_strRoot = szRoot;
    m_pWorkspace = BENCH::MakeWorkspaceAt(m_strRoot, 1, m_workspace);
    BENCH::AddOwnHistory(DB(), FILE_ID, L"long.txt", REVISIONS, 1);
    m_pFactory = std::make_unique<VWX::CMappingNodeFactory>(nullptr, m_workspace);
  }
  ~CLongOwnHistory()
  {
    m_pFactory.reset();
    m_pWorkspace->CloseDB();
    m_workspace = VRW::CWorkspacePtr();
    BENCH::CBenchFolder::Discard(m_strRoot);
  }

  VRW::CWSDatabase& DB() { return *m_pWorkspace->GetDB(); }
  VWX::CWSFileHistoryNode* History()
  {
    return static_cast<VWX::CWSFileHistoryNode*>(static_cast<VWX::CNode*>(VWX::CNodePtr(
      m_pFactory->GetWSFileHistoryNode(VCM::CFilePath(L"long.txt"), FILE_ID, static_cast<VWX::EImageId>(13)))));
  }

private:
  std::string m_strRoot;
  VRW::CWorkspace* m_pWorkspace = nullptr;
  VRW::CWorkspacePtr m_workspace;
  std::unique_ptr<VWX::CMappingNodeFactory> m_pFactory;
};

CLongOwnHistory& LongOwnHistory()
{
  BENCH::EnsureGuiToolkit();
  static CLongOwnHistory s_history;
  return s_history;
}

void WSFileHistoryOwnRowsRefresh(benchmark::State& state)
{
  CLongOwnHistory& setting = LongOwnHistory();
  VWX::CWSFileHistoryNode* pHistory = setting.History();
  for (auto _ : state)
    pHistory->Refresh(0, true, false);
  state.counters["rows"] = pHistory->GetChildren().GetCount();
  if (pHistory->GetChildren().GetCount() != REVISIONS)
    state.SkipWithError("the history came short");
}

void WSOwnRevisionsWalk(benchmark::State& state)
{
  CLongOwnHistory& setting = LongOwnHistory();
  int nRecords = 0;
  for (auto _ : state)
    nRecords = BENCH::WalkOwnRevisions(setting.DB(), FILE_ID, static_cast<uint32_t>(REVISIONS));
  state.counters["records"] = nRecords;
  if (nRecords != REVISIONS)
    state.SkipWithError("the walk came short");
}

BENCHMARK(WSOwnRevisionsWalk)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(WSFileHistoryOwnRowsRefresh)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("WSFileHistoryOwnRowsRefresh/iterations:5", "WSOwnRevisionsWalk/iterations:5", 2.0);
