// A local changeset of 10,000 added files shelved against the local server:
// from its changeset window (every item checked, plain Shelve, the window's
// command handler from the tool's event to its return) against the same
// ShelveChangeset and Commit calls of a change proxy made directly, in the
// same run: at most one and a half times as long. Plain Shelve leaves the
// items where they were, so each pass shelves the same changeset again.

#include "BenchDemoWorkspace.h"
#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VCMFilePath.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VRWChangeEnum.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgAction.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetDlgWorkspaceData.h"
#include "VWXListView.h"
#include "VWXMappingNodeFactory.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const int ITEMS = BENCH::IsSmokeRun() ? 200 : 10000;
const uint32_t DEMO_DEV = 2;
// The changeset's items: the folders added and the files in them.
const int FOLDERS = 100;
const int CMD_SHELVE = 20150;

class CShelveSetting : public BENCH::CSharedSetting
{
public:
  CShelveSetting() : m_tFolder("kvx-shelve")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    // Flag 0x80: the repository keeps local changesets.
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--repository", "demo:0x80"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(300));
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
    {
      m_strFault = "no server or no login";
      return;
    }
    if (!MakeWorkspace())
    {
      m_strFault = "the workspace was not made";
      return;
    }
    if (!AddFiles())
      return;
    m_pFactory = std::make_unique<VWX::CMappingNodeFactory>(nullptr, m_workspace);
    m_pFrame = new wxFrame(nullptr, wxID_ANY, L"shelve", wxDefaultPosition, wxSize(900, 700));
    m_pFrame->Show();
  }
  ~CShelveSetting() override
  {
    if (m_pFrame != nullptr)
      m_pFrame->Destroy();
    m_pFactory.reset();
    m_workspace = VRW::CWorkspacePtr();
    m_tLogin.LogOut();
  }

  void Rest() override { BENCH::HideShown(m_pFrame); }
  void Resume() override { BENCH::ShowAndSettle(m_pFrame); }
  bool IsReady() const { return m_pFrame != nullptr; }
  // What kept the setting from being ready.
  const std::string& Fault() const { return m_strFault; }
  VRW::CWorkspacePtr& Workspace() { return m_workspace; }
  VWX::CMappingNodeFactory* Factory() const { return m_pFactory.get(); }
  wxFrame& Frame() const { return *m_pFrame; }

  // The workspace's one local changeset as its enumeration reads it now.
  VRO::TChange Change()
  {
    VRW::TObjectInvokeRef<VRW::CChangeEnum> local = m_workspace->GetLocalChanges();
    return local.IsOk() && local->GetFirst() ? local->GetChange() : VRO::TChange();
  }

private:
  bool MakeWorkspace()
  {
    const std::string strLocal = m_tFolder.Path() + "/ws";
    m_workspace = BENCH::AddDemoDevWorkspace(*m_tLogin.View(), strLocal, L"Shelve");
    m_strLocal = strLocal;
    if (!m_workspace.IsOk())
      return false;
    // The stream's files got, so that the workspace knows its root folder.
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_tLogin.View()->GetReposViewOnline();
    VCM::CArray<VCM::CString> aConflicts;
    return view.IsOk() && view->UpdateToLatest(m_workspace, 0, aConflicts, true);
  }

  // FOLDERS new folders and the rest of ITEMS new files in them, added in
  // one change proxy.
  bool AddFiles()
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = m_workspace->GetChangeProxy(nullptr, true);
    if (!proxy.IsOk())
      return false;
    for (int i = 0; i < FOLDERS; ++i)
    {
      const std::string strFolder = "src" + std::to_string(i);
      std::filesystem::create_directories(m_strLocal + "/" + strFolder);
      VCM::CFilePath path(wxString::FromUTF8(strFolder));
      const VRW::TFileResult nResult = proxy->AddFolder(path, L"", false);
      if (nResult != VRW::frSuccess)
      {
        m_strFault = "folder not added: " + std::to_string(static_cast<int>(nResult));
        return false;
      }
    }
    for (int i = 0; i < ITEMS - FOLDERS; ++i)
    {
      const std::string strRelative = "src" + std::to_string(i % FOLDERS) + "/file" + std::to_string(i) + ".txt";
      std::ofstream(m_strLocal + "/" + strRelative) << "parked line of file " << i << "\n";
      VCM::CFilePath path(wxString::FromUTF8(strRelative));
      const VRW::TFileResult nResult = proxy->AddFile(path, true, nullptr, true, L"", L"");
      if (nResult != VRW::frSuccess)
      {
        m_strFault = "file not added: " + std::to_string(static_cast<int>(nResult));
        return false;
      }
    }
    return !proxy->Commit(false);
  }

  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  std::string m_strLocal;
  VRW::CWorkspacePtr m_workspace;
  std::unique_ptr<VWX::CMappingNodeFactory> m_pFactory;
  wxFrame* m_pFrame = nullptr;
  std::string m_strFault;
};

