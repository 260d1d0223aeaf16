// The merge wizard's changeset list over the 5,000 changesets of a stream
// of the local server: the "Merge Changesets" node given its source and
// destination, refreshed, its ticks cleared and shown in a check-box list
// that paints, against the enumeration walk and the changeset nodes made
// from it alone, in the same run: at most one and a half times as long.
// Each iteration of both starts as a first showing does: no changeset node
// of the source left in the factory, nothing left to paint or to free at
// idle; so both make their nodes, and neither pays for what the other left.
// The list then paints and scrolls to its end without a message to the
// server.
// The ticked rows the wizard takes at Finish: all 5,000 of them against
// taking every row's changeset with Add, and one tick on the last row
// against a plain walk of the node's children.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchServerList.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXChangesetNode.h"
#include "VWXListView.h"
#include "VWXMergeChangesetsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const uint32_t CHANGESETS = BENCH::IsSmokeRun() ? 300 : 5000;
const uint32_t DEMO = 1;
const uint32_t DEMO_DEV = 2;

class CMergeListSetting : public BENCH::CServerListSetting
{
public:
  CMergeListSetting()
    : CServerListSetting({"kvx-mergelist", L"merge list",
                          [](const std::string&) {
                            return std::vector<std::string>{"--seed-changesets", std::to_string(DEMO_DEV) + ":" +
                                                                                   std::to_string(CHANGESETS) + ":1"};
                          },
                          true, true, std::chrono::seconds(300)})
  {
  }

  bool IsReady() const { return HasList() && Source() != nullptr; }
  VWX::CStreamNode* Source() const
  {
    return ReposOrNull() != nullptr ? static_cast<VWX::CStreamNode*>(Repos().GetStreamNode(DEMO_DEV)) : nullptr;
  }
};

// Null, with the benchmark skipped, without a server or its source stream.
CMergeListSetting* ReadySetting(benchmark::State& state)
{
  CMergeListSetting& setting = BENCH::Setting<CMergeListSetting>();
  if (setting.IsReady())
    return &setting;
  state.SkipWithError("no server or no source stream");
  return nullptr;
}

// Lets the idle work run out and paints what waits, so that the next
// timed part neither does it nor finds it half done.
void Settle(CMergeListSetting& setting)
{
  for (int nPass = 0; nPass < 10000 && wxTheApp->ProcessIdle(); ++nPass)
  {
  }
  if (wxWindow* pTop = wxGetTopLevelParent(&setting.List()))
    pTop->Update();
}

// Takes the changeset nodes that no node holds any more out of their
// factory: the next listing makes them again, as the first one did.
void ForgetChangesetNodes(VWX::CStreamNodeFactory* pFactory, VCM::CArray<VWX::CNodePtr>& aNodes)
{
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    VWX::CNode* pNode = aNodes[i];
    if (pNode != nullptr && pNode->GetType() == VWX::NODE_TYPE_CHANGESET && pNode->GetParents().GetCount() == 0)
      pFactory->RemoveNode(pNode);
  }
  aNodes.RemoveAll(true);
}

// The list shows nothing, the node is empty and none of its rows' nodes is
// left: the state the wizard's changeset page first meets.
void ClearForFirstShowing(CMergeListSetting& setting)
{
  VWX::CMergeChangesetsNode* pNode = static_cast<VWX::CMergeChangesetsNode*>(setting.Repos().GetMergeChangesetsNode());
  VCM::CArray<VWX::CNodePtr> aRows(pNode->GetChildren());
  setting.List().OnNavigateAway(false);
  pNode->SetParams(0, VWX::CStreamNodePtr(), false);
  Settle(setting);
  ForgetChangesetNodes(setting.Source()->GetStreamFactory(), aRows);
}

