// The stream node factory's two costs that grow with a stream: meeting a
// cached changeset item again, and deleting every node at teardown.
//
// A million GetChangesetItemNode hits over 10,000 cached items are measured
// against formatting the same keys and a binary search of a sorted vector
// of them; the teardown of a factory that holds 10,000 nodes of mixed kinds
// against deleting the same kinds of nodes from a plain vector.

#include "BenchRatio.h"
#include "BenchRun.h"

#include "VCMFilePath.h"
#include "VROChange.h"
#include "VROChangeItem.h"
#include "VROFile.h"
#include "VROFolder.h"
#include "VROHistoryItem.h"
#include "VWXChangesetItemNode.h"
#include "VWXChangesetNode.h"
#include "VWXFileHistoryRevNode.h"
#include "VWXShelveChangesetItemNode.h"
#include "VWXStreamFileNode.h"
#include "VWXStreamFolderNode.h"
#include "VWXStreamNodeFactory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace KOLVEX;
using namespace KOLVEX::VWX;

const int ITEMS = 10000;
const int HITS = 1000000;
// The machine is shared: the medians of several runs are compared.
const int REPEATS = 7;

VRO::TStream BenchStream()
{
  VRO::TStream stream;
  stream.nID = 1;
  stream.strName = L"dev";
  return stream;
}

// Ten items to a changeset, as a stream's history lists them.
std::vector<VRO::TChangeItem> MakeItems()
{
  std::vector<VRO::TChangeItem> aItems(ITEMS);
  for (int i = 0; i < ITEMS; ++i)
  {
    VCM::CString strID;
    aItems[i].nChangeID = static_cast<uint32_t>(i / 10);
    aItems[i].pszChangeID = strID.DoFormatUnicode(L"CS%d", i / 10);
    aItems[i].nItem = static_cast<uint32_t>(i % 10);
    aItems[i].pszPath = VCM::CFilePath(L"dir/file.txt");
  }
  return aItems;
}

void GetChangesetItemNodeHits(benchmark::State& state)
{
  const std::vector<VRO::TChangeItem> aItems = MakeItems();
  CStreamNodeFactory factory(nullptr, BenchStream());
  for (const VRO::TChangeItem& item : aItems)
    factory.GetChangesetItemNode(item);
  for (auto _ : state)
  {
    for (int i = 0; i < HITS; ++i)
      benchmark::DoNotOptimize(static_cast<CChangesetItemNode*>(factory.GetChangesetItemNode(aItems[i % ITEMS])));
  }
}
BENCHMARK(GetChangesetItemNodeHits)->Repetitions(KOLVEX::BENCH::SmokeOr(REPEATS))->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void FormattedKeyBinarySearch(benchmark::State& state)
{
  const std::vector<VRO::TChangeItem> aItems = MakeItems();
  std::vector<std::pair<VCM::CString, int>> aSorted;
  for (int i = 0; i < ITEMS; ++i)
    aSorted.emplace_back(CStreamNodeFactory::GetItemKey(aItems[i]), i);
  std::sort(aSorted.begin(), aSorted.end(),
            [](const std::pair<VCM::CString, int>& a, const std::pair<VCM::CString, int>& b) {
              return a.first.compare(b.first) < 0;
            });
  for (auto _ : state)
  {
    for (int i = 0; i < HITS; ++i)
    {
      const VRO::TChangeItem& item = aItems[i % ITEMS];
      VCM::CString strKey;
      strKey.DoFormatUnicode(L"%s/%d", item.pszChangeID.wc_str(), static_cast<int>(item.nItem));
      auto it = std::lower_bound(aSorted.begin(), aSorted.end(), strKey,
                                 [](const std::pair<VCM::CString, int>& a, const VCM::CString& key) {
                                   return a.first.compare(key) < 0;
                                 });
      benchmark::DoNotOptimize(it != aSorted.end() ? it->second : -1);
    }
  }
}
BENCHMARK(FormattedKeyBinarySearch)->Repetitions(KOLVEX::BENCH::SmokeOr(REPEATS))->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The mixed kinds: files, folders, file history entries, changesets and
// two item families, each made in a run of its own, as the refresh of one
// list makes them. The teardown deletes kind by kind; were the kinds made
// node by node in turn, both sides would still free the same nodes, but
// the allocator's cost of freeing every sixth block (which any order by
// kind pays, a plain vector deleted kind by kind too) would dominate.
const int KINDS = 6;
const int RUN = ITEMS / KINDS + 1;

VRO::TChange BenchChange(int i)
{
  VRO::TChange change;
  change.nID = static_cast<uint32_t>(i);
  VCM::CString strID;
  change.pszID = strID.DoFormatUnicode(L"CS%d", i);
  return change;
}

