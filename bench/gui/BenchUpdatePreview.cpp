// The update preview of a workspace that has taken in none of the 10,000
// changesets of its stream, half of them submitted from the workspace
// itself: RunDialog up to the filled list (the submitted changesets node
// refreshed, the dialog built, its list merged to the end), against reading
// the same records through the stream's changeset enumeration and keeping
// the other workspaces' in a loop, in the same run: at most twice as long.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchServerList.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VRMConnectionProxy.h"
#include "VROChangeEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXUpdatePreviewDlg.h"
#include "VWXUpdatePreviewListView.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <wx/frame.h>
#include <wx/modalhook.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace KOLVEX;

const uint32_t CHANGESETS = BENCH::IsSmokeRun() ? 500 : 10000;
const uint32_t DEMO_DEV = 2;
// A fresh server numbers its first workspace 1: the changesets marked as
// submitted from it before it exists are the benchmark workspace's own.
const uint32_t FIRST_WORKSPACE = 1;

// Ends every dialog shown as soon as its list has been merged to the end,
// keeping the number of rows: the preview measured up to the filled list.
class CFilledListHook : public wxModalDialogHook
{
public:
  int nRows = -1;

protected:
  int Enter(wxDialog* pDialog) override
  {
    VWX::CUpdatePreviewDlg* pPreview = dynamic_cast<VWX::CUpdatePreviewDlg*>(pDialog);
    VWX::CUpdatePreviewListView* pList = pPreview != nullptr ? pPreview->GetListView() : nullptr;
    while (pList != nullptr && pList->HasPendingWork())
    {
      wxIdleEvent tIdle;
      pList->ProcessWindowEvent(tIdle);
    }
    nRows = pList != nullptr ? pList->GetItemCount() : -1;
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

class CPreviewSetting : public BENCH::CSharedSetting
{
public:
  CPreviewSetting()
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    if (!Seed() || !MarkHalfAsOwn())
      return;
    m_pServer = Serve({});
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()) || !AddWorkspace())
      return;
    VRO::COptionsConfig().SetUpdatePreviews(true);
    m_pParent = new wxFrame(nullptr, wxID_ANY, L"preview");
    m_tHook.Register();
    m_bReady = true;
  }
  ~CPreviewSetting() override
  {
    if (m_bReady)
      m_tHook.Unregister();
    if (m_pParent != nullptr)
      m_pParent->Destroy();
    m_pServer.reset();
  }

  bool IsReady() const { return m_bReady; }
  VWX::CMappingNodeFactory* Factory() const { return m_pFactory; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }
  uint32_t WorkspaceID() const { return m_nWorkspaceID; }
  wxWindow* Parent() const { return m_pParent; }
  CFilledListHook& Hook() { return m_tHook; }

