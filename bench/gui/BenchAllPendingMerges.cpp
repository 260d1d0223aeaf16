// "All Pending Merges" of a repository on a local server, refreshed and
// shown in a list that paints: over 200 merge rules with 10 changesets
// waiting on each, against one rule with 2,000 waiting, in the same run:
// at most twice as long. The requests of a refresh after the first are
// counted against one per rule and three more (the server's frame log,
// told in the label); painting the list again must ask nothing. A smoke
// run takes 20 rules of 5 against one of 100.

#include "BenchFolder.h"
#include "BenchListWindow.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VWXAllPendingMergeChangesetsNode.h"
#include "VWXListView.h"
#include "VWXReposNodeFactory.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const uint32_t MANY_RULES = BENCH::IsSmokeRun() ? 20 : 200;
const uint32_t PENDING_EACH = BENCH::IsSmokeRun() ? 5 : 10;
const uint32_t PENDING_ALL = MANY_RULES * PENDING_EACH;

// One rule from every seeded stream into the repository's root stream,
// and nPending changesets of each stream waiting on its rule.
bool StoreRules(const std::string& strStore, uint32_t nPending)
{
  sqlite3* pDb = nullptr;
  bool bDone = sqlite3_open_v2(strStore.c_str(), &pDb, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  sqlite3_busy_timeout(pDb, 5000);
  const std::string strSql =
    "CREATE TEMP TABLE bench_root AS SELECT s.id AS root, s.repository_id AS repo FROM stream s JOIN repository r "
    "ON r.id = s.repository_id WHERE r.name = 'bench' AND s.parent_id IS NULL AND s.folder_id IS NULL AND "
    "s.is_folder = 0 ORDER BY s.id LIMIT 1;"
    "CREATE TEMP TABLE bench_source AS SELECT s.id AS id, s.repository_id AS repo FROM stream s, bench_root b "
    "WHERE s.repository_id = b.repo AND s.is_folder = 0 AND s.name GLOB 'bench_s*';"
    "INSERT INTO merge_path (repository_id, source_stream_id, dest_stream_id, flags) SELECT b.repo, s.id, b.root, 0 "
    "FROM bench_source s, bench_root b;"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
    std::to_string(nPending) +
    ") INSERT INTO changeset (repository_id, stream_id, id_text, description, display_text) "
    "SELECT s.repo, s.id, '', 'Waiting change ' || i, '' FROM bench_source s, n;"
    "UPDATE changeset SET id_text = CAST(id AS TEXT) WHERE id_text = '' AND description GLOB 'Waiting change *';"
    "INSERT INTO merge_state (refno, source, destination, state) SELECT c.id, c.stream_id, b.root, 1 "
    "FROM changeset c, bench_root b WHERE c.description GLOB 'Waiting change *';";
  bDone = bDone && sqlite3_exec(pDb, strSql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(pDb);
  return bDone;
}

// A repository of nRules streams, each with a rule into the root stream
// and nPending changesets waiting on it; the list that shows the node.
class CPendingMergesSetting
{
public:
  CPendingMergesSetting(const char* pszFolder, uint32_t nRules, uint32_t nPending) : m_tFolder(pszFolder)
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    m_strLog = m_tFolder.Path() + "/frames.log";
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--repository", "bench:0x80002", "--seed-streams",
                               "bench:" + std::to_string(nRules) + ":0", "--log", m_strLog},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(300));
    if (m_pServer->Port() == 0 || !StoreRules(m_tFolder.Path() + "/data/server.sqlite", nPending) ||
        !m_tLogin.LogIn(m_pServer->Port(), L"bench"))
      return;
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, m_tLogin.View());
    m_pWindow = std::make_unique<BENCH::CBenchListWindow>(L"all pending merges");
    m_nRules = nRules;
    m_nPending = nPending;
  }
  ~CPendingMergesSetting()
  {
    m_pWindow.reset();
    m_pRepos.reset();
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  void RestWindow() const { BENCH::CBenchListWindow::Rest(m_pWindow.get()); }
  void ResumeWindow() const { BENCH::CBenchListWindow::Resume(m_pWindow.get()); }
  bool IsReady() const { return m_pWindow != nullptr; }
  VWX::CNode* Node() const
  {
    return static_cast<VWX::CAllPendingMergeChangesetsNode*>(m_pRepos->GetAllPendingMergeChangesetsNode());
  }
  VWX::CListView& List() const { return m_pWindow->List(); }
  uint32_t Rules() const { return m_nRules; }
  uint32_t Rows() const { return m_nRules * m_nPending; }
  // The requests the server has received so far.
  size_t Received() const { return BENCH::CBenchListWindow::ReceivedRequests(m_strLog); }

private:
  BENCH::CBenchFolder m_tFolder;
  std::string m_strLog;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
  std::unique_ptr<BENCH::CBenchListWindow> m_pWindow;
  uint32_t m_nRules = 0;
  uint32_t m_nPending = 0;
};

