// An issue form's history over a local server: BUG-1 with 500 entries that
// name 50 changesets between them. Filling the history control may take at
// most twice the history walk and the 50 changeset look-ups made directly
// through the core: it asks once per changeset, not once per row. Ten
// iterations each.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchServerStore.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROChangeEnum.h"
#include "VROIssue.h"
#include "VROIssueHistoryEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssueHistoryCtrl.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>
#include <wx/listctrl.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace KOLVEX;

const int ENTRIES = 500;
const int CHANGESETS = 50;
// Above the demo's own changesets.
const int FIRST_CHANGESET = 100;

// The changesets and BUG-1's entries, written into the store before the
// client reads them.
bool AddHistory(const std::string& strStore)
{
  // All rows go in as one transaction, so the store gets the whole history or none of it.
  std::string strSql = "BEGIN;";
  for (int i = 0; i < CHANGESETS; ++i)
  {
    const std::string strID = std::to_string(FIRST_CHANGESET + i);
    strSql += "INSERT INTO changeset (id, repository_id, stream_id, id_text, description, display_text) VALUES (" +
              strID + ", 1, 2, '" + strID + "', 'bench', '');";
  }
  // The changesets go round in turn: entries 0, 50, 100 up to 450 name changeset 100, ten entries
  // to each. Neighbouring entries never share one, so remembering only the last look-up would save
  // nothing.
  for (int i = 0; i < ENTRIES; ++i)
    strSql += "INSERT INTO issue_history (issue_id, action_id, operator_id, change_id, description, hours, time) "
              "VALUES (1, 2, 1, " +
              std::to_string(FIRST_CHANGESET + i % CHANGESETS) + ", 'entry " + std::to_string(i) + "', '1', " +
              std::to_string(1767000000 + i) + ");";
  strSql += "COMMIT;";
  return BENCH::RunOnServerStore(strStore, strSql);
}

class CHistorySetting : public BENCH::CSharedSetting
{
public:
  CHistorySetting() : m_tFolder("kvx-issuehistory")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--seed-demo", "--add-user", "ann",
                               "--seed-issues", "demo:1:ann"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(120));
    // The order matters: the server makes the store, the history is written into it, and only then
    // does the client log in. A step that fails leaves the setting not ready.
    if (m_pServer->Port() == 0 || !AddHistory(m_tFolder.Path() + "/data/server.sqlite") ||
        !m_tLogin.LogIn(m_pServer->Port()))
      return;
    VWX::CReposNode* pRepos =
      static_cast<VWX::CReposNode*>(m_tLogin.Node()->GetConnectionFactory()->GetReposNode(m_tLogin.View()));
    m_pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
    if (m_pFactory == nullptr)
      return;
    m_pParent = new wxFrame(nullptr, wxID_ANY, L"issue history");
    // Only the ID is filled in; it is the same 1 the direct walk passes to GetFirst.
    VRO::TIssue issue;
    issue.nId = 1;
    m_pHistory = new VWX::CUserIssueHistoryCtrl(m_pParent, VWX::CPerspectivePtr(), m_pFactory, issue);
    // The control fills its list while it is constructed, so a count other than 500 here means
    // that the entries did not arrive.
    m_bReady = m_pHistory->GetList()->GetItemCount() == ENTRIES;
  }
  ~CHistorySetting() override
  {
    // Null when the set-up stopped early. The history control is the frame's child and goes with
    // it, so it is not deleted here.
    if (m_pParent != nullptr)
      m_pParent->Destroy();
    // The client leaves while its server still runs; the folder, the first member, goes last.
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  bool IsReady() const { return m_bReady; }
  // Valid only once IsReady() is true, as the pointer is null until the set-up gets that far.
  VWX::CUserIssueHistoryCtrl& History() { return *m_pHistory; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }

private:
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  VWX::CReposNodeFactory* m_pFactory = nullptr;
  wxFrame* m_pParent = nullptr;
  VWX::CUserIssueHistoryCtrl* m_pHistory = nullptr;
  bool m_bReady = false;
};

CHistorySetting* ReadySetting(benchmark::State& state)
{
  return BENCH::ReadySetting<CHistorySetting>(state, "the server's history could not be set up");
}

void BM_IssueHistoryFill(benchmark::State& state)
{
  CHistorySetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  for (auto _ : state)
  {
    // The list is already full from the set-up, so the count also shows that a refill replaces the
    // rows: adding to them would give 1000.
    pSetting->History().PopulateList();
    if (pSetting->History().GetList()->GetItemCount() != ENTRIES)
      state.SkipWithError("the history did not fill");
  }
}

// What the control cannot do without: the issue's entries and each named
// changeset once.
void BM_IssueHistoryDirect(benchmark::State& state)
{
  CHistorySetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  for (auto _ : state)
  {
    // The view and the enumeration are fetched again in each round, so their cost counts towards
    // the direct side.
    VRW::TObjectInvokeRef<VRO::CReposView> view = pSetting->View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CIssueHistoryEnum> history = view->GetIssueHistoryEnum();
    int nEntries = 0;
    VRO::TIssueHistory entry;
    for (bool bMore = history->GetFirst(1, entry); bMore; bMore = history->GetNext(entry))
      ++nEntries;
    int nFound = 0;
    for (int i = 0; i < CHANGESETS; ++i)
    {
      VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
        view->EnumSubmittedChange(FIRST_CHANGESET + i, 0, VCM::CString());
      VRO::TChange change;
      // The whole condition is evaluated before the choice: a failed or empty enumeration adds 0,
      // and GetFirst is called only on one that is OK.
      nFound += changes.IsOk() && changes->GetFirst(change) ? 1 : 0;
    }
    // A walk that missed records would look cheaper than it is and make the ratio meaningless.
    if (nEntries != ENTRIES || nFound != CHANGESETS)
      state.SkipWithError("the direct walk found less");
  }
}

BENCHMARK(BM_IssueHistoryFill)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(10));
BENCHMARK(BM_IssueHistoryDirect)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(10));

} // namespace

// The ten in both names is the iteration count set above; the two must change together.
KOLVEX_BENCH_RATIO("BM_IssueHistoryFill/iterations:10", "BM_IssueHistoryDirect/iterations:10", 2.0);
