// A stream's folders and files over the local server: a stream imported
// with 1,000 folders of 100 files each, against the raw listings of the same
// folders in the same run.
//   (d) the stream's root listed by its node (1,000 folder nodes) within
//       twice the raw listing with its four walks and release; every folder
//       then refreshed (100,000 file nodes) within twice the 1,000 raw
//       listings, and a second pass over the unchanged folders within 1.5
//       times them;
//   (e) the folder's comparator sorting the 100,000 file nodes by each column
//       within 3 times sorting the same records on a vector.

#include "BenchFolder.h"
#include "BenchImportTrees.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VRODeletedFile.h"
#include "VRODeletedFolder.h"
#include "VROFile.h"
#include "VROFileEnum.h"
#include "VROFolder.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXFolderItemNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamFileNode.h"
#include "VWXStreamFolderNode.h"
#include "VWXStreamFolderSort.h"
#include "VWXStreamNode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

// WriteTree and the listing loops both count up to this, so the folders asked for are exactly
// those written, d0 to d999, or d0 to d19 in a smoke run.
const int FOLDERS = BENCH::IsSmokeRun() ? 20 : 1000;
const int FILES = BENCH::IsSmokeRun() ? 10 : 100;
// The demo's ten streams and folders come first; the one made here
// takes the next id, which the import names.
const unsigned int IMPORTED = 11;
// Both sort benchmarks loop over this count, so one iteration on either side is six sorts and
// their ratio compares equal work.
const int COLUMNS = 6;

// Declared ahead because the setting's constructor lists through WarmUp. The default argument
// stands here alone, as C++ lets it be given only once in a scope.
int RawListing(VRO::CReposViewProxy& tView, const VCM::CString& strFolder, std::vector<VRO::TFile>* pFiles = nullptr);
void WarmUp(VRO::CReposViewProxy& tView);

class CFoldersSetting : public BENCH::CSharedSetting
{
public:
  // Each step needs the one before it: the tree must be on disk before the server is told to
  // import it, and the port known before the login. Every early return leaves m_pView null, which
  // is how IsReady tells that the set-up failed.
  CFoldersSetting()
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    if (!WriteTree(m_tFolder.Path() + "/import"))
      return;
    // Port 0 lets the system pick a free port; the login below asks the process which one it got.
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--stream", "demo:stream:imported", "--import",
                               std::to_string(IMPORTED) + ":" + m_tFolder.Path() + "/import"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(600));
    // The server has read the tree; unlinking its 100,000 files here would
    // hold up the set-up for seconds: they go with the run's folder.
    BENCH::CBenchFolder::Discard(m_tFolder.Path() + "/import");
    if (m_pServer->Port() == 0)
      return;
    // The view is taken only when the login succeeded and the imported path was found. It is
    // borrowed from m_tLogin, so nothing here deletes it.
    if (m_tLogin.LogIn(m_pServer->Port()) && BENCH::StreamHasPath(m_tLogin.View(), IMPORTED, L"/imported"))
      m_pView = m_tLogin.View();
    // The server makes the imported tree's items on its first listing:
    // made here, that once is no benchmark's.
    if (m_pView != nullptr)
      WarmUp(*m_pView);
  }
  // Left to the members' reverse order, the login would go before the server. Resetting the server
  // here ends it first, while the login and the folder with its data still exist.
  ~CFoldersSetting() override { m_pServer.reset(); }

  bool IsReady() const { return m_pView != nullptr; }
  VRO::CReposViewProxy* View() const { return m_pView; }

private:
  // Writes d0, d1 and so on under the root, each with files f0, f1 and so on; false at the first
  // folder or file that fails.
  static bool WriteTree(const std::string& strRoot)
  {
    std::error_code error;
    for (int nFolder = 0; nFolder < FOLDERS; ++nFolder)
    {
      const std::string strFolder = strRoot + "/d" + std::to_string(nFolder);
      // create_directories also returns false, with no error set, when the directory is already
      // there, so only false together with an error is a failure. The first call makes the root
      // too.
      if (!std::filesystem::create_directories(strFolder, error) && error)
        return false;
      for (int nFile = 0; nFile < FILES; ++nFile)
      {
        // Every third file is .txt and the rest .c: of 100 files, f0, f3 up to f99 make 34 .txt
        // and 66 .c.
        std::ofstream out(strFolder + "/f" + std::to_string(nFile) + (nFile % 3 == 0 ? ".txt" : ".c"));
        // Sizes run from 1 to 17 bytes and start over: f16 has 17 bytes, f17 has 1 again. Many
        // records therefore tie on size.
        out << std::string(static_cast<size_t>(nFile % 17 + 1), 'x');
        if (!out)
          return false;
      }
    }
    return true;
  }

  BENCH::CBenchFolder m_tFolder{"kvx-folders"};
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin{BENCH::CLocalLogin::APPLICATION_NODES, L"folders"};
  VRO::CReposViewProxy* m_pView = nullptr;
};

