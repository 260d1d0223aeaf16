// The stream compare window over the local server: two streams imported
// with 100,000 files each (1,000 folders of 100 files; 1 % of the right's
// files changed), against `diff -rq` of the same two trees on disk in the
// same run.
//   (a) both sides fetched from the server, paired and both trees painted
//       within twice `diff -rq`;
//   (b) the matching items hidden and shown again (two re-pairings and
//       fills of the kept lists, no server call) within once (a).

#include "BenchFolder.h"
#include "BenchImportTrees.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWCAppStreamData.h"
#include "VWCComparePanel.h"
#include "VWCCompareTree.h"
#include "VWCCompareWnd.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Times the compare window against a plain diff, with three benchmarks that share one setting
// object. The setting writes the trees, starts a server that imports them, logs in and opens a
// host frame; a benchmark that gets null from ReadySetting returns at once. The two window
// benchmarks build a panel with NewPanel, load it through FetchAndPair and draw it with Paint. The
// ratios at the end pick the results up by benchmark name.
extern char** environ;

namespace {

using namespace KOLVEX;

// A smoke run has 10 folders of 10 files, 100 in all, so one changed file in a hundred still
// leaves a difference for diff to report.
const int FOLDERS = BENCH::IsSmokeRun() ? 10 : 1000;
const int FILES = BENCH::IsSmokeRun() ? 10 : 100;
// Every hundredth file of the right differs.
const int CHANGED_EVERY = 100;
const wchar_t LEFT_HEADER[] = L"/bench_left";
const wchar_t RIGHT_HEADER[] = L"/bench_right";

// Setup stops at the first step that fails, and a failed step leaves m_pView null, which IsReady
// reports. The destructor therefore has to cope with a half-built setting.
class CCompareSetting : public BENCH::CSharedSetting
{
public:
  CCompareSetting()
  {
    BENCH::EnsureGuiToolkit();
    // The empty path is tested before anything is written, because Left() would then be "/left",
    // at the root of the disk.
    if (m_tFolder.Path().empty() || !WriteTrees())
      return;
    // The demo's ten streams and folders come first; the two made here
    // take the next ids, which the import names and the start checks.
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--stream", "demo:stream:bench_left", "--stream", "demo:stream:bench_right",
                               "--import", "11:" + Left(), "--import", "12:" + Right()},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(900));
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
      return;
    m_pView = m_tLogin.View();
    // The imports address the streams by the ids 11 and 12, so a different number of seeded
    // entries would shift them. A mismatch clears the view and the benchmarks do not run on the
    // wrong streams.
    if (!Names(11, LEFT_HEADER) || !Names(12, RIGHT_HEADER))
      m_pView = nullptr;
    m_pHost = new wxFrame(nullptr, wxID_ANY, L"compare window", wxPoint(0, 0), wxSize(900, 600));
    m_pHost->Show();
  }
  ~CCompareSetting() override
  {
    // The host is still null when the constructor returned early.
    if (m_pHost != nullptr)
      m_pHost->Destroy();
    // The log-out comes before the server is stopped, while there is still a process to talk to.
    m_tLogin.LogOut();
    m_pServer.reset();
  }

  void Rest() override { BENCH::HideShown(m_pHost); }
  void Resume() override { BENCH::ShowAndSettle(m_pHost); }
  bool IsReady() const { return m_pView != nullptr; }
  VRO::CReposViewProxy* View() const { return m_pView; }
  wxFrame* Host() const { return m_pHost; }
  std::string Left() const { return m_tFolder.Path() + "/left"; }
  std::string Right() const { return m_tFolder.Path() + "/right"; }

private:
  bool WriteTrees() const
  {
    return BENCH::WriteImportTrees(Left(), Right(), FOLDERS, FILES, CHANGED_EVERY, " changed\n");
  }
  bool Names(unsigned int nID, const wchar_t* pszPath) const { return BENCH::StreamHasPath(m_pView, nID, pszPath); }
  // Declared first and so destroyed last: the server's data and its stderr file lie in this
  // folder.
  BENCH::CBenchFolder m_tFolder{"kvx-compare-window"};
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin{BENCH::CLocalLogin::OWN_NODES, L"compare"};
  VRO::CReposViewProxy* m_pView = nullptr;
  wxFrame* m_pHost = nullptr;
};

CCompareSetting* ReadySetting(benchmark::State& state)
{
  return BENCH::ReadySetting<CCompareSetting>(state, "the two imported streams could not be reached");
}

// A panel over two fresh sides, laid out in the host.
VWC::CComparePanel* NewPanel(CCompareSetting& tSetting)
{
  VWC::CAppStreamData* pLeft = new VWC::CAppStreamData(tSetting.View());
  VWC::CAppStreamData* pRight = new VWC::CAppStreamData(tSetting.View());
  // These are the paths the setting has matched to the imported streams.
  pLeft->SetHeaderString(LEFT_HEADER);
  pRight->SetHeaderString(RIGHT_HEADER);
  VWC::CComparePanel* pPanel = new VWC::CComparePanel(tSetting.Host(), VWX::CPerspectivePtr(), pLeft, pRight);
  // The size is set by hand, so the trees have their area before Paint without waiting for a size
  // event.
  pPanel->SetSize(tSetting.Host()->GetClientSize());
  pPanel->Layout();
  return pPanel;
}

