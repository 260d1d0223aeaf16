// The node factory's operations on a workspace folder of 10,000 files of
// 1 KiB, each against the same core calls made directly in the same run.
// The workspace is offline: its database is written here, with the files'
// bytes in its content store, so that the core can put every file back
// the way an update left it between iterations (outside the timing).
//
// Check out: FileEdit of the folder node, its file dialog answered OK at
// once, against the core calls it makes: the folder's listing from the
// workspace database (the folder node is listed afresh for each check-out),
// then one change proxy that checks the same 10,000 paths out with the
// option word the factory passes, and one commit. Revert and the
// changeset window: below.

#include "BenchFolder.h"
#include "BenchRunFolder.h"
#include "BenchRatio.h"
#include "BenchWorkspaceTree.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "VDBChangeItemRecord.h"
#include "VDBFileRecord.h"
#include "VDBFolderRecord.h"
#include "VDBMappingRecord.h"
#include "VDBTransaction.h"
#include "VDBWSStreamRecord.h"
#include "VROFileEnum.h"
#include "VROOptionsConfig.h"
#include "VRWChangeItemProxy.h"
#include "VRWChangeProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VRWChangeEnum.h"
#include "VRWChangeItemEnum.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetDlgWorkspaceData.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPerspective.h"

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace KOLVEX;

const int FILES = KOLVEX::BENCH::IsSmokeRun() ? 500 : 10000;
const size_t FILE_SIZE = 1024;
const wchar_t FOLDER[] = L"big";
// What FileEdit passes for a selection of fewer than 50 nodes.
const unsigned int EDIT_OPTIONS = 10;

VCM::CString FileName(int i)
{
  wchar_t szName[16];
  swprintf(szName, 16, L"f%05d.txt", i);
  return szName;
}

// Every dialog ends with OK before it is shown.
class COkAnswerer : public wxModalDialogHook
{
public:
  COkAnswerer() { Register(); }
  ~COkAnswerer() override { Unregister(); }

protected:
  int Enter(wxDialog*) override { return wxID_OK; }
  void Exit(wxDialog*) override {}
};

// The folder on disk and the workspace database that knows every file as
// the last get left it, made once for the run.
class CFileOpsWorkspace
{
public:
  CFileOpsWorkspace()
  {
    std::string strRootPath = KOLVEX::BENCH::CBenchRunFolder::Template("kvx-wsfileops");
    char* szRoot = strRootPath.data();
    if (mkdtemp(szRoot) == nullptr)
      abort();
    m_strRoot = szRoot;
    m_pWorkspace = BENCH::MakeWorkspaceAt(m_strRoot, 1, m_workspace);
    Fill();
    for (int i = 0; i < FILES; ++i)
      m_aPaths.Add(VCM::CFilePath(VCM::CString(FOLDER) + L"/" + FileName(i)));
  }
  ~CFileOpsWorkspace()
  {
    m_pFactory.reset();
    m_pWorkspace->CloseDB();
    m_workspace = VRW::CWorkspacePtr();
    BENCH::CBenchFolder::Discard(m_strRoot);
  }

