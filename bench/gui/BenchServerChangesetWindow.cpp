// A submitted changeset of 10,000 items over the local server opened in its
// changeset window, against walking the changeset's item enumeration
// directly, in the same run:
//   the window made and its items listed within 1.5 times the walk; the
//   longest stretch the GUI thread went without turning its loop (making
//   the window included) is the counter "longest_ms", at most 100 ms.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchServerList.h"
#include "BenchServerStore.h"
#include "BenchWindowHost.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROChangeEnum.h"
#include "VROChangeItemEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgStreamData.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXListView.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <wx/app.h>
#include <wx/weakref.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;
using TClock = std::chrono::steady_clock;

const uint32_t ITEMS = BENCH::IsSmokeRun() ? 500 : 10000;
// The server seeds at most this many items a changeset: the store is given
// the rest as copies of them under other paths.
const uint32_t SEEDED = ITEMS < 1000 ? ITEMS : 1000;
const uint32_t DEMO_DEV = 2;

double Milliseconds(TClock::duration tSpan)
{
  return std::chrono::duration<double, std::milli>(tSpan).count();
}

// The changeset's items as its enumeration gives them, walked into records.
std::vector<VRO::TChangeItem> WalkItems(VRO::CReposViewProxy* pView, const VRO::TChange& change)
{
  VRW::TObjectInvokeRef<VRO::CReposView> online = pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items =
    online.IsOk() ? online->GetChangeItemEnum(change.pszID) : VRW::TObjectInvokeRef<VRO::CChangeItemEnum>();
  std::vector<VRO::TChangeItem> aItems;
  VRO::TChangeItem item;
  for (bool b = items.IsOk() && items->GetFirst(item); b; b = items->GetNext(item))
    aItems.push_back(item);
  return aItems;
}

class CServerChangesetSetting : public BENCH::CSharedSetting
{
public:
  CServerChangesetSetting()
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty())
      return;
    // One changeset editing every file.
    if (Serve({"--seed-changesets", std::to_string(DEMO_DEV) + ":1:" + std::to_string(SEEDED)})->Port() == 0 ||
        !BENCH::CopyNewestChangesetItems(m_tFolder.Path() + "/data/server.sqlite", DEMO_DEV, SEEDED, ITEMS))
      return;
    m_pServer = Serve({});
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()) || !FindChange())
      return;
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, m_tLogin.View());
  }
  // The nodes go before the login, and the login before its server.
  ~CServerChangesetSetting() override
  {
    m_pRepos.reset();
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  bool IsReady() const { return Factory() != nullptr; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }
  const VRO::TChange& Change() const { return m_tChange; }
  // The rows the enumeration gave when the setting was made.
  int Rows() const { return m_nRows; }
  VWX::CStreamNodeFactory* Factory() const
  {
    VWX::CStreamNode* pStream = m_pRepos ? static_cast<VWX::CStreamNode*>(m_pRepos->GetStreamNode(DEMO_DEV)) : nullptr;
    return pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  }

private:
  std::unique_ptr<SRV::TEST::CServerProcess> Serve(const std::vector<std::string>& aMore)
  {
    return BENCH::ServeDemo(m_tFolder.Path(), aMore, std::chrono::seconds(300));
  }
  // The bulk changeset.
  bool FindChange()
  {
    VRW::TObjectInvokeRef<VRO::CReposView> online = View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = online.IsOk()
                                                        ? online->EnumSubmittedChanges(DEMO_DEV, 0, 0, false, L"")
                                                        : VRW::TObjectInvokeRef<VRO::CChangeEnum>();
    VRO::TChange change;
    for (bool b = changes.IsOk() && changes->GetFirst(change); b; b = changes->GetNext(change))
      if (change.pszDescription == VCM::CString(L"Bulk change 1"))
        m_tChange = change;
    // The files and the folder that holds them.
    m_nRows = static_cast<int>(WalkItems(View(), m_tChange).size());
    return m_tChange.nItemCount >= ITEMS && m_nRows >= static_cast<int>(ITEMS);
  }

  BENCH::CBenchFolder m_tFolder{"kvx-server-changeset"};
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
  VRO::TChange m_tChange;
  int m_nRows = 0;
};

CServerChangesetSetting* ReadySetting(benchmark::State& state)
{
  return BENCH::ReadySetting<CServerChangesetSetting>(state, "the server or its changeset could not be set up");
}

void BM_ServerChangesetItemsWalked(benchmark::State& state)
{
  CServerChangesetSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  int nRows = 0;
  for (auto _ : state)
  {
    const std::vector<VRO::TChangeItem> aItems = WalkItems(pSetting->View(), pSetting->Change());
    nRows = static_cast<int>(aItems.size());
    benchmark::DoNotOptimize(aItems.data());
  }
  state.counters["rows"] = nRows;
  if (nRows != pSetting->Rows())
    state.SkipWithError("the enumeration walked another count of items");
}

void BM_ServerChangesetWindowOpened(benchmark::State& state)
{
  CServerChangesetSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  BENCH::CHiddenHost tHost;
  const int nWanted = pSetting->Rows();
  double dLongest = 0;
  double dLongestMade = 0;
  int nItems = 0;
  for (auto _ : state)
  {
    // The window is made while the items are fetched on a thread; the
    // longest stretch is its making or one turn of the loop until the
    // items are listed.
    const TClock::time_point tStart = TClock::now();
    wxWeakRef<VWX::CChangesetDlg> tDlg(new VWX::CChangesetDlg(
      nullptr, VWX::CPerspectivePtr(&tHost),
      new VWX::CChangesetDlgStreamData(VWX::CHANGESET_DLG_VIEW, pSetting->Change(), pSetting->Factory())));
    const double dMade = Milliseconds(TClock::now() - tStart);
    VWX::CListView& tItems = *tDlg->GetTopPane()->GetItemsView();
    BENCH::CLoopMeter tMeter([&] { return !tItems.HasPendingWork() && tItems.GetItemCount() >= nWanted; });
    dLongest = std::max({dLongest, dMade, tMeter.Run()});
    dLongestMade = std::max(dLongestMade, dMade);
    state.PauseTiming();
    nItems = tItems.GetItemCount();
    tDlg->Destroy();
    wxTheApp->ProcessIdle();
    state.ResumeTiming();
  }
  state.counters["items"] = nItems;
  state.counters["longest_ms"] = dLongest;
  // Which side of the stretch a long one lies on: the window's making
  // (its pages' questions) or a turn of the loop while the items come in.
  state.counters["made_ms"] = dLongestMade;
  if (nItems != nWanted)
    state.SkipWithError("the window listed another count of items");
}

} // namespace

BENCHMARK(BM_ServerChangesetItemsWalked)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));
BENCHMARK(BM_ServerChangesetWindowOpened)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));

KOLVEX_BENCH_RATIO("BM_ServerChangesetWindowOpened/iterations:3", "BM_ServerChangesetItemsWalked/iterations:3", 1.5);
