// The new-owner rows of the issue action sheet over a group of 5,000
// members plus 100 users named one by one (every member looked up, the
// repeats dropped, users before groups) against appending the same 5,100
// names with their IDs to the same kind of box directly, in the same run:
// at most twice as long.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROGroup.h"
#include "VROGroupEnum.h"
#include "VROIssueAction.h"
#include "VROIssueActionEnum.h"
#include "VROIssueType.h"
#include "VROIssueTypeEnum.h"
#include "VROReposViewProxy.h"
#include "VROUser.h"
#include "VROUserEnum.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssueActionGenPage.h"
#include "VWXUserIssueActionMgr.h"
#include "VWXUserIssueActionPropSheet.h"

#include <benchmark/benchmark.h>

#include <wx/combobox.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const int MEMBERS = BENCH::IsSmokeRun() ? 200 : 5000;
const int NAMED = BENCH::IsSmokeRun() ? 10 : 100;
const uint32_t BUG_TYPE = 1, COMMENT_ACTION = 2;

class COwnersSetting : public BENCH::CSharedSetting
{
public:
  COwnersSetting() : m_tFolder("kvx-issueowners")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    std::vector<std::string> args{"--data", m_tFolder.Path() + "/data", "--port", "0", "--seed-demo", "--add-user",
                                  "ann"};
    std::string strPasswords = "secret\n";
    for (int i = 1; i < MEMBERS + NAMED; ++i)
    {
      args.push_back("--add-user");
      args.push_back("user" + std::to_string(i));
      strPasswords += "pw\n";
    }
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(args, m_tFolder.Path() + "/stderr.txt", strPasswords, 0,
                                                            std::chrono::seconds(300));
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
      return;
    VWX::CReposNode* pRepos =
      static_cast<VWX::CReposNode*>(m_tLogin.Node()->GetConnectionFactory()->GetReposNode(m_tLogin.View()));
    m_pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
    m_pParent = new wxFrame(nullptr, wxID_ANY, L"issue owners");
    if (m_pFactory != nullptr)
      m_bReady = MakeAction() && MakeSheet();
  }
  ~COwnersSetting() override
  {
    m_pSheet.reset();
    m_pManager.reset();
    if (m_pParent != nullptr)
      m_pParent->Destroy();
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  bool IsReady() const { return m_bReady; }
  wxWindow* Parent() const { return m_pParent; }
  VWX::CUserIssueActionGenPage& Page() { return *m_pPage; }
  const wxArrayString& Names() const { return m_aNames; }
  const std::vector<uint32_t>& IDs() const { return m_aIDs; }

private:
  // Comment with the group of the first users, then the last users one by
  // one, as its end users; the names and IDs the rows show, in their order.
  bool MakeAction()
  {
    VRW::TObjectInvokeRef<VRM::CConnection> connection = m_tLogin.Node()->GetConnection()->GetRawConnection();
    VRO::CUserEnum* pUsers = connection->GetUserEnum();
    VRO::CGroupEnum* pGroups = connection->GetGroupEnum();
    VRO::CIssueActionEnum* pActions = connection->GetIssueActionEnum();
    if (pUsers == nullptr || pGroups == nullptr || pActions == nullptr ||
        !pActions->GetByID(COMMENT_ACTION, m_tAction) || !connection->GetIssueTypeEnum()->GetByID(BUG_TYPE, m_tType))
      return false;
    std::vector<VRO::TUser> aUsers;
    VRO::TUser user;
    unsigned int nPosition = 0;
    for (bool b = pUsers->GetFirst(user, nPosition); b; b = pUsers->GetNext(user, nPosition))
      aUsers.push_back(user);
    if (static_cast<int>(aUsers.size()) < MEMBERS + NAMED)
      return false;
    VRO::TGroup group;
    group.strName = L"everybody";
    for (int i = 0; i < MEMBERS; ++i)
      group.aMemberIDs.Add(aUsers[i].nID);
    if (pGroups->Add(group) != 0)
      return false;
    m_tAction.tEndUserType = 0;
    m_tAction.anValidEndUsers.RemoveAll(false);
    m_tAction.anValidEndUsers.Add(group.nID);
    for (int i = 0; i < MEMBERS + NAMED; ++i)
    {
      if (i >= MEMBERS)
        m_tAction.anValidEndUsers.Add(aUsers[i].nID);
      m_aNames.Add(aUsers[i].strName);
      m_aIDs.push_back(aUsers[i].nID);
    }
    m_aNames.Add(group.strName);
    m_aIDs.push_back(group.nID);
    return true;
  }

  // The sheet with its page, filled once so that the enumerations hold
  // every record before the timing.
  bool MakeSheet()
  {
    m_pManager = std::make_unique<VWX::CUserIssueActionMgr>(m_pParent, m_pFactory);
    VRO::TIssue issue;
    issue.nId = 1;
    issue.nTypeId = BUG_TYPE;
    m_pSheet = std::make_unique<VWX::CUserIssueActionPropSheet>(m_pParent, m_pManager.get(), 0, m_tType, issue,
                                                                m_tAction);
    m_pPage = new VWX::CUserIssueActionGenPage(m_pSheet.get());
    m_pSheet->AddPage(m_pPage, L"General", true);
    return m_pPage->GetUserBox() != nullptr && m_pPage->GetUserBox()->GetCount() == m_aNames.GetCount();
  }

  // Destroyed in reverse: the client, then the server, then its folder.
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  VWX::CReposNodeFactory* m_pFactory = nullptr;
  wxFrame* m_pParent = nullptr;
  VRO::TIssueType m_tType;
  VRO::TIssueAction m_tAction;
  std::unique_ptr<VWX::CUserIssueActionMgr> m_pManager;
  std::unique_ptr<VWX::CUserIssueActionPropSheet> m_pSheet;
  VWX::CUserIssueActionGenPage* m_pPage = nullptr;
  wxArrayString m_aNames;
  std::vector<uint32_t> m_aIDs;
  bool m_bReady = false;
};

COwnersSetting* ReadySetting(benchmark::State& state)
{
  return BENCH::ReadySetting<COwnersSetting>(state, "the server's users and group could not be set up");
}

void BM_IssueActionOwnerRows(benchmark::State& state)
{
  COwnersSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  unsigned int nRows = 0;
  for (auto _ : state)
  {
    pSetting->Page().PopulateEndUsers();
    nRows = pSetting->Page().GetUserBox()->GetCount();
  }
  state.counters["rows"] = nRows;
}

void BM_PlainOwnerBoxFill(benchmark::State& state)
{
  COwnersSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  wxComboBox box(pSetting->Parent(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                 wxCB_READONLY);
  unsigned int nRows = 0;
  for (auto _ : state)
  {
    box.Clear();
    for (size_t i = 0; i < pSetting->Names().GetCount(); ++i)
      box.Append(pSetting->Names()[i], reinterpret_cast<void*>(static_cast<uintptr_t>(pSetting->IDs()[i])));
    box.SetSelection(0);
    nRows = box.GetCount();
  }
  state.counters["rows"] = nRows;
}

BENCHMARK(BM_IssueActionOwnerRows)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
// The toolkit's own fill of thousands of rows takes 3-10 s an iteration
// (the most in a whole run, with every earlier benchmark's windows alive),
// while the product's fill is now a fraction of it (a ratio of 0.1-0.3
// against its target): three iterations tell the line as well as five.
BENCHMARK(BM_PlainOwnerBoxFill)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));

} // namespace

KOLVEX_BENCH_RATIO("BM_IssueActionOwnerRows/iterations:5", "BM_PlainOwnerBoxFill/iterations:3", 2.0);