  VRW::CWorkspace& Workspace() { return *m_pWorkspace; }
  const VCM::CArray<VCM::CFilePath>& Paths() const { return m_aPaths; }
  VWX::CMappingNodeFactory& Factory()
  {
    if (!m_pFactory)
      m_pFactory = std::make_unique<VWX::CMappingNodeFactory>(nullptr, m_workspace);
    return *m_pFactory;
  }
  // The folder's node, listed once.
  VWX::CNodePtr FolderNode()
  {
    VWX::CNodePtr root(Factory().GetMappingNode());
    root->Refresh(0, true, false);
    VWX::CNodePtr child;
    unsigned int nCursor = 0;
    for (bool bMore = root->GetFirstChildItem(child, nCursor); bMore; bMore = root->GetNextChildItem(child, nCursor))
      if (child.GetType() == VWX::NODE_TYPE_MAPPING_FOLDER)
        return child;
    return VWX::CNodePtr();
  }
  // Every file back as the get left it, its item gone; false when the core
  // refused one.
  bool UndoCheckouts()
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = m_pWorkspace->GetChangeProxy(nullptr, true);
    for (int i = 0; i < FILES; ++i)
    {
      VCM::CFilePath path(m_aPaths[i]);
      if (proxy->UndoFileCheckout(path, false) != VRW::frSuccess)
        return false;
    }
    return !proxy->Commit(false);
  }

  // Every file checked out again as a check-out leaves it; false when the
  // core refused one.
  bool CheckOutAll()
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = m_pWorkspace->GetChangeProxy(nullptr, true);
    for (int i = 0; i < FILES; ++i)
    {
      VCM::CFilePath path(m_aPaths[i]);
      if (proxy->EditFile(path, 2, nullptr, VCM::CString(), false) != VRW::frSuccess)
        return false;
    }
    return !proxy->Commit(false);
  }

private:
  void Fill()
  {
    BENCH::FillGotFolder(*m_pWorkspace, m_strRoot, FOLDER, FILES, std::string(FILE_SIZE, 'x'), FileName);
  }

  std::string m_strRoot;
  VRW::CWorkspace* m_pWorkspace = nullptr;
  VRW::CWorkspacePtr m_workspace;
  std::unique_ptr<VWX::CMappingNodeFactory> m_pFactory;
  VCM::CArray<VCM::CFilePath> m_aPaths;
};

CFileOpsWorkspace& FileOpsWorkspace()
{
  BENCH::EnsureGuiToolkit();
  static CFileOpsWorkspace s_workspace;
  return s_workspace;
}

// The clock may neither stop nor start again once an error is reported:
// the caller leaves its loop on false. A folder node given forgets its
// listing, which the undoing made stale: every check-out lists it afresh
// as the first one did.
bool Reset(benchmark::State& state, CFileOpsWorkspace& workspace, VWX::CNode* pFolder = nullptr)
{
  state.PauseTiming();
  const bool bUndone = workspace.UndoCheckouts();
  if (pFolder != nullptr)
    pFolder->Empty();
  state.ResumeTiming();
  if (!bUndone)
    state.SkipWithError("the check-outs could not be undone");
  return bUndone;
}

// The dialog ticks its rows by the stored include and exclude patterns,
// which another benchmark of the run may have left: with none, every file
// is checked out.
void ClearStoredPatterns()
{
  VRO::COptionsConfig options;
  options.SetConsistencyFilters(VRO::COptionsConfig::ALL_WORKSPACES, true, VCM::CArray<VCM::CFilePath>());
  options.SetConsistencyFilters(VRO::COptionsConfig::ALL_WORKSPACES, false, VCM::CArray<VCM::CFilePath>());
}

void WorkspaceFileEditFolder(benchmark::State& state)
{
  CFileOpsWorkspace& workspace = FileOpsWorkspace();
  ClearStoredPatterns();
  VCM::CArray<VWX::CNodePtr> aNodes;
  aNodes.Add(workspace.FolderNode());
  COkAnswerer answerer;
  for (auto _ : state)
  {
    if (!workspace.Factory().FileEdit(aNodes, true, nullptr))
    {
      state.SkipWithError("the folder was not checked out");
      break;
    }
    if (!Reset(state, workspace, aNodes[0]))
      break;
  }
}
BENCHMARK(WorkspaceFileEditFolder)->Unit(benchmark::kMillisecond);

// The folder's files as its node lists them, released as the listing
// releases them once its nodes are made.
bool ListFolder(CFileOpsWorkspace& workspace)
{
  VRW::TObjectInvokeRef<VRO::CFileEnum> files =
    workspace.Workspace().GetFileEnum(FOLDER, true, VWX::CMappingFolderNode::LISTING_MODE);
  if (!files.IsOk())
    return false;
  const bool bListed = files->GetFileCount() == FILES;
  files->Release();
  return bListed;
}

