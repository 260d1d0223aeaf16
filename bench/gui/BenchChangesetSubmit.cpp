// The submit of a current changeset of 10,000 edited files from its
// changeset window against a local server of its own, from the Submit
// command to the window closed (no update after the submit), against the
// core calls the submit makes, made directly in the same run: BeginSubmit,
// SubmitToServer with the same item array, and the workspace's listing of
// the root and of every folder (GetFileEnum), as the completion's refresh
// of a workspace whose folders are shown lists them. The counter
// "stall_ms" is the longest stretch the GUI thread went without turning
// the event loop while the window's submit ran; its goal is no stall over
// 100 ms. Checking the files out again and writing their new bytes is
// outside the timing.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWriteText.h"
#include "BenchWindowHost.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROChangeItem.h"
#include "VROFileEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROSubmitState.h"
#include "VROWorkspaceEnum.h"
#include "VRWChangeEnum.h"
#include "VRWChangeItemEnum.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetDlgWorkspaceData.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPerspective.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>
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
using TClock = std::chrono::steady_clock;

// Given both to the server's --import argument and to AddWorkspace, so the workspace maps the very
// stream that holds the imported files.
const uint32_t DEMO_TEST = 3;
// Both counts are multiples of FOLDERS, so the folders fill evenly: 100 files each in a full run,
// 2 each in a smoke run.
const int FILES = BENCH::IsSmokeRun() ? 200 : 10000;
const int FOLDERS = 100;
const int CMD_SUBMIT = 20115;

std::string FolderName(int nFolder)
{
  return "dir" + std::to_string(nFolder);
}

std::string FilePath(int i)
{
  // The remainder spreads neighbouring numbers over the folders: file 205 becomes
  // "dir5/file205.txt", file 206 goes to "dir6". The import, the check-out and the edit all build
  // their paths here and so agree on them.
  return FolderName(i % FOLDERS) + "/file" + std::to_string(i) + ".txt";
}

using BENCH::WriteText;

using BENCH::CHiddenHost;

