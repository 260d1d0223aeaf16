// The Streams node and the stream folders over the local server's seeded
// streams, each against the raw walk of the same stream listing in the same
// run: "bench" holds 10,000 streams in 100 top-level folders, "wide" 10,000
// in one folder (chains of ten, each made from the one before).
//   (a) the Streams node refreshed with each of its folders (a fresh factory,
//       so every stream node is made) within 3 times the listing's Reset and
//       walk over every entry;
//   (b) "wide"'s folder refreshed and its 10,000 children sorted by the
//       "Stream" column within 3 times the walk plus a sort of the 10,000
//       names ignoring case;
//   (c) the search for the last stream from the Streams node: cold (a fresh
//       factory) within 3 times the walk, and warm (asking the server
//       nothing) within 1.5 times a recursive count over a parent map held
//       in memory;
//   (d) the stream picker's Streams tab: its Initialise (a fresh factory)
//       within 2 times a plain tree control filled with the top level of a
//       listing fetched again, and its preselection of the last stream
//       within 3 times the listing's walk;
//   (e) the folder tree of demo_dev with 1,000 folders imported, read in one
//       refresh, within 2 times the same 1,001 listings asked for directly.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchStreamsSetting.h"
#include "GuiBenchToolkit.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamAndStreamFolderTreeCtrl.h"
#include "VWXStreamFolderTreeCtrl.h"
#include "VWXStreamNode.h"
#include "VWXStreamsNode.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

using BENCH::CStreamsSetting;

const int IMPORTED = static_cast<int>(CStreamsSetting::ImportedFolders().size());
const uint32_t DEMO_DEV = 2;

CStreamsSetting* ReadySetting(benchmark::State& state)
{
  return BENCH::ReadySetting<CStreamsSetting>(state, "the seeded streams could not be reached");
}

// Every entry of the listing, in ID order.
template <class TVisit>
void ForEachEntry(VRO::CStreamEnum& tStreams, TVisit visit)
{
  VRO::TStream stream;
  unsigned int nAt = 0;
  for (bool bMore = tStreams.GetFirst(nAt, VRO::CStreamEnum::ALL_ENTRIES, stream); bMore;
       bMore = tStreams.GetNext(nAt, VRO::CStreamEnum::ALL_ENTRIES, stream))
    visit(stream);
}

// The raw listing: fetched again, then every entry walked.
int WalkEveryEntry(VRO::CReposViewProxy& tView)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = tView.GetReposViewOnline();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return 0;
  pStreams->Reset();
  int nCount = 0;
  ForEachEntry(*pStreams, [&](const VRO::TStream&) { ++nCount; });
  return nCount;
}

VWX::CStreamsNode* StreamsOf(VWX::CReposNodeFactory& tRepos)
{
  return static_cast<VWX::CStreamsNode*>(tRepos.GetStreamsNode());
}

// The Streams node refreshed, then each of its folders; the stream nodes
// each folder holds.
int RefreshWithFolders(VWX::CReposNodeFactory& tRepos)
{
  VWX::CStreamsNode* pStreams = StreamsOf(tRepos);
  pStreams->Refresh(0, true, false);
  int nStreams = 0;
  for (int n = 0; n < pStreams->GetChildren().GetCount(); ++n)
  {
    VWX::CStreamNode* pChild = static_cast<VWX::CStreamNode*>(static_cast<VWX::CNode*>(pStreams->GetChildren()[n]));
    if (!pChild->IsFolder())
      continue;
    pChild->Refresh(0, true, false);
    nStreams += pChild->GetChildren().GetCount();
  }
  return nStreams;
}

void BM_StreamListingWalk(benchmark::State& state)
{
  CStreamsSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  int nCount = 0;
  for (auto _ : state)
    nCount = WalkEveryEntry(*pSetting->Bench());
  state.counters["entries"] = nCount;
}

void BM_StreamsNodeWithFolders(benchmark::State& state)
{
  CStreamsSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  int nStreams = 0;
  for (auto _ : state)
  {
    auto pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, pSetting->Bench());
    nStreams = RefreshWithFolders(*pRepos);
    state.PauseTiming();
    pRepos.reset();
    state.ResumeTiming();
  }
  state.counters["streams"] = nStreams;
}

