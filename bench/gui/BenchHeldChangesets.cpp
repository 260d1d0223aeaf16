// demo_dev with 10,000 shelved and 10,000 review changesets written into
// the local server's store: refreshing "Shelved Changesets" and "Review
// Changesets" against walking the same two enumerations directly, at most
// twice as long; and sorting the 10,000 review rows by "Ref No" as the list
// asks the node against sorting the same 10,000 numbers, at most twice as
// long.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchServerStore.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXChangesetNode.h"
#include "VWXKeyedSort.h"
#include "VWXReposNodeFactory.h"
#include "VWXReviewChangesetNode.h"
#include "VWXReviewChangesetsNode.h"
#include "VWXShelveChangesetsNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

// A single local server and login, built on first use and shared, stand behind three of the four
// benchmarks: two read both held lists, one through the nodes and one through the bare
// enumerations, and the third sorts rows the review node has already fetched. The fourth needs no
// server and sorts plain integers as the baseline. HELD counts changesets of each kind, so a full
// run stores 20,000 rows.
const uint32_t HELD = BENCH::IsSmokeRun() ? 500 : 10000;
const uint32_t DEMO_DEV = 2;

// The shelved (kind 0) and review (kind 1) changesets of demo_dev, in
// one transaction before the client lists them.
bool AddHeld(const std::string& strStore, uint32_t nEach)
{
  // The recursive query counts from 1 to nEach and is crossed with the two kinds and the one
  // matching stream row: 10,000 gives 20,000 inserts. Row i gets the time 1700000000 + 60 * i, a
  // minute after the one before it, and both kinds share it. The count starts at 1
  // unconditionally, so nEach of 0 would still insert one row of each kind.
  const std::string strInsert =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(nEach) +
    ") INSERT INTO shelveset (repository_id, stream_id, kind, description, client_name, time) SELECT s.repository_id, "
    "s.id, k.kind, 'held ' || n.i, 'bulk@host', 1700000000 + n.i * 60 FROM n, stream s, (SELECT 0 AS kind UNION ALL "
    "SELECT 1) k WHERE s.id = " +
    std::to_string(DEMO_DEV);
  return BENCH::RunOnServerStore(strStore, strInsert);
}

// A constructor that gives up early leaves m_pRepos null, which IsReady reports through Factory,
// so each benchmark using this setting has to ask IsReady first.
class CHeldSetting : public BENCH::CSharedSetting
{
public:
  CHeldSetting() : m_tFolder("kvx-held")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    // Port 0 asks the system for any free port, so the login has to use the number Port() reports.
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--repository", "demo:0x298A2"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(120));
    // The order of the three tests matters: the server must be up, then the rows go into its
    // store, and only then does the client log in, so its lists cannot have been read before the
    // rows exist.
    if (m_pServer->Port() == 0 || !AddHeld(m_tFolder.Path() + "/data/server.sqlite", HELD) ||
        !m_tLogin.LogIn(m_pServer->Port()))
      return;
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, m_tLogin.View());
  }
  // Torn down against the order of construction: the nodes work on the login's view, and the
  // logout comes while the server is still running.
  ~CHeldSetting() override
  {
    m_pRepos.reset();
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  bool IsReady() const { return Factory() != nullptr; }
  VWX::CStreamNodeFactory* Factory() const
  {
    VWX::CStreamNode* pStream = m_pRepos ? static_cast<VWX::CStreamNode*>(m_pRepos->GetStreamNode(DEMO_DEV)) : nullptr;
    return pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  }
  // Factory() is dereferenced unchecked here and in Reviews(), so both may be called only once
  // IsReady() has returned true.
  VWX::CNode* Shelved() const { return static_cast<VWX::CNode*>(VWX::CNodePtr(Factory()->GetShelveChangesetsNode())); }
  VWX::CNode* Reviews() const { return static_cast<VWX::CNode*>(VWX::CNodePtr(Factory()->GetReviewChangesetsNode())); }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }

private:
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
};

