// My Reviews over 2,000 review issues of the user, each over one of 2,000
// changesets held for review on demo_dev, written into the local server's
// store: a refresh of the node (both enumerations, every row made or
// updated) may take at most twice walking the same two enumerations once
// each. Five iterations each; a smoke run seeds 200.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchServerStore.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROChangeEnum.h"
#include "VROIssueEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXMyReviewsNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

// Counts only the added reviews; the seeded one comes on top, so the node lists 201 rows in a
// smoke run and 2,001 otherwise. The insert and the readiness check both use this value and so
// stay in step.
int ReviewCount()
{
  return BENCH::IsSmokeRun() ? 200 : 2000;
}

// The held review changesets of demo_dev and one review issue of the
// seeded review's type and owner over each, in one transaction.
bool AddReviews(const std::string& strStore, int nCount)
{
  const std::string strCount = std::to_string(nCount);
  // Changeset 3 and the issue over it are the pattern for every copy, so both must exist already.
  // The issue numbers continue after 1: with 200 copies and changeset 3 the highest before, the
  // new ids run from 4 to 203, giving 1 + (4 - 203 + 200) = 2 up to 201, and the counter ends at
  // 201. This relies on the new ids being consecutive. The 'review ' prefix is how the second
  // insert finds the changesets made by the first.
  const std::string strSql =
    "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + strCount +
    ") INSERT INTO shelveset (repository_id, stream_id, kind, description, client_name, time) SELECT repository_id, "
    "stream_id, 1, 'review ' || n.i, 'bulk@host', time + n.i FROM n, shelveset WHERE id = 3; "
    "INSERT INTO issue (repository_id, type_id, number, state_id, owner_id, review_change_id) SELECT r.repository_id, "
    "r.type_id, 1 + (h.id - (SELECT MAX(id) FROM shelveset) + " +
    strCount +
    "), r.state_id, r.owner_id, h.id FROM shelveset h, issue r WHERE r.review_change_id = 3 AND h.description LIKE "
    "'review %'; UPDATE issue_type SET counter = " +
    std::to_string(nCount + 1) + " WHERE name = 'Review'; COMMIT;";
  return BENCH::RunOnServerStore(strStore, strSql);
}

// Set up entirely in the constructor; an early return leaves m_bReady false and the node pointers
// possibly null, so they may be used only once IsReady() holds.
class CMyReviewsSetting : public BENCH::CSharedSetting
{
public:
  CMyReviewsSetting() : m_tFolder("kvx-myreviews")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    // Port 0 lets the system pick a free port, which Port() then reports. The seeding options
    // supply the review that AddReviews copies.
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--seed-demo", "--add-user", "ann",
                               "--repository", "demo:0x298A2", "--seed-review", "ann"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(120));
    // The order matters: the store is filled only once the server has a port, and the login comes
    // last, so the first refresh already finds all the reviews.
    if (m_pServer->Port() == 0 || !AddReviews(m_tFolder.Path() + "/data/server.sqlite", ReviewCount()) ||
        !m_tLogin.LogIn(m_pServer->Port()))
      return;
    VWX::CReposNode* pRepos =
      static_cast<VWX::CReposNode*>(m_tLogin.Node()->GetConnectionFactory()->GetReposNode(m_tLogin.View()));
    m_pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
    m_pReviews = m_pFactory != nullptr ? static_cast<VWX::CMyReviewsNode*>(m_pFactory->GetMyReviewsNode()) : nullptr;
    if (m_pReviews == nullptr)
      return;
    // The first refresh makes the rows; the benchmark measures the ones
    // after it, as a user meets them.
    m_pReviews->Refresh(0, true, false);
    // The added reviews plus the seeded one; any other count means the benchmarks would compare
    // different work.
    m_bReady = m_pReviews->GetReviewsCount() == ReviewCount() + 1;
  }
  // Logs out while the server still runs. This also runs after a setup that stopped early, when
  // there may be no login or server.
  ~CMyReviewsSetting() override
  {
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  bool IsReady() const { return m_bReady; }
  VWX::CMyReviewsNode* Reviews() const { return m_pReviews; }
  VWX::CReposNodeFactory* Factory() const { return m_pFactory; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }

private:
  // Declared first and so destroyed last, after the server that keeps its data in it.
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  // Neither node pointer is owned here; both were reached through the login's connection node.
  VWX::CReposNodeFactory* m_pFactory = nullptr;
  VWX::CMyReviewsNode* m_pReviews = nullptr;
  bool m_bReady = false;
};

CMyReviewsSetting* ReadySetting(benchmark::State& state)
{
  return BENCH::ReadySetting<CMyReviewsSetting>(state, "the server's reviews could not be listed");
}

void BM_MyReviewsRefresh(benchmark::State& state)
{
  CMyReviewsSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  for (auto _ : state)
  {
    pSetting->Reviews()->Refresh(0, true, false);
    benchmark::DoNotOptimize(pSetting->Reviews()->GetReviewsCount());
  }
  state.counters["rows"] = pSetting->Reviews()->GetReviewsCount();
}

void BM_WalkIssuesAndReviewChanges(benchmark::State& state)
{
  CMyReviewsSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  // Made before the loop, so that only the enumerations are timed.
  const VCM::CString strFilter = pSetting->Factory()->GetConnectionFactory()->GetMyIssuesFilter(true);
  for (auto _ : state)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = pSetting->View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view->GetIssueEnum(strFilter, true, false);
    VRW::TObjectInvokeRef<VRO::CChangeEnum> reviews = view->EnumReviewChanges(0);
    int nRecords = 0;
    VRO::TIssue issue;
    // One cursor serves both walks, as the second begins with its own GetFirst after the first has
    // ended.
    unsigned int nPosition = 0;
    for (bool b = issues->GetFirst(issue, nPosition); b; b = issues->GetNext(issue, nPosition))
      ++nRecords;
    VRO::TChange change;
    for (bool b = reviews->GetFirst(change, nPosition); b; b = reviews->GetNext(change, nPosition))
      ++nRecords;
    // Both enumerations are released within the iteration, so each pass fetches them anew.
    reviews->Release();
    issues->Release();
    benchmark::DoNotOptimize(nRecords);
  }
}

BENCHMARK(BM_MyReviewsRefresh)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_WalkIssuesAndReviewChanges)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

// The names include the iteration count the library appends, so they must change together with the
// 5 in the registrations above.
KOLVEX_BENCH_RATIO("BM_MyReviewsRefresh/iterations:5", "BM_WalkIssuesAndReviewChanges/iterations:5", 2.0);
