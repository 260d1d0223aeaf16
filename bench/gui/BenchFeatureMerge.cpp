// The feature-merge changeset window over the local server: two streams
// imported with 20,000 files each (200 folders of 100 files; every tenth
// file of the destination differs, 2,000 differences), against loading the
// two file-hash lists and pairing them directly in the same run.
//   The window made and its 2,000 items listed within 1.5 times the direct
//   loads and comparison; the longest stretch the GUI thread went without
//   turning its loop (making the window included) is the counter
//   "longest_ms". Both sides are measured warm: before either measures,
//   the setting lists both streams once, as the direct side does, and opens
//   the window once, so that the first window of the process does not pay
//   alone for the toolkit's first use of its controls and fonts.

#include "BenchFolder.h"
#include "BenchImportTrees.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWindowHost.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWCAppStreamData.h"
#include "VWCCompareOutputBase.h"
#include "VWCDataManager.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgClobberData.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXListView.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;
using TClock = std::chrono::steady_clock;

const int FOLDERS = BENCH::IsSmokeRun() ? 10 : 200;
const int FILES = BENCH::IsSmokeRun() ? 10 : 100;
// Every tenth file of the destination differs.
const int CHANGED_EVERY = 10;
const int DIFFERENCES = FOLDERS * FILES / CHANGED_EVERY;
// The demo's ten streams and folders come first.
const unsigned int SOURCE_ID = 11;
const unsigned int DESTINATION_ID = 12;
const wchar_t SOURCE_PATH[] = L"/bench_feature";
const wchar_t DESTINATION_PATH[] = L"/bench_version";

double Milliseconds(TClock::duration tSpan)
{
  return std::chrono::duration<double, std::milli>(tSpan).count();
}

using BENCH::CHiddenHost;
using BENCH::CLoopMeter;

class CMergeSetting : public BENCH::CSharedSetting
{
public:
  CMergeSetting()
  {
    BENCH::EnsureGuiToolkit();
    if (m_tFolder.Path().empty() || !WriteTrees())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--stream", "demo:stream:bench_feature", "--stream", "demo:stream:bench_version",
                               "--import", std::to_string(SOURCE_ID) + ":" + Source(), "--import",
                               std::to_string(DESTINATION_ID) + ":" + Destination()},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(600));
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
      return;
    if (!Names(SOURCE_ID, SOURCE_PATH) || !Names(DESTINATION_ID, DESTINATION_PATH))
      return;
    // The server's first list of a stream is slower than the next: both
    // are asked once before either benchmark measures.
    for (const wchar_t* pszPath : {SOURCE_PATH, DESTINATION_PATH})
    {
      VWC::CAppStreamData tSide(m_tLogin.View());
      tSide.SetHeaderString(pszPath);
      if (!tSide.OnRefresh())
        return;
    }
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, m_tLogin.View());
    m_bWarm = Factory() != nullptr && WarmWindow();
  }
  ~CMergeSetting() override
  {
    m_pRepos.reset();
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  bool IsReady() const { return m_bWarm; }
  VRO::CReposViewProxy* View() { return m_tLogin.View(); }
  VWX::CStreamNodeFactory* Factory() const
  {
    VWX::CStreamNode* pStream = m_pRepos ? static_cast<VWX::CStreamNode*>(m_pRepos->GetStreamNode(SOURCE_ID)) : nullptr;
    return pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  }

private:
  std::string Source() const { return m_tFolder.Path() + "/feature"; }
  std::string Destination() const { return m_tFolder.Path() + "/version"; }
  bool WriteTrees() const
  {
    return BENCH::WriteImportTrees(Source(), Destination(), FOLDERS, FILES, CHANGED_EVERY, " on the version\n");
  }
  bool Names(unsigned int nID, const wchar_t* pszPath) { return BENCH::StreamHasPath(m_tLogin.View(), nID, pszPath); }
  bool WarmWindow();

  BENCH::CBenchFolder m_tFolder{"kvx-feature-merge"};
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin{BENCH::CLocalLogin::OWN_NODES, L"merge"};
  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
  bool m_bWarm = false;
};

// One window made over the setting's factory and turned until its items
// are in: the window, its count of items, and the longest stretch, which is
// its making or one turn of the loop.
struct TOpenedWindow
{
  wxWeakRef<VWX::CChangesetDlg> tDlg;
  int nItems = 0;
  double dLongest = 0;
};