void Paint(VWC::CComparePanel* pPanel)
{
  for (VWC::CCompareTree* pTree : {pPanel->GetCompareWnd()->GetLeftTree(), pPanel->GetCompareWnd()->GetRightTree()})
  {
    // Refresh only marks the window as needing a repaint; Update carries it out at once. Without
    // Update the drawing would wait for the event loop and fall outside the timed part.
    pTree->Refresh();
    pTree->Update();
  }
}

size_t LeftRows(VWC::CComparePanel* pPanel)
{
  VWC::CCompareTree* pTree = pPanel->GetCompareWnd()->GetLeftTree();
  return pTree->GetCount();
}

// `diff -rq LEFT RIGHT` with its output thrown away; its status.
int DiffRq(const std::string& strLeft, const std::string& strRight)
{
  posix_spawn_file_actions_t tActions;
  posix_spawn_file_actions_init(&tActions);
  // Only the child's standard output is redirected; error messages of diff stay visible.
  posix_spawn_file_actions_addopen(&tActions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string strProgram = "diff", strFlags = "-rq";
  char* apArgs[] = {strProgram.data(), strFlags.data(), const_cast<char*>(strLeft.c_str()),
                    const_cast<char*>(strRight.c_str()), nullptr};
  pid_t nChild = 0;
  // posix_spawnp looks diff up in PATH and returns an error number on failure, in which case there
  // is no child to wait for.
  const int nSpawned = posix_spawnp(&nChild, "diff", &tActions, nullptr, apArgs, environ);
  posix_spawn_file_actions_destroy(&tActions);
  if (nSpawned != 0)
    return -1;
  int nStatus = 0;
  ::waitpid(nChild, &nStatus, 0);
  // A child ended by a signal has no exit status and gives -1, as a failed spawn does.
  return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

void BM_DiffRqOfTheTwoTrees(benchmark::State& state)
{
  CCompareSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  // diff exits with 0 for equal trees, 1 for differing ones and 2 for trouble. These trees differ,
  // so anything but 1 means the time is not that of a full comparison.
  for (auto _ : state)
    if (DiffRq(pSetting->Left(), pSetting->Right()) != 1)
    {
      state.SkipWithError("diff -rq found no difference or did not run");
      return;
    }
}

void BM_CompareWindowFetchPairPaint(benchmark::State& state)
{
  CCompareSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  size_t nRows = 0;
  for (auto _ : state)
  {
    // Building the panel and taking it down are kept off the clock; the fetch, the pairing and the
    // first paint are on it.
    state.PauseTiming();
    VWC::CComparePanel* pPanel = NewPanel(*pSetting);
    state.ResumeTiming();
    pPanel->FetchAndPair(true);
    Paint(pPanel);
    state.PauseTiming();
    nRows = LeftRows(pPanel);
    pPanel->Destroy();
    // Idle work that is still waiting runs here, so the next iteration does not pay for it.
    wxTheApp->ProcessIdle();
    // The library stops the timer itself when the loop ends, so it has to be running again by the
    // end of the body.
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(nRows);
  // A lower bound of one row for each folder, checked on the last iteration: fewer than 1,000
  // rows, or 10 in a smoke run, means too little work was timed.
  if (nRows < static_cast<size_t>(FOLDERS))
    state.SkipWithError("the trees were not filled");
}

void BM_CompareWindowMatchingHiddenAndShown(benchmark::State& state)
{
  CCompareSetting* pSetting = ReadySetting(state);
  if (pSetting == nullptr)
    return;
  VWC::CComparePanel* pPanel = NewPanel(*pSetting);
  // Loaded once before the loop, so the fetch is not part of this time.
  pPanel->FetchAndPair(true);
  Paint(pPanel);
  size_t nHidden = 0;
  for (auto _ : state)
    for (const bool bShown : {false, true})
    {
      // ToggleTool changes the button but sends no event, so the menu event a click would send is
      // made by hand below, with the new state in its integer. Each iteration hides and then
      // shows, and so ends with the matching items shown.
      pPanel->GetToolBar()->ToggleTool(VWC::CComparePanel::ID_SHOW_MATCHING, bShown);
      wxCommandEvent event(wxEVT_MENU, VWC::CComparePanel::ID_SHOW_MATCHING);
      event.SetInt(bShown ? 1 : 0);
      pPanel->GetEventHandler()->ProcessEvent(event);
      Paint(pPanel);
      if (!bShown)
        nHidden = LeftRows(pPanel);
    }
  state.counters["rows_hidden"] = static_cast<double>(nHidden);
  pPanel->Destroy();
  wxTheApp->ProcessIdle();
}

} // namespace

BENCHMARK(BM_DiffRqOfTheTwoTrees)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));
BENCHMARK(BM_CompareWindowFetchPairPaint)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));
BENCHMARK(BM_CompareWindowMatchingHiddenAndShown)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(3));

// The library adds "/iterations:3" to the name of a benchmark with a fixed count, so these names
// must change along with the counts above.
KOLVEX_BENCH_RATIO("BM_CompareWindowFetchPairPaint/iterations:3", "BM_DiffRqOfTheTwoTrees/iterations:3", 2.0);
KOLVEX_BENCH_RATIO("BM_CompareWindowMatchingHiddenAndShown/iterations:3", "BM_CompareWindowFetchPairPaint/iterations:3",
                   1.0);
