// The items of a changeset a workspace has taken in, 25,000 of them: the
// node's first population (every item node made) at most three times, and
// a refresh with every item node already made at most twice, as long as
// reading the same items through the changeset's item enumeration and
// walking them, in the same run.

#include "BenchDemoWorkspace.h"
#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchServerList.h"
#include "BenchServerStore.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROChangeEnum.h"
#include "VROChangeItemEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXIntegChangesetNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const uint32_t ITEMS = BENCH::IsSmokeRun() ? 500 : 25000;
// The server seeds at most this many items a changeset: the store is given
// the rest as copies of them under other paths.
const uint32_t SEEDED = ITEMS < 1000 ? ITEMS : 1000;
const uint32_t DEMO_DEV = 2;

class CIntegSetting : public BENCH::CSharedSetting
{
public:
  CIntegSetting()
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    // One changeset editing every file.
    if (Serve({"--seed-changesets", std::to_string(DEMO_DEV) + ":1:" + std::to_string(SEEDED)})->Port() == 0 ||
        !CopyItems())
      return;
    m_pServer = Serve({});
    m_bReady = m_pServer->Port() != 0 && m_tLogin.LogIn(m_pServer->Port()) && AddWorkspace() && FindChange();
  }
  ~CIntegSetting() override
  {
    m_tKept = VWX::CIntegChangesetNodePtr();
    m_pServer.reset();
  }

  bool IsReady() const { return m_bReady; }
  VWX::CMappingNodeFactory* Factory() const { return m_pFactory; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }
  const VRO::TChange& Change() const { return m_tChange; }
  // The node whose item nodes stay made between refreshes.
  VWX::CIntegChangesetNodePtr& Kept() { return m_tKept; }

private:
  std::unique_ptr<SRV::TEST::CServerProcess> Serve(const std::vector<std::string>& aMore)
  {
    return BENCH::ServeDemo(m_tFolder.Path(), aMore, std::chrono::seconds(300));
  }
  // The bulk changeset's items copied under other paths up to ITEMS, with
  // the server that seeded them ended.
  bool CopyItems()
  {
    return BENCH::CopyNewestChangesetItems(m_tFolder.Path() + "/data/server.sqlite", DEMO_DEV, SEEDED, ITEMS);
  }
  // A workspace of the stream, not brought up to date: the items' list
  // needs the workspace, not its files.
  bool AddWorkspace()
  {
    VRW::CWorkspacePtr ws = BENCH::AddDemoDevWorkspace(*View(), m_tFolder.Path() + "/ws", L"I");
    VWX::CReposNode* pRepos =
      static_cast<VWX::CReposNode*>(m_tLogin.Node()->GetConnectionFactory()->GetReposNode(View()));
    if (!ws.IsOk() || pRepos == nullptr || pRepos->GetFactory() == nullptr)
      return false;
    m_tRoot = pRepos->GetFactory()->GetMappingNode(ws);
    VWX::CMappingFolderNode* pRoot = static_cast<VWX::CMappingFolderNode*>(m_tRoot);
    m_pFactory = pRoot != nullptr ? static_cast<VWX::CMappingNodeFactory*>(pRoot->GetNodeFactory()) : nullptr;
    return m_pFactory != nullptr;
  }
  // The bulk changeset.
  bool FindChange()
  {
    VRW::TObjectInvokeRef<VRO::CReposView> online = View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = online.IsOk()
                                                        ? online->EnumSubmittedChanges(DEMO_DEV, 0, 0, false, L"")
                                                        : VRW::TObjectInvokeRef<VRO::CChangeEnum>();
    VRO::TChange change;
    for (bool b = changes.IsOk() && changes->GetFirst(change); b; b = changes->GetNext(change))
      if (change.pszDescription == VCM::CString(L"Bulk change 1"))
        m_tChange = change;
    return m_tChange.nItemCount >= ITEMS;
  }

  BENCH::CBenchFolder m_tFolder{"kvx-integ"};
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  VWX::CMappingFolderNodePtr m_tRoot;
  VWX::CMappingNodeFactory* m_pFactory = nullptr;
  VRO::TChange m_tChange;
  VWX::CIntegChangesetNodePtr m_tKept;
  bool m_bReady = false;
};

// The shared setting, or null with the benchmark skipped.
CIntegSetting* ReadySetting(benchmark::State& state)
{
  CIntegSetting& setting = BENCH::Setting<CIntegSetting>();
  if (setting.IsReady())
    return &setting;
  state.SkipWithError("the server, its changeset or the workspace could not be set up");
  return nullptr;
}

int ChildCount(VWX::CIntegChangesetNodePtr& node)
{
  return static_cast<VWX::CIntegChangesetNode*>(node)->GetChildren().GetCount();
}

// Each pass makes the node anew; letting it go takes its item nodes with
// it, outside the timing.
void BM_IntegChangesetFirstPopulation(benchmark::State& state)
{
  CIntegSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  CIntegSetting& setting = *pSetting;
  int nRows = 0;
  for (auto _ : state)
  {
    VWX::CIntegChangesetNodePtr node = setting.Factory()->GetIntegChangesetNode(setting.Change());
    node->Refresh(0, true, false);
    nRows = ChildCount(node);
    state.PauseTiming();
    node = VWX::CIntegChangesetNodePtr();
    state.ResumeTiming();
  }
  state.counters["rows"] = nRows;
}

void BM_IntegChangesetCachedRefresh(benchmark::State& state)
{
  CIntegSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  CIntegSetting& setting = *pSetting;
  VWX::CIntegChangesetNodePtr& node = setting.Kept();
  if (!static_cast<VWX::CIntegChangesetNode*>(node))
  {
    node = setting.Factory()->GetIntegChangesetNode(setting.Change());
    node->Refresh(0, true, false);
  }
  for (auto _ : state)
    node->Refresh(0, true, false);
  state.counters["rows"] = ChildCount(node);
}

void BM_IntegChangesetItemsWalked(benchmark::State& state)
{
  CIntegSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  CIntegSetting& setting = *pSetting;
  int nRows = 0;
  for (auto _ : state)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> online = setting.View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items =
      online.IsOk() ? online->GetChangeItemEnum(setting.Change().pszID) : VRW::TObjectInvokeRef<VRO::CChangeItemEnum>();
    std::vector<VRO::TChangeItem> aItems;
    VRO::TChangeItem item;
    for (bool b = items.IsOk() && items->GetFirst(item); b; b = items->GetNext(item))
      aItems.push_back(item);
    nRows = static_cast<int>(aItems.size());
    benchmark::DoNotOptimize(aItems.data());
  }
  state.counters["rows"] = nRows;
}

BENCHMARK(BM_IntegChangesetFirstPopulation)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_IntegChangesetCachedRefresh)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_IntegChangesetItemsWalked)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("BM_IntegChangesetFirstPopulation/iterations:5", "BM_IntegChangesetItemsWalked/iterations:5", 3.0);
KOLVEX_BENCH_RATIO("BM_IntegChangesetCachedRefresh/iterations:5", "BM_IntegChangesetItemsWalked/iterations:5", 2.0);