VRO::TChangeItem BenchItem(int i)
{
  VRO::TChangeItem item;
  VCM::CString strID;
  item.pszChangeID = strID.DoFormatUnicode(L"CS%d", i);
  item.nItem = 1;
  return item;
}

VRO::THistoryItem BenchHistory(int i)
{
  VRO::THistoryItem item;
  item.nKind = 1;
  item.nFileID = 1;
  item.nRevision = static_cast<uint32_t>(i);
  return item;
}

void FillFactory(CStreamNodeFactory& factory, const VCM::CFilePath& path)
{
  for (int i = 0; i < ITEMS; ++i)
  {
    VRO::TFile file;
    VRO::TFolder folder;
    file.nID = folder.nID = static_cast<uint32_t>(i);
    switch (i / RUN)
    {
      case 0: factory.GetStreamFileNode(file, path); break;
      case 1: factory.GetStreamFolderNode(folder, path); break;
      case 2: factory.GetFileHistoryItemNode(BenchHistory(i), 1, path); break;
      case 3: factory.GetChangesetNode(BenchChange(i)); break;
      case 4: factory.GetChangesetItemNode(BenchItem(i)); break;
      default: factory.GetShelveChangesetItemNode(BenchItem(i)); break;
    }
  }
}

void FillVector(std::vector<CNode*>& aNodes, CStreamNodeFactory* pFactory, const VCM::CFilePath& path)
{
  for (int i = 0; i < ITEMS; ++i)
  {
    VRO::TFile file;
    VRO::TFolder folder;
    file.nID = folder.nID = static_cast<uint32_t>(i);
    switch (i / RUN)
    {
      case 0: aNodes.push_back(new CStreamFileNode(pFactory, file, path)); break;
      case 1: aNodes.push_back(new CStreamFolderNode(pFactory, folder, path)); break;
      case 2: aNodes.push_back(new CFileHistoryRevNode(pFactory, 1, path, BenchHistory(i))); break;
      case 3: aNodes.push_back(new CChangesetNode(pFactory, BenchChange(i))); break;
      case 4: aNodes.push_back(new CChangesetItemNode(pFactory, BenchItem(i))); break;
      default: aNodes.push_back(new CShelveChangesetItemNode(pFactory, BenchItem(i))); break;
    }
  }
}

// The teardowns take a few milliseconds each against about ten for the
// untimed fill before each: a count found by probing would fill a factory
// for every one of some two hundred iterations a repetition, and again for
// the probe's rounds. A fixed count keeps each repetition's timed work near
// a fifth of a second on both sides.
const int TEARDOWNS = 60;

void StreamNodeFactoryTeardown(benchmark::State& state)
{
  const VCM::CFilePath path(L"/dev/dir/file.txt");
  for (auto _ : state)
  {
    state.PauseTiming();
    std::unique_ptr<CStreamNodeFactory> pFactory(new CStreamNodeFactory(nullptr, BenchStream()));
    FillFactory(*pFactory, path);
    state.ResumeTiming();
    pFactory.reset();
  }
}
BENCHMARK(StreamNodeFactoryTeardown)->Iterations(KOLVEX::BENCH::SmokeOr(TEARDOWNS))->Repetitions(KOLVEX::BENCH::SmokeOr(REPEATS))->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void PlainVectorDelete(benchmark::State& state)
{
  const VCM::CFilePath path(L"/dev/dir/file.txt");
  // The nodes name a factory, as the factory's own do; it owns none of them.
  CStreamNodeFactory factory(nullptr, BenchStream());
  std::vector<CNode*> aNodes;
  aNodes.reserve(ITEMS);
  for (auto _ : state)
  {
    state.PauseTiming();
    aNodes.clear();
    FillVector(aNodes, &factory, path);
    state.ResumeTiming();
    for (CNode* pNode : aNodes)
      delete pNode;
  }
}
BENCHMARK(PlainVectorDelete)->Iterations(KOLVEX::BENCH::SmokeOr(TEARDOWNS))->Repetitions(KOLVEX::BENCH::SmokeOr(REPEATS))->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

#define KOLVEX_STREAM_FACTORY_MEDIAN(name) #name "/repeats:7_median"
KOLVEX_BENCH_RATIO(KOLVEX_STREAM_FACTORY_MEDIAN(GetChangesetItemNodeHits),
                   KOLVEX_STREAM_FACTORY_MEDIAN(FormattedKeyBinarySearch), 1.5);
KOLVEX_BENCH_RATIO(KOLVEX_STREAM_FACTORY_MEDIAN(StreamNodeFactoryTeardown), KOLVEX_STREAM_FACTORY_MEDIAN(PlainVectorDelete),
                   2.0);