// The server with the stream's FILES imported, ann logged in, and a
// workspace of the stream at its head with its node factory.
class CSubmitSetting : public BENCH::CSharedSetting
{
public:
  // A step that fails returns early and leaves m_bReady false, which the benchmarks learn through
  // IsReady. The import folder has to be complete before the server starts, since the server is
  // handed its path on the command line.
  CSubmitSetting()
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty() || !WriteImport())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      // The repository tracks no issues: the submit is measured, not the
      // Submit Issues Wizard a tracking repository shows before it.
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--repository", "demo:0", "--import",
                               std::to_string(DEMO_TEST) + ":" + m_tFolder.Path() + "/import"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(300));
    // The order matters: port 0 on the command line leaves the choice to the server, so the login
    // needs the port it reports, and MakeWorkspace works through the view of that login. A failure
    // stops the chain.
    m_bReady = m_pServer->Port() != 0 && m_tLogin.LogIn(m_pServer->Port()) && MakeWorkspace();
  }
  ~CSubmitSetting() override
  {
    // Taken down in the reverse order of making: the factory was built on the workspace, the
    // workspace on the login, and the logout comes while the server is still there.
    m_pFactory.reset();
    m_workspace = VRW::CWorkspacePtr();
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  bool IsReady() const { return m_bReady; }
  VRW::CWorkspace& Workspace() { return *m_workspace.GetObject(); }
  VRW::CWorkspacePtr& WorkspacePtr() { return m_workspace; }
  VWX::CMappingNodeFactory& Factory() { return *m_pFactory; }
  VRO::CReposViewProxy& View() { return *m_tLogin.View(); }

  // Every file checked out and given new bytes, and the default local
  // changeset that holds them; false when the core refused.
  bool Edit(VRO::TChange& change)
  {
    // The round goes into the text of each file, so the bytes differ from the imported "first" and
    // from those of the round submitted before. Without it a second iteration would have no new
    // content to submit.
    ++m_nRound;
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = m_workspace->GetChangeProxy(nullptr, true);
    for (int i = 0; i < FILES; ++i)
    {
      VCM::CFilePath path(wxString::FromUTF8(FilePath(i)));
      if (!proxy.IsOk() || proxy->EditFile(path, 2, nullptr, VCM::CString(), false) != VRW::frSuccess)
        return false;
    }
    // A true result counts as failure here, the reverse of most calls in this class. The
    // check-outs of the whole loop go through one proxy and are committed together, before the
    // first file is written.
    if (proxy->Commit(false))
      return false;
    for (int i = 0; i < FILES; ++i)
      if (!WriteText(m_strRoot + "/" + FilePath(i), "round " + std::to_string(m_nRound) + " of file " + std::to_string(i) + "\n"))
        return false;
    // The count guards the measurement: a default changeset with fewer or more items than FILES
    // would time a different amount of work.
    return DefaultChange(change) && ItemCount(change) == FILES;
  }

  // The change items' identifiers, as the window's checked rows give them.
  int ItemCount(const VRO::TChange& change, VCM::CArray<unsigned int>* pIDs = nullptr)
  {
    // A changeset that can no longer be found counts as zero items, which is what both benchmarks
    // look for after a submit. Identifiers are appended to pIDs, so a caller that wants this
    // changeset's alone passes an empty array.
    int nItems = 0;
    VRW::TObjectInvokeRef<VRW::CChangeEnum> local = m_workspace->GetLocalChange(change.nID);
    VRW::TObjectInvokeRef<VRW::CChangeItemEnum> items =
      local.IsOk() ? local->GetItems(nullptr) : VRW::TObjectInvokeRef<VRW::CChangeItemEnum>();
    for (bool bMore = items.IsOk() && items->GetFirst(); bMore; bMore = items->GetNext())
    {
      ++nItems;
      if (pIDs != nullptr)
        pIDs->Add(items->GetItem().nItem);
    }
    return nItems;
  }

private:
  // The folders are made before the files, since writing a file does not create its folder here.
  // Results of mkdir are not looked at; a folder that is missing shows as a failed WriteText.
  bool WriteImport()
  {
    const std::string strImport = m_tFolder.Path() + "/import";
    ::mkdir(strImport.c_str(), 0700);
    for (int n = 0; n < FOLDERS; ++n)
      ::mkdir((strImport + "/" + FolderName(n)).c_str(), 0700);
    for (int i = 0; i < FILES; ++i)
      if (!WriteText(strImport + "/" + FilePath(i), "first\n"))
        return false;
    return true;
  }

  // Adds the workspace, fetches it by its new identifier, updates it to the head so that the files
  // exist locally for Edit, and last builds the node factory the changeset window needs.
  bool MakeWorkspace()
  {
    m_strRoot = m_tFolder.Path() + "/ws";
    ::mkdir(m_strRoot.c_str(), 0700);
    // The two arrays run in parallel and hold one mapping: the empty stream path, the stream's
    // root, to the local folder m_strRoot.
    VCM::CArray<VCM::CFilePath> aStream, aLocal;
    aStream.Add(VCM::CFilePath(L""));
    aLocal.Add(VCM::CFilePath(wxString::FromUTF8(m_strRoot)));
    VRO::CWorkspaceEnum* pWorkspaces = View().GetWorkspaceEnum();
    uint32_t nID = 0;
    if (pWorkspaces == nullptr ||
        !pWorkspaces->AddWorkspace(DEMO_TEST, 0, L"/demo/demo_test", aStream, aLocal, &nID, false, false, false,
                                   VCM::CString(L"Submit bench"), false, false))
      return false;
    m_workspace = pWorkspaces->GetWorkspaceByID(nID);
    VRW::TObjectInvokeRef<VRO::CReposView> view = View().GetReposViewOnline();
    VCM::CArray<VCM::CString> aConflicts;
    if (!m_workspace.IsOk() || !view.IsOk() || !view->UpdateToLatest(m_workspace, 1, aConflicts, true))
      return false;
    // The mapping factory hangs below the factory of the connection's repository node, so that
    // node has to exist first.
    VWX::CReposNode* pRepos =
      static_cast<VWX::CReposNode*>(m_tLogin.Node()->GetConnectionFactory()->GetReposNode(&View()));
    if (pRepos == nullptr || pRepos->GetFactory() == nullptr)
      return false;
    m_pFactory = std::make_unique<VWX::CMappingNodeFactory>(pRepos->GetFactory(), m_workspace);
    return true;
  }

  // Copies the first changeset marked as default into change; when there is none, change stays as
  // it was and the answer is false.
  bool DefaultChange(VRO::TChange& change)
  {
    VRW::TObjectInvokeRef<VRW::CChangeEnum> changes = m_workspace->GetLocalChanges();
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

  // Declared first, so it is constructed before the members that use paths below it and destroyed
  // after them.
  BENCH::CBenchFolder m_tFolder{"kvx-submit"};
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  std::string m_strRoot;
  VRW::CWorkspacePtr m_workspace;
  std::unique_ptr<VWX::CMappingNodeFactory> m_pFactory;
  int m_nRound = 0;
  bool m_bReady = false;
};

using BENCH::CLoopMeter;

// Both benchmarks start here and share one setting, so they measure against the same server and
// workspace. On null the error is already set in state and the caller just returns.
CSubmitSetting* ReadySetting(benchmark::State& state)
{
  CSubmitSetting& setting = BENCH::Setting<CSubmitSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("the server, its imported files or the workspace could not be set up");
    return nullptr;
  }
  // The updates before and after a submit are switched off, since the direct core calls make none
  // and the two times would not compare.
  VRO::COptionsConfig options;
  options.SetFetchAllChanges(true);
  options.SetPreSubmitUpdate(false);
  options.SetPostSubmitUpdate(false);
  return &setting;
}