void BM_MergeChangesetsList(benchmark::State& state)
{
  CMergeListSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  CMergeListSetting& setting = *pSetting;
  VWX::CMergeChangesetsNode* pNode = static_cast<VWX::CMergeChangesetsNode*>(setting.Repos().GetMergeChangesetsNode());
  int nRows = 0;
  // Where the time goes, in milliseconds over the run: the node's fill and
  // the list's.
  double dNode = 0;
  double dList = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    ClearForFirstShowing(setting);
    state.ResumeTiming();
    const auto tStart = std::chrono::steady_clock::now();
    pNode->SetParams(DEMO, VWX::CStreamNodePtr(setting.Source()), false);
    pNode->Refresh(0, true, false);
    pNode->SetChildrenChecked(false);
    const auto tFilled = std::chrono::steady_clock::now();
    setting.List().SetNode(VWX::CNodePtr(pNode));
    setting.List().PopulateIfNecessary(true);
    setting.List().Update();
    nRows = setting.List().GetItemCount();
    dNode += std::chrono::duration<double, std::milli>(tFilled - tStart).count();
    dList += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tFilled).count();
  }
  // Painting and scrolling to the end ask the server nothing: the rows'
  // texts are the nodes' own.
  const std::uintmax_t nBefore = setting.FrameLogSize();
  for (long nRow = 0; nRow < nRows; nRow += 50)
  {
    setting.List().EnsureVisible(std::min<long>(nRow, nRows - 1));
    setting.List().Update();
  }
  setting.List().EnsureVisible(nRows - 1);
  setting.List().Update();
  if (setting.FrameLogSize() != nBefore)
    state.SkipWithError("the list asked the server while it painted");
  state.counters["rows"] = nRows;
  state.counters["node_ms"] = dNode / static_cast<double>(state.iterations());
  state.counters["list_ms"] = dList / static_cast<double>(state.iterations());
}

void BM_ChangesetEnumerationAndNodes(benchmark::State& state)
{
  CMergeListSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  CMergeListSetting& setting = *pSetting;
  VWX::CStreamNodeFactory* pFactory = setting.Source()->GetStreamFactory();
  int nRows = 0;
  VCM::CArray<VWX::CNodePtr> aNodes;
  for (auto _ : state)
  {
    state.PauseTiming();
    ClearForFirstShowing(setting);
    ForgetChangesetNodes(pFactory, aNodes);
    state.ResumeTiming();
    VRW::TObjectInvokeRef<VRO::CReposView> online = setting.View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
      online.IsOk() ? online->EnumSubmittedChanges(DEMO_DEV, 1, DEMO, false, L"") : VRW::TObjectInvokeRef<VRO::CChangeEnum>();
    {
      const VWX::CStreamNodeFactory::CChangesetBatch batch(pFactory);
      VRO::TChange change;
      for (bool b = changes.IsOk() && changes->GetFirst(change); b; b = changes->GetNext(change))
        aNodes.Add(VWX::CNodePtr(pFactory->GetChangesetNode(change)));
    }
    nRows = aNodes.GetCount();
  }
  ForgetChangesetNodes(pFactory, aNodes);
  state.counters["rows"] = nRows;
}

// The node filled from the source once for the collection benchmarks, with
// every row ticked or only the last one.
VWX::CMergeChangesetsNode* TickedNode(CMergeListSetting& setting, bool bAll)
{
  VWX::CMergeChangesetsNode* pNode = static_cast<VWX::CMergeChangesetsNode*>(setting.Repos().GetMergeChangesetsNode());
  if (static_cast<uint32_t>(pNode->GetChildren().GetCount()) < CHANGESETS)
  {
    pNode->SetParams(DEMO, VWX::CStreamNodePtr(setting.Source()), false);
    pNode->Refresh(0, true, false);
  }
  pNode->SetChildrenChecked(bAll);
  const VCM::CArray<VWX::CNodePtr>& aChildren = pNode->GetChildren();
  if (aChildren.GetCount() > 0)
    aChildren[aChildren.GetCount() - 1]->SetChecked(true, false);
  return pNode;
}

