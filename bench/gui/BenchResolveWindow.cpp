// The resolve window over a pending changeset of 5,000 items, 500 of them
// text conflicts, against a local server of its own: from the window's
// construction to its items listed and the first conflict selected,
// against the same work made directly in the same run (a fresh
// integration state prepared for resolving, the workspace's enumeration of
// the pending changeset's items and 5,000 GetConflictType calls): at most
// 1.5 times as long. The counter "stall_ms" is the longest stretch the GUI
// thread went without turning its event loop while the window loaded; its
// goal is no stall over 100 ms; "build_ms" the longest construction of
// the window, which is part of it. Both sides start without the versions a
// resolve keeps, so each fetches the conflicts' bases and server versions
// as a first opening does. A smoke run takes 200 items, 20 in conflict.
//
// The pending changeset: workspaces A and B of demo_test hold the
// imported files; A checks every file out and changes every tenth, B
// changes all of them and submits, and A's update holds B's changeset back
// as pending (A's untouched files are taken as they are, the changed ones
// conflict).

#include "BenchDemoWorkspace.h"
#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWriteText.h"
#include "BenchTurnMeter.h"
#include "BenchWindowHost.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROIntegState.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROSubmitState.h"
#include "VRWChangeEnum.h"
#include "VRWChangeItemEnum.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgResolveData.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXListView.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPendingChangesetItemNode.h"
#include "VWXPendingChangesetNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/weakref.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace KOLVEX;

const uint32_t DEMO_TEST = 3;
const int FILES = BENCH::IsSmokeRun() ? 200 : 5000;
const int CONFLICT_EVERY = 10;
const int CONFLICTS = (FILES + CONFLICT_EVERY - 1) / CONFLICT_EVERY;
const int FOLDERS = 50;

std::string FilePath(int i)
{
  return "dir" + std::to_string(i % FOLDERS) + "/file" + std::to_string(i) + ".txt";
}

using BENCH::WriteText;