// Each iteration edits the files and opens a fresh window with the clock stopped, then times the
// Submit command and the event loop until the window is gone. The checks that follow are outside
// the timing again.
void ChangesetSubmitFromItsWindow(benchmark::State& state)
{
  CSubmitSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  CHiddenHost tHost;
  double dLongest = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    VRO::TChange change;
    if (!pSetting->Edit(change))
    {
      state.SkipWithError("the files could not be checked out and edited");
      break;
    }
    VWX::CNodePtr node(static_cast<VWX::CNodePtr>(pSetting->Factory().GetCurrentChangesetNode(change)));
    node->Empty();
    // The window goes away by itself after the submit. The weak reference turns null when it is
    // destroyed, and this is how the meter below and bClosed notice the end; a plain pointer would
    // dangle.
    wxWeakRef<VWX::CChangesetDlg> tDlg(
      new VWX::CChangesetDlg(nullptr, VWX::CPerspectivePtr(&tHost),
                             new VWX::CChangesetDlgWorkspaceData(VWX::CHANGESET_DLG_SUBMIT, change,
                                                                 &pSetting->Factory(), VCM::CArray<unsigned int>())));
    VWX::CListView& tItems = *tDlg->GetTopPane()->GetItemsView();
    // Waits until the list is full and idle, so that filling it counts neither in the time nor in
    // the stall.
    CLoopMeter([&] { return !tItems.HasPendingWork() && tItems.GetItemCount() == FILES; }).Run();
    tDlg->GetTopPane()->GetDescriptionCtrl()->SetValue(L"Bench submit");
    const bool bListed = tItems.GetItemCount() == FILES;
    state.ResumeTiming();
    CLoopMeter tMeter([&] { return tDlg.get() == nullptr; });
    wxCommandEvent tEvent(wxEVT_MENU, CMD_SUBMIT);
    tEvent.SetEventObject(tDlg.get());
    const TClock::time_point tStart = TClock::now();
    // The handler runs inside this call, before the meter's loop starts, so its whole duration is
    // taken as one stretch without the event loop turning.
    tDlg->GetEventHandler()->ProcessEvent(tEvent);
    const double dCommand = std::chrono::duration<double, std::milli>(TClock::now() - tStart).count();
    // The worst stretch over the iterations so far: with 40 ms from before, a command of 30 ms and
    // 55 ms from the meter, it becomes 55.
    dLongest = std::max({dLongest, dCommand, tMeter.Run()});
    state.PauseTiming();
    // Noted before Destroy, which would otherwise make a window that stayed open look closed.
    const bool bClosed = tDlg.get() == nullptr;
    if (!bClosed)
      tDlg->Destroy();
    const bool bSubmitted = pSetting->ItemCount(change) == 0;
    state.ResumeTiming();
    // Tested in the order of the steps, so the message names the first one that went wrong:
    // listing, closing, submitting.
    if (!bListed || !bClosed || !bSubmitted)
    {
      state.SkipWithError(!bListed ? "the window did not list every item"
                                   : (!bClosed ? "the window did not close" : "the items were not submitted"));
      break;
    }
  }
  state.counters["stall_ms"] = dLongest;
}
BENCHMARK(ChangesetSubmitFromItsWindow)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));