void BM_CollectTickedRows(benchmark::State& state)
{
  CMergeListSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  CMergeListSetting& setting = *pSetting;
  VWX::CMergeChangesetsNode* pNode = TickedNode(setting, true);
  int nTicked = 0;
  for (int i = 0; i < pNode->GetChildren().GetCount(); ++i)
    nTicked += VWX::CMergeChangesetsNode::AsChangeset(pNode->GetChildren()[i]) != nullptr ? 1 : 0;
  int nCollected = 0;
  for (auto _ : state)
  {
    VCM::CArray<VRO::TChange> aChanges;
    pNode->CollectCheckedChanges(aChanges);
    nCollected = aChanges.GetCount();
    benchmark::DoNotOptimize(nCollected);
  }
  if (nCollected != nTicked || static_cast<uint32_t>(nCollected) < CHANGESETS)
    state.SkipWithError("the collection missed ticked rows");
  state.counters["rows"] = nCollected;
}

void BM_CollectRowsWithAdd(benchmark::State& state)
{
  CMergeListSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  CMergeListSetting& setting = *pSetting;
  const VCM::CArray<VWX::CNodePtr>& aChildren = TickedNode(setting, true)->GetChildren();
  int nCollected = 0;
  for (auto _ : state)
  {
    VCM::CArray<VRO::TChange> aChanges;
    for (int i = 0; i < aChildren.GetCount(); ++i)
    {
      if (aChildren[i]->GetType() == VWX::NODE_TYPE_CHANGESET)
        aChanges.Add(static_cast<const VWX::CChangesetNode*>(static_cast<VWX::CNode*>(aChildren[i]))->GetChange());
    }
    nCollected = aChanges.GetCount();
    benchmark::DoNotOptimize(nCollected);
  }
  state.counters["rows"] = nCollected;
}

void BM_CheckedWalkOneTickAtEnd(benchmark::State& state)
{
  CMergeListSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  CMergeListSetting& setting = *pSetting;
  VWX::CMergeChangesetsNode* pNode = TickedNode(setting, false);
  const uint32_t nLast = pNode->GetChildren().GetCount() > 0
                           ? VWX::CMergeChangesetsNode::AsChangeset(pNode->GetChildren()[pNode->GetChildren().GetCount() - 1])->GetChange().nID
                           : 0;
  int nFound = 0;
  uint32_t nFoundID = 0;
  for (auto _ : state)
  {
    VRO::TChange change;
    unsigned int nCursor = 0;
    nFound = 0;
    while (pNode->GetNextCheckedChange(change, nCursor))
    {
      ++nFound;
      nFoundID = change.nID;
    }
  }
  if (nFound != 1 || nFoundID != nLast)
    state.SkipWithError("the walk did not find the one tick at the end");
}

void BM_PlainChildWalk(benchmark::State& state)
{
  CMergeListSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  CMergeListSetting& setting = *pSetting;
  VWX::CMergeChangesetsNode* pNode = TickedNode(setting, false);
  int nRows = 0;
  for (auto _ : state)
  {
    VWX::CNodePtr child;
    unsigned int nCursor = 0;
    nRows = 0;
    for (bool b = pNode->GetFirstChildItem(child, nCursor); b; b = pNode->GetNextChildItem(child, nCursor))
      ++nRows;
    benchmark::DoNotOptimize(nRows);
  }
  state.counters["rows"] = nRows;
}

BENCHMARK(BM_MergeChangesetsList)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_ChangesetEnumerationAndNodes)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_CollectTickedRows)->Unit(benchmark::kMicrosecond)->Iterations(BENCH::SmokeOr(200));
BENCHMARK(BM_CollectRowsWithAdd)->Unit(benchmark::kMicrosecond)->Iterations(BENCH::SmokeOr(200));
BENCHMARK(BM_CheckedWalkOneTickAtEnd)->Unit(benchmark::kMicrosecond)->Iterations(BENCH::SmokeOr(500));
BENCHMARK(BM_PlainChildWalk)->Unit(benchmark::kMicrosecond)->Iterations(BENCH::SmokeOr(500));

} // namespace

KOLVEX_BENCH_RATIO("BM_MergeChangesetsList/iterations:5", "BM_ChangesetEnumerationAndNodes/iterations:5", 1.5);
KOLVEX_BENCH_RATIO("BM_CollectTickedRows/iterations:200", "BM_CollectRowsWithAdd/iterations:200", 1.2);
KOLVEX_BENCH_RATIO("BM_CheckedWalkOneTickAtEnd/iterations:500", "BM_PlainChildWalk/iterations:500", 2.0);