// Null when the setting is not ready; each benchmark then returns before its timed loop.
CFoldersSetting* ReadySetting(benchmark::State& state)
{
  return BENCH::ReadySetting<CFoldersSetting>(state, "the imported stream could not be reached");
}

// One raw listing with its four walks, then released; the files it held
// appended when asked.
int RawListing(VRO::CReposViewProxy& tView, const VCM::CString& strFolder, std::vector<VRO::TFile>* pFiles)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = tView.GetReposViewOnline();
  // A view that is not ok yields an empty enumerator reference, so the one check below covers both
  // failures.
  VRW::TObjectInvokeRef<VRO::CFileEnum> files =
    view.IsOk() ? view->GetStreamFileEnum(IMPORTED, strFolder, false, false) : VRW::TObjectInvokeRef<VRO::CFileEnum>();
  // A failed listing counts 0, just as an empty folder does; only the reported counter shows that
  // something was missing.
  if (!files.IsOk())
    return 0;
  int nItems = 0;
  VRO::TFolder folder;
  for (bool bMore = files->GetFirstFolder(folder); bMore; bMore = files->GetNextFolder(folder))
    ++nItems;
  VRO::TDeletedFolder deletedFolder;
  for (bool bMore = files->GetFirstDeletedFolder(deletedFolder); bMore; bMore = files->GetNextDeletedFolder(deletedFolder))
    ++nItems;
  VRO::TFile file;
  for (bool bMore = files->GetFirstFile(file); bMore; bMore = files->GetNextFile(file))
  {
    ++nItems;
    // The walk reuses one record, so each file is copied into the vector before the next call
    // overwrites it.
    if (pFiles != nullptr)
      pFiles->push_back(file);
  }
  VRO::TDeletedFile deletedFile;
  for (bool bMore = files->GetFirstDeletedFile(deletedFile); bMore; bMore = files->GetNextDeletedFile(deletedFile))
    ++nItems;
  files->Release();
  return nItems;
}

VCM::CString FolderName(int nFolder)
{
  // Must match the names WriteTree gives: 7 becomes "d7", relative to the stream's root and
  // without a leading slash.
  return VCM::CString(wxString::Format(L"d%d", nFolder));
}

void WarmUp(VRO::CReposViewProxy& tView)
{
  RawListing(tView, VCM::CString());
}

// The imported stream's folder nodes, its root refreshed.
std::vector<VWX::CStreamFolderNode*> RootFolders(VWX::CReposNodeFactory& tRepos)
{
  std::vector<VWX::CStreamFolderNode*> aFolders;
  // The cast is unchecked and relies on the ID naming a stream; a stream not found gives an empty
  // list.
  VWX::CStreamNode* pStream = static_cast<VWX::CStreamNode*>(tRepos.GetStreamNode(IMPORTED));
  if (pStream == nullptr)
    return aFolders;
  pStream->Refresh(0, true, false);
  // Children of other types are skipped, and this check is what makes the downcast valid. The
  // pointers returned are borrowed, so callers use them only while the factory lives.
  for (int n = 0; n < pStream->GetChildren().GetCount(); ++n)
    if (pStream->GetChildren()[n].GetType() == VWX::NODE_TYPE_STREAM_FOLDER)
      aFolders.push_back(static_cast<VWX::CStreamFolderNode*>(static_cast<VWX::CNode*>(pStream->GetChildren()[n])));
  return aFolders;
}

void BM_RawRootListing(benchmark::State& state)
{
  CFoldersSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  int nItems = 0;
  for (auto _ : state)
    nItems = RawListing(*pSetting->View(), VCM::CString());
  state.counters["items"] = nItems;
}

void BM_StreamRootNode(benchmark::State& state)
{
  CFoldersSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  // The factory outlives the loop, so only the first iteration starts from an empty one, and
  // neither its making nor its teardown is timed.
  VWX::CReposNodeFactory tRepos(nullptr, pSetting->View());
  size_t nFolders = 0;
  for (auto _ : state)
    nFolders = RootFolders(tRepos).size();
  state.counters["folders"] = static_cast<double>(nFolders);
}

void BM_RawFolderListings(benchmark::State& state)
{
  CFoldersSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  int nItems = 0;
  for (auto _ : state)
  {
    // Reset for each iteration, so the counter reports one pass: 1,000 folders of 100 files give
    // 100,000, not three times that.
    nItems = 0;
    for (int n = 0; n < FOLDERS; ++n)
      nItems += RawListing(*pSetting->View(), FolderName(n));
  }
  state.counters["items"] = nItems;
}

// Every folder refreshed: with a fresh factory each file node is made; with
// one kept, the second pass meets what it made.
int RefreshEveryFolder(VWX::CReposNodeFactory& tRepos)
{
  int nFiles = 0;
  // RootFolders refreshes the root as well, so a timed pass holds one listing more than the raw
  // baseline of folders alone.
  for (VWX::CStreamFolderNode* pFolder : RootFolders(tRepos))
  {
    pFolder->Refresh(0, true, false);
    nFiles += pFolder->GetChildren().GetCount();
  }
  return nFiles;
}

