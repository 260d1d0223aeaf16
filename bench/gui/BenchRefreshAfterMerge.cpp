// The refresh after a merge over a repository of 100 merge rules whose
// lists have all been shown, on a local server: one call against
// refreshing the same nodes once each by hand (the destination's pending
// merges, the rules node, every rule and every list of it), at most 1.5 times as long, and asking the server
// no more than the refresh by hand does (its frame log), which it would
// if it refreshed a node twice. A smoke run stores 10 rules.

#include "BenchFolder.h"
#include "BenchListWindow.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchServerStore.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VWXMergePathsNode.h"
#include "VWXNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamPendingMergesNode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const int RULES = BENCH::IsSmokeRun() ? 10 : 100;
const unsigned int DEMO_DEV = 2;

class CShownRules : public BENCH::CSharedSetting
{
public:
  CShownRules() : m_tFolder("kvx-after-merge")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--repository", "demo:0x80002", "--log", FrameLog()},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(120));
    if (m_pServer->Port() == 0 || !BENCH::StoreMergeRules(m_tFolder.Path() + "/data/server.sqlite", RULES, false) ||
        !m_tLogin.LogIn(m_pServer->Port()))
      return;
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, m_tLogin.View());
    // The rules node, its rules and all their lists, as a user who opened
    // every one of them leaves them.
    Rules()->Refresh(2, true, false);
    m_bReady = Rules()->GetChildCount() >= RULES;
  }
  ~CShownRules() override
  {
    m_pRepos.reset();
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  bool IsReady() const { return m_bReady; }
  size_t Received() const { return BENCH::CBenchListWindow::ReceivedRequests(FrameLog()); }
  VWX::CNode* Rules() const { return static_cast<VWX::CNode*>(VWX::CNodePtr(m_pRepos->GetMergePathsNode())); }
  VWX::CReposNodeFactory& Factory() const { return *m_pRepos; }
  VWX::CNode* DestinationPending() const
  {
    VWX::CStreamNodeFactory* pStreams = nullptr;
    if (!m_pRepos->GetStreamFactories().GetAt(DEMO_DEV, pStreams) || pStreams == nullptr)
      return nullptr;
    return static_cast<VWX::CNode*>(VWX::CNodePtr(pStreams->GetStreamPendingMergesNode()));
  }

private:
  std::string FrameLog() const { return m_tFolder.Path() + "/frames.log"; }

  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
  bool m_bReady = false;
};

// The requests of the last refresh by hand, the call's yardstick.
size_t s_nByHandRequests = 0;

void RefreshEachByHand(CShownRules& setting)
{
  // The destination's pending merges, which the call refreshes too.
  if (VWX::CNode* pPending = setting.DestinationPending())
    pPending->Refresh(0, true, false);
  VWX::CNode* pRules = setting.Rules();
  pRules->Refresh(0, true, false);
  const VCM::CArray<VWX::CNodePtr> aRules(pRules->GetChildren());
  for (int i = 0; i < aRules.GetCount(); ++i)
  {
    aRules[i]->Refresh(0, true, false);
    const VCM::CArray<VWX::CNodePtr> aLists(aRules[i]->GetChildren());
    for (int j = 0; j < aLists.GetCount(); ++j)
      aLists[j]->Refresh(0, true, false);
  }
}

void RefreshAfterMergeByHand(benchmark::State& state)
{
  CShownRules& setting = BENCH::Setting<CShownRules>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server");
    return;
  }
  for (auto _ : state)
  {
    const size_t nBefore = setting.Received();
    RefreshEachByHand(setting);
    s_nByHandRequests = setting.Received() - nBefore;
  }
  state.counters["requests"] = static_cast<double>(s_nByHandRequests);
}

void RefreshAfterMergeCall(benchmark::State& state)
{
  CShownRules& setting = BENCH::Setting<CShownRules>();
  if (!setting.IsReady() || s_nByHandRequests == 0)
  {
    state.SkipWithError(setting.IsReady() ? "no refresh by hand to compare with" : "no server");
    return;
  }
  size_t nMost = 0;
  for (auto _ : state)
  {
    const size_t nBefore = setting.Received();
    setting.Factory().RefreshAfterMerge(DEMO_DEV);
    nMost = std::max(nMost, setting.Received() - nBefore);
  }
  state.counters["requests"] = static_cast<double>(nMost);
  state.counters["rules"] = setting.Rules()->GetChildCount();
  // Told beside the times, so that their ratio is still had while missed.
  state.SetLabel(nMost <= s_nByHandRequests ? "requests met (each node once)"
                                            : "requests MISSED (a node refreshed twice)");
}

BENCHMARK(RefreshAfterMergeByHand)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(RefreshAfterMergeCall)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("RefreshAfterMergeCall/iterations:5", "RefreshAfterMergeByHand/iterations:5", 1.5);
