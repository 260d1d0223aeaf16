// A local changeset of 10,000 items listed: its node expanded into a list
// view the first time (every item node made), and again after a refresh
// with every item node cached, against walking the same items through the
// core and sorting their 10,000 path texts in the same run. The longest
// stretch the GUI thread goes without turning the event loop while the
// list fills has a ceiling of its own. The add-items dialog's tab over the
// same changeset (its notebook built, the tab's list filled) is held to
// the walk too, with the same ceiling.

#include "BenchFolder.h"
#include "BenchRunFolder.h"
#include "BenchListStall.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWorkspaceTree.h"
#include "GuiBenchToolkit.h"

#include "VDBChangeItemRecord.h"
#include "VDBChangeRecord.h"
#include "VDBFolderRecord.h"
#include "VDBTransaction.h"
#include "VDBWSStreamRecord.h"
#include "VRWChangeEnum.h"
#include "VRWChangeItemEnum.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXChangesetItemsCheckCtrl.h"
#include "VWXChangesetsItemsCheckCtrl.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXListView.h"
#include "VWXMappingNodeFactory.h"

#include <wx/frame.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const int ITEMS = BENCH::IsSmokeRun() ? 500 : 10000;
const uint32_t CHANGE_ID = 7;

// A workspace whose database holds one local changeset of ITEMS edits in
// a shuffled path order, its factory and a list view on a frame.
class CChangesetScene
{
public:
  CChangesetScene()
  {
    BENCH::EnsureGuiToolkit();
    std::string strRootPath = KOLVEX::BENCH::CBenchRunFolder::Template("kvx-changeset");
    char* szRoot = strRootPath.data();
    m_strRoot = mkdtemp(szRoot);
    m_pWorkspace = BENCH::MakeWorkspaceAt(m_strRoot, 2, m_workspace);
    Fill();
    m_pHost = new wxFrame(nullptr, wxID_ANY, L"local changeset", wxPoint(0, 0), wxSize(700, 500));
    m_pView = new VWX::CListView(m_pHost, VWX::CPerspectivePtr(), VWX::IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY,
                                 wxLC_REPORT, 0);
    m_pView->SetSize(m_pHost->GetClientSize());
    m_pView->Initialise();
  }

  ~CChangesetScene()
  {
    m_pView->SetNode(VWX::CNodePtr());
    m_pHost->Destroy();
    m_pFactory.reset();
    m_pWorkspace->CloseDB();
    m_workspace = VRW::CWorkspacePtr();
    BENCH::CBenchFolder::Discard(m_strRoot);
  }

  // A new factory, no node made yet; the view shows nothing.
  void MakeFactory()
  {
    m_pView->OnNavigateAway(true);
    m_pView->SetNode(VWX::CNodePtr());
    m_pFactory = std::make_unique<VWX::CMappingNodeFactory>(nullptr, m_workspace);
  }

  VWX::CCurrentChangesetNode* Node()
  {
    VRW::TObjectInvokeRef<VRW::CChangeEnum> local = m_workspace->GetLocalChanges();
    if (!local.IsOk() || !local->GetFirst())
      return nullptr;
    return static_cast<VWX::CCurrentChangesetNode*>(m_pFactory->GetCurrentChangesetNode(local->GetChange()));
  }

  VRW::CWorkspacePtr& Workspace() { return m_workspace; }
  VWX::CMappingNodeFactory* Factory() { return m_pFactory.get(); }
  VWX::CListView& View() { return *m_pView; }
  // The list is on the screen only while a benchmark of it runs: a
  // shown window of 10,000 rows would weigh on the other windows' benchmarks.
  wxFrame& Host() { return *m_pHost; }

private:
  void Fill()
  {
    VRW::CWSDatabase* pDB = m_pWorkspace->GetDB();
    VDB::CTransaction transaction(pDB, 60000);
    BENCH::AddStreamAndRoot(*pDB);
    VDB::TChangeRecord change;
    change.ChangeID = CHANGE_ID;
    change.IDText = L"Bench";
    change.IsDefault = true;
    pDB->Add(pDB->GetChangeTable(), change);
    std::vector<VDB::TChangeItemRecord> aItems;
    for (int i = 0; i < ITEMS; ++i)
    {
      const int nNumber = (i * 7919) % ITEMS;
      VDB::TChangeItemRecord item;
      item.nID = static_cast<uint32_t>(i + 1);
      item.nItemID = static_cast<uint32_t>(100 + nNumber);
      item.nChangeID = CHANGE_ID;
      item.nType = VDB::TChangeItemRecord::TYPE_EDIT;
      item.bCheckedOut = true;
      item.nBaseRevision = 1;
      item.strName = wxString::Format(L"src/module%d/File%d.cpp", (nNumber * 31) % 97, nNumber);
      aItems.push_back(item);
    }
    pDB->AddAll(pDB->GetChangeItemTable(), aItems);
    transaction.Commit();
  }

