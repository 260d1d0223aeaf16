// Listing one workspace folder of many files (20,000, 40,000 and 100,000 of
// 1 KiB, as a get left them), and a folder of 100 folders of 1,000 files
// each, with the Size and Modified texts of every row made, against what the
// file system itself needs for the same files in the same run: a readdir of
// each folder and an lstat of every path. The first population makes a new
// node factory each time; the refresh lists the loaded folders again with
// nothing changed on disk. The filling of the 100,000-row list in a list
// view is measured by its longest stall. All on a warm page cache.

#include "BenchFolder.h"
#include "BenchRunFolder.h"
#include "BenchListStall.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWorkspaceTree.h"
#include "GuiBenchToolkit.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXFolderItemNode.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWndDetail.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const int SMALL = BENCH::IsSmokeRun() ? 200 : 20000;
const int MEDIUM = BENCH::IsSmokeRun() ? 400 : 40000;
const int LARGE = BENCH::IsSmokeRun() ? 1000 : 100000;
const int TREE_FOLDERS = BENCH::IsSmokeRun() ? 5 : 100;
const int TREE_FILES = BENCH::IsSmokeRun() ? 100 : 1000;

VCM::CString FileName(int i)
{
  return wxString::Format(L"file%06d.dat", i);
}

// A workspace of one folder "big" of nFiles files, or, with nFiles 0, of
// the tree of TREE_FOLDERS folders below the root; its factory.
class CFolderScene
{
public:
  explicit CFolderScene(int nFiles)
  {
    BENCH::EnsureGuiToolkit();
    std::string strRootPath = KOLVEX::BENCH::CBenchRunFolder::Template("kvx-bigfolder");
    char* szRoot = strRootPath.data();
    m_strRoot = mkdtemp(szRoot);
    m_pWorkspace = BENCH::MakeWorkspaceAt(m_strRoot, 3, m_workspace);
    if (nFiles > 0)
      BENCH::FillGotFolder(*m_pWorkspace, m_strRoot, L"big", nFiles, std::string(1024, 'b'), FileName);
    else
      BENCH::FillGotTree(*m_pWorkspace, m_strRoot, TREE_FOLDERS, TREE_FILES, std::string(1024, 't'), FileName);
    // The stamps a get records of the files it wrote: the first listing
    // reads every file once and keeps them, as it would after a get.
    for (VWX::CNodePtr& folder : ListRoot())
      folder->Refresh(0, true, false);
    Release();
  }

  ~CFolderScene()
  {
    m_pFactory.reset();
    m_pWorkspace->CloseDB();
    m_workspace = VRW::CWorkspacePtr();
    BENCH::CBenchFolder::Discard(m_strRoot);
  }

  const std::string& Root() const { return m_strRoot; }

  // A new factory whose root is listed; the folders below it.
  std::vector<VWX::CNodePtr> ListRoot()
  {
    m_pFactory = std::make_unique<VWX::CMappingNodeFactory>(nullptr, m_workspace);
    VWX::CNodePtr root(m_pFactory->GetMappingNode());
    root->Refresh(0, true, false);
    std::vector<VWX::CNodePtr> aFolders;
    VWX::CNodePtr child;
    unsigned int nCursor = 0;
    for (bool bMore = root->GetFirstChildItem(child, nCursor); bMore; bMore = root->GetNextChildItem(child, nCursor))
      if (child.GetType() == VWX::NODE_TYPE_MAPPING_FOLDER)
        aFolders.push_back(child);
    return aFolders;
  }

  void Release() { m_pFactory.reset(); }

private:
  std::string m_strRoot;
  VRW::CWorkspace* m_pWorkspace = nullptr;
  VRW::CWorkspacePtr m_workspace;
  std::unique_ptr<VWX::CMappingNodeFactory> m_pFactory;
};

CFolderScene& Scene(int nFiles)
{
  static std::map<int, std::unique_ptr<CFolderScene>> s_scenes;
  std::unique_ptr<CFolderScene>& pScene = s_scenes[nFiles];
  if (!pScene)
    pScene = std::make_unique<CFolderScene>(nFiles);
  return *pScene;
}

// Lists the folder and makes the Size and Modified texts of each of its
// rows, as the list asks for them; the number of rows.
size_t ListWithTexts(VWX::CNodePtr& folder)
{
  folder->Refresh(0, true, false);
  size_t nRows = 0;
  VWX::CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = folder->GetFirstChildItem(child, nCursor); bMore;
       bMore = folder->GetNextChildItem(child, nCursor))
  {
    benchmark::DoNotOptimize(folder->GetChildListColTxt(child, VWX::CFolderItemNode::N_SIZE_COL));
    benchmark::DoNotOptimize(folder->GetChildListColTxt(child, VWX::CFolderItemNode::N_DATE_COL));
    ++nRows;
  }
  return nRows;
}

size_t ExpectedRows(int nFiles)
{
  return static_cast<size_t>(nFiles > 0 ? nFiles : TREE_FOLDERS * TREE_FILES);
}

void FolderFirstPopulation(benchmark::State& state)
{
  const int nFiles = static_cast<int>(state.range(0));
  CFolderScene& tScene = Scene(nFiles);
  for (auto _ : state)
  {
    size_t nRows = 0;
    for (VWX::CNodePtr& folder : tScene.ListRoot())
      nRows += ListWithTexts(folder);
    state.PauseTiming();
    tScene.Release();
    if (nRows != ExpectedRows(nFiles))
      state.SkipWithError("the listing did not show every file");
    state.ResumeTiming();
  }
}
BENCHMARK(FolderFirstPopulation)
  ->Arg(SMALL)
  ->Arg(MEDIUM)
  ->Arg(LARGE)
  ->Arg(0)
  ->Iterations(KOLVEX::BENCH::SmokeOr(3))
  ->Unit(benchmark::kMillisecond);