void BM_StreamListingWalkAndNameSort(benchmark::State& state)
{
  CStreamsSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  size_t nNames = 0;
  for (auto _ : state)
  {
    WalkEveryEntry(*pSetting->Wide());
    VRW::TObjectInvokeRef<VRO::CReposView> view = pSetting->Wide()->GetReposViewOnline();
    std::vector<wxString> aNames;
    ForEachEntry(*view->GetStreamEnum(), [&](const VRO::TStream& stream) {
      if (!stream.bFolder && stream.nParentID != 0)
        aNames.push_back(stream.strName);
    });
    std::sort(aNames.begin(), aNames.end(), [](const wxString& a, const wxString& b) { return a.CmpNoCase(b) < 0; });
    nNames = aNames.size();
  }
  state.counters["names"] = static_cast<double>(nNames);
}

// "wide"'s one folder refreshed, and its children put in the order the
// list's "Stream" column gives.
void BM_WideFolderRefreshAndSort(benchmark::State& state)
{
  CStreamsSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  VWX::CReposNodeFactory tRepos(nullptr, pSetting->Wide());
  size_t nRows = 0;
  for (auto _ : state)
  {
    VWX::CStreamsNode* pStreams = StreamsOf(tRepos);
    pStreams->Refresh(0, true, false);
    VWX::CStreamNode* pFolder = nullptr;
    for (int n = 0; n < pStreams->GetChildren().GetCount() && pFolder == nullptr; ++n)
    {
      VWX::CStreamNode* pChild = static_cast<VWX::CStreamNode*>(static_cast<VWX::CNode*>(pStreams->GetChildren()[n]));
      if (pChild->IsFolder())
        pFolder = pChild;
    }
    if (pFolder == nullptr)
    {
      state.SkipWithError("no folder in wide");
      return;
    }
    pFolder->Refresh(0, true, false);
    std::vector<VWX::CNodePtr> aRows;
    for (int n = 0; n < pFolder->GetChildren().GetCount(); ++n)
      aRows.push_back(pFolder->GetChildren()[n]);
    std::sort(aRows.begin(), aRows.end(),
              [&](const VWX::CNodePtr& a, const VWX::CNodePtr& b) { return pFolder->Sort(a, b, 0) < 0; });
    nRows = aRows.size();
  }
  state.counters["rows"] = static_cast<double>(nRows);
}

unsigned int LastStreamID(VRO::CReposViewProxy& tView)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = tView.GetReposViewOnline();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  unsigned int nLast = 0;
  if (pStreams != nullptr)
    ForEachEntry(*pStreams, [&](const VRO::TStream& stream) {
      if (!stream.bFolder)
        nLast = std::max(nLast, stream.nID);
    });
  return nLast;
}

void BM_FindLastStreamCold(benchmark::State& state)
{
  CStreamsSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  const unsigned int nLast = LastStreamID(*pSetting->Bench());
  bool bFound = false;
  for (auto _ : state)
  {
    auto pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, pSetting->Bench());
    bFound = static_cast<VWX::CStreamNode*>(StreamsOf(*pRepos)->FindStreamNode(nLast)) != nullptr;
    state.PauseTiming();
    pRepos.reset();
    state.ResumeTiming();
  }
  if (!bFound)
    state.SkipWithError("the last stream was not found");
}

void BM_FindLastStreamWarm(benchmark::State& state)
{
  CStreamsSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  const unsigned int nLast = LastStreamID(*pSetting->Bench());
  VWX::CReposNodeFactory tRepos(nullptr, pSetting->Bench());
  bool bFound = static_cast<VWX::CStreamNode*>(StreamsOf(tRepos)->FindStreamNode(nLast)) != nullptr;
  for (auto _ : state)
    bFound = static_cast<VWX::CStreamNode*>(StreamsOf(tRepos)->FindStreamNode(nLast)) != nullptr;
  if (!bFound)
    state.SkipWithError("the last stream was not found");
}

