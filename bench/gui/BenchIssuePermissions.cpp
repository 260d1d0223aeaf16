// The issue permissions control filled with 500 requirement rows over a
// server of 1,000 users and 100 groups: building its controls, the rows
// looked up in the connection's user and group lists, against adding the
// same 500 names to a plain list control, at most twice as long.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchServerStore.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VRMConnection.h"
#include "VRMIConnectionProxyBase.h"
#include "VROGroupEnum.h"
#include "VROIssuePermission.h"
#include "VROReposViewProxy.h"
#include "VROUserEnum.h"
#include "VWXIssuePermissionsCtrl.h"

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const int USERS = 1000;
const int GROUPS = 100;
const int ROWS = 500;

bool AddUsersAndGroups(const std::string& strStore)
{
  // The counter n runs from 1 to the wanted number and gives one row each: user1 to user1000, with
  // IDs left to the store, and group1 to group100 with IDs 5001 to 5100. A WITH clause serves only
  // its own statement, so the second insert defines n again.
  const std::string strInsert =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(USERS) +
    ") INSERT INTO user (name, locked, expired, password_login, certificate, unix_login) SELECT 'user' || i, 0, 0, 1, "
    "0, 0 FROM n; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
    std::to_string(GROUPS) +
    ") INSERT INTO user_group (id, name, description) SELECT 5000 + i, 'group' || i, '' FROM n";
  return BENCH::RunOnServerStore(strStore, strInsert);
}

class CPermissionsSetting : public BENCH::CSharedSetting
{
public:
  CPermissionsSetting() : m_tFolder("kvx-issue-perms")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo"},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(120));
    // The records are written before the login, so they are in the store when the client first
    // asks for its lists.
    if (m_pServer->Port() == 0 || !AddUsersAndGroups(m_tFolder.Path() + "/data/server.sqlite") ||
        !m_tLogin.LogIn(m_pServer->Port()))
      return;
    VRW::TObjectInvokeRef<VRM::CConnection> connection = View()->GetProxy()->GetConnectionOnline();
    if (!connection.IsOk())
      return;
    // Every other row a group, the rest users, as the store numbers them.
    VRO::TUser user;
    VRO::TGroup group;
    // Users and groups are walked side by side, each with its own position.
    unsigned int nUser = 0;
    unsigned int nGroup = 0;
    bool bUser = connection->GetUserEnum()->GetFirst(user, nUser);
    bool bGroup = connection->GetGroupEnum()->GetFirst(group, nGroup);
    for (int i = 0; i < ROWS && (bUser || bGroup); ++i)
    {
      VRO::TIssuePermission rec;
      // Rows 0, 5, 10 and so on take a group while there are any, the others a user: 100 group
      // rows and 400 user rows out of 500.
      if (i % 5 == 0 && bGroup)
      {
        rec.nUserOrGroupId = group.nID;
        // The name is kept in step with its row, so the plain list gets the names of the same rows
        // in the same order.
        m_aNames.push_back(group.strName.wc_str());
        bGroup = connection->GetGroupEnum()->GetNext(group, nGroup);
      }
      else if (bUser)
      {
        rec.nUserOrGroupId = user.nID;
        m_aNames.push_back(user.strName.wc_str());
        bUser = connection->GetUserEnum()->GetNext(user, nUser);
      }
      rec.anIssueTypeIds.Add(1);
      m_aRows.Add(rec);
    }
    // Made last, so a frame that is not null also tells IsReady() that the login and the
    // connection succeeded.
    m_pHost = new wxFrame(nullptr, wxID_ANY, L"issue permissions");
  }
  ~CPermissionsSetting() override
  {
    if (m_pHost != nullptr)
      m_pHost->Destroy();
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  // Running out of both users and groups ends the loop above early and leaves fewer than 500 rows,
  // which counts as not ready.
  bool IsReady() const { return m_pHost != nullptr && m_aRows.GetCount() == ROWS; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }
  wxFrame* Host() const { return m_pHost; }
  const VCM::CArray<VRO::TIssuePermission>& Rows() const { return m_aRows; }
  const std::vector<wxString>& Names() const { return m_aNames; }

private:
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  wxFrame* m_pHost = nullptr;
  VCM::CArray<VRO::TIssuePermission> m_aRows;
  std::vector<wxString> m_aNames;
};

void IssuePermissionsCreateControls(benchmark::State& state)
{
  CPermissionsSetting& setting = BENCH::Setting<CPermissionsSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server or no rows");
    return;
  }
  for (auto _ : state)
  {
    wxPanel* pPanel = new wxPanel(setting.Host());
    wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
    // Leaves scope at the end of the round, after the panel holding its controls was destroyed, so
    // its destructor must not touch them; that destructor is timed.
    VWX::CIssuePermissionsCtrl tCtrl;
    tCtrl.CreatePermissionControls(pPanel, pSizer, setting.View(), true, setting.Rows(),
                                   VCM::CArray<VRO::TIssuePermission>(), false);
    // The panel takes ownership of the sizer and deletes it with itself.
    pPanel->SetSizer(pSizer);
    // Tearing down the rows is kept out of the time, but has to happen each round or panels would
    // pile up under the shared frame.
    state.PauseTiming();
    pPanel->Destroy();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * ROWS);
}
BENCHMARK(IssuePermissionsCreateControls)->Unit(benchmark::kMillisecond);

void PlainListSameNames(benchmark::State& state)
{
  CPermissionsSetting& setting = BENCH::Setting<CPermissionsSetting>();
  if (!setting.IsReady())
  {
    state.SkipWithError("no server or no rows");
    return;
  }
  for (auto _ : state)
  {
    wxPanel* pPanel = new wxPanel(setting.Host());
    wxListCtrl* pList =
      new wxListCtrl(pPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
    pList->AppendColumn(L"Name");
    // The current count as the index puts each row at the end, so the order of the names is kept.
    for (const wxString& strName : setting.Names())
      pList->InsertItem(pList->GetItemCount(), strName);
    state.PauseTiming();
    pPanel->Destroy();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * ROWS);
}
BENCHMARK(PlainListSameNames)->Unit(benchmark::kMillisecond);

} // namespace

// Neither benchmark sets an iteration count, so the library chooses it and the names carry no
// suffix; setting one would change the names needed here.
KOLVEX_BENCH_RATIO("IssuePermissionsCreateControls", "PlainListSameNames", 2.0);
