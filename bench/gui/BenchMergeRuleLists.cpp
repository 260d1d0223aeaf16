// A merge rule with 5,000 pending changesets on a local server: refreshing
// its Pending list and painting it for the first time in a shown list view
// against walking the same enumeration and making its rows alone, at most
// 1.5 times as long, and no request to the server while the list paints and
// scrolls (the server's frame log); sorting the 5,000 rows by "Ref No" or
// "Date" as the list view sorts them (by the keys the list gives) against
// sorting them by "Description" (the list's comparison of each pair), at
// most as long. A smoke run seeds 200 changesets.

#include "BenchFolder.h"
#include "BenchListWindow.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchServerStore.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROMergePath.h"
#include "VROMergePathChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXListView.h"
#include "VWXKeyedSort.h"
#include "VWXMergePathChangesetNode.h"
#include "VWXMergePathPendingChangesetsNode.h"
#include "VWXReposNodeFactory.h"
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

// The same number goes into the server's seeding argument and into the row check of
// PendingListRefresh, so the two move together.
const uint32_t PENDING = BENCH::IsSmokeRun() ? 200 : 5000;
const uint32_t DEMO = 1;
const uint32_t DEMO_DEV = 2;

// The seeded changesets of demo_dev made pending on its rule into demo,
// each with a time of its own.
bool MakePending(const std::string& strStore)
{
  // Both inserts select through this one clause, so the changesets that get a merge state are
  // exactly those that get a time.
  const std::string strBulk =
    "FROM changeset WHERE stream_id = " + std::to_string(DEMO_DEV) + " AND description LIKE 'Bulk change %'";
  // The times are scattered on purpose of the sort: 7919 and 100000 share no factor, so ids less
  // than 100000 apart never get the same time, and time order differs from id order. Id 10 gets
  // offset 79190, while id 13 gives 102947 and wraps to 2947, so the later changeset has the
  // earlier time.
  const std::string strSql =
    "INSERT OR REPLACE INTO merge_state (refno, source, destination, state) SELECT id, " + std::to_string(DEMO_DEV) +
    ", " + std::to_string(DEMO) + ", 1 " + strBulk +
    "; INSERT OR REPLACE INTO changeset_user (changeset_id, user_id, time) SELECT id, 1, 1700000000 + (id * 7919) % "
    "100000 " +
    strBulk + ";";
  return BENCH::RunOnServerStore(strStore, strSql);
}

// The constructor stops at the first step that fails and makes the window last, so a window that
// exists means the folder, server, store and login all succeeded. IsReady relies on this, and the
// benchmarks ask it before they touch Window or Pending, which dereference their pointers
// unchecked.
class CRuleSetting : public BENCH::CSharedSetting
{
public:
  CRuleSetting() : m_tFolder("kvx-rule")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--repository", "demo:0x80002", "--seed-changesets",
                               std::to_string(DEMO_DEV) + ":" + std::to_string(PENDING) + ":1", "--log",
                               FrameLog()},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(120));
    // The order of the tests matters: the store is written only once the server has reported a
    // port, and the login comes after the rows are in place. Port 0 was asked for on the command
    // line, so the real one is read back here, and a 0 here counts as a failed start.
    if (m_pServer->Port() == 0 || !MakePending(m_tFolder.Path() + "/data/server.sqlite") ||
        !m_tLogin.LogIn(m_pServer->Port()))
      return;
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, m_tLogin.View());
    m_tRule.nID = 1;
    // Source and destination have to match the merge_state rows MakePending wrote, or the list
    // would have nothing of them to show.
    m_tRule.nSrcStreamID = DEMO_DEV;
    m_tRule.nDstStreamID = DEMO;
    m_pWindow = std::make_unique<BENCH::CBenchListWindow>(L"pending changesets");
  }
  // Teardown runs against the order of construction. The window and the factory are reset by hand
  // because members are otherwise destroyed only after this body, which would put the logout
  // before them. The server goes last, so that it still runs during the logout; the folder,
  // declared first, outlives them all.
  ~CRuleSetting() override
  {
    m_pWindow.reset();
    m_pRepos.reset();
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  void Rest() override { BENCH::CBenchListWindow::Rest(m_pWindow.get()); }
  void Resume() override { BENCH::CBenchListWindow::Resume(m_pWindow.get()); }
  bool IsReady() const { return m_pWindow != nullptr && Source() != nullptr; }
  BENCH::CBenchListWindow& Window() const { return *m_pWindow; }
  std::string FrameLog() const { return m_tFolder.Path() + "/frames.log"; }
  // The requests the server has received so far.
  size_t Received() const { return BENCH::CBenchListWindow::ReceivedRequests(FrameLog()); }
  // Gives null when the factory was never made or the stream has no node, so IsReady can call it
  // after a setup that stopped early.
  VWX::CStreamNodeFactory* Source() const
  {
    VWX::CStreamNode* pStream = m_pRepos ? static_cast<VWX::CStreamNode*>(m_pRepos->GetStreamNode(DEMO_DEV)) : nullptr;
    return pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  }
  VWX::CNode* Pending() const
  {
    return static_cast<VWX::CNode*>(VWX::CNodePtr(m_pRepos->GetMergePathPendingChangesetsNode(m_tRule)));
  }
  const VRO::TMergePath& Rule() const { return m_tRule; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }

private:
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
  VRO::TMergePath m_tRule;
  std::unique_ptr<BENCH::CBenchListWindow> m_pWindow;
};

