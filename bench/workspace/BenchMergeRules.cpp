// The changesets of a merge rule against the stream's own changesets, in the
// same run: 5,000 changesets pending on a rule listed by the rule's state
// enumeration against the stream's changeset enumeration (view method 4) of
// the same 5,000; and a workspace submit into a rule's source with the
// pending bit against the same submit with no rule from the stream.

#include "BenchRatio.h"
#include "BenchWorkspaceServer.h"
#include "VROChange.h"
#include "VROChangeEnum.h"
#include "VROMergePathChangeEnum.h"
#include "VROMergePathEnum.h"
#include "VROReposView.h"
#include "VROSubmitState.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace KOLVEX;

// A smoke run lists a hundred.
const int PENDING = BENCH::IsSmokeRun() ? 100 : 5000;
const uint32_t DEMO = 1;
const uint32_t DEMO_DEV = 2;
const uint32_t DEMO_TEST = 3;

// The demo with 5,000 more changesets of demo_test, one import each, every
// one pending on the demo's rule from demo_test to demo; a workspace of
// demo_dev at its head.
class CSetting : public BENCH::CBenchServer
{
public:
  CSetting()
  {
    m_strBase = Home() + "/bench-merge-rules";
    m_bReady = StartWithImports(m_strBase, DEMO_TEST, PENDING) && MakePending();
    m_tDev = m_bReady ? NewWorkspace(DEMO_DEV, m_strBase + "/dev", "dev") : VRW::CWorkspacePtr();
    m_bReady = m_tDev.IsOk() && Update(m_tDev);
  }
  ~CSetting() override { m_tDev = VRW::CWorkspacePtr(); }

  VRW::TObjectInvokeRef<VRO::CReposView> ViewOnline() { return View().GetReposViewOnline(); }
  VRW::CWorkspacePtr Dev() { return m_tDev; }
  const std::string& Base() const { return m_strBase; }

private:
  // Every changeset of demo_test but the demo's own pending on the rule.
  bool MakePending()
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOnline();
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
      view.IsOk() ? view->GetStreamChangeEnum(DEMO_TEST) : VRW::TObjectInvokeRef<VRO::CChangeEnum>();
    VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum> states =
      view.IsOk() ? view->EnumMergePathChanges(DEMO_TEST, DEMO, 1) : VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum>();
    if (!changes.IsOk() || !states.IsOk())
      return false;
    int nMade = 0;
    VRO::TChange change;
    for (bool bAt = changes->GetFirst(change); bAt; bAt = changes->GetNext(change))
    {
      VRO::TMergePathChange pending;
      pending.nRefNo = change.nID;
      pending.nSrcStreamID = DEMO_TEST;
      pending.nDstStreamID = DEMO;
      pending.nState = 1;
      nMade += change.pszDescription == L"Imported" && states->Add(pending) == 0 ? 1 : 0;
    }
    changes->Release();
    states->Release();
    return nMade == PENDING;
  }

  std::string m_strBase;
  VRW::CWorkspacePtr m_tDev;
};

CSetting& Setting()
{
  return BENCH::Setting<CSetting>();
}

bool Ready(benchmark::State& state)
{
  return Setting().Ready(state, "the local server did not serve the bench's changesets");
}

// Walks the enumeration to its end; how many records it held.
template <class TEnum>
int Walk(VRW::TObjectInvokeRef<TEnum> changes)
{
  int nCount = 0;
  VRO::TChange change;
  for (bool bAt = changes.IsOk() && changes->GetFirst(change); bAt; bAt = changes->GetNext(change))
    ++nCount;
  if (changes.IsOk())
    changes->Release();
  return nCount;
}

void BM_RulePendingChangesets(benchmark::State& state)
{
  if (!Ready(state))
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = Setting().ViewOnline();
  for (auto _ : state)
    if (Walk(view->EnumMergePathChanges(DEMO_TEST, DEMO, 1)) != PENDING)
      state.SkipWithError("the rule did not list every pending changeset");
}

void BM_StreamChangesets(benchmark::State& state)
{
  if (!Ready(state))
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = Setting().ViewOnline();
  for (auto _ : state)
    if (Walk(view->GetStreamChangeEnum(DEMO_TEST)) != PENDING + BENCH::DEMO_TEST_SEEDED_CHANGESETS)
      state.SkipWithError("the stream did not list its changesets");
}

// The rules from demo_dev: the demo's into demo with the pending bit, or
// none.
bool SetRuleFromDev(bool bPending)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = Setting().ViewOnline();
  VRW::TObjectInvokeRef<VRO::CMergePathEnum> rules = view->GetMergePathEnum(0, DEMO_DEV, false);
  if (!rules.IsOk())
    return false;
  VRO::TMergePath rule;
  const bool bHas = rules->GetFirst(rule);
  bool bDone = true;
  if (bHas && !bPending)
    bDone = rules->Delete(rule.nID) == 0;
  else if (!bHas && bPending)
  {
    rule.nSrcStreamID = DEMO_DEV;
    rule.nDstStreamID = DEMO;
    rule.nFlags = 2;
    bDone = rules->Add(rule) == 0;
  }
  rules->Release();
  return bDone;
}

// One edit of a.txt submitted from the workspace of demo_dev; the edit is
// not timed.
void SubmitEdits(benchmark::State& state)
{
  static int nEdit = 0;
  VRW::CWorkspacePtr dev = Setting().Dev();
  for (auto _ : state)
  {
    state.PauseTiming();
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = dev->GetChangeProxy(nullptr, true);
    VCM::CFilePath path(L"a.txt");
    const bool bEdited = proxy->EditFile(path, 2, nullptr, VCM::CString(), false) == VRW::frSuccess;
    BENCH::WriteBytes(Setting().Base() + "/dev/a.txt", "edit " + std::to_string(++nEdit) + "\n");
    VRW::TObjectInvokeRef<VRO::CReposView> view = Setting().ViewOnline();
    VRW::TObjectInvokeRef<VRO::CSubmitState> submit =
      !bEdited || proxy->Commit(false) ? VRW::TObjectInvokeRef<VRO::CSubmitState>() : view->BeginSubmit(dev, L"");
    state.ResumeTiming();
    if (!submit.IsOk() || submit->SubmitToServer(L"bench edit", nullptr))
    {
      state.SkipWithError("the submit failed");
      return;
    }
    state.PauseTiming();
    submit->Release();
    state.ResumeTiming();
  }
}

void BM_SubmitIntoPendingRuleSource(benchmark::State& state)
{
  if (!Ready(state))
    return;
  if (!SetRuleFromDev(true))
    state.SkipWithError("the rule was not made");
  else
    SubmitEdits(state);
}

void BM_SubmitWithoutRule(benchmark::State& state)
{
  if (!Ready(state))
    return;
  if (!SetRuleFromDev(false))
    state.SkipWithError("the rule was not deleted");
  else
    SubmitEdits(state);
}

} // namespace

BENCHMARK(BM_RulePendingChangesets)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(20));
BENCHMARK(BM_StreamChangesets)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(20));
BENCHMARK(BM_SubmitWithoutRule)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(40));
BENCHMARK(BM_SubmitIntoPendingRuleSource)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(40));

KOLVEX_BENCH_RATIO("BM_RulePendingChangesets", "BM_StreamChangesets", 1.5);
KOLVEX_BENCH_RATIO("BM_SubmitIntoPendingRuleSource", "BM_SubmitWithoutRule", 1.2);