  std::string m_strRoot;
  VRW::CWorkspace* m_pWorkspace = nullptr;
  VRW::CWorkspacePtr m_workspace;
  std::unique_ptr<VWX::CMappingNodeFactory> m_pFactory;
  wxFrame* m_pHost = nullptr;
  VWX::CListView* m_pView = nullptr;
};

CChangesetScene& Scene()
{
  static CChangesetScene s_scene;
  return s_scene;
}

// Shows the scene's list for the benchmark's time.
class CShownScene
{
public:
  CShownScene() : m_tScene(Scene()) { BENCH::ShowAndSettle(&m_tScene.Host()); }
  ~CShownScene()
  {
    m_tScene.MakeFactory();
    BENCH::HideShown(&m_tScene.Host());
  }
  CChangesetScene& operator*() { return m_tScene; }

private:
  CChangesetScene& m_tScene;
};

void Report(benchmark::State& state, const BENCH::TMeasure& tMeasure, double dSeconds)
{
  state.SetIterationTime(dSeconds);
  state.counters["total_ms"] = tMeasure.dTotal;
  state.counters["longest_ms"] = tMeasure.dLongest;
}

bool ShowsEveryItem(CChangesetScene& tScene)
{
  return tScene.View().GetItemCount() == ITEMS;
}

// The node shown in the view the first time, every item node made: the
// measure waits for the slices the node makes its items in, then for the
// view's merge.
BENCH::TMeasure Expand(CChangesetScene& tScene)
{
  tScene.MakeFactory();
  VWX::CCurrentChangesetNode* pNode = tScene.Node();
  return BENCH::MeasureWork(
    tScene.View(),
    [&] {
      tScene.View().SetNode(VWX::CNodePtr(pNode));
      tScene.View().Populate();
    },
    [pNode] { return pNode->IsMakingInSlices(); });
}

void ChangesetWalkAndSortItems(benchmark::State& state)
{
  CChangesetScene& tScene = Scene();
  for (auto _ : state)
  {
    std::vector<VCM::CString> aPaths;
    aPaths.reserve(static_cast<size_t>(ITEMS));
    VRW::TObjectInvokeRef<VRW::CChangeEnum> local = tScene.Workspace()->GetLocalChange(CHANGE_ID);
    VRW::TObjectInvokeRef<VRW::CChangeItemEnum> items = local->GetItems(nullptr);
    for (bool bMore = items->GetFirst(); bMore; bMore = items->GetNext())
      aPaths.push_back(items->GetItem().pszPath.GeneratePath());
    std::sort(aPaths.begin(), aPaths.end());
    benchmark::DoNotOptimize(aPaths.data());
    if (static_cast<int>(aPaths.size()) != ITEMS)
      state.SkipWithError("the walk did not meet every item");
  }
}
BENCHMARK(ChangesetWalkAndSortItems)->Unit(benchmark::kMillisecond);

// Timed as a whole, painting included.
void ChangesetFirstExpand(benchmark::State& state)
{
  CShownScene shown;
  CChangesetScene& tScene = *shown;
  for (auto _ : state)
  {
    const BENCH::TMeasure tMeasure = Expand(tScene);
    Report(state, tMeasure, tMeasure.dTotal / 1000.0);
    if (!ShowsEveryItem(tScene))
      state.SkipWithError("the view does not show every item");
  }
}
BENCHMARK(ChangesetFirstExpand)->UseManualTime()->Iterations(KOLVEX::BENCH::SmokeOr(5))->Unit(benchmark::kMillisecond);

