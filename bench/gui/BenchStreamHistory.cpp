// A stream's "History" of 100,000 changesets of the local server, opened in
// a list view: the longest stretch the GUI thread goes without turning the
// event loop from the refresh until the last record is a painted row, and
// while the list then scrolls by pages to its last row (each reported as
// its time, measured as the list benchmarks measure it, with a ceiling of
// 100 ms); and the rows made from the records in memory (the load's slices
// and the list's fill of the same 100,000 records) against std::sort of
// their 100,000 ID texts in the same run: at most three times as long. And
// the menu of a changeset's item over a file of 5,000 revisions, opened ten
// times, against one walk of that file's history: at most twice as long.

#include "BenchFileHistoryWalk.h"
#include "BenchFolder.h"
#include "BenchListStall.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchServerList.h"
#include "BenchTurnMeter.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROChangeEnum.h"
#include "VROChangeItemEnum.h"
#include "VROFileEnum.h"
#include "VROFileHistoryEnum.h"
#include "VROHistoryItem.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXArchivedChangesetsNode.h"
#include "VWXChangesetItemNode.h"
#include "VWXChangesetListLoad.h"
#include "VWXChangesetNode.h"
#include "VWXCommonMenu.h"
#include "VWXListView.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;
using BENCH::Milliseconds;
using BENCH::TClock;

const uint32_t CHANGESETS = BENCH::IsSmokeRun() ? 2000 : 100000;
const uint32_t DEMO_DEV = 2;
const uint32_t REVISIONS = BENCH::IsSmokeRun() ? 300 : 5000;

// demo_dev with that many more changesets, each an edit of bulk/f1.txt.
class CHistorySetting : public BENCH::CServerListSetting
{
public:
  // fnMore: the server's further arguments, given the setting's folder.
  CHistorySetting(uint32_t nChangesets, const char* pszFolder,
                  const std::function<std::vector<std::string>(const std::string&)>& fnMore = nullptr)
    : CServerListSetting({pszFolder, L"history",
                          [nChangesets, fnMore](const std::string& strFolder) {
                            std::vector<std::string> aArgs{"--seed-changesets", std::to_string(DEMO_DEV) + ":" +
                                                                                  std::to_string(nChangesets) + ":1"};
                            if (fnMore)
                              for (const std::string& strArg : fnMore(strFolder))
                                aArgs.push_back(strArg);
                            return aArgs;
                          },
                          false, false, std::chrono::seconds(600)})
  {
  }

  bool IsReady() const { return HasList() && Factory() != nullptr; }
  VWX::CStreamNodeFactory* Factory() const
  {
    VWX::CStreamNode* pStream =
      ReposOrNull() != nullptr ? static_cast<VWX::CStreamNode*>(Repos().GetStreamNode(DEMO_DEV)) : nullptr;
    return pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  }
  VWX::CArchivedChangesetsNode* History() const
  {
    return static_cast<VWX::CArchivedChangesetsNode*>(static_cast<VWX::CNode*>(VWX::CNodePtr(Factory()->GetArchivedChangesetsNode())));
  }
};

class CLongHistory : public CHistorySetting
{
public:
  CLongHistory() : CHistorySetting(CHANGESETS, "kvx-history") {}
};

// demo_dev's rev.txt of 5,000 revisions, each a version of its own.
std::vector<std::string> FileOfRevisions(const std::string& strFolder)
{
  std::ofstream tList(strFolder + "/list");
  for (uint32_t n = 1; n <= REVISIONS; ++n)
  {
    const std::string strName = "v" + std::to_string(n) + ".txt";
    std::ofstream(strFolder + "/" + strName) << "revision " << n << "\n";
    tList << strName << "\n";
  }
  return {"--load-history", std::to_string(DEMO_DEV) + ":rev.txt:" + strFolder + "/list"};
}

class CFileRevisions : public CHistorySetting
{
public:
  CFileRevisions() : CHistorySetting(0, "kvx-revisions", FileOfRevisions) {}

