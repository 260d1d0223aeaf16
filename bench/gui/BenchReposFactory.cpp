// The repository factory's project-item hits: 1,000,000 requests by record
// over 10,000 cached items, each a binary search, a record comparison and
// the cleared path text, against a binary search and a record comparison on
// a sorted vector of the same records.

#include "BenchRatio.h"

#include "VROStreamData.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamTypeNode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

const int ITEMS = 10000;
const int REQUESTS = 1000000;

KOLVEX::VRO::TStreamData Item(uint32_t nID)
{
  KOLVEX::VRO::TStreamData item;
  item.nId = nID;
  item.tType = nID % 6;
  item.nVersionId = nID / 7;
  item.strName = KOLVEX::VCM::CString(wxString::Format(L"item %u", nID));
  return item;
}

struct TCorpus
{
  std::vector<KOLVEX::VRO::TStreamData> aItems;
  std::vector<int> aOrder;

  TCorpus()
  {
    for (int i = 0; i < ITEMS; ++i)
      aItems.push_back(Item(static_cast<uint32_t>(3 * i + 1)));
    // A fixed scatter over the items, so that neither side walks in order.
    uint32_t nState = 12345;
    for (int i = 0; i < REQUESTS; ++i)
    {
      nState = nState * 1103515245u + 12345u;
      aOrder.push_back(static_cast<int>((nState >> 8) % ITEMS));
    }
  }
};

const TCorpus& Corpus()
{
  static const TCorpus s_corpus;
  return s_corpus;
}

void BM_GetStreamDataNodeHits(benchmark::State& state)
{
  const TCorpus& corpus = Corpus();
  KOLVEX::VWX::CReposNodeFactory tRepos(nullptr, nullptr);
  for (const KOLVEX::VRO::TStreamData& item : corpus.aItems)
    tRepos.GetStreamDataNode(item);
  for (auto _ : state)
  {
    for (int nIndex : corpus.aOrder)
    {
      KOLVEX::VWX::CStreamTypeNodePtr node = tRepos.GetStreamDataNode(corpus.aItems[nIndex]);
      benchmark::DoNotOptimize(node.operator->());
    }
  }
}
BENCHMARK(BM_GetStreamDataNodeHits)->Unit(benchmark::kMillisecond);

void BM_SortedVectorSearchAndCompare(benchmark::State& state)
{
  const TCorpus& corpus = Corpus();
  std::vector<KOLVEX::VRO::TStreamData> aSorted(corpus.aItems);
  std::sort(aSorted.begin(), aSorted.end(),
            [](const KOLVEX::VRO::TStreamData& a, const KOLVEX::VRO::TStreamData& b) { return a.nId < b.nId; });
  for (auto _ : state)
  {
    for (int nIndex : corpus.aOrder)
    {
      const KOLVEX::VRO::TStreamData& wanted = corpus.aItems[nIndex];
      auto found = std::lower_bound(
        aSorted.begin(), aSorted.end(), wanted.nId,
        [](const KOLVEX::VRO::TStreamData& item, uint32_t nID) { return item.nId < nID; });
      const bool bSame = found != aSorted.end() && found->nId == wanted.nId && *found == wanted;
      benchmark::DoNotOptimize(bSame);
      benchmark::DoNotOptimize(&*found);
    }
  }
}
BENCHMARK(BM_SortedVectorSearchAndCompare)->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("BM_GetStreamDataNodeHits", "BM_SortedVectorSearchAndCompare", 2.0);

} // namespace
