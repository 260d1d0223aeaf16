// The issue search over 100,000 issues of a local server, 10,000 of which
// hold "needle": from Find to the last row listed the GUI thread never
// goes more than 100 ms without turning its loop (the search runs on a
// thread of its own, the rows fill in the list's bounded steps); and
// listing the matches, from the search's completion to every row shown,
// takes at most three times std::sort of the same 10,000 (type, ID,
// reference) keys. Five iterations each; a smoke run seeds 1,000 issues.

#include "BenchFolder.h"
#include "BenchListStall.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROIssueEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXIssueFindResultNode.h"
#include "VWXIssueSearchDlg.h"
#include "VWXListView.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <benchmark/benchmark.h>

#include <wx/evtloop.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace KOLVEX;
using BENCH::TClock;

// Sets both the number of issues seeded and, through MatchCount, the number of rows expected, so
// the two cannot drift apart.
int IssueCount()
{
  return BENCH::IsSmokeRun() ? 1000 : 100000;
}

// The seed marks every tenth issue.
size_t MatchCount()
{
  // 10,000 matches in a full run, 100 in a smoke run; both issue counts divide by ten exactly.
  return static_cast<size_t>(IssueCount() / 10);
}

class CIssueSearchSetting : public BENCH::CSharedSetting
{
public:
  // Each step that fails returns early and leaves m_bReady false.
  CIssueSearchSetting() : m_tFolder("kvx-issuesearch")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    // Port 0 lets the system pick a free port; Port() then gives the one to log in to, with 0
    // taken as a failed start.
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--seed-demo", "--add-user", "ann",
                               "--seed-issues", "demo:" + std::to_string(IssueCount()) + ":ann"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(300));
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
      return;
    VWX::CReposNode* pRepos =
      static_cast<VWX::CReposNode*>(m_tLogin.Node()->GetConnectionFactory()->GetReposNode(m_tLogin.View()));
    m_pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
    // The order matters: the matches are read only with a factory at hand, and counted only after
    // reading. With 9,999 matches instead of 10,000 the setting is not ready, as the timings would
    // cover the wrong amount of work.
    m_bReady = m_pFactory != nullptr && ReadMatches() && m_aMatches.size() == MatchCount();
  }
  ~CIssueSearchSetting() override
  {
    // The logout comes while the server still runs. The folder, declared first, is destroyed last,
    // after the server that keeps its data there.
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  bool IsReady() const { return m_bReady; }
  VWX::CReposNodeFactory* Factory() const { return m_pFactory; }
  const std::vector<VRO::TIssue>& Matches() const { return m_aMatches; }

private:
  // Asks the repository view directly, without the dialog, so that the listing and the sort work
  // on the same issues. Finding nothing still returns true; the constructor's count check catches
  // that.
  bool ReadMatches()
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_tLogin.View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CIssueEnum> found =
      view.IsOk() ? view->GetIssueSearchEnum(L"needle", false, VCM::CArray<unsigned int>())
                  : VRW::TObjectInvokeRef<VRO::CIssueEnum>();
    if (!found.IsOk())
      return false;
    VRO::TIssue issue;
    unsigned int nPosition = 0;
    for (bool b = found->GetFirst(issue, nPosition); b; b = found->GetNext(issue, nPosition))
      m_aMatches.push_back(issue);
    return true;
  }

  // Members are destroyed in reverse order, so the folder has to stay ahead of the server and the
  // login.
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  VWX::CReposNodeFactory* m_pFactory = nullptr;
  std::vector<VRO::TIssue> m_aMatches;
  bool m_bReady = false;
};

CIssueSearchSetting* ReadySetting(benchmark::State& state)
{
  return BENCH::ReadySetting<CIssueSearchSetting>(state, "the server's issues could not be searched");
}

// Ticks while the loop turns, ends it once the condition holds; the
// longest stretch between two ticks.
double TurnUntil(const std::function<bool()>& fnDone, TClock::time_point tStart)
{
  // Unlike CStepMeter, this ends on a condition of the caller's: while the search thread runs, the
  // list may have no pending work yet.
  class CMeter : public wxTimer
  {
  public:
    // Counting from tStart makes whatever the caller did before the first tick part of the first
    // stretch.
    CMeter(const std::function<bool()>& fnDone, TClock::time_point tStart) : m_fnDone(fnDone), m_tLast(tStart) {}
    void Notify() override
    {
      const TClock::time_point tNow = TClock::now();
      // Ticks at 1, 2 and 42 ms after the start give a longest stretch of 40 ms.
      m_dLongest = std::max(m_dLongest, BENCH::Milliseconds(tNow - m_tLast));
      m_tLast = tNow;
      if (m_fnDone() && m_pLoop != nullptr)
        m_pLoop->Exit();
    }
    // Only a reference, so the function must outlive the meter; here it is TurnUntil's own
    // parameter.
    const std::function<bool()>& m_fnDone;
    TClock::time_point m_tLast;
    wxEventLoopBase* m_pLoop = nullptr;
    double m_dLongest = 0;
  } tMeter(fnDone, tStart);
  tMeter.Start(1);
  wxGUIEventLoop tLoop;
  tMeter.m_pLoop = &tLoop;
  tLoop.Run();
  tMeter.Stop();
  // The time since the last tick counts too, including the final check of the condition and the
  // loop's exit.
  return std::max(tMeter.m_dLongest, BENCH::Milliseconds(TClock::now() - tMeter.m_tLast));
}