void WorkspaceCoreEditDirect(benchmark::State& state)
{
  CFileOpsWorkspace& workspace = FileOpsWorkspace();
  const VCM::CArray<VCM::CFilePath>& aPaths = workspace.Paths();
  for (auto _ : state)
  {
    if (!ListFolder(workspace))
    {
      state.SkipWithError("the folder was not listed");
      break;
    }
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = workspace.Workspace().GetChangeProxy(nullptr, true);
    bool bRefused = false;
    for (int i = 0; i < aPaths.GetCount() && !bRefused; ++i)
    {
      VCM::CFilePath path(aPaths[i]);
      bRefused = proxy->EditFile(path, EDIT_OPTIONS, nullptr, VCM::CString(), false) != VRW::frSuccess;
    }
    if (bRefused)
    {
      state.SkipWithError("a file was not checked out");
      break;
    }
    if (proxy->Commit(false))
    {
      state.SkipWithError("the check-outs were not committed");
      break;
    }
    proxy = VRW::TObjectInvokeRef<VRW::CChangeProxy>();
    if (!Reset(state, workspace))
      break;
  }
}
BENCHMARK(WorkspaceCoreEditDirect)->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("WorkspaceFileEditFolder", "WorkspaceCoreEditDirect", 1.5);

// Revert: the synchronous FileRevert of the folder node, its files checked
// out and unchanged, against one change proxy making the core calls the
// revert makes: the walk over the local changes with each file's checks,
// the folder's revert and one commit. The check-outs are made again
// outside the timing.

bool CheckOutAgain(benchmark::State& state, CFileOpsWorkspace& workspace)
{
  state.PauseTiming();
  const bool bCheckedOut = workspace.CheckOutAll();
  state.ResumeTiming();
  if (!bCheckedOut)
    state.SkipWithError("the files could not be checked out");
  return bCheckedOut;
}

void WorkspaceFileRevertFolder(benchmark::State& state)
{
  CFileOpsWorkspace& workspace = FileOpsWorkspace();
  VCM::CArray<VWX::CNodePtr> aNodes;
  aNodes.Add(workspace.FolderNode());
  for (auto _ : state)
  {
    if (!CheckOutAgain(state, workspace))
      break;
    if (!workspace.Factory().FileRevert(aNodes, false, true))
    {
      state.SkipWithError("the folder was not reverted");
      break;
    }
  }
}
BENCHMARK(WorkspaceFileRevertFolder)->Unit(benchmark::kMillisecond);

void WorkspaceCoreRevertDirect(benchmark::State& state)
{
  CFileOpsWorkspace& workspace = FileOpsWorkspace();
  for (auto _ : state)
  {
    if (!CheckOutAgain(state, workspace))
      break;
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = workspace.Workspace().GetChangeProxy(nullptr, true);
    VRW::TObjectInvokeRef<VRW::CChangeItemProxy> items = proxy->GetItemProxy();
    VDB::TChangeItemRecord item;
    bool bChanged = false;
    for (bool bMore = items->GetFirstItem(0, item, false, false); bMore && !bChanged;
         bMore = items->GetNextItem(item, false))
    {
      VCM::CFilePath path(item.strName);
      // As the folder revert asks: the quick test first, and the contents
      // where it cannot vouch for the file (a racily clean one).
      bChanged = proxy->IsFileChangedFromServer(path) != VRW::frUnchanged ||
                 (proxy->IsFileChanged(path, 1, nullptr) != VRW::frUnchanged &&
                  proxy->IsFileChanged(path, 2, nullptr) != VRW::frUnchanged);
    }
    items = VRW::TObjectInvokeRef<VRW::CChangeItemProxy>();
    if (bChanged)
    {
      state.SkipWithError("a file was changed");
      break;
    }
    VCM::CFilePath folder{wxString(FOLDER)};
    if (proxy->RevertFolder(folder, true, false) != VRW::frSuccess || proxy->Commit(false))
    {
      state.SkipWithError("the folder was not reverted");
      break;
    }
  }
}
BENCHMARK(WorkspaceCoreRevertDirect)->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("WorkspaceFileRevertFolder", "WorkspaceCoreRevertDirect", 1.5);