  // The item of rev.txt's first revision, the last of its history's walk.
  bool FirstRevisionItem(VRO::TChangeItem& item) const
  {
    VRW::TObjectInvokeRef<VRO::CReposView> online = View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CFileEnum> files =
      online.IsOk() ? online->GetStreamFileEnum(DEMO_DEV, VCM::CString(), false, false)
                    : VRW::TObjectInvokeRef<VRO::CFileEnum>();
    VRO::CFileEnum::TEntry file;
    if (!files.IsOk() || !files->GetFileByName(L"rev.txt", file))
      return false;
    files->Release();
    VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> history = online->GetFileHistoryEnum(DEMO_DEV, file.nID, 0);
    VRO::THistoryItem entry, first;
    unsigned int nAt = 0;
    for (bool b = history.IsOk() && history->GetFirst(entry, nAt); b; b = history->GetNext(entry, nAt))
      if (first.nRevision == 0 || entry.nRevision < first.nRevision)
        first = entry;
    if (history.IsOk())
      history->Release();
    VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items =
      first.pszChangeID.IsEmpty() ? VRW::TObjectInvokeRef<VRO::CChangeItemEnum>()
                                  : online->GetChangeItemEnum(first.pszChangeID);
    for (bool b = items.IsOk() && items->GetFirst(item); b; b = items->GetNext(item))
      if (item.tFileID == file.nID)
        return true;
    return false;
  }
};

using BENCH::LongestStall;

void StreamHistoryOpen(benchmark::State& state)
{
  CHistorySetting& setting = BENCH::Setting<CLongHistory>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server or no stream");
    return;
  }
  VWX::CArchivedChangesetsNode* pHistory = setting.History();
  VWX::CListView& list = setting.List();
  for (auto _ : state)
  {
    list.OnNavigateAway(false);
    const double dLongest = LongestStall(
      [&] {
        pHistory->Refresh(0, true, false);
        list.SetNode(VWX::CNodePtr(pHistory));
        list.PopulateIfNecessary(true);
      },
      [&] { return !pHistory->IsLoading() && !list.HasPendingWork(); });
    state.SetIterationTime(dLongest / 1000.0);
  }
  state.counters["rows"] = list.GetItemCount();
  if (list.GetItemCount() < static_cast<int>(CHANGESETS))
    state.SkipWithError("the history came short");
}

void StreamHistoryScrollByPages(benchmark::State& state)
{
  CHistorySetting& setting = BENCH::Setting<CLongHistory>();
  VWX::CListView& list = setting.List();
  if (!setting.IsReady() || list.GetItemCount() == 0)
  {
    state.SkipWithError("the history is not open");
    return;
  }
  const long nRows = list.GetItemCount();
  const long nPage = std::max(1, list.GetCountPerPage());
  for (auto _ : state)
  {
    double dLongest = 0;
    for (long nRow = 0; nRow < nRows; nRow += nPage)
    {
      const TClock::time_point tStep = TClock::now();
      list.EnsureVisible(std::min(nRow + nPage, nRows - 1));
      list.Update();
      dLongest = std::max(dLongest, Milliseconds(TClock::now() - tStep));
    }
    state.SetIterationTime(dLongest / 1000.0);
  }
}

// The history listed whole in the list, opened first where no earlier
// benchmark of the run opened it: the rows below are made from records
// whose nodes the history holds, as they are once it is open.
bool HistoryListed(CHistorySetting& setting)
{
  VWX::CArchivedChangesetsNode* pHistory = setting.History();
  VWX::CListView& list = setting.List();
  const auto fnListed = [&] {
    return !pHistory->IsLoading() && !list.HasPendingWork() &&
           list.GetItemCount() >= static_cast<int>(CHANGESETS) &&
           static_cast<VWX::CNode*>(list.GetNode()) == static_cast<VWX::CNode*>(pHistory);
  };
  if (fnListed())
    return true;
  LongestStall(
    [&] {
      list.OnNavigateAway(false);
      pHistory->Refresh(0, true, false);
      list.SetNode(VWX::CNodePtr(pHistory));
      list.PopulateIfNecessary(true);
    },
    [&] { return !pHistory->IsLoading() && !list.HasPendingWork(); });
  return fnListed();
}