// The baseline of the warm search: the entries below the top level counted
// over a map of each folder's entries, held in memory.
int CountBelow(const std::map<uint32_t, std::vector<std::pair<uint32_t, bool>>>& mapChildren, uint32_t nParent)
{
  const auto it = mapChildren.find(nParent);
  if (it == mapChildren.end())
    return 0;
  int nCount = 0;
  for (const auto& [nID, bFolder] : it->second)
    nCount += 1 + (bFolder ? CountBelow(mapChildren, nID) : 0);
  return nCount;
}

void BM_ParentMapCount(benchmark::State& state)
{
  CStreamsSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  std::map<uint32_t, std::vector<std::pair<uint32_t, bool>>> mapChildren;
  VRW::TObjectInvokeRef<VRO::CReposView> view = pSetting->Bench()->GetReposViewOnline();
  ForEachEntry(*view->GetStreamEnum(),
               [&](const VRO::TStream& stream) { mapChildren[stream.nParentID].emplace_back(stream.nID, stream.bFolder); });
  int nCount = 0;
  for (auto _ : state)
  {
    nCount = CountBelow(mapChildren, 0);
    benchmark::DoNotOptimize(nCount);
  }
  state.counters["entries"] = nCount;
}

wxFrame* PickerFrame()
{
  static wxFrame* s_pFrame = new wxFrame(nullptr, wxID_ANY, L"bench");
  return s_pFrame;
}

// The Streams tab as the stream dialog makes it: streams can be picked.
VWX::CStreamAndStreamFolderTreeCtrl* NewStreamsTab(VWX::CReposNodeFactory& tRepos)
{
  return new VWX::CStreamAndStreamFolderTreeCtrl(PickerFrame(), VWX::CPerspectivePtr(), &tRepos,
                                                 VWX::CStreamSelectionInterface::SELECT_STREAMS);
}

// The tab's Streams node may still be listed on a worker, whose completion
// reaches the node: the factory that owns the node goes only after it.
void DropTab(VWX::CStreamAndStreamFolderTreeCtrl* pTab, std::unique_ptr<VWX::CReposNodeFactory>& pRepos)
{
  pTab->Destroy();
  VWX::CApplication* pApp = VWX::CApplication::GetInstance();
  while (pApp != nullptr && pApp->GetCommandWorkerCount() > 0)
  {
    pApp->ProcessIdle();
    wxMilliSleep(1);
  }
  pRepos.reset();
}

void BM_StreamsTabInitialise(benchmark::State& state)
{
  CStreamsSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  size_t nItems = 0;
  for (auto _ : state)
  {
    auto pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, pSetting->Bench());
    VWX::CStreamAndStreamFolderTreeCtrl* pTab = NewStreamsTab(*pRepos);
    pTab->Initialise();
    nItems = pTab->GetCount();
    state.PauseTiming();
    DropTab(pTab, pRepos);
    state.ResumeTiming();
  }
  state.counters["items"] = static_cast<double>(nItems);
}

// The baseline: the listing fetched again and its top level put into a
// plain tree control.
void BM_PlainTreeTopLevel(benchmark::State& state)
{
  CStreamsSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  wxTreeCtrl* pTree = new wxTreeCtrl(PickerFrame(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT);
  for (auto _ : state)
  {
    WalkEveryEntry(*pSetting->Bench());
    VRW::TObjectInvokeRef<VRO::CReposView> view = pSetting->Bench()->GetReposViewOnline();
    pTree->Freeze();
    pTree->DeleteAllItems();
    const wxTreeItemId root = pTree->AddRoot(L"Streams");
    VRO::TStream stream;
    unsigned int nAt = 0;
    VRO::CStreamEnum* pStreams = view->GetStreamEnum();
    for (bool bMore = pStreams->GetFirst(nAt, 0, stream); bMore; bMore = pStreams->GetNext(nAt, 0, stream))
      pTree->AppendItem(root, stream.strName);
    pTree->Thaw();
  }
  state.counters["items"] = static_cast<double>(pTree->GetCount());
  pTree->Destroy();
}

void BM_StreamsTabSelectLast(benchmark::State& state)
{
  CStreamsSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  const unsigned int nLast = LastStreamID(*pSetting->Bench());
  bool bSelected = false;
  for (auto _ : state)
  {
    state.PauseTiming();
    auto pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, pSetting->Bench());
    VWX::CStreamAndStreamFolderTreeCtrl* pTab = NewStreamsTab(*pRepos);
    pTab->Initialise();
    state.ResumeTiming();
    bSelected = pTab->SetSelection(nLast, VCM::CFilePath()) && pTab->GetSelectedStreamID() == nLast;
    state.PauseTiming();
    DropTab(pTab, pRepos);
    state.ResumeTiming();
  }
  if (!bSelected)
    state.SkipWithError("the last stream was not selected");
}

