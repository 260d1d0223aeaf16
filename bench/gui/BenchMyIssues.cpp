// My Issues over 20,000 of the user's issues on a local server: a refresh
// of the list node (the server's table brought in line, every row made or
// updated, the counts and the status text) may take at most twice reading
// the same rows from the local table; sorting the rows by Reference at
// most twice sorting the same (type, ID) pairs with std::sort. Five
// iterations each; a smoke run seeds 200 issues.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROReposViewProxy.h"
#include "VROUserIssueEnum.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXIssueViewNode.h"
#include "VWXMyIssueNode.h"
#include "VWXMyIssuesNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace KOLVEX;

int IssueCount()
{
  return BENCH::IsSmokeRun() ? 200 : 20000;
}

class CMyIssuesSetting : public BENCH::CSharedSetting
{
public:
  CMyIssuesSetting() : m_tFolder("kvx-myissues")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--seed-demo", "--add-user", "ann",
                               "--seed-issues", "demo:" + std::to_string(IssueCount()) + ":ann"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(120));
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
      return;
    VWX::CReposNode* pRepos =
      static_cast<VWX::CReposNode*>(m_tLogin.Node()->GetConnectionFactory()->GetReposNode(m_tLogin.View()));
    VWX::CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
    m_pMine = pFactory != nullptr ? static_cast<VWX::CMyIssuesNode*>(pFactory->GetMyIssuesNode()) : nullptr;
    if (m_pMine == nullptr)
      return;
    // The first refresh fills the local table; the benchmarks measure the
    // ones after it, as a user meets them.
    m_pMine->Refresh(0, true, false);
    m_bReady = m_pMine->GetIssueCount() == IssueCount();
  }
  ~CMyIssuesSetting() override
  {
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  bool IsReady() const { return m_bReady; }
  VWX::CMyIssuesNode* MyIssues() const { return m_pMine; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }

private:
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  VWX::CMyIssuesNode* m_pMine = nullptr;
  bool m_bReady = false;
};

CMyIssuesSetting* ReadySetting(benchmark::State& state)
{
  return BENCH::ReadySetting<CMyIssuesSetting>(state, "the server's issues could not be listed");
}

void BM_MyIssuesRefresh(benchmark::State& state)
{
  CMyIssuesSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  for (auto _ : state)
  {
    pSetting->MyIssues()->Refresh(0, true, false);
    benchmark::DoNotOptimize(pSetting->MyIssues()->GetStatusText());
  }
  state.counters["rows"] = pSetting->MyIssues()->GetIssueCount();
}

void BM_ReadUserIssueTable(benchmark::State& state)
{
  CMyIssuesSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  for (auto _ : state)
  {
    VRO::CUserIssueEnum issues(pSetting->View()->GetConnectionID(), pSetting->View()->GetReposID());
    issues.Initialise();
    VRO::TUserIssue record;
    unsigned int nPosition = 0;
    int nRows = 0;
    for (bool b = issues.GetFirst(record, nPosition); b; b = issues.GetNext(record, nPosition))
      ++nRows;
    benchmark::DoNotOptimize(nRows);
  }
}

// The rows in the order the table gives them, reversed so that the sort
// has work to do.
std::vector<VWX::CNodePtr> Rows(VWX::CMyIssuesNode* pMine)
{
  std::vector<VWX::CNodePtr> aRows;
  VWX::CNodePtr child;
  unsigned int nCursor = 0;
  for (bool b = pMine->GetFirstListChildItem(child, nCursor); b; b = pMine->GetNextListChildItem(child, nCursor))
    aRows.push_back(child);
  std::reverse(aRows.begin(), aRows.end());
  return aRows;
}

void BM_MyIssuesSortByReference(benchmark::State& state)
{
  CMyIssuesSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  VWX::CMyIssuesNode* pMine = pSetting->MyIssues();
  const std::vector<VWX::CNodePtr> aRows = Rows(pMine);
  for (auto _ : state)
  {
    // As the list sorts them: by the key the node gives each row.
    const std::vector<size_t> aOrder = VWX::IKeyedSort::KeyedOrder(*pMine, aRows.size(), VWX::CIssueViewNode::N_COL_REF,
                                                               false, [&](size_t n) { return aRows[n]; });
    std::vector<VWX::CNodePtr> aSorted(aOrder.size());
    for (size_t n = 0; n < aOrder.size(); ++n)
      aSorted[n] = aRows[aOrder[n]];
    benchmark::DoNotOptimize(aSorted.data());
  }
  state.counters["rows"] = static_cast<double>(aRows.size());
}

void BM_SortTypeAndIdPairs(benchmark::State& state)
{
  CMyIssuesSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  std::vector<std::pair<uint32_t, uint32_t>> aPairs;
  for (const VWX::CNodePtr& row : Rows(pSetting->MyIssues()))
  {
    const VRO::TUserIssue& record = static_cast<VWX::CMyIssueNode*>(VWX::CMyIssueNodePtr(row))->GetUserIssue();
    aPairs.emplace_back(record.nTypeId, record.nId);
  }
  for (auto _ : state)
  {
    std::vector<std::pair<uint32_t, uint32_t>> aSorted = aPairs;
    std::sort(aSorted.begin(), aSorted.end());
    benchmark::DoNotOptimize(aSorted.data());
  }
}

BENCHMARK(BM_MyIssuesRefresh)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_ReadUserIssueTable)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_MyIssuesSortByReference)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_SortTypeAndIdPairs)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("BM_MyIssuesRefresh/iterations:5", "BM_ReadUserIssueTable/iterations:5", 2.0);
KOLVEX_BENCH_RATIO("BM_MyIssuesSortByReference/iterations:5", "BM_SortTypeAndIdPairs/iterations:5", 2.0);