// ---- The changeset window ------------------------------------------------------------------------
//
// Opening the changeset window to submit the default local changeset of
// the folder's 10,000 checked-out files (the fetch-count option set to list
// all), from its construction to its first item selected, against the core
// calls it makes in the same run: the local changeset's item enumeration,
// the two stream records, the changeset's display name and (offline here,
// so not asked) the stream's path. The counter "stall_ms" is the longest
// stretch the GUI thread went without turning the event loop, the goal no
// stall over 100 ms; each window goes outside the timing.

using TClock = std::chrono::steady_clock;

// The window's perspective: a hidden frame holds it.
class CHiddenHostPerspective : public VWX::CPerspective
{
public:
  CHiddenHostPerspective()
    : VWX::CPerspective(VWX::PSP_WORKSPACES, VCM::CString(), VWX::IMG_APPLICATION, 0),
      m_pFrame(new wxFrame(nullptr, wxID_ANY, L"bench", wxDefaultPosition, wxSize(1000, 800)))
  {
  }
  ~CHiddenHostPerspective() override { m_pFrame->Destroy(); }
  wxWindow* GetWxWnd() override { return nullptr; }
  wxWindow* GetContainingWnd() override { return m_pFrame; }
  VWX::CReposNodePtr GetReposNode() const override { return VWX::CReposNodePtr(); }

private:
  wxFrame* m_pFrame;
};

// Ticks while the loop turns and ends it once the list has a row selected.
class CSelectionMeter : public wxTimer
{
public:
  explicit CSelectionMeter(TClock::time_point tStart) : m_tStart(tStart), m_tLast(tStart) {}
  void Notify() override
  {
    const TClock::time_point tNow = TClock::now();
    m_dLongest = std::max(m_dLongest, std::chrono::duration<double, std::milli>(tNow - m_tLast).count());
    m_tLast = tNow;
    // A window that never selects ends the wait after a while: the run
    // then reports it instead of hanging.
    const bool bGaveUp = tNow - m_tStart > std::chrono::seconds(30);
    if (m_pList != nullptr && (m_pList->GetSelectedItemCount() > 0 || bGaveUp) && m_pLoop != nullptr)
      m_pLoop->Exit();
  }
  TClock::time_point m_tStart;
  TClock::time_point m_tLast;
  VWX::CListView* m_pList = nullptr;
  wxEventLoopBase* m_pLoop = nullptr;
  double m_dLongest = 0;
};

// The default local changeset of the checked-out files.
bool DefaultChange(CFileOpsWorkspace& workspace, VRO::TChange& change)
{
  VRW::TObjectInvokeRef<VRW::CChangeEnum> changes = workspace.Workspace().GetLocalChanges();
  for (bool bMore = changes.IsOk() && changes->GetFirst(); bMore; bMore = changes->GetNext())
  {
    if (changes->GetChange().bIsDefault)
    {
      change = changes->GetChange();
      return true;
    }
  }
  return false;
}

// Checks the files out for the benchmark and lists every item; false with
// the run's error when refused.
bool PrepareChangeset(benchmark::State& state, CFileOpsWorkspace& workspace, VRO::TChange& change)
{
  {
    VRO::COptionsConfig options;
    options.SetFetchAllChanges(true);
  }
  if (!workspace.CheckOutAll() || !DefaultChange(workspace, change))
  {
    state.SkipWithError("the files could not be checked out");
    return false;
  }
  return true;
}