// Turns the event loop until the window's list holds every item.
bool WaitForItems(VWX::CListView& tItems)
{
  const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (tItems.HasPendingWork() || tItems.GetItemCount() < ITEMS)
  {
    if (std::chrono::steady_clock::now() > tEnd)
      return false;
    wxTheApp->Yield(true);
    if (!wxTheApp->Pending())
      wxTheApp->ProcessIdle();
  }
  return true;
}

// The changeset shelved through a change proxy of its own and committed;
// the shelved changeset's number, 0 when either failed.
unsigned int ShelveDirectly(CShelveSetting& setting, const VCM::CString& strID)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = setting.Workspace()->GetChangeProxy(nullptr, true);
  unsigned int nNumber = 0;
  if (!proxy.IsOk() || proxy->ShelveChangeset(strID, L"Parked", nNumber, false) != 0 || proxy->Commit(false))
    return 0;
  return nNumber;
}

void ShelveDirectCalls(benchmark::State& state)
{
  CShelveSetting& setting = BENCH::Setting<CShelveSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError(setting.Fault().c_str());
    return;
  }
  const VCM::CString strID = setting.Change().pszID;
  for (auto _ : state)
  {
    if (ShelveDirectly(setting, strID) == 0)
      state.SkipWithError("the direct shelve failed");
  }
}
BENCHMARK(ShelveDirectCalls)->Iterations(KOLVEX::BENCH::SmokeOr(3))->Unit(benchmark::kMillisecond);

void ShelveFromTheWindow(benchmark::State& state)
{
  CShelveSetting& setting = BENCH::Setting<CShelveSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError(setting.Fault().c_str());
    return;
  }
  // Shelved directly before and after, outside the time: the numbers between
  // are the window's, one shelved changeset per pass.
  const VCM::CString strID = setting.Change().pszID;
  const unsigned int nBefore = ShelveDirectly(setting, strID);
  unsigned int nPasses = 0;
  for (auto _ : state)
  {
    ++nPasses;
    // The window made and filled outside the time: only the shelve counts.
    auto* pData = new VWX::CChangesetDlgWorkspaceData(VWX::CHANGESET_DLG_SHELVE, setting.Change(), setting.Factory(),
                                                      VCM::CArray<unsigned int>());
    auto* pDlg = new VWX::CChangesetDlg(&setting.Frame(), VWX::CPerspectivePtr(), pData);
    pDlg->SetSize(setting.Frame().GetClientSize());
    VWX::CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
    if (!WaitForItems(tItems))
    {
      state.SkipWithError("the window does not list every item");
      pDlg->Destroy();
      break;
    }
    pDlg->GetTopPane()->GetDescriptionCtrl()->SetValue(L"Parked");
    VCM::CArray<unsigned int> aChecked;
    pDlg->GetTopPane()->GetSelectedChangeItems(aChecked, true);
    if (aChecked.GetCount() != ITEMS)
      state.SkipWithError("not every item is checked");
    const auto tStart = std::chrono::steady_clock::now();
    wxCommandEvent tEvent(wxEVT_MENU, CMD_SHELVE);
    tEvent.SetEventObject(pDlg);
    pDlg->GetEventHandler()->ProcessEvent(tEvent);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count());
    pDlg->Destroy();
    wxTheApp->Yield(true);
  }
  const unsigned int nAfter = ShelveDirectly(setting, strID);
  if (nBefore == 0 || nAfter != nBefore + nPasses + 1)
    state.SkipWithError("the window did not shelve once per pass");
}
BENCHMARK(ShelveFromTheWindow)
  ->UseManualTime()
  ->Iterations(KOLVEX::BENCH::SmokeOr(3))
  ->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("ShelveFromTheWindow/manual_time", "ShelveDirectCalls", 1.5);

} // namespace