void BM_FolderTreeRefresh(benchmark::State& state)
{
  CStreamsSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  VWX::CStreamFolderTreeCtrl* pTree = new VWX::CStreamFolderTreeCtrl(PickerFrame(), pSetting->Demo(), true, false);
  for (auto _ : state)
    pTree->RefreshFolders(DEMO_DEV, L"demo_dev", VCM::CString());
  // The root, the imported folders and the demo's own two.
  const unsigned int nWanted = static_cast<unsigned int>(IMPORTED) + 3;
  if (pTree->GetCount() != nWanted)
    state.SkipWithError(("the tree holds " + std::to_string(pTree->GetCount()) + " items").c_str());
  pTree->Destroy();
}

// The baseline: the root's listing and each folder's, asked for in turn.
void BM_FolderListings(benchmark::State& state)
{
  CStreamsSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  std::vector<std::string> aFolders = CStreamsSetting::ImportedFolders();
  aFolders.insert(aFolders.end(), {"", "dir", "dir/sub"});
  int nListed = 0;
  for (auto _ : state)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = pSetting->Demo()->GetReposViewOnline();
    nListed = 0;
    for (const std::string& strFolder : aFolders)
      nListed += view->GetStreamFileEnum(DEMO_DEV, VCM::CString(wxString::FromUTF8(strFolder)), true, false).IsOk();
  }
  state.counters["listings"] = nListed;
}

BENCHMARK(BM_StreamListingWalk)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(10));
BENCHMARK(BM_StreamsNodeWithFolders)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(10));
BENCHMARK(BM_StreamListingWalkAndNameSort)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(10));
BENCHMARK(BM_WideFolderRefreshAndSort)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(10));
BENCHMARK(BM_FindLastStreamCold)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(10));
BENCHMARK(BM_FindLastStreamWarm)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(2000));
BENCHMARK(BM_ParentMapCount)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(2000));
BENCHMARK(BM_StreamsTabInitialise)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(10));
BENCHMARK(BM_PlainTreeTopLevel)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(10));
BENCHMARK(BM_StreamsTabSelectLast)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(10));
BENCHMARK(BM_FolderTreeRefresh)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_FolderListings)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("BM_StreamsNodeWithFolders/iterations:10", "BM_StreamListingWalk/iterations:10", 3.0);
KOLVEX_BENCH_RATIO("BM_WideFolderRefreshAndSort/iterations:10", "BM_StreamListingWalkAndNameSort/iterations:10", 3.0);
KOLVEX_BENCH_RATIO("BM_FindLastStreamCold/iterations:10", "BM_StreamListingWalk/iterations:10", 3.0);
KOLVEX_BENCH_RATIO("BM_FindLastStreamWarm/iterations:2000", "BM_ParentMapCount/iterations:2000", 1.5);
KOLVEX_BENCH_RATIO("BM_StreamsTabInitialise/iterations:10", "BM_PlainTreeTopLevel/iterations:10", 2.0);
KOLVEX_BENCH_RATIO("BM_StreamsTabSelectLast/iterations:10", "BM_StreamListingWalk/iterations:10", 3.0);
KOLVEX_BENCH_RATIO("BM_FolderTreeRefresh/iterations:5", "BM_FolderListings/iterations:5", 2.0);