void ChangesetDlgOpenLargeChangeset(benchmark::State& state)
{
  CFileOpsWorkspace& workspace = FileOpsWorkspace();
  VRO::TChange change;
  if (!PrepareChangeset(state, workspace, change))
    return;
  CHiddenHostPerspective tHost;
  double dLongest = 0;
  for (auto _ : state)
  {
    // Each window lists the changeset afresh, as the first one does.
    state.PauseTiming();
    VWX::CNodePtr node(static_cast<VWX::CNodePtr>(workspace.Factory().GetCurrentChangesetNode(change)));
    node->Empty();
    state.ResumeTiming();
    const TClock::time_point tStart = TClock::now();
    CSelectionMeter tMeter(tStart);
    tMeter.Start(1);
    VWX::CChangesetDlg* pDlg = new VWX::CChangesetDlg(
      nullptr, VWX::CPerspectivePtr(&tHost),
      new VWX::CChangesetDlgWorkspaceData(VWX::CHANGESET_DLG_SUBMIT, change, &workspace.Factory(),
                                          VCM::CArray<unsigned int>()));
    tMeter.m_pList = pDlg->GetTopPane()->GetItemsView();
    if (tMeter.m_pList->GetSelectedItemCount() == 0)
    {
      wxGUIEventLoop tLoop;
      tMeter.m_pLoop = &tLoop;
      tLoop.Run();
    }
    tMeter.Stop();
    // A window that selected its first item while it was built never let
    // the loop turn: the whole of it is one stretch.
    const double dSinceTick = std::chrono::duration<double, std::milli>(TClock::now() - tMeter.m_tLast).count();
    dLongest = std::max({dLongest, tMeter.m_dLongest, dSinceTick});
    const bool bAll = tMeter.m_pList->GetItemCount() == FILES && tMeter.m_pList->GetSelectedItemCount() == 1;
    state.PauseTiming();
    pDlg->Destroy();
    state.ResumeTiming();
    if (!bAll)
    {
      state.SkipWithError("the window did not list every item and select one");
      break;
    }
  }
  state.counters["stall_ms"] = dLongest;
  workspace.UndoCheckouts();
}
BENCHMARK(ChangesetDlgOpenLargeChangeset)->Unit(benchmark::kMillisecond);

void ChangesetDlgCoreCallsDirect(benchmark::State& state)
{
  CFileOpsWorkspace& workspace = FileOpsWorkspace();
  VRO::TChange change;
  if (!PrepareChangeset(state, workspace, change))
    return;
  for (auto _ : state)
  {
    int nItems = 0;
    VRW::TObjectInvokeRef<VRW::CChangeEnum> local = workspace.Workspace().GetLocalChange(change.nID);
    VRW::TObjectInvokeRef<VRW::CChangeItemEnum> items =
      local.IsOk() ? local->GetItems(nullptr) : VRW::TObjectInvokeRef<VRW::CChangeItemEnum>();
    for (bool bMore = items.IsOk() && items->GetFirst(); bMore; bMore = items->GetNext())
      nItems += items->GetItem().IsFileType() ? 1 : 0;
    VRW::CWSDatabase* pDB = workspace.Workspace().GetDB();
    VDB::TWSStreamRecord changeStream, parentStream;
    pDB->GetStreamRecord(change.nStreamID, changeStream);
    pDB->GetStreamRecord(1, parentStream);
    benchmark::DoNotOptimize(pDB->GetChangeIDDisplayName(change.pszID));
    if (nItems != FILES)
    {
      state.SkipWithError("the changeset did not list every item");
      break;
    }
  }
  workspace.UndoCheckouts();
}
BENCHMARK(ChangesetDlgCoreCallsDirect)->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("ChangesetDlgOpenLargeChangeset", "ChangesetDlgCoreCallsDirect", 1.5);

} // namespace