// The node refreshed with every item node cached, and the view filled
// again from it.
void ChangesetCachedRefresh(benchmark::State& state)
{
  CShownScene shown;
  CChangesetScene& tScene = *shown;
  Expand(tScene);
  VWX::CCurrentChangesetNode* pNode = tScene.Node();
  for (auto _ : state)
  {
    tScene.View().OnNavigateAway(true);
    const BENCH::TMeasure tMeasure = BENCH::MeasureWork(tScene.View(), [&] {
      pNode->Refresh(0, true, false);
      tScene.View().SetNode(VWX::CNodePtr(pNode));
      tScene.View().Populate();
    });
    Report(state, tMeasure, tMeasure.dTotal / 1000.0);
    if (!ShowsEveryItem(tScene))
      state.SkipWithError("the view does not show every item");
  }
}
BENCHMARK(ChangesetCachedRefresh)->UseManualTime()->Iterations(KOLVEX::BENCH::SmokeOr(5))->Unit(benchmark::kMillisecond);

// The same first expansion, timed by its longest stall.
void ChangesetFirstExpandLongestStall(benchmark::State& state)
{
  CShownScene shown;
  CChangesetScene& tScene = *shown;
  for (auto _ : state)
  {
    const BENCH::TMeasure tMeasure = Expand(tScene);
    Report(state, tMeasure, tMeasure.dLongest / 1000.0);
  }
}
BENCHMARK(ChangesetFirstExpandLongestStall)
  ->UseManualTime()
  ->Iterations(KOLVEX::BENCH::SmokeOr(5))
  ->Unit(benchmark::kMillisecond);

// The notebook of the add-items dialog built over a new factory (the
// changesets' node and the changeset's node refreshed, every item node
// made), and the one tab's list filled.
BENCH::TMeasure BuildAddItemsTab(CChangesetScene& tScene, int& nRows)
{
  tScene.MakeFactory();
  const BENCH::TClock::time_point tStart = BENCH::TClock::now();
  VWX::CChangesetsItemsCheckCtrl* pBook =
    new VWX::CChangesetsItemsCheckCtrl(&tScene.Host(), tScene.Factory(), VCM::CString());
  const double dBuild = BENCH::Milliseconds(BENCH::TClock::now() - tStart);
  nRows = 0;
  BENCH::TMeasure tMeasure;
  if (pBook->GetPageCount() == 1)
  {
    VWX::CListView& tList = *pBook->GetCheckCtrl(0);
    tMeasure = BENCH::MeasureWork(tList, [] {});
    nRows = tList.GetItemCount();
  }
  tMeasure.dLongest = std::max(tMeasure.dLongest, dBuild);
  tMeasure.dTotal += dBuild;
  pBook->Destroy();
  return tMeasure;
}

void ChangesetAddItemsTab(benchmark::State& state)
{
  CShownScene shown;
  CChangesetScene& tScene = *shown;
  for (auto _ : state)
  {
    int nRows = 0;
    const BENCH::TMeasure tMeasure = BuildAddItemsTab(tScene, nRows);
    Report(state, tMeasure, tMeasure.dTotal / 1000.0);
    if (nRows != ITEMS)
      state.SkipWithError("the tab does not list every item");
  }
}
BENCHMARK(ChangesetAddItemsTab)->UseManualTime()->Iterations(KOLVEX::BENCH::SmokeOr(5))->Unit(benchmark::kMillisecond);

void ChangesetAddItemsTabLongestStall(benchmark::State& state)
{
  CShownScene shown;
  CChangesetScene& tScene = *shown;
  for (auto _ : state)
  {
    int nRows = 0;
    const BENCH::TMeasure tMeasure = BuildAddItemsTab(tScene, nRows);
    Report(state, tMeasure, tMeasure.dLongest / 1000.0);
  }
}
BENCHMARK(ChangesetAddItemsTabLongestStall)
  ->UseManualTime()
  ->Iterations(KOLVEX::BENCH::SmokeOr(5))
  ->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("ChangesetFirstExpand/manual_time", "ChangesetWalkAndSortItems", 3.0);
KOLVEX_BENCH_RATIO("ChangesetCachedRefresh/manual_time", "ChangesetWalkAndSortItems", 2.0);
KOLVEX_BENCH_CEILING("ChangesetFirstExpandLongestStall/manual_time", 0.1);
KOLVEX_BENCH_RATIO("ChangesetAddItemsTab/manual_time", "ChangesetWalkAndSortItems", 1.5);
KOLVEX_BENCH_CEILING("ChangesetAddItemsTabLongestStall/manual_time", 0.1);

} // namespace