void BM_StreamFoldersExpanded(benchmark::State& state)
{
  CFoldersSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  int nFiles = 0;
  for (auto _ : state)
  {
    auto pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, pSetting->View());
    nFiles = RefreshEveryFolder(*pRepos);
    state.PauseTiming();
    // Freed by hand while the timer is paused; left to the end of the loop body, the teardown of
    // all the nodes would run after ResumeTiming and be counted.
    pRepos.reset();
    state.ResumeTiming();
  }
  state.counters["files"] = nFiles;
}

void BM_StreamFoldersSecondPass(benchmark::State& state)
{
  CFoldersSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  VWX::CReposNodeFactory tRepos(nullptr, pSetting->View());
  // The first pass, which makes the nodes, runs before the timed loop, so every timed pass meets
  // existing ones.
  RefreshEveryFolder(tRepos);
  int nFiles = 0;
  for (auto _ : state)
    nFiles = RefreshEveryFolder(tRepos);
  state.counters["files"] = nFiles;
}

void BM_FileRecordsSortedByEachColumn(benchmark::State& state)
{
  CFoldersSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  std::vector<VRO::TFile> aFiles;
  for (int n = 0; n < FOLDERS; ++n)
    RawListing(*pSetting->View(), FolderName(n), &aFiles);
  for (auto _ : state)
  {
    for (char nColumn = 0; nColumn < COLUMNS; ++nColumn)
    {
      // A fresh copy for each column makes every sort start from the listed order rather than from
      // the previous column's result. The copy is timed, here and in the node benchmark alike.
      std::vector<VRO::TFile> aSorted = aFiles;
      // std::sort needs a strict ordering: the three-way result is tested with < 0, so equal
      // records compare false both ways.
      std::sort(aSorted.begin(), aSorted.end(), [nColumn](const VRO::TFile& a, const VRO::TFile& b) {
        return VWX::CStreamFolderSort::CompareFiles(a, b, nColumn) < 0;
      });
      benchmark::DoNotOptimize(aSorted.data());
    }
  }
  state.counters["files"] = static_cast<double>(aFiles.size());
}

void BM_FileNodesSortedByEachColumn(benchmark::State& state)
{
  CFoldersSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  VWX::CReposNodeFactory tRepos(nullptr, pSetting->View());
  std::vector<VWX::CNodePtr> aNodes;
  const std::vector<VWX::CStreamFolderNode*> aFolders = RootFolders(tRepos);
  for (VWX::CStreamFolderNode* pFolder : aFolders)
  {
    pFolder->Refresh(0, true, false);
    for (int n = 0; n < pFolder->GetChildren().GetCount(); ++n)
      aNodes.push_back(pFolder->GetChildren()[n]);
  }
  // Checked before front() below, which is undefined on an empty vector.
  if (aFolders.empty())
  {
    state.SkipWithError("no folder listed");
    return;
  }
  // One folder's comparator serves the nodes of all folders, as the sort runs over the whole set
  // at once.
  VWX::CStreamFolderNode* pSorter = aFolders.front();
  for (auto _ : state)
  {
    for (char nColumn = 0; nColumn < COLUMNS; ++nColumn)
    {
      // Copies the node pointers, not the nodes, so the sort moves handles while the raw side
      // moves whole records.
      std::vector<VWX::CNodePtr> aSorted = aNodes;
      std::sort(aSorted.begin(), aSorted.end(), [&](const VWX::CNodePtr& a, const VWX::CNodePtr& b) {
        return pSorter->Sort(a, b, nColumn) < 0;
      });
      benchmark::DoNotOptimize(aSorted.data());
    }
  }
  state.counters["files"] = static_cast<double>(aNodes.size());
}

// The iteration count becomes part of the benchmark's name, and the ratios below look results up
// by that name: changing 10 here means changing "/iterations:10" there too.
BENCHMARK(BM_RawRootListing)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(10));
BENCHMARK(BM_StreamRootNode)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(10));
BENCHMARK(BM_RawFolderListings)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));
BENCHMARK(BM_StreamFoldersExpanded)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));
BENCHMARK(BM_StreamFoldersSecondPass)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));
BENCHMARK(BM_FileRecordsSortedByEachColumn)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));
BENCHMARK(BM_FileNodesSortedByEachColumn)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));

} // namespace

KOLVEX_BENCH_RATIO("BM_StreamRootNode/iterations:10", "BM_RawRootListing/iterations:10", 2.0);
KOLVEX_BENCH_RATIO("BM_StreamFoldersExpanded/iterations:3", "BM_RawFolderListings/iterations:3", 2.0);
// Shares its baseline with the line above: if the raw listings take 200 ms, the second pass may
// take 300 ms and the first 400 ms.
KOLVEX_BENCH_RATIO("BM_StreamFoldersSecondPass/iterations:3", "BM_RawFolderListings/iterations:3", 1.5);
KOLVEX_BENCH_RATIO("BM_FileNodesSortedByEachColumn/iterations:3", "BM_FileRecordsSortedByEachColumn/iterations:3", 3.0);
