// A stream's property sheet opened on the local server with 5,000 users
// (every page made, the General page's lock-user list filled from the
// server's users, the permission pages asking who may edit) against
// filling a plain drop-down list with the same 5,000 names, in the same
// run: at most three times as long.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VROUserEnum.h"
#include "VWXConnectionNode.h"
#include "VWXStreamPropSheet.h"
#include "VWXStreamPropSheetGenPg.h"

#include <benchmark/benchmark.h>

#include <wx/choice.h>
#include <wx/frame.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const int USERS = BENCH::IsSmokeRun() ? 200 : 5000;
const uint32_t DEMO_REL = 5;

class CSheetSetting : public BENCH::CSharedSetting
{
public:
  CSheetSetting() : m_tFolder("kvx-streamsheet")
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    std::vector<std::string> args{"--data", m_tFolder.Path() + "/data", "--port", "0", "--seed-demo", "--add-user",
                                  "ann"};
    std::string strPasswords = "secret\n";
    for (int i = 1; i < USERS; ++i)
    {
      args.push_back("--add-user");
      args.push_back("user" + std::to_string(i));
      strPasswords += "pw\n";
    }
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(args, m_tFolder.Path() + "/stderr.txt", strPasswords, 0,
                                                            std::chrono::seconds(300));
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
      return;
    m_pParent = new wxFrame(nullptr, wxID_ANY, L"stream sheet");
    VRW::TObjectInvokeRef<VRO::CReposView> online = View()->GetReposViewOnline();
    if (!online.IsOk() || online->GetStreamEnum() == nullptr || !online->GetStreamEnum()->GetByID(DEMO_REL, m_tStream))
      return;
    VRO::CUserEnum* pUsers = m_tLogin.Node()->GetConnection()->GetRawConnection()->GetUserEnum();
    VRO::TUser user;
    unsigned int nPosition = 0;
    for (bool b = pUsers != nullptr && pUsers->GetFirst(user, nPosition); b; b = pUsers->GetNext(user, nPosition))
      m_aNames.Add(user.strName);
  }
  ~CSheetSetting() override
  {
    if (m_pParent != nullptr)
      m_pParent->Destroy();
  }

  bool IsReady() const { return static_cast<int>(m_aNames.GetCount()) >= USERS; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }
  wxWindow* Parent() const { return m_pParent; }
  const VRO::TStream& Stream() const { return m_tStream; }
  const wxArrayString& Names() const { return m_aNames; }

private:
  // Destroyed in reverse: the client, then the server, then its folder.
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  wxFrame* m_pParent = nullptr;
  VRO::TStream m_tStream;
  wxArrayString m_aNames;
};

// The setting once its users are listed; null, the benchmark skipped, when
// they could not be.
CSheetSetting* ReadySetting(benchmark::State& state)
{
  return BENCH::ReadySetting<CSheetSetting>(state, "the server's users could not be listed");
}

void BM_StreamPropSheetOpen(benchmark::State& state)
{
  CSheetSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  unsigned int nEntries = 0;
  for (auto _ : state)
  {
    VWX::CStreamPropSheet sheet(pSetting->Parent(), pSetting->View(), pSetting->Stream());
    nEntries = sheet.GetGeneralPage()->GetLockUserList()->GetCount();
  }
  state.counters["entries"] = nEntries;
}

void BM_PlainChoiceFill(benchmark::State& state)
{
  CSheetSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  unsigned int nEntries = 0;
  for (auto _ : state)
  {
    wxChoice choice(pSetting->Parent(), wxID_ANY);
    for (const wxString& strName : pSetting->Names())
      choice.Append(strName);
    nEntries = choice.GetCount();
  }
  state.counters["entries"] = nEntries;
}

BENCHMARK(BM_StreamPropSheetOpen)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
// The toolkit's own fill of thousands of rows takes 3-10 s an iteration
// (the most in a whole run, with every earlier benchmark's windows alive),
// while the product's fill is now a fraction of it (a ratio of 0.1-0.3
// against its target): three iterations tell the line as well as five.
BENCHMARK(BM_PlainChoiceFill)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));

} // namespace

KOLVEX_BENCH_RATIO("BM_StreamPropSheetOpen/iterations:5", "BM_PlainChoiceFill/iterations:3", 3.0);