private:
  std::unique_ptr<SRV::TEST::CServerProcess> Serve(const std::vector<std::string>& aMore)
  {
    return BENCH::ServeDemo(m_tFolder.Path(), aMore, std::chrono::seconds(300));
  }
  // The store filled once; the server that filled it is ended before the
  // store is marked.
  bool Seed()
  {
    return Serve({"--seed-changesets", std::to_string(DEMO_DEV) + ":" + std::to_string(CHANGESETS) + ":1"})->Port() != 0;
  }
  bool MarkHalfAsOwn()
  {
    sqlite3* pDB = nullptr;
    const std::string strStore = m_tFolder.Path() + "/data/server.sqlite";
    bool bDone = sqlite3_open_v2(strStore.c_str(), &pDB, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_stmt* pMark = nullptr;
    bDone = bDone &&
            sqlite3_prepare_v2(pDB,
                               "INSERT OR REPLACE INTO changeset_origin (changeset_id, workspace_id) "
                               "SELECT id, ?1 FROM changeset WHERE stream_id = ?2 AND id % 2 = 0",
                               -1, &pMark, nullptr) == SQLITE_OK &&
            sqlite3_bind_int(pMark, 1, static_cast<int>(FIRST_WORKSPACE)) == SQLITE_OK &&
            sqlite3_bind_int(pMark, 2, static_cast<int>(DEMO_DEV)) == SQLITE_OK && sqlite3_step(pMark) == SQLITE_DONE;
    sqlite3_finalize(pMark);
    sqlite3_close(pDB);
    return bDone;
  }
  // A workspace of the stream that has taken in nothing yet.
  bool AddWorkspace()
  {
    const std::string strFolder = m_tFolder.Path() + "/ws";
    ::mkdir(strFolder.c_str(), 0700);
    VCM::CArray<VCM::CFilePath> aStream, aLocal;
    aStream.Add(VCM::CFilePath(L""));
    aLocal.Add(VCM::CFilePath(wxString::FromUTF8(strFolder)));
    VRO::CWorkspaceEnum* pWorkspaces = View()->GetWorkspaceEnum();
    if (pWorkspaces == nullptr || !pWorkspaces->AddWorkspace(DEMO_DEV, 0, L"/demo/demo_dev", aStream, aLocal,
                                                             &m_nWorkspaceID, false, false, false, L"P", false, false))
      return false;
    if (m_nWorkspaceID != FIRST_WORKSPACE)
      return false;
    VRW::TObjectRef<VRW::CWorkspace> ws = pWorkspaces->GetWorkspaceByID(m_nWorkspaceID);
    VWX::CReposNode* pRepos =
      static_cast<VWX::CReposNode*>(m_tLogin.Node()->GetConnectionFactory()->GetReposNode(View()));
    if (!ws.IsOk() || pRepos == nullptr || pRepos->GetFactory() == nullptr)
      return false;
    VWX::CMappingFolderNodePtr root = pRepos->GetFactory()->GetMappingNode(ws);
    VWX::CMappingFolderNode* pRoot = static_cast<VWX::CMappingFolderNode*>(root);
    m_pFactory = pRoot != nullptr ? static_cast<VWX::CMappingNodeFactory*>(pRoot->GetNodeFactory()) : nullptr;
    return m_pFactory != nullptr;
  }

  BENCH::CBenchFolder m_tFolder{"kvx-preview"};
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  VWX::CMappingNodeFactory* m_pFactory = nullptr;
  uint32_t m_nWorkspaceID = 0;
  wxFrame* m_pParent = nullptr;
  CFilledListHook m_tHook;
  bool m_bReady = false;
};

void BM_UpdatePreviewRunDialog(benchmark::State& state)
{
  CPreviewSetting& setting = BENCH::Setting<CPreviewSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("the server, its changesets or the workspace could not be set up");
    return;
  }
  for (auto _ : state)
  {
    VWX::CUpdatePreviewDlg preview(setting.Parent(), setting.Factory());
    benchmark::DoNotOptimize(preview.RunDialog());
  }
  state.counters["rows"] = setting.Hook().nRows;
}

void BM_StreamChangesetsFiltered(benchmark::State& state)
{
  CPreviewSetting& setting = BENCH::Setting<CPreviewSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("the server, its changesets or the workspace could not be set up");
    return;
  }
  int nForeign = 0;
  for (auto _ : state)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> online = setting.View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
      online.IsOk() ? online->EnumSubmittedChanges(DEMO_DEV, 0, 0, false, L"") : VRW::TObjectInvokeRef<VRO::CChangeEnum>();
    std::vector<VRO::TChange> aForeign;
    VRO::TChange change;
    for (bool b = changes.IsOk() && changes->GetFirst(change); b; b = changes->GetNext(change))
      if (change.nMappingID != setting.WorkspaceID())
        aForeign.push_back(change);
    nForeign = static_cast<int>(aForeign.size());
  }
  state.counters["rows"] = nForeign;
}

BENCHMARK(BM_UpdatePreviewRunDialog)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_StreamChangesetsFiltered)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("BM_UpdatePreviewRunDialog/iterations:5", "BM_StreamChangesetsFiltered/iterations:5", 2.0);
