// A repository with 1,000 merge rules on a local server: refreshing its
// "Merge Rules" node and showing it in a list that paints, against walking
// the same enumeration and making or finding the 1,000 rule nodes alone,
// at most 1.5 times as long; painting and scrolling the list ask the
// server nothing (its frame log). A smoke run stores 50 rules.

#include "BenchFolder.h"
#include "BenchListWindow.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchServerStore.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROMergePath.h"
#include "VROMergePathEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXListView.h"
#include "VWXMergePathNode.h"
#include "VWXMergePathsNode.h"
#include "VWXReposNodeFactory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const int RULES = BENCH::IsSmokeRun() ? 50 : 1000;

class CRulesSetting : public BENCH::CSharedSetting
{
public:
  CRulesSetting() : m_tFolder("kvx-rules")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--repository", "demo:0x80002", "--log", FrameLog()},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(120));
    if (m_pServer->Port() == 0 || !BENCH::StoreMergeRules(m_tFolder.Path() + "/data/server.sqlite", RULES - 1, true) ||
        !m_tLogin.LogIn(m_pServer->Port()))
      return;
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, m_tLogin.View());
    m_pWindow = std::make_unique<BENCH::CBenchListWindow>(L"merge rules");
  }
  ~CRulesSetting() override
  {
    m_pWindow.reset();
    m_pRepos.reset();
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  void Rest() override { BENCH::CBenchListWindow::Rest(m_pWindow.get()); }
  void Resume() override { BENCH::CBenchListWindow::Resume(m_pWindow.get()); }
  bool IsReady() const { return m_pWindow != nullptr; }
  VWX::CListView& List() const { return m_pWindow->List(); }
  BENCH::CBenchListWindow& Window() const { return *m_pWindow; }
  std::string FrameLog() const { return m_tFolder.Path() + "/frames.log"; }
  // The requests the server has received so far.
  size_t Received() const { return BENCH::CBenchListWindow::ReceivedRequests(FrameLog()); }
  VWX::CNode* Rules() const { return static_cast<VWX::CNode*>(VWX::CNodePtr(m_pRepos->GetMergePathsNode())); }
  VWX::CReposNodeFactory& Factory() const { return *m_pRepos; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }

private:
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
  std::unique_ptr<BENCH::CBenchListWindow> m_pWindow;
};

void MergeRulesRefresh(benchmark::State& state)
{
  CRulesSetting& setting = BENCH::Setting<CRulesSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server");
    return;
  }
  int nRows = 0;
  for (auto _ : state)
  {
    setting.List().OnNavigateAway(false);
    setting.Rules()->Refresh(0, true, false);
    setting.List().SetNode(VWX::CNodePtr(setting.Rules()));
    setting.List().PopulateIfNecessary(true);
    setting.List().Update();
    nRows = setting.List().GetItemCount();
  }
  // Painting again and scrolling to the end read the rows' own records.
  const size_t nBefore = setting.Received();
  setting.Window().PaintEveryRow();
  const size_t nPainted = setting.Received() - nBefore;
  state.counters["rules"] = nRows;
  state.counters["requests_while_painting"] = static_cast<double>(nPainted);
  if (nRows < RULES)
    state.SkipWithError("the list came short");
  else if (nPainted != 0)
    state.SkipWithError("the list asked the server while it painted");
}

// The same enumeration walked, each rule's node had from the factory.
void MergeRulesEnumerationWalk(benchmark::State& state)
{
  CRulesSetting& setting = BENCH::Setting<CRulesSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server");
    return;
  }
  int nRows = 0;
  for (auto _ : state)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = setting.View()->GetReposViewOnline();
    if (!view.IsOk())
      break;
    // Asked as the node asks, so that the server checks the same rights.
    const bool bAvailableOnly = !VRO::COptionsConfig().ShowUnavailableMergePaths();
    VRW::TObjectInvokeRef<VRO::CMergePathEnum> rules = view->GetMergePathEnum(0, 0, bAvailableOnly);
    std::vector<VWX::CNodePtr> aRows;
    VRO::TMergePath rule;
    for (bool bMore = rules.IsOk() && rules->GetFirst(rule); bMore; bMore = rules->GetNext(rule))
      aRows.push_back(VWX::CNodePtr(setting.Factory().GetMergePathNode(rule)));
    nRows = static_cast<int>(aRows.size());
  }
  state.counters["rules"] = nRows;
}

BENCHMARK(MergeRulesEnumerationWalk)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(MergeRulesRefresh)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("MergeRulesRefresh/iterations:5", "MergeRulesEnumerationWalk/iterations:5", 1.5);