bool ListsEveryMatch(VWX::CIssueSearchDlg& tDialog)
{
  // All three are needed: the search can be over before its rows are in, and the row count alone
  // does not tell whether list work is still pending.
  return !tDialog.IsSearching() && !tDialog.GetListView()->HasPendingWork() &&
         static_cast<size_t>(tDialog.GetListView()->GetItemCount()) == MatchCount();
}

void IssueSearchFindLongestStall(benchmark::State& state)
{
  CIssueSearchSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  for (auto _ : state)
  {
    VWX::CIssueSearchDlg tDialog(nullptr, pSetting->Factory());
    tDialog.Show();
    // ChangeValue, unlike SetValue, sends no text event, so nothing reacts before the clock
    // starts.
    wxDynamicCast(tDialog.FindWindow(XRCID("edtFindText")), wxTextCtrl)->ChangeValue(L"needle");
    wxCommandEvent tEvent(wxEVT_BUTTON, XRCID("btnFind"));
    const TClock::time_point tStart = TClock::now();
    // Called directly rather than posted, so the handler's own time on the GUI thread falls into
    // the first stretch.
    tDialog.OnFind(tEvent);
    const double dLongest = TurnUntil([&] { return ListsEveryMatch(tDialog); }, tStart);
    // Manual time is in seconds: a stall of 85 ms is reported as 0.085.
    state.SetIterationTime(dLongest / 1000.0);
    state.counters["longest_ms"] = dLongest;
    state.counters["total_ms"] = BENCH::Milliseconds(TClock::now() - tStart);
    if (!ListsEveryMatch(tDialog))
      state.SkipWithError("the dialog did not list every match");
    tDialog.Hide();
  }
}

void IssueSearchListMatches(benchmark::State& state)
{
  CIssueSearchSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  VWX::CIssueSearchDlg tDialog(nullptr, pSetting->Factory());
  tDialog.Show();
  for (auto _ : state)
  {
    // The rows of the previous iteration are cleared before the measure starts, as one dialog
    // serves them all.
    tDialog.GetListView()->OnNavigateAway(false);
    static_cast<VWX::CIssueFindResultNode*>(tDialog.GetResultNode())->Empty();
    // Copied outside the measure, because ShowFound is handed the vector by move and the shared
    // matches must survive for later iterations.
    std::vector<VRO::TIssue> aFound = pSetting->Matches();
    const BENCH::TMeasure tMeasure =
      BENCH::MeasureWork(*tDialog.GetListView(), [&] { tDialog.ShowFound(std::move(aFound), false); });
    // The whole work counts here, final paint included, not the longest stall.
    state.SetIterationTime(tMeasure.dTotal / 1000.0);
    state.counters["longest_ms"] = tMeasure.dLongest;
    if (static_cast<size_t>(tDialog.GetListView()->GetItemCount()) != MatchCount())
      state.SkipWithError("the list did not show every match");
  }
  tDialog.Hide();
}

void SortSearchKeys(benchmark::State& state)
{
  CIssueSearchSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  // Tuples compare field by field: type 1 with ID 20 sorts before type 2 with ID 3, and the
  // reference decides only when both are equal.
  std::vector<std::tuple<uint32_t, uint32_t, VCM::CString>> aKeys;
  for (const VRO::TIssue& issue : pSetting->Matches())
    aKeys.emplace_back(issue.nTypeId, issue.nId, issue.strRef);
  // Reversed, so that the sort has work to do.
  std::reverse(aKeys.begin(), aKeys.end());
  for (auto _ : state)
  {
    // Every iteration needs the reversed order again, so it sorts a fresh copy, made within the
    // timed loop.
    std::vector<std::tuple<uint32_t, uint32_t, VCM::CString>> aSorted = aKeys;
    std::sort(aSorted.begin(), aSorted.end());
    benchmark::DoNotOptimize(aSorted.data());
  }
}

// The iteration count and manual time become part of the benchmark's name; changing either here
// means changing the names in the checks below.
BENCHMARK(IssueSearchFindLongestStall)->UseManualTime()->Iterations(BENCH::SmokeOr(5))->Unit(benchmark::kMillisecond);
BENCHMARK(IssueSearchListMatches)->UseManualTime()->Iterations(BENCH::SmokeOr(5))->Unit(benchmark::kMillisecond);
BENCHMARK(SortSearchKeys)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_CEILING("IssueSearchFindLongestStall/iterations:5/manual_time", 0.1);
// If the sort takes 5 ms, the listing may take up to 15 ms.
KOLVEX_BENCH_RATIO("IssueSearchListMatches/iterations:5/manual_time", "SortSearchKeys/iterations:5", 3.0);