void FolderRefreshUnchanged(benchmark::State& state)
{
  const int nFiles = static_cast<int>(state.range(0));
  CFolderScene& tScene = Scene(nFiles);
  std::vector<VWX::CNodePtr> aFolders = tScene.ListRoot();
  for (VWX::CNodePtr& folder : aFolders)
    ListWithTexts(folder);
  for (auto _ : state)
  {
    size_t nRows = 0;
    for (VWX::CNodePtr& folder : aFolders)
      nRows += ListWithTexts(folder);
    if (nRows != ExpectedRows(nFiles))
      state.SkipWithError("the listing did not show every file");
  }
  aFolders.clear();
  tScene.Release();
}
BENCHMARK(FolderRefreshUnchanged)
  ->Arg(LARGE)
  ->Arg(0)
  ->Iterations(KOLVEX::BENCH::SmokeOr(5))
  ->Unit(benchmark::kMillisecond);

// What any listing of the same files must do at least.
void FolderRawWalk(benchmark::State& state)
{
  const int nFiles = static_cast<int>(state.range(0));
  const std::string strRoot = Scene(nFiles).Root();
  for (auto _ : state)
    benchmark::DoNotOptimize(BENCH::RawTreeWalk(strRoot));
}
BENCHMARK(FolderRawWalk)->Arg(LARGE)->Arg(0)->Unit(benchmark::kMillisecond);

// The 100,000-row folder shown in a list view, from a new factory: the
// longest stretch without a turn of the event loop while the list fills.
// Listed first, the folder's nodes are there before the measure starts and
// only the filling counts: a listing of 100,000 files on the GUI thread
// takes longer than any stall allowed (the raw walk of the same files
// alone does), and the perspective never lists one there. Off the thread,
// the view opens the folder not yet listed, as the perspective does, whose
// listing is then read on a worker, and the GUI thread only makes the
// nodes and fills the list.
void MeasureListViewStall(benchmark::State& state, bool bOffThread)
{
  CFolderScene& tScene = Scene(LARGE);
  wxFrame* pHost = new wxFrame(nullptr, wxID_ANY, L"large folder", wxPoint(0, 0), wxSize(700, 500));
  VWX::CListView* pView = new VWX::CListView(pHost, VWX::CPerspectivePtr(), VWX::IWndDetail::WND_TYPE_LIST_VIEW,
                                             wxID_ANY, wxLC_REPORT, 0);
  pView->SetSize(pHost->GetClientSize());
  pView->Initialise();
  pHost->Show();
  for (auto _ : state)
  {
    std::vector<VWX::CNodePtr> aFolders = tScene.ListRoot();
    auto* pFolder =
      aFolders.empty() ? nullptr : dynamic_cast<VWX::CMappingFolderNode*>(static_cast<VWX::CNode*>(aFolders.front()));
    if (pFolder == nullptr)
    {
      state.SkipWithError("no folder listed");
      break;
    }
    if (!bOffThread)
      pFolder->Refresh(0, true, false);
    const BENCH::TMeasure tMeasure = BENCH::MeasureWork(
      *pView,
      [&] {
        pView->SetNode(aFolders.front());
        pView->Populate();
      },
      [pFolder, pView] {
        const VWX::CApplication* pApp = VWX::CApplication::GetInstance();
        return pFolder->IsListingPending() ||
               (pApp != nullptr && pApp->GetDeferredRefreshes().Find(static_cast<VWX::IWndDetail*>(pView)));
      });
    state.SetIterationTime(tMeasure.dLongest / 1000.0);
    state.counters["total_ms"] = tMeasure.dTotal;
    if (pView->GetItemCount() != LARGE)
      state.SkipWithError("the view does not show every file");
    pView->OnNavigateAway(true);
    pView->SetNode(VWX::CNodePtr());
    aFolders.clear();
    tScene.Release();
  }
  pHost->Destroy();
}

void FolderListViewLongestStall(benchmark::State& state)
{
  MeasureListViewStall(state, false);
}
BENCHMARK(FolderListViewLongestStall)
  ->UseManualTime()
  ->Iterations(KOLVEX::BENCH::SmokeOr(3))
  ->Unit(benchmark::kMillisecond);

void FolderListViewLongestStallOffThread(benchmark::State& state)
{
  MeasureListViewStall(state, true);
}
BENCHMARK(FolderListViewLongestStallOffThread)
  ->UseManualTime()
  ->Iterations(KOLVEX::BENCH::SmokeOr(3))
  ->Unit(benchmark::kMillisecond);

#define KVX_LARGE "100000"
KOLVEX_BENCH_RATIO("FolderFirstPopulation/" KVX_LARGE "/iterations:3", "FolderRawWalk/" KVX_LARGE, 3.0);
KOLVEX_BENCH_RATIO("FolderRefreshUnchanged/" KVX_LARGE "/iterations:5", "FolderRawWalk/" KVX_LARGE, 1.5);
KOLVEX_BENCH_RATIO("FolderFirstPopulation/0/iterations:3", "FolderRawWalk/0", 3.0);
KOLVEX_BENCH_RATIO("FolderRefreshUnchanged/0/iterations:5", "FolderRawWalk/0", 1.5);
KOLVEX_BENCH_RATIO("FolderFirstPopulation/40000/iterations:3", "FolderFirstPopulation/20000/iterations:3", 2.1);
KOLVEX_BENCH_CEILING("FolderListViewLongestStall/iterations:3/manual_time", 0.1);
KOLVEX_BENCH_CEILING("FolderListViewLongestStallOffThread/iterations:3/manual_time", 0.1);

} // namespace