// The records are in memory: the load's slices make the rows' nodes, and
// the list fills from the history's nodes.
void StreamHistoryRowsFromRecords(benchmark::State& state)
{
  CHistorySetting& setting = BENCH::Setting<CLongHistory>();
  if (!setting.IsReady() || !HistoryListed(setting))
  {
    state.SkipWithError("no server, no stream or no history listed");
    return;
  }
  VWX::CStreamNodeFactory* pFactory = setting.Factory();
  VRW::TObjectInvokeRef<VRO::CReposView> online = setting.View()->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
    online.IsOk() ? online->EnumSubmittedChanges(DEMO_DEV, 3, 0, true, L"") : VRW::TObjectInvokeRef<VRO::CChangeEnum>();
  VRO::TChange change;
  if (!changes.IsOk() || !changes->GetFirst(change))
  {
    state.SkipWithError("no changesets");
    return;
  }
  VWX::CListView& list = setting.List();
  int nRows = 0;
  for (auto _ : state)
  {
    VWX::CChangesetListLoad load(
      changes, [pFactory](const VRO::TChange& record) { return VWX::CNodePtr(pFactory->GetChangesetNode(record)); },
      [] {}, [pFactory] { return std::make_shared<VWX::CStreamNodeFactory::CChangesetBatch>(pFactory); });
    while (load.Slice(INT32_MAX, VWX::CChangesetListLoad::SLICE_BUDGET))
    {
    }
    // The list's fill from the history's nodes, those the open made.
    list.OnNavigateAway(false);
    list.SetNode(VWX::CNodePtr(setting.History()));
    list.PopulateIfNecessary(true);
    while (list.HasPendingWork())
      wxTheApp->ProcessIdle();
    nRows = std::min(load.GetNodes().GetCount(), list.GetItemCount());
  }
  state.counters["rows"] = nRows;
  if (nRows < static_cast<int>(CHANGESETS))
    state.SkipWithError("the rows came short");
}

void StdSortChangesetIDs(benchmark::State& state)
{
  std::vector<std::wstring> aIDs;
  for (uint32_t n = CHANGESETS; n > 0; --n)
    aIDs.push_back(std::to_wstring(n));
  for (auto _ : state)
  {
    state.PauseTiming();
    std::vector<std::wstring> aCopy = aIDs;
    state.ResumeTiming();
    std::sort(aCopy.begin(), aCopy.end());
    benchmark::DoNotOptimize(aCopy.data());
  }
}

// The menu of the item's row in the changeset's list, as the list builds
// and finishes it.
void OpenMenu(VWX::CNodePtr item)
{
  VWX::CCommonMenu menu(nullptr, false, false, true);
  item->PopulateListMenu(menu);
  menu.Finalise(item, VWX::CNodePtr(), nullptr);
  benchmark::DoNotOptimize(menu.GetMenuItemCount());
}

// A new item each time: the first menu looks its revision up, the other
// nine use what it found.
void ChangesetItemMenuTenTimes(benchmark::State& state)
{
  CFileRevisions& setting = BENCH::Setting<CFileRevisions>();
  VRO::TChangeItem record;
  if (!setting.IsReady() || !setting.FirstRevisionItem(record))
  {
    state.SkipWithError("no server or no item");
    return;
  }
  benchmark::IterationCount nEntries = 0;
  for (auto _ : state)
  {
    VWX::CChangesetItemNode item(setting.Factory(), record);
    for (int i = 0; i < 10; ++i)
      OpenMenu(VWX::CNodePtr(&item));
    nEntries += item.GetFileNode() ? 1 : 0;
  }
  if (nEntries != state.iterations())
    state.SkipWithError("the item found no history entry");
}

void FileHistoryWalk(benchmark::State& state)
{
  CFileRevisions& setting = BENCH::Setting<CFileRevisions>();
  VRO::TChangeItem record;
  if (!setting.IsReady() || !setting.FirstRevisionItem(record))
  {
    state.SkipWithError("no server or no item");
    return;
  }
  int nRevisions = 0;
  for (auto _ : state)
    nRevisions = BENCH::WalkFileHistory(setting.View(), DEMO_DEV, record.tFileID);
  state.counters["revisions"] = nRevisions;
}

BENCHMARK(ChangesetItemMenuTenTimes)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(FileHistoryWalk)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(StdSortChangesetIDs)->Unit(benchmark::kMillisecond);
BENCHMARK(StreamHistoryOpen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StreamHistoryScrollByPages)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StreamHistoryRowsFromRecords)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));

} // namespace

KOLVEX_BENCH_CEILING("StreamHistoryOpen/iterations:1/manual_time", 0.1);
KOLVEX_BENCH_CEILING("StreamHistoryScrollByPages/iterations:1/manual_time", 0.1);
KOLVEX_BENCH_RATIO("StreamHistoryRowsFromRecords/iterations:3", "StdSortChangesetIDs", 3.0);
KOLVEX_BENCH_RATIO("ChangesetItemMenuTenTimes/iterations:5", "FileHistoryWalk/iterations:5", 2.0);