// The server with the files imported into demo_test, ann logged in, and
// workspace A holding the pending changeset B's submit left it.
class CResolveSetting : public BENCH::CSharedSetting
{
public:
  CResolveSetting()
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty() || !WriteImport())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--repository", "demo:0", "--import",
                               std::to_string(DEMO_TEST) + ":" + m_tFolder.Path() + "/import"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(300));
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
      return;
    m_wsA = MakeWorkspace("A");
    VRW::CWorkspacePtr wsB = MakeWorkspace("B");
    m_bReady = m_wsA.IsOk() && wsB.IsOk() && MakeFactory() && LeavePending(*wsB.GetObject());
  }
  ~CResolveSetting() override
  {
    m_pFactory.reset();
    m_wsA = VRW::CWorkspacePtr();
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  bool IsReady() const { return m_bReady; }
  VRW::CWorkspacePtr& Workspace() { return m_wsA; }
  VWX::CMappingNodeFactory& Factory() { return *m_pFactory; }
  const VRO::TChange& Pending() const { return m_tPending; }

  // Each side starts as a first opening does: nothing of the resolve kept,
  // the pending changeset's nodes listed afresh.
  void Forget()
  {
    const wxString strKept = m_wsA->GetDBPath().ToUTF8String() + ".resolve";
    if (wxDirExists(strKept))
      wxFileName::Rmdir(strKept, wxPATH_RMDIR_RECURSIVE);
    VWX::CPendingChangesetNodePtr node = m_pFactory->GetPendingChangesetNode(m_tPending.pszID);
    if (VWX::CPendingChangesetNode* pNode = static_cast<VWX::CPendingChangesetNode*>(node))
      pNode->Empty();
  }

  // The integration state the pending changeset's node gives its window.
  VRO::CIntegState* NewState() const
  {
    return new VRO::CIntegState(m_pFactory->GetConnection(), m_wsA, VRO::COptionsConfig().GetCreateNewChangeset(),
                                m_tPending.pszDescription);
  }

private:
  bool WriteImport()
  {
    const std::string strImport = m_tFolder.Path() + "/import";
    ::mkdir(strImport.c_str(), 0700);
    for (int n = 0; n < FOLDERS; ++n)
      ::mkdir((strImport + "/dir" + std::to_string(n)).c_str(), 0700);
    for (int i = 0; i < FILES; ++i)
      if (!WriteText(strImport + "/" + FilePath(i), "line one\nline two\nline three\n"))
        return false;
    return true;
  }

  VRW::CWorkspacePtr MakeWorkspace(const std::string& strName)
  {
    const VCM::CString strDescription(wxString::FromUTF8("Resolve bench " + strName));
    VRW::CWorkspacePtr workspace = BENCH::AddStreamWorkspace(*m_tLogin.View(), DEMO_TEST, L"/demo/demo_test",
                                                             m_tFolder.Path() + "/ws" + strName, strDescription.wc_str());
    return workspace.IsOk() && Update(workspace) ? workspace : VRW::CWorkspacePtr();
  }

  bool Update(VRW::CWorkspacePtr& workspace)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_tLogin.View()->GetReposViewOnline();
    VCM::CArray<VCM::CString> aConflicts;
    return view.IsOk() && view->UpdateToLatest(workspace, 1, aConflicts, true);
  }

  bool MakeFactory()
  {
    VWX::CReposNode* pRepos =
      static_cast<VWX::CReposNode*>(m_tLogin.Node()->GetConnectionFactory()->GetReposNode(m_tLogin.View()));
    if (pRepos == nullptr || pRepos->GetFactory() == nullptr)
      return false;
    m_pFactory = std::make_unique<VWX::CMappingNodeFactory>(pRepos->GetFactory(), m_wsA);
    return true;
  }

  // Every file checked out; the files of every nth of them given bytes of
  // the workspace's own.
  static bool EditAll(VRW::CWorkspace& workspace, int nEvery, const std::string& strWho)
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = workspace.GetChangeProxy(nullptr, true);
    for (int i = 0; i < FILES; ++i)
    {
      VCM::CFilePath path(wxString::FromUTF8(FilePath(i)));
      if (!proxy.IsOk() || proxy->EditFile(path, 2, nullptr, VCM::CString(), false) != VRW::frSuccess)
        return false;
    }
    if (proxy->Commit(false))
      return false;
    for (int i = 0; i < FILES; i += nEvery)
      if (!WriteText(workspace.MakeLocalPath(VCM::CString(wxString::FromUTF8(FilePath(i)))),
                     "line one\n" + strWho + "'s line two\nline three\n"))
        return false;
    return true;
  }

  bool LeavePending(VRW::CWorkspace& wsB)
  {
    if (!EditAll(*m_wsA.GetObject(), CONFLICT_EVERY, "A") || !EditAll(wsB, 1, "B"))
      return false;
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_tLogin.View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CSubmitState> submit =
      view.IsOk() ? view->BeginSubmit(VRW::CWorkspacePtr(&wsB), L"") : VRW::TObjectInvokeRef<VRO::CSubmitState>();
    if (!submit.IsOk())
      return false;
    uint8_t nStatus = 0xFF;
    submit->SubmitToServer(L"B changes every file", nullptr, false, nullptr, &nStatus);
    submit->Release();
    VRO::COptionsConfig().SetAutoMerge(false);
    if (nStatus != 0 || !Update(m_wsA))
      return false;
    VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = m_wsA->GetPendingChanges();
    if (!pending.IsOk() || !pending->GetFirst())
      return false;
    m_tPending = pending->GetChange();
    return true;
  }

  BENCH::CBenchFolder m_tFolder{"kvx-resolve"};
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  VRW::CWorkspacePtr m_wsA;
  std::unique_ptr<VWX::CMappingNodeFactory> m_pFactory;
  VRO::TChange m_tPending;
  bool m_bReady = false;
};

CResolveSetting* ReadySetting(benchmark::State& state)
{
  CResolveSetting& setting = BENCH::Setting<CResolveSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("the server, the workspaces or the pending changeset could not be set up");
    return nullptr;
  }
  VRO::COptionsConfig().SetFetchAllChanges(true);
  return &setting;
}

// The selected row's item when it is in conflict; null otherwise.
const VWX::CPendingChangesetItemNode* SelectedConflict(VWX::CListView& tItems)
{
  const long nRow = tItems.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (nRow < 0)
    return nullptr;
  VWX::CNodePtr node = tItems.GetItemNode(nRow);
  const auto* pItem = dynamic_cast<const VWX::CPendingChangesetItemNode*>(static_cast<VWX::CNode*>(node));
  return pItem != nullptr && pItem->HasConflicts() ? pItem : nullptr;
}

