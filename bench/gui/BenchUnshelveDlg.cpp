// "My Shelved Changesets" of the Get Shelved Changeset dialog over 10,000
// shelved changesets of demo_dev, half of them the user's own: selecting
// the entry (after a stream folder, which lists nothing) against walking
// the repository's shelved changesets and picking the user's directly, in
// the same run: at most one and a half times as long. And 500 selections
// of demo_dev (each after the Streams folder): the resident memory after
// them within 10 % of the memory after the first 50.

#include "BenchDemoWorkspace.h"
#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchServerStore.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VCMFilePath.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXUnshelveDlg.h"
#include "VWXUnshelveList.h"
#include "VWXUnshelveRules.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace KOLVEX;

// Even in both cases, so the user's half is exact: 250 or 5,000 rows, the number the list is
// checked against.
const uint32_t SHELVED = BENCH::IsSmokeRun() ? 500 : 10000;
// Goes into the insert as the stream's id. With no such stream the insert adds no row yet still
// ends in SQLITE_DONE, so AddShelved returns true all the same.
const uint32_t DEMO_DEV = 2;

// Every second one the user's, the others a colleague's.
bool AddShelved(const std::string& strStore, const std::string& strClient)
{
  sqlite3* pDb = BENCH::OpenServerStore(strStore);
  if (pDb == nullptr)
    return false;
  sqlite3_stmt* pInsert = nullptr;
  // n counts from 1 to SHELVED, and each i gives one row, with the repository taken from the
  // stream's own row. Row 1 goes to bob@elsewhere, row 2 to the client bound as ?1, and so on in
  // turn, each one second later than the row before.
  const std::string strSql =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(SHELVED) +
    ") INSERT INTO shelveset (repository_id, stream_id, kind, description, client_name, time) SELECT s.repository_id, "
    "s.id, 0, 'shelved ' || n.i, CASE n.i % 2 WHEN 0 THEN ?1 ELSE 'bob@elsewhere' END, 1700000000 + n.i FROM n, "
    "stream s WHERE s.id = " +
    std::to_string(DEMO_DEV);
  // The chain stops at the first failure. An insert returns no rows, so a single step runs it to
  // the end.
  bool bDone = sqlite3_prepare_v2(pDb, strSql.c_str(), -1, &pInsert, nullptr) == SQLITE_OK &&
               sqlite3_bind_text(pInsert, 1, strClient.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
               sqlite3_step(pInsert) == SQLITE_DONE;
  // Reached after a failure too: finalizing a null statement does nothing, and the store is closed
  // either way.
  sqlite3_finalize(pInsert);
  sqlite3_close(pDb);
  return bDone;
}

// What all three benchmarks work on: a server with the demo data, a login, a workspace and the
// open dialog. The constructor returns at the first step that fails and leaves m_bReady false, so
// IsReady() has to be asked before Dlg(), which dereferences a pointer that may still be null.
class CUnshelveSetting : public BENCH::CSharedSetting
{
public:
  CUnshelveSetting() : m_tFolder("kvx-unshelve")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--repository", "demo:0x80"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(120));
    // The server is started with port 0 and the port to log in to is read back from it; a 0 here
    // counts as a failed start.
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
      return;
    m_workspace = BENCH::AddDemoDevWorkspace(*m_tLogin.View(), m_tFolder.Path() + "/ws", L"Unshelve");
    if (!m_workspace.IsOk())
      return;
    VWX::CConnectionNodeFactory* pConnections =
      dynamic_cast<VWX::CConnectionNodeFactory*>(m_tLogin.Node()->GetNodeFactory());
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(pConnections, m_tLogin.View());
    m_pFactory = std::make_unique<VWX::CMappingNodeFactory>(m_pRepos.get(), m_workspace);
    m_pFrame = new wxFrame(nullptr, wxID_ANY, L"unshelve", wxDefaultPosition, wxSize(900, 700));
    // This first dialog serves to learn the client name, which the rows must carry to count as the
    // user's. Hence the order: dialog, name, rows, then a second dialog.
    m_pDlg = new VWX::CUnshelveDlg(m_pFrame, m_pFactory.get());
    m_pDlg->OnPreModal();
    if (m_pDlg->GetClientName().empty() ||
        !AddShelved(m_tFolder.Path() + "/data/server.sqlite", m_pDlg->GetClientName().utf8_string()))
      return;
    // The user's own entry is there only with rows: a dialog opened now
    // shows it.
    DestroyDialog();
    m_pDlg = new VWX::CUnshelveDlg(m_pFrame, m_pFactory.get());
    m_pDlg->OnPreModal();
    m_bReady = true;
  }
  // Takes things down in the reverse of their making: the dialog uses the mapping factory, which
  // was made from the repository factory and the workspace. Logging out comes last but still
  // before the members go, so the server is running then. After a set-up cut short, the steps for
  // what was never made do nothing.
  ~CUnshelveSetting() override
  {
    DestroyDialog();
    if (m_pFrame != nullptr)
      m_pFrame->Destroy();
    m_pFactory.reset();
    m_pRepos.reset();
    m_workspace = VRW::CWorkspacePtr();
    m_tLogin.LogOut();
  }

  bool IsReady() const { return m_bReady; }

private:
  // The dialog lets go of its node in the factory as it goes, so it goes
  // now, while the factory is still there, not at some later idle pass.
  void DestroyDialog()
  {
    if (m_pDlg == nullptr)
      return;
    m_pDlg->Destroy();
    m_pDlg = nullptr;
    // Destroy() only queues a top-level window for deletion; this idle turn is what deletes it.
    wxTheApp->ProcessIdle();
  }

public:
  VWX::CUnshelveDlg& Dlg() const { return *m_pDlg; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }

private:
  // Declared before the server, so destroyed after it: the server's data and error output lie in
  // this folder.
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  VRW::CWorkspacePtr m_workspace;
  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
  std::unique_ptr<VWX::CMappingNodeFactory> m_pFactory;
  wxFrame* m_pFrame = nullptr;
  VWX::CUnshelveDlg* m_pDlg = nullptr;
  bool m_bReady = false;
};