TOpenedWindow OpenWindow(CHiddenHost& tHost, VWX::CStreamNodeFactory* pFactory)
{
  VRO::TChange change;
  change.nStreamID = DESTINATION_ID;
  change.pszDescription = L"bench_feature";
  TOpenedWindow tOpened;
  const TClock::time_point tStart = TClock::now();
  tOpened.tDlg = new VWX::CChangesetDlg(nullptr, VWX::CPerspectivePtr(&tHost),
                                        new VWX::CChangesetDlgClobberData(pFactory, change, SOURCE_PATH,
                                                                          DESTINATION_PATH));
  // The making's span is taken before the loop turns.
  const double dMaking = Milliseconds(TClock::now() - tStart);
  VWX::CListView& tItems = *tOpened.tDlg->GetTopPane()->GetItemsView();
  CLoopMeter tMeter([&] { return !tItems.HasPendingWork() && tItems.GetItemCount() >= DIFFERENCES; });
  tOpened.dLongest = std::max(dMaking, tMeter.Run());
  tOpened.nItems = tItems.GetItemCount();
  return tOpened;
}

bool CMergeSetting::WarmWindow()
{
  CHiddenHost tHost;
  TOpenedWindow tOpened = OpenWindow(tHost, Factory());
  const bool bListed = tOpened.nItems == DIFFERENCES;
  tOpened.tDlg->Destroy();
  wxTheApp->ProcessIdle();
  return bListed;
}

CMergeSetting* ReadySetting(benchmark::State& state)
{
  return BENCH::ReadySetting<CMergeSetting>(state, "the two imported streams could not be reached or compared");
}

// Counts the differing files the pairing reports.
class CCountingOutput : public VWC::CCompareOutputBase
{
public:
  void AddFolder(int, int, const VCM::CString&, TState) override {}
  void CloseFolder(TState) override {}
  void AddFile(int, int, const VCM::CString&, TState state) override
  {
    if (state != 0)
      ++m_nDiffering;
  }
  void BeginDataAdd() override {}
  void EndDataAdd() override {}

  int m_nDiffering = 0;
};

void BM_FeatureListsLoadedAndPairedDirectly(benchmark::State& state)
{
  CMergeSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  int nDiffering = 0;
  for (auto _ : state)
  {
    VWC::CAppStreamData tSource(pSetting->View());
    VWC::CAppStreamData tDestination(pSetting->View());
    tSource.SetHeaderString(SOURCE_PATH);
    tDestination.SetHeaderString(DESTINATION_PATH);
    if (!tSource.OnRefresh() || !tDestination.OnRefresh())
    {
      state.SkipWithError("a list could not be loaded");
      return;
    }
    CCountingOutput tOutput;
    VWC::CDataManager tManager;
    tManager.CreateTrees(tSource.GetData(), tDestination.GetData(), &tOutput);
    nDiffering = tOutput.m_nDiffering;
  }
  state.counters["differences"] = nDiffering;
  if (nDiffering != DIFFERENCES)
    state.SkipWithError("the pairing found another count of differences");
}

void BM_FeatureMergeWindowOpened(benchmark::State& state)
{
  CMergeSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  CHiddenHost tHost;
  double dLongest = 0;
  int nItems = 0;
  for (auto _ : state)
  {
    // The window is made while both lists load on a thread.
    TOpenedWindow tOpened = OpenWindow(tHost, pSetting->Factory());
    dLongest = std::max(dLongest, tOpened.dLongest);
    state.PauseTiming();
    nItems = tOpened.nItems;
    tOpened.tDlg->Destroy();
    wxTheApp->ProcessIdle();
    state.ResumeTiming();
  }
  state.counters["items"] = nItems;
  state.counters["longest_ms"] = dLongest;
  if (nItems != DIFFERENCES)
    state.SkipWithError("the window listed another count of items");
}

} // namespace

BENCHMARK(BM_FeatureListsLoadedAndPairedDirectly)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));
BENCHMARK(BM_FeatureMergeWindowOpened)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));

KOLVEX_BENCH_RATIO("BM_FeatureMergeWindowOpened/iterations:3", "BM_FeatureListsLoadedAndPairedDirectly/iterations:3",
                   1.5);