void PendingListRefresh(benchmark::State& state)
{
  CRuleSetting& setting = BENCH::Setting<CRuleSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server or no stream");
    return;
  }
  VWX::CListView& tList = setting.Window().List();
  int nRows = 0;
  for (auto _ : state)
  {
    tList.OnNavigateAway(false);
    setting.Pending()->Refresh(0, true, false);
    tList.SetNode(VWX::CNodePtr(setting.Pending()));
    tList.PopulateIfNecessary(true);
    tList.Update();
    nRows = tList.GetItemCount();
  }
  // The refreshes above send requests of their own, so only the growth of the count across the
  // painting is judged. This happens after the loop and adds nothing to the measured time.
  const size_t nBefore = setting.Received();
  setting.Window().PaintEveryRow();
  const size_t nPainted = setting.Received() - nBefore;
  state.counters["rows"] = nRows;
  state.counters["requests_while_painting"] = static_cast<double>(nPainted);
  if (nRows < static_cast<int>(PENDING))
    state.SkipWithError("the list came short");
  else if (nPainted != 0)
    state.SkipWithError("the list asked the server while it painted");
}

// The same enumeration walked, each changeset's row made by its factory.
void PendingEnumerationWalk(benchmark::State& state)
{
  CRuleSetting& setting = BENCH::Setting<CRuleSetting>();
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
    VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum> changes =
      view->EnumMergePathChanges(DEMO_DEV, DEMO, VDB::MERGE_PATH_CHANGE_PENDING);
    // Declared inside the loop, so each pass makes its rows anew and pays for letting them go as
    // well.
    std::vector<VWX::CNodePtr> aRows;
    VRO::TChange change;
    for (bool bMore = changes.IsOk() && changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
      aRows.push_back(VWX::CNodePtr(
        setting.Source()->GetMergePathChangesetNode(setting.Rule(), change, VDB::MERGE_PATH_CHANGE_PENDING)));
    if (changes.IsOk())
      changes->Release();
    nRows = static_cast<int>(aRows.size());
  }
  state.counters["rows"] = nRows;
}

// Hands back a copy of the list's child pointers, so sorting them leaves the node's own order
// alone. The benchmarks call it before their loops, which keeps the refresh out of the sort times.
std::vector<VWX::CNodePtr> ListedRows(VWX::CNode* pList)
{
  pList->Refresh(0, true, false);
  std::vector<VWX::CNodePtr> aRows;
  for (int i = 0; i < pList->GetChildCount(); ++i)
    aRows.push_back(pList->GetChildren()[i]);
  return aRows;
}

// As the list view sorts a column whose list gives keys.
void PendingRowsKeyedSort(benchmark::State& state)
{
  CRuleSetting& setting = BENCH::Setting<CRuleSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server or no stream");
    return;
  }
  VWX::CNode* pList = setting.Pending();
  const std::vector<VWX::CNodePtr> aRows = ListedRows(pList);
  const VWX::IKeyedSort* pKeys = dynamic_cast<const VWX::IKeyedSort*>(pList);
  const char nColumn = static_cast<char>(state.range(0));
  for (auto _ : state)
  {
    // The result holds positions in aRows and the rows stay where they are, so no fresh copy is
    // needed for the next pass.
    const std::vector<size_t> aOrder =
      VWX::IKeyedSort::KeyedOrder(*pKeys, aRows.size(), nColumn, false, [&](size_t n) { return aRows[n]; });
    if (aOrder.size() != aRows.size())
    {
      state.SkipWithError("a row gave no key");
      break;
    }
    benchmark::DoNotOptimize(aOrder.data());
  }
  state.counters["rows"] = static_cast<double>(aRows.size());
}

// A text column: the list compares each pair.
void PendingRowsSortByDescription(benchmark::State& state)
{
  CRuleSetting& setting = BENCH::Setting<CRuleSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server or no stream");
    return;
  }
  VWX::CNode* pList = setting.Pending();
  const std::vector<VWX::CNodePtr> aRows = ListedRows(pList);
  for (auto _ : state)
  {
    // Every pass must sort the unsorted order; a second sort of the same vector would meet rows
    // already in place. The copying is kept off the clock.
    state.PauseTiming();
    std::vector<VWX::CNodePtr> aCopy = aRows;
    state.ResumeTiming();
    std::stable_sort(aCopy.begin(), aCopy.end(), [&](const VWX::CNodePtr& a, const VWX::CNodePtr& b) {
      // Only a negative result means "before", so equal descriptions compare false both ways, as a
      // strict ordering requires, and keep their listed order.
      return pList->Sort(a, b, VWX::CMergePathChangesetNode::N_DESC_COL) < 0;
    });
    benchmark::DoNotOptimize(aCopy.data());
  }
  state.counters["rows"] = static_cast<double>(aRows.size());
}

// A fixed iteration count becomes part of the benchmark's name, which is why the ratio below
// spells out "/iterations:5".
BENCHMARK(PendingEnumerationWalk)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(PendingListRefresh)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(PendingRowsSortByDescription)->Unit(benchmark::kMillisecond);
// Each argument is appended to the name, so the "/2" and "/5" in the ratios below must follow
// these column constants if they change.
BENCHMARK(PendingRowsKeyedSort)
  ->Arg(VWX::CMergePathChangesetNode::N_REFNO_COL)
  ->Arg(VWX::CMergePathChangesetNode::N_DATE_COL)
  ->Unit(benchmark::kMillisecond);

} // namespace

// With a walk of 40 ms, for example, the refresh may take up to 60 ms.
KOLVEX_BENCH_RATIO("PendingListRefresh/iterations:5", "PendingEnumerationWalk/iterations:5", 1.5);
KOLVEX_BENCH_RATIO("PendingRowsKeyedSort/2", "PendingRowsSortByDescription", 1.0);
KOLVEX_BENCH_RATIO("PendingRowsKeyedSort/5", "PendingRowsSortByDescription", 1.0);