wxTreeItemId TopEntry(wxTreeCtrl& tTree, int nIndex)
{
  wxTreeItemIdValue cookie;
  wxTreeItemId item = tTree.GetFirstChild(tTree.GetRootItem(), cookie);
  // Index 0 is the first child itself; index 1 takes one step on. With too few entries the item
  // turns invalid, which ends the loop and is returned.
  for (int i = 0; i < nIndex && item.IsOk(); ++i)
    item = tTree.GetNextChild(tTree.GetRootItem(), cookie);
  return item;
}

// Searches depth first: an item's text, then everything below it, then its next sibling. The first
// match wins, the parent's own text is not compared, and an invalid item means no match.
wxTreeItemId Find(wxTreeCtrl& tTree, const wxTreeItemId& parent, const wxString& strName)
{
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tTree.GetFirstChild(parent, cookie); item.IsOk(); item = tTree.GetNextChild(parent, cookie))
  {
    if (tTree.GetItemText(item) == strName)
      return item;
    const wxTreeItemId below = Find(tTree, item, strName);
    if (below.IsOk())
      return below;
  }
  return wxTreeItemId();
}

void UnshelveDlgMyShelvedChangesets(benchmark::State& state)
{
  CUnshelveSetting& setting = BENCH::Setting<CUnshelveSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server, workspace or dialog");
    return;
  }
  wxTreeCtrl& tTree = *setting.Dlg().GetTree();
  const wxTreeItemId mine = TopEntry(tTree, 0);
  const wxTreeItemId streams = TopEntry(tTree, 1);
  long nRows = 0;
  for (auto _ : state)
  {
    // Leaving the entry first makes the next call a real change of selection in every round;
    // otherwise it would still be selected from the round before.
    tTree.SelectItem(streams);
    tTree.SelectItem(mine);
    // Read with no idle turn in between, so the rows have to be in the list by the time SelectItem
    // returns.
    nRows = setting.Dlg().GetList()->GetItemCount();
  }
  state.counters["rows"] = static_cast<double>(nRows);
  if (nRows != static_cast<long>(SHELVED / 2))
    state.SkipWithError("the list is not the user's half");
}