// Whether no row above the selected one is in conflict.
bool FirstConflictSelected(VWX::CListView& tItems)
{
  const long nSelected = tItems.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  for (long nRow = 0; nRow < nSelected; ++nRow)
  {
    VWX::CNodePtr node = tItems.GetItemNode(nRow);
    const auto* pItem = dynamic_cast<const VWX::CPendingChangesetItemNode*>(static_cast<VWX::CNode*>(node));
    if (pItem != nullptr && pItem->HasConflicts())
      return false;
  }
  return nSelected >= 0;
}

void ResolveWindowToFirstConflict(benchmark::State& state)
{
  CResolveSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  BENCH::CHiddenHost tHost;
  double dLongest = 0;
  double dLongestBuild = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    pSetting->Forget();
    state.ResumeTiming();
    wxWeakRef<VWX::CChangesetDlg> tDlg;
    VWX::CListView* pItems = nullptr;
    const BENCH::TClock::time_point tStart = BENCH::TClock::now();
    const double dStall = BENCH::LongestStall(
      [&] {
        tDlg = new VWX::CChangesetDlg(
          nullptr, VWX::CPerspectivePtr(&tHost),
          new VWX::CChangesetDlgResolveData(pSetting->Pending(), &pSetting->Factory(), pSetting->NewState()));
        pItems = tDlg->GetTopPane()->GetItemsView();
        dLongestBuild = std::max(dLongestBuild, BENCH::Milliseconds(BENCH::TClock::now() - tStart));
      },
      [&] {
        return BENCH::TClock::now() - tStart > std::chrono::seconds(300) || tDlg.get() == nullptr ||
               (!pItems->HasPendingWork() && pItems->GetItemCount() == FILES && SelectedConflict(*pItems) != nullptr);
      });
    dLongest = std::max(dLongest, dStall);
    state.PauseTiming();
    const bool bOpened = tDlg.get() != nullptr && pItems->GetItemCount() == FILES && FirstConflictSelected(*pItems) &&
                         SelectedConflict(*pItems) != nullptr;
    if (tDlg.get() != nullptr)
      tDlg->Destroy();
    wxTheApp->ProcessIdle();
    state.ResumeTiming();
    if (!bOpened)
    {
      state.SkipWithError("the window did not list every item with the first conflict selected");
      break;
    }
  }
  state.counters["items"] = FILES;
  state.counters["stall_ms"] = dLongest;
  // The window's construction alone, part of the stall.
  state.counters["build_ms"] = dLongestBuild;
}
BENCHMARK(ResolveWindowToFirstConflict)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

void ResolveItemsDirect(benchmark::State& state)
{
  CResolveSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  double dEnumeration = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    pSetting->Forget();
    state.ResumeTiming();
    std::unique_ptr<VRO::CIntegState> pState(pSetting->NewState());
    const bool bPrepared = pState->PrepareResolve(true, pSetting->Pending().nID);
    const BENCH::TClock::time_point tEnumeration = BENCH::TClock::now();
    int nListed = 0;
    VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = pSetting->Workspace()->GetPendingChanges();
    VRW::TObjectInvokeRef<VRW::CChangeItemEnum> items = pending.IsOk() && pending->Find(pSetting->Pending().nID)
                                                          ? pending->GetItems(nullptr)
                                                          : VRW::TObjectInvokeRef<VRW::CChangeItemEnum>();
    for (bool bMore = items.IsOk() && items->GetFirst(); bMore; bMore = items->GetNext())
    {
      benchmark::DoNotOptimize(items->GetItem().nItem);
      ++nListed;
    }
    int nConflicts = 0;
    for (int n = 0; n < FILES; ++n)
      nConflicts += pState->GetConflictType(n) == VRO::CIntegState::CONFLICT_TEXT ? 1 : 0;
    dEnumeration += BENCH::Milliseconds(BENCH::TClock::now() - tEnumeration);
    state.PauseTiming();
    const bool bAll = bPrepared && nListed == FILES && pState->GetItemCount() == FILES && nConflicts == CONFLICTS;
    pState->Cleanup();
    state.ResumeTiming();
    if (!bAll)
    {
      state.SkipWithError("the pending changeset did not hold its items and conflicts");
      break;
    }
  }
  state.counters["items"] = FILES;
  // The item enumeration and the conflict-type calls alone, per iteration.
  state.counters["enumeration_ms"] = dEnumeration / std::max<double>(1, static_cast<double>(state.iterations()));
}
BENCHMARK(ResolveItemsDirect)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("ResolveWindowToFirstConflict/iterations:5", "ResolveItemsDirect/iterations:5", 1.5);