void HeldListsRefresh(benchmark::State& state)
{
  CHeldSetting& setting = BENCH::Setting<CHeldSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server or no stream");
    return;
  }
  int nRows = 0;
  for (auto _ : state)
  {
    setting.Shelved()->Refresh(0, true, false);
    setting.Reviews()->Refresh(0, true, false);
    nRows = setting.Shelved()->GetChildCount() + setting.Reviews()->GetChildCount();
  }
  state.counters["rows"] = nRows;
  // Both lists together must hold at least 2 * HELD rows, 20,000 in a full run; a short list would
  // make the refresh look faster than it is. More rows are accepted.
  if (nRows < static_cast<int>(2 * HELD))
    state.SkipWithError("the lists came short");
}

// Counts by GetFirst and GetNext until one returns false, then releases the enumeration; a
// reference that is not Ok counts as 0.
int Walk(VRW::TObjectInvokeRef<VRO::CChangeEnum> changes)
{
  int nCount = 0;
  VRO::TChange change;
  for (bool bMore = changes.IsOk() && changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
    ++nCount;
  if (changes.IsOk())
    changes->Release();
  return nCount;
}

void HeldEnumerationsWalk(benchmark::State& state)
{
  CHeldSetting& setting = BENCH::Setting<CHeldSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server or no stream");
    return;
  }
  int nRows = 0;
  for (auto _ : state)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = setting.View()->GetReposViewOnline();
    if (!view.IsOk())
      break;
    nRows = Walk(view->EnumShelveChanges(DEMO_DEV)) + Walk(view->EnumReviewChanges(DEMO_DEV));
  }
  state.counters["rows"] = nRows;
}

// The rows in the order the server gave them, sorted by "Ref No" as the
// list sorts them: by the key the node gives each row.
void ReviewRowsSortByRefNo(benchmark::State& state)
{
  CHeldSetting& setting = BENCH::Setting<CHeldSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server or no stream");
    return;
  }
  VWX::CNode* pReviews = setting.Reviews();
  pReviews->Refresh(0, true, false);
  std::vector<VWX::CNodePtr> aRows;
  // Taken from the last child to the first, so the sort starts from the reverse of the node's
  // child order.
  for (int i = pReviews->GetChildCount() - 1; i >= 0; --i)
    aRows.push_back(pReviews->GetChildren()[i]);
  for (auto _ : state)
  {
    state.PauseTiming();
    std::vector<VWX::CNodePtr> aCopy = aRows;
    state.ResumeTiming();
    // KeyedOrder returns positions, not rows, so the loop after it puts the rows in place inside
    // the timing: an order of 2, 0, 1 makes aCopy[2] the first sorted row.
    const std::vector<size_t> aOrder =
      VWX::IKeyedSort::KeyedOrder(*dynamic_cast<VWX::IKeyedSort*>(pReviews), aCopy.size(), VWX::CChangesetNode::N_REFNO_COL,
                             false, [&](size_t n) { return aCopy[n]; });
    std::vector<VWX::CNodePtr> aSorted(aOrder.size());
    for (size_t n = 0; n < aOrder.size(); ++n)
      aSorted[n] = aCopy[aOrder[n]];
    benchmark::DoNotOptimize(aSorted.data());
  }
  state.counters["rows"] = static_cast<double>(aRows.size());
}

void StdSortReviewNumbers(benchmark::State& state)
{
  std::vector<uint32_t> aNumbers;
  // Strictly descending input, from HELD + 1 down to 1; stopping at n > 0 keeps the unsigned
  // counter from wrapping.
  for (uint32_t n = HELD + 1; n > 0; --n)
    aNumbers.push_back(n);
  for (auto _ : state)
  {
    state.PauseTiming();
    // std::sort works in place, so without a fresh copy every pass after the first would sort
    // numbers already in order.
    std::vector<uint32_t> aCopy = aNumbers;
    state.ResumeTiming();
    std::sort(aCopy.begin(), aCopy.end());
    benchmark::DoNotOptimize(aCopy.data());
  }
}

BENCHMARK(HeldEnumerationsWalk)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(HeldListsRefresh)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(StdSortReviewNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(ReviewRowsSortByRefNo)->Unit(benchmark::kMillisecond);

} // namespace

// The names must match what the library reports: a fixed iteration count adds "/iterations:5", so
// changing the 5 in the registrations means changing it here too. The two sorts fix no count and
// keep their plain names.
KOLVEX_BENCH_RATIO("HeldListsRefresh/iterations:5", "HeldEnumerationsWalk/iterations:5", 2.0);
KOLVEX_BENCH_RATIO("ReviewRowsSortByRefNo", "StdSortReviewNumbers", 2.0);