// The baseline: the same edit and the same description, but BeginSubmit, SubmitToServer and the
// folder listings are called without any window.
void ChangesetSubmitCoreCallsDirect(benchmark::State& state)
{
  CSubmitSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  for (auto _ : state)
  {
    state.PauseTiming();
    VRO::TChange change;
    VCM::CArray<unsigned int> aItems;
    // The identifiers are collected before the clock starts, because SubmitToServer takes them as
    // its item array.
    if (!pSetting->Edit(change) || pSetting->ItemCount(change, &aItems) != FILES)
    {
      state.SkipWithError("the files could not be checked out and edited");
      break;
    }
    state.ResumeTiming();
    VRW::TObjectInvokeRef<VRO::CReposView> view = pSetting->View().GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CSubmitState> submit =
      view.IsOk() ? view->BeginSubmit(pSetting->WorkspacePtr(), change.pszID)
                  : VRW::TObjectInvokeRef<VRO::CSubmitState>();
    // SubmitToServer answers true on refusal. A submit state that could not be had counts as
    // refused as well, and the call is then not made.
    const bool bRefused = !submit.IsOk() || submit->SubmitToServer(L"Bench submit", &aItems, nullptr, nullptr,
                                                                   nullptr, VCM::CString(), VCM::CString());
    if (submit.IsOk())
      submit->Release();
    int nListed = 0;
    // Round -1 stands for the root, listed with an empty path; 0 to 99 are the folders, which
    // makes 101 listings.
    for (int n = -1; n < FOLDERS; ++n)
    {
      VRW::TObjectInvokeRef<VRO::CFileEnum> files = pSetting->Workspace().GetFileEnum(
        n < 0 ? VCM::CString() : VCM::CString(wxString::FromUTF8(FolderName(n))), true,
        VWX::CMappingFolderNode::LISTING_MODE);
      if (files.IsOk())
      {
        nListed += files->GetFileCount();
        files->Release();
      }
    }
    state.PauseTiming();
    // The stream's root holds the demo's own files too.
    const bool bSubmitted = !bRefused && pSetting->ItemCount(change) == 0 && nListed >= FILES;
    state.ResumeTiming();
    if (!bSubmitted)
    {
      state.SkipWithError("the core's submit or listing failed");
      break;
    }
  }
}
BENCHMARK(ChangesetSubmitCoreCallsDirect)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));

} // namespace

// The names carry the iteration count given to SmokeOr above, so a change of that 3 has to be made
// here too.
KOLVEX_BENCH_RATIO("ChangesetSubmitFromItsWindow/iterations:3", "ChangesetSubmitCoreCallsDirect/iterations:3", 1.5);
