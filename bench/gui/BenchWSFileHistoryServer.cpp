// A workspace file's history with both halves: a server history of 10,000
// revisions (each a changeset of its own, loaded by the local server) of
// which the workspace holds the middle one, and 10,000 own revisions (local
// check-ins). Refreshed into its history node online, the 5,000 newer
// server revisions and every own revision become rows and the rest of the
// server's history is walked to its end. Measured against walking the own
// revision records from the newest to the oldest with the database's
// iterator plus one walk of the server's history enumeration from its first
// entry to its last and its release: at most twice as long.

#include "BenchFileHistoryWalk.h"
#include "BenchLongHistory.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWorkspaceTree.h"

#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWSFileHistoryNode.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <memory>
#include <string>

namespace {

using namespace KOLVEX;

const uint32_t DEMO_DEV = 2;
const uint32_t REVISIONS = BENCH::IsSmokeRun() ? 300 : 10000;
// The server revision the workspace holds: the newer half are its rows.
const uint32_t HELD = REVISIONS / 2;
const int ROWS = static_cast<int>(REVISIONS - HELD + REVISIONS);

class CServerAndOwnHistory : public BENCH::CSharedSetting
{
public:
  CServerAndOwnHistory() : m_tHistory("kvx-ws-server-history", DEMO_DEV, REVISIONS)
  {
    if (m_tHistory.Repos() == nullptr)
      return;
    const std::string strRoot = m_tHistory.Folder() + "/ws";
    mkdir(strRoot.c_str(), 0755);
    m_pWorkspace = BENCH::MakeWorkspaceAt(strRoot, 1, m_workspace, DEMO_DEV);
    BENCH::AddOwnHistory(DB(), FileID(), L"long.txt", static_cast<int>(REVISIONS), HELD);
    m_pFactory = std::make_unique<VWX::CMappingNodeFactory>(m_tHistory.Repos(), m_workspace);
  }
  ~CServerAndOwnHistory() override
  {
    m_pFactory.reset();
    if (m_pWorkspace != nullptr)
      m_pWorkspace->CloseDB();
    m_workspace = VRW::CWorkspacePtr();
  }

  bool IsReady() const { return m_pFactory != nullptr; }
  uint32_t FileID() const { return m_tHistory.FileID(); }
  VRO::CReposViewProxy* View() const { return m_tHistory.View(); }
  VRW::CWSDatabase& DB() { return *m_pWorkspace->GetDB(); }
  VWX::CWSFileHistoryNode* History()
  {
    return static_cast<VWX::CWSFileHistoryNode*>(static_cast<VWX::CNode*>(VWX::CNodePtr(
      m_pFactory->GetWSFileHistoryNode(VCM::CFilePath(L"long.txt"), FileID(), static_cast<VWX::EImageId>(13)))));
  }

private:
  BENCH::CLongHistoryServer m_tHistory;
  VRW::CWorkspace* m_pWorkspace = nullptr;
  VRW::CWorkspacePtr m_workspace;
  std::unique_ptr<VWX::CMappingNodeFactory> m_pFactory;
};

void WSFileHistoryOnlineRefresh(benchmark::State& state)
{
  CServerAndOwnHistory* pSetting = BENCH::ReadySetting<CServerAndOwnHistory>(state, "no server or no file");
  if (pSetting == nullptr)
    return;
  VWX::CWSFileHistoryNode* pHistory = pSetting->History();
  for (auto _ : state)
    pHistory->Refresh(0, true, false);
  state.counters["rows"] = pHistory->GetChildren().GetCount();
  if (pHistory->GetChildren().GetCount() != ROWS)
    state.SkipWithError("the history came short");
}

void WSOwnAndServerHistoryWalk(benchmark::State& state)
{
  CServerAndOwnHistory* pSetting = BENCH::ReadySetting<CServerAndOwnHistory>(state, "no server or no file");
  if (pSetting == nullptr)
    return;
  int nRecords = 0;
  int nEntries = 0;
  for (auto _ : state)
  {
    nRecords = BENCH::WalkOwnRevisions(pSetting->DB(), pSetting->FileID(), REVISIONS);
    nEntries = BENCH::WalkFileHistory(pSetting->View(), DEMO_DEV, pSetting->FileID());
  }
  state.counters["records"] = nRecords;
  state.counters["entries"] = nEntries;
  if (nRecords != static_cast<int>(REVISIONS) || nEntries != static_cast<int>(REVISIONS))
    state.SkipWithError("a walk came short");
}

BENCHMARK(WSOwnAndServerHistoryWalk)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));
BENCHMARK(WSFileHistoryOnlineRefresh)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));

} // namespace

KOLVEX_BENCH_RATIO("WSFileHistoryOnlineRefresh/iterations:3", "WSOwnAndServerHistoryWalk/iterations:3", 2.0);
