// The merge issues wizard's issue list over 10,000 issues the local server
// offers for a merge into demo: the "Merge Issues" node given its stream,
// refreshed, its ticks cleared and shown in a check-box list that paints,
// against the enumeration walk and the issue nodes made from it alone, in
// the same run: at most one and a half times as long. The list then paints
// and scrolls to its end without a message to the server.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchServerList.h"
#include "VROIssueEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXIssueNode.h"
#include "VWXListView.h"
#include "VWXMergeIssuesNode.h"
#include "VWXReposNodeFactory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const uint32_t ISSUES = BENCH::IsSmokeRun() ? 300 : 10000;
const uint32_t DEMO = 1;
const uint32_t DEMO_DEV = 2;

class CMergeIssuesSetting : public BENCH::CServerListSetting
{
public:
  CMergeIssuesSetting()
    : CServerListSetting({"kvx-mergeissues", L"merge issues",
                          [](const std::string&) {
                            return std::vector<std::string>{"--seed-linked-issues",
                                                            std::to_string(DEMO_DEV) + ":" + std::to_string(ISSUES)};
                          },
                          true, true, std::chrono::seconds(300)})
  {
  }

  bool IsReady() const { return HasList(); }
};

void BM_MergeIssuesList(benchmark::State& state)
{
  CMergeIssuesSetting& setting = BENCH::Setting<CMergeIssuesSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server");
    return;
  }
  VWX::CMergeIssuesNode* pNode = static_cast<VWX::CMergeIssuesNode*>(setting.Repos().GetMergeIssuesNode());
  int nRows = 0;
  for (auto _ : state)
  {
    setting.List().OnNavigateAway(false);
    pNode->SetParams(DEMO, 0);
    pNode->Refresh(0, true, false);
    pNode->SetChildrenChecked(false);
    setting.List().SetNode(VWX::CNodePtr(pNode));
    setting.List().PopulateIfNecessary(true);
    setting.List().Update();
    nRows = setting.List().GetItemCount();
  }
  // Painting and scrolling to the end ask the server nothing: the rows'
  // texts are the issue nodes' own.
  const std::uintmax_t nBefore = setting.FrameLogSize();
  for (long nRow = 0; nRow < nRows; nRow += 50)
  {
    setting.List().EnsureVisible(std::min<long>(nRow, nRows - 1));
    setting.List().Update();
  }
  setting.List().EnsureVisible(std::max(0, nRows - 1));
  setting.List().Update();
  if (setting.FrameLogSize() != nBefore)
    state.SkipWithError("the list asked the server while it painted");
  if (nRows != static_cast<int>(ISSUES))
    state.SkipWithError("the list does not show every offered issue");
  state.counters["rows"] = nRows;
}

void BM_MergedIssueEnumerationAndNodes(benchmark::State& state)
{
  CMergeIssuesSetting& setting = BENCH::Setting<CMergeIssuesSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server");
    return;
  }
  int nRows = 0;
  for (auto _ : state)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> online = setting.View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CIssueEnum> issues =
      online.IsOk() ? online->GetMergedIssueEnum(DEMO, 0, 1) : VRW::TObjectInvokeRef<VRO::CIssueEnum>();
    VCM::CArray<VWX::CNodePtr> aNodes;
    VRO::TIssue issue;
    unsigned int nPosition = 0;
    for (bool b = issues.IsOk() && issues->GetFirst(issue, nPosition); b; b = issues->GetNext(issue, nPosition))
      aNodes.Add(VWX::CNodePtr(setting.Repos().GetIssueNode(issue)));
    nRows = aNodes.GetCount();
  }
  state.counters["rows"] = nRows;
}

BENCHMARK(BM_MergeIssuesList)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_MergedIssueEnumerationAndNodes)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("BM_MergeIssuesList/iterations:5", "BM_MergedIssueEnumerationAndNodes/iterations:5", 1.5);