class CManyRules : public BENCH::CSharedSetting, public CPendingMergesSetting
{
public:
  CManyRules() : CPendingMergesSetting("kvx-pending-many", MANY_RULES, PENDING_EACH) {}
  void Rest() override { RestWindow(); }
  void Resume() override { ResumeWindow(); }
};

class COneRule : public BENCH::CSharedSetting, public CPendingMergesSetting
{
public:
  COneRule() : CPendingMergesSetting("kvx-pending-one", 1, PENDING_ALL) {}
  void Rest() override { RestWindow(); }
  void Resume() override { ResumeWindow(); }
};

// The node refreshed and the list filled and painted, as opening it does.
void MeasureRefreshAndPaint(benchmark::State& state, CPendingMergesSetting& setting)
{
  if (!setting.IsReady())
  {
    state.SkipWithError("no server");
    return;
  }
  VWX::CNode* pNode = setting.Node();
  size_t nMostRequests = 0;
  size_t nFirstRequests = 0;
  int nRows = 0;
  for (auto _ : state)
  {
    const size_t nBefore = setting.Received();
    setting.List().OnNavigateAway(false);
    pNode->Refresh(0, true, false);
    setting.List().SetNode(VWX::CNodePtr(pNode));
    setting.List().PopulateIfNecessary(true);
    setting.List().Update();
    nRows = setting.List().GetItemCount();
    state.PauseTiming();
    if (nFirstRequests == 0)
      nFirstRequests = setting.Received() - nBefore;
    else
      nMostRequests = std::max(nMostRequests, setting.Received() - nBefore);
    state.ResumeTiming();
  }
  // Painting again reads what the rows hold, the count included.
  const size_t nBefore = setting.Received();
  for (int n = 0; n < 10; ++n)
  {
    setting.List().wxWindow::Refresh();
    setting.List().Update();
  }
  const size_t nRepaint = setting.Received() - nBefore;
  state.counters["rows"] = nRows;
  state.counters["requests_per_refresh"] = static_cast<double>(nMostRequests);
  state.counters["requests_first"] = static_cast<double>(nFirstRequests);
  state.counters["requests_per_repaint"] = static_cast<double>(nRepaint);
  // The request target is told beside the times, so that the ratio of
  // the times is still had while it is missed.
  // The first refresh also fetches what the later ones find cached: with
  // a single refresh (a smoke run) there is none to judge.
  if (state.iterations() < 2)
    state.SetLabel("requests not judged (one refresh)");
  else
    state.SetLabel(nMostRequests <= setting.Rules() + 3 ? "requests met" : "requests MISSED (rules + 3)");
  if (nRows < static_cast<int>(setting.Rows()))
    state.SkipWithError("the list came short");
  else if (nRepaint != 0)
    state.SkipWithError("the list asked the server while it painted");
}

void AllPendingMergesManyRules(benchmark::State& state)
{
  MeasureRefreshAndPaint(state, BENCH::Setting<CManyRules>());
}

void AllPendingMergesOneRule(benchmark::State& state)
{
  MeasureRefreshAndPaint(state, BENCH::Setting<COneRule>());
}

BENCHMARK(AllPendingMergesOneRule)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(AllPendingMergesManyRules)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("AllPendingMergesManyRules/iterations:5", "AllPendingMergesOneRule/iterations:5", 2.0);
