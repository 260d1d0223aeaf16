// The merge of a node's new child list into the old one, on a node with
// 100,000 children: one child appended, and the first one removed (which
// moves every other child up a place). The lists are prepared beforehand
// and handing them over is not counted; the merge must stay near a sort of
// as many keys.

#include "BenchRatio.h"

#include "VCMArray.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

using KOLVEX::VCM::CArray;
using KOLVEX::VWX::CNode;
using KOLVEX::VWX::CNodePtr;

const int CHILDREN = 100000;

class CBenchNode : public CNode
{
public:
  CBenchNode()
    : CNode(KOLVEX::VWX::NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, KOLVEX::VWX::IMG_APPLICATION,
            KOLVEX::VWX::IMG_APPLICATION, KOLVEX::VCM::CString(), 0)
  {
  }
  // The list handed over next; the copy is production, not merge.
  void DoRefresh(CArray<CNodePtr>& aChildren) override
  {
    if (m_pState != nullptr)
      m_pState->PauseTiming();
    aChildren = *m_pNext;
    if (m_pState != nullptr)
      m_pState->ResumeTiming();
  }
  void Produce(const CArray<CNodePtr>* pNext, benchmark::State* pState)
  {
    m_pNext = pNext;
    m_pState = pState;
    Refresh(0, true, false);
  }

private:
  const CArray<CNodePtr>* m_pNext = nullptr;
  benchmark::State* m_pState = nullptr;
};

struct TFamily
{
  CBenchNode tParent;
  std::vector<std::unique_ptr<CBenchNode>> aChildren;
  CArray<CNodePtr> aAll, aAppended, aFirstGone;

  TFamily()
  {
    for (int i = 0; i <= CHILDREN; ++i)
      aChildren.emplace_back(new CBenchNode);
    for (int i = 0; i < CHILDREN; ++i)
      aAll.Add(CNodePtr(aChildren[static_cast<size_t>(i)].get()));
    aAppended = aAll;
    aAppended.Add(CNodePtr(aChildren.back().get()));
    for (int i = 1; i < CHILDREN; ++i)
      aFirstGone.Add(aAll[i]);
    tParent.Produce(&aAll, nullptr);
  }
};

TFamily& Family()
{
  static TFamily s_tFamily;
  return s_tFamily;
}

// Each run merges the changed list in, then (not counted) the full one
// back.
void MergeChange(benchmark::State& state, const CArray<CNodePtr>& aChanged, int nExpected)
{
  TFamily& tFamily = Family();
  int nCount = 0;
  for (auto _ : state)
  {
    tFamily.tParent.Produce(&aChanged, &state);
    state.PauseTiming();
    nCount = tFamily.tParent.GetChildren().GetCount();
    tFamily.tParent.Produce(&tFamily.aAll, nullptr);
    state.ResumeTiming();
  }
  if (nCount != nExpected)
    state.SkipWithError("the merge did not take the new list");
}

void MergeOneChildAppended(benchmark::State& state)
{
  MergeChange(state, Family().aAppended, CHILDREN + 1);
}
BENCHMARK(MergeOneChildAppended)->Unit(benchmark::kMillisecond);

void MergeFirstChildRemoved(benchmark::State& state)
{
  MergeChange(state, Family().aFirstGone, CHILDREN - 1);
}
BENCHMARK(MergeFirstChildRemoved)->Unit(benchmark::kMillisecond);

void SortOfAsManyKeys(benchmark::State& state)
{
  std::mt19937 tRandom(7);
  std::vector<uint32_t> aKeys(CHILDREN);
  for (uint32_t& nKey : aKeys)
    nKey = static_cast<uint32_t>(tRandom());
  std::vector<uint32_t> aSorted;
  for (auto _ : state)
  {
    state.PauseTiming();
    aSorted = aKeys;
    state.ResumeTiming();
    std::sort(aSorted.begin(), aSorted.end());
    benchmark::DoNotOptimize(aSorted.data());
  }
}
BENCHMARK(SortOfAsManyKeys)->Unit(benchmark::kMillisecond);

} // namespace

KOLVEX_BENCH_RATIO("MergeOneChildAppended", "SortOfAsManyKeys", 2.0);
KOLVEX_BENCH_RATIO("MergeFirstChildRemoved", "SortOfAsManyKeys", 2.0);