void MyShelvedChangesetsWalk(benchmark::State& state)
{
  CUnshelveSetting& setting = BENCH::Setting<CUnshelveSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server, workspace or dialog");
    return;
  }
  const VCM::CString strClient = setting.Dlg().GetClientName();
  int nMine = 0;
  for (auto _ : state)
  {
    // View and enumeration are fetched anew in each round, so their cost is part of the baseline.
    VRW::TObjectInvokeRef<VRO::CReposView> view = setting.View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view.IsOk() ? view->EnumShelveChanges(0) : nullptr;
    std::vector<VRO::TChange> aMine;
    VRO::TChange change;
    // Without a view or an enumeration b starts false, and the round ends with no rows.
    for (bool b = changes.IsOk() && changes->GetFirst(change); b; b = changes->GetNext(change))
      if (VWX::CUnshelveRules::SameClient(change.pszClientName, strClient))
        aMine.push_back(change);
    nMine = static_cast<int>(aMine.size());
    benchmark::DoNotOptimize(aMine.data());
  }
  state.counters["rows"] = nMine;
}

// This process's resident memory in KiB; -1 when the system tells none.
long ResidentKb()
{
  long nPages = -1;
  long nResident = -1;
  if (FILE* pFile = fopen("/proc/self/statm", "r"))
  {
    // The second number is the resident size in pages; the first is read only to get past it.
    if (fscanf(pFile, "%ld %ld", &nPages, &nResident) != 2)
      nResident = -1;
    fclose(pFile);
  }
  // With pages of 4,096 bytes the factor is 4, so 25,600 pages give 102,400 KiB.
  return nResident < 0 ? -1 : nResident * (sysconf(_SC_PAGESIZE) / 1024);
}

void UnshelveDlgStreamSelections(benchmark::State& state)
{
  CUnshelveSetting& setting = BENCH::Setting<CUnshelveSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server, workspace or dialog");
    return;
  }
  wxTreeCtrl& tTree = *setting.Dlg().GetTree();
  const wxTreeItemId streams = TopEntry(tTree, 1);
  const wxTreeItemId dev = Find(tTree, streams, L"demo_dev");
  if (!dev.IsOk())
  {
    state.SkipWithError("no demo_dev in the tree");
    return;
  }
  long nAfter50 = -1;
  long nAfter500 = -1;
  for (auto _ : state)
  {
    for (int i = 1; i <= 500; ++i)
    {
      tTree.SelectItem(streams);
      tTree.SelectItem(dev);
      // The first 50 selections let one-time allocations settle, so that later growth stands out.
      if (i == 50)
        nAfter50 = ResidentKb();
    }
    nAfter500 = ResidentKb();
  }
  state.counters["kb_after_50"] = static_cast<double>(nAfter50);
  state.counters["kb_after_500"] = static_cast<double>(nAfter500);
  // From 100,000 KiB, up to 110,000 passes and 110,001 fails. A reading of -1 on either side fails
  // nothing.
  if (nAfter50 > 0 && nAfter500 > nAfter50 + nAfter50 / 10)
    state.SkipWithError("the memory grew by more than 10 % over the selections");
}

BENCHMARK(MyShelvedChangesetsWalk)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(UnshelveDlgMyShelvedChangesets)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
// One iteration holds all 500 selections. A second would take its reading "after 50" when 500 had
// already gone before.
BENCHMARK(UnshelveDlgStreamSelections)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The library appends "/iterations:5" to the name of a benchmark registered with that count, so
// these strings must change along with the registrations.
KOLVEX_BENCH_RATIO("UnshelveDlgMyShelvedChangesets/iterations:5", "MyShelvedChangesetsWalk/iterations:5", 1.5);
