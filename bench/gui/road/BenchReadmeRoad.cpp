// The README's first tour, steps 2 to 7, walked through the windows of the
// full client as its window test walks them (the pointer and the keys, the
// window manager's focus), against the same work done by direct calls of
// the connection and core layer: a workspace of demo_dev made and brought
// up to date and its root listed; a.txt checked out; the road's line
// written; the server's revision 5 fetched and compared with the local
// file; the change submitted; a.txt's history walked and its annotation
// fetched with its newest revision.
//
// What each side measures:
// - windows: the work the step makes the machine do for the client, not
//   the time the walk's hand takes. It is the CPU time of the client's
//   process (every thread of it: the GUI thread's event handling, drawing
//   and its calls, the connection's threads) plus the run time of the
//   local server's threads, over the step. The driver's fixed pauses (the
//   200 ms before each click, the typing delays), its polls (a turn of the
//   loop, then 10 ms asleep) and the waits for the window manager's focus
//   are spent asleep or blocked, so they do not count; what the driver's
//   own checks cost between its sleeps does, and so do the idle passes its
//   turns of the loop give the client (one each 10 ms while it waits),
//   which a user's loop would give less often. The X server and the window
//   manager are other processes and do not count. The step's wall time is
//   reported beside it (counter wall_ms), and so is what the driver's
//   waiting alone makes the client do over that wall time (idle_ms: a
//   second's pause with nothing to do, measured once a walk, scaled), which
//   is counted in the figure, not taken off it.
// - direct: the wall time of the calls, as a caller that waits for each
//   answer sees it (the server's work and the round trips among it). The
//   same CPU measure as the windows' is reported beside it (counter
//   work_ms).
// The direct calls walk in a client of their own on a server of their own
// (fresh, with the same seed), connected as the windows' walk starts: the
// workspace they make meets the same server state as the windows' does, and
// their history walk sees the same revisions as the windows' (the seed's
// and the one road change). Each step's figure is the median of
// 3 walks (one in a smoke run), each walk on fresh servers and HOMEs; the
// target is at most 3 times the direct calls, per step and in total.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "ManagedDisplay.h"
#include "ModalDriver.h"
#include "ReadmeRoadSteps.h"
#include "ReposContextFixture.h"
#include "TempDir.h"
#include "VCMDiffFile.h"
#include "VDBMIMERecord.h"
#include "VFHFileReadStream.h"
#include "VROAnnotateState.h"
#include "VROChangeItem.h"
#include "VROFileEnum.h"
#include "VROFileHistoryEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROSubmitState.h"
#include "VROWorkspaceEnum.h"
#include "VRWChangeEnum.h"
#include "VRWChangeItemEnum.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VWAAnnotateTool.h"
#include "VWXDiffData.h"
#include "VWXFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;
using namespace KOLVEX::TEST;
using namespace KOLVEX::TEST::ROAD;
using TClock = std::chrono::steady_clock;

const uint32_t DEMO_DEV = 2;
const char DIRECT_DESCRIPTION[] = "Direct road change";

struct TStepCase
{
  const char* pszName;
  TStep pfnWindows;
};

// Steps 2 to 7 of the road, as the window test walks them.
const TStepCase STEPS[] = {{"2-CreateWorkspace", &CreateTheWorkspace},
                           {"3-CheckOut", &CheckOut},
                           {"4-Edit", &EditInTheEditor},
                           {"5-Diff", &DiffTheCurrentItem},
                           {"6-Submit", &Submit},
                           {"7-HistoryAndAnnotate", &HistoryAndAnnotate}};
const size_t STEP_COUNT = sizeof(STEPS) / sizeof(STEPS[0]);

double Seconds(TClock::time_point tFrom)
{
  return std::chrono::duration<double>(TClock::now() - tFrom).count();
}

double ClientCpuSeconds()
{
  timespec tNow{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &tNow);
  return static_cast<double>(tNow.tv_sec) + static_cast<double>(tNow.tv_nsec) / 1e9;
}

// The run time of the process's live threads, in ns as the scheduler
// counts it (a tick's 10 ms of /proc's stat would be too coarse for a step).
double ServerRunSeconds(pid_t nPid)
{
  const std::string strTasks = "/proc/" + std::to_string(nPid) + "/task";
  DIR* pDir = ::opendir(strTasks.c_str());
  if (pDir == nullptr)
    return 0;
  double dSeconds = 0;
  while (dirent* pEntry = ::readdir(pDir))
  {
    if (pEntry->d_name[0] == '.')
      continue;
    std::ifstream file(strTasks + "/" + pEntry->d_name + "/schedstat");
    unsigned long long nRunNs = 0;
    if (file >> nRunNs)
      dSeconds += static_cast<double>(nRunNs) / 1e9;
  }
  ::closedir(pDir);
  return dSeconds;
}

// A stretch's wall time and the work the client and the server did in it.
struct TCost
{
  double dWall = 0;
  double dClient = 0;
  double dServer = 0;
  double Work() const { return dClient + dServer; }
};

class CCostMeter
{
public:
  explicit CCostMeter(pid_t nServer)
    : m_nServer(nServer), m_tStart(TClock::now()), m_dClient(ClientCpuSeconds()), m_dServer(ServerRunSeconds(nServer))
  {
  }
  TCost Cost() const
  {
    TCost cost;
    cost.dWall = Seconds(m_tStart);
    cost.dClient = ClientCpuSeconds() - m_dClient;
    cost.dServer = std::max(0.0, ServerRunSeconds(m_nServer) - m_dServer);
    return cost;
  }

private:
  pid_t m_nServer;
  TClock::time_point m_tStart;
  double m_dClient;
  double m_dServer;
};

// The direct calls' state, step to step: the workspace they made, its
// folder, a.txt's server file.
struct TDirect
{
  VRO::CReposViewProxy* pView = nullptr;
  std::string strFolder;
  std::string strTemp;
  VRW::CWorkspacePtr workspace;
  VRO::CFileEnum::TEntry file;
  std::string strError;

  bool Fail(const std::string& strWhat)
  {
    strError = strWhat;
    return false;
  }
};

// The workspace's root as the perspective lists it; a.txt's entry kept.
bool ListTheRoot(TDirect& d)
{
  VRW::TObjectInvokeRef<VRO::CFileEnum> files =
    d.workspace->GetFileEnum(VCM::CString(), true, VWX::CMappingFolderNode::LISTING_MODE);
  if (!files.IsOk())
    return d.Fail("the workspace's root could not be listed");
  const bool bFound = files->GetFileByName(L"a.txt", d.file);
  files->Release();
  return bFound || d.Fail("the workspace's root does not list a.txt");
}

bool DirectCreateWorkspace(TDirect& d)
{
  d.strFolder = d.strTemp + "/direct-ws";
  ::mkdir(d.strFolder.c_str(), 0700);
  VCM::CArray<VCM::CFilePath> aStream, aLocal;
  aStream.Add(VCM::CFilePath(L""));
  aLocal.Add(VCM::CFilePath(wxString::FromUTF8(d.strFolder)));
  VRO::CWorkspaceEnum* pWorkspaces = d.pView->GetWorkspaceEnum();
  uint32_t nID = 0;
  if (pWorkspaces == nullptr || !pWorkspaces->AddWorkspace(DEMO_DEV, 0, L"/demo/demo_dev", aStream, aLocal, &nID, false,
                                                           false, false, VCM::CString(L"Direct road"), false, false))
    return d.Fail("the workspace could not be added");
  d.workspace = pWorkspaces->GetWorkspaceByID(nID);
  VRW::TObjectInvokeRef<VRO::CReposView> view = d.pView->GetReposViewOnline();
  VCM::CArray<VCM::CString> aConflicts;
  if (!d.workspace.IsOk() || !view.IsOk() || !view->UpdateToLatest(d.workspace, 1, aConflicts, true))
    return d.Fail("the new workspace could not be brought up to date");
  return ListTheRoot(d);
}

bool DirectCheckOut(TDirect& d)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = d.workspace->GetChangeProxy(nullptr, true);
  VCM::CFilePath path(L"a.txt");
  if (!proxy.IsOk() || proxy->EditFile(path, 2, nullptr, VCM::CString(), false) != VRW::frSuccess ||
      proxy->Commit(false))
    return d.Fail("a.txt could not be checked out");
  return ListTheRoot(d) && (Writable(d.strFolder + "/a.txt") || d.Fail("a.txt did not turn writable"));
}

bool DirectEdit(TDirect& d)
{
  std::ofstream file(d.strFolder + "/a.txt", std::ios::binary | std::ios::trunc);
  file << "a 5\n" << ROAD_LINE << "\n";
  file.close();
  return static_cast<bool>(file) || d.Fail("a.txt could not be written");
}

bool ReadSide(VCM::CDiffFile& side, const VCM::CString& strPath)
{
  VFH::CFileReadStream stream;
  if (!stream.Open(strPath, VFH::CFileReadStream::OPEN_TEXT_ENCODED))
    return false;
  stream.SetEncoding(VFH::encUTF8, VFH::encWide);
  side.ReadFileData(&stream, true);
  stream.Close();
  side.GenerateHash(true, false);
  return true;
}

bool DirectDiff(TDirect& d)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = d.pView->GetReposViewOnline();
  VCM::CString strServer;
  VDB::TMIMERecord type;
  if (!view.IsOk() || !view->GetFileRevisionFile(DEMO_DEV, d.file.nID, 5, VCM::CFilePath(L"a.txt"), strServer,
                                                 wxString::FromUTF8(d.strTemp), type, false))
    return d.Fail("a.txt's revision 5 could not be fetched");
  VCM::CDiffFile left, right;
  if (!ReadSide(left, strServer) || !ReadSide(right, wxString::FromUTF8(d.strFolder + "/a.txt")))
    return d.Fail("the two sides could not be read");
  VWX::CDiffData data;
  data.GenerateLinePairs(left, right, false, 70, 4);
  return data.GetDiffTotal() == 1 || d.Fail("the diff found " + std::to_string(data.GetDiffTotal()) + " changes");
}

bool DirectSubmit(TDirect& d)
{
  VRO::TChange change;
  bool bFound = false;
  VRW::TObjectInvokeRef<VRW::CChangeEnum> changes = d.workspace->GetLocalChanges();
  for (bool bMore = changes.IsOk() && changes->GetFirst(); bMore && !bFound; bMore = changes->GetNext())
    if (changes->GetChange().bIsDefault)
    {
      change = changes->GetChange();
      bFound = true;
    }
  VCM::CArray<unsigned int> aItems;
  VRW::TObjectInvokeRef<VRW::CChangeEnum> local =
    bFound ? d.workspace->GetLocalChange(change.nID) : VRW::TObjectInvokeRef<VRW::CChangeEnum>();
  VRW::TObjectInvokeRef<VRW::CChangeItemEnum> items =
    local.IsOk() ? local->GetItems(nullptr) : VRW::TObjectInvokeRef<VRW::CChangeItemEnum>();
  for (bool bMore = items.IsOk() && items->GetFirst(); bMore; bMore = items->GetNext())
    aItems.Add(items->GetItem().nItem);
  if (aItems.GetCount() != 1)
    return d.Fail("the current changeset does not hold a.txt alone");
  VRW::TObjectInvokeRef<VRO::CReposView> view = d.pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit =
    view.IsOk() ? view->BeginSubmit(d.workspace, change.pszID) : VRW::TObjectInvokeRef<VRO::CSubmitState>();
  unsigned int nChangeset = 0;
  const bool bRefused =
    !submit.IsOk() || submit->SubmitToServer(VCM::CString(DIRECT_DESCRIPTION), &aItems, false, &nChangeset);
  if (submit.IsOk())
    submit->Release();
  if (bRefused)
    return d.Fail("the server refused the submit");
  return ListTheRoot(d) && (!Writable(d.strFolder + "/a.txt") || d.Fail("a.txt stayed writable"));
}

bool DirectHistoryAndAnnotate(TDirect& d)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = d.pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = view.IsOk()
                                                  ? view->GetStreamFileEnum(DEMO_DEV, VCM::CString(), false, false)
                                                  : VRW::TObjectInvokeRef<VRO::CFileEnum>();
  VRO::CFileEnum::TEntry file;
  if (!files.IsOk() || !files->GetFileByName(L"a.txt", file))
    return d.Fail("demo_dev does not list a.txt");
  files->Release();
  VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> history = view->GetFileHistoryEnum(DEMO_DEV, file.nID, 0);
  VRO::THistoryItem entry;
  unsigned int nAt = 0, nRevisions = 0;
  for (bool b = history.IsOk() && history->GetFirst(entry, nAt); b; b = history->GetNext(entry, nAt))
    ++nRevisions;
  if (history.IsOk())
    history->Release();
  if (nRevisions < 6)
    return d.Fail("a.txt's history holds " + std::to_string(nRevisions) + " revisions");
  VRO::CAnnotateState* pState = view->GetAnnotateState();
  if (pState == nullptr || pState->Initialise(file.nID, DEMO_DEV, file.nRevision, true, false, false))
    return d.Fail("a.txt's annotation could not be fetched");
  VCM::CString strLocal;
  VDB::TMIMERecord type;
  if (!view->GetFileRevisionFile(DEMO_DEV, file.nID, file.nRevision, VCM::CFilePath(L"a.txt"), strLocal,
                                 wxString::FromUTF8(d.strTemp), type, false))
    return d.Fail("a.txt's newest revision could not be fetched");
  return pState->GetRevisions().GetCount() > 0 || d.Fail("the annotation holds no revision");
}

using TDirectStep = bool (*)(TDirect&);
const TDirectStep DIRECT_STEPS[STEP_COUNT] = {
  &DirectCreateWorkspace, &DirectCheckOut, &DirectEdit, &DirectDiff, &DirectSubmit, &DirectHistoryAndAnnotate};

// One walk's costs, windows and direct, per step; an error ends the walk.
struct TWalk
{
  std::vector<TCost> aWindows;
  std::vector<TCost> aDirect;
  // The client's work per second of the driver waiting with nothing to
  // do: the idle passes its turns of the loop give, the driver's checks.
  double dIdlePerSecond = 0;
  std::string strError;
};

// What the harness itself reported (a dialog nobody expected, a client
// that did not start): gtest's record outside any test.
bool HarnessFailed()
{
  return ::testing::Test::HasFailure();
}

void WalkTheWindows(CLocalServer& tServer, const std::string& strHome, TWalk& walk)
{
  CModalDriver tDriver;
  TRoad t(tServer, strHome, tDriver);
  TheClientOpensConnected(t);
  {
    const CCostMeter tMeter(tServer.Pid());
    Pause(1000);
    const TCost idle = tMeter.Cost();
    walk.dIdlePerSecond = idle.dWall > 0 ? idle.Work() / idle.dWall : 0;
  }
  for (size_t n = 0; n < STEP_COUNT && !t.bStopped && t.aFailures.empty() && !HarnessFailed(); ++n)
  {
    const CCostMeter tMeter(tServer.Pid());
    STEPS[n].pfnWindows(t);
    walk.aWindows.push_back(tMeter.Cost());
  }
  if (!t.aFailures.empty() || HarnessFailed() || walk.aWindows.size() != STEP_COUNT)
    walk.strError =
      "through the windows: " + (t.aFailures.empty() ? std::string("the harness failed") : Joined(t.aFailures));
}

void WalkTheCalls(CLocalServer& tServer, const std::string& strHome, TWalk& walk)
{
  CModalDriver tDriver;
  TRoad t(tServer, strHome, tDriver);
  TheClientOpensConnected(t);
  if (t.bStopped || !t.aFailures.empty() || HarnessFailed())
  {
    walk.strError = "the direct calls' client: " + Joined(t.aFailures);
    return;
  }
  TDirect d;
  auto* pRepos = static_cast<VWX::CReposNode*>(MainFrame().GetReposContext().operator->());
  d.pView = pRepos != nullptr && pRepos->GetFactory() != nullptr ? pRepos->GetFactory()->GetReposView() : nullptr;
  d.strTemp = strHome + "/direct";
  ::mkdir(d.strTemp.c_str(), 0700);
  if (d.pView == nullptr)
  {
    walk.strError = "the client holds no repository view";
    return;
  }
  for (size_t n = 0; n < STEP_COUNT; ++n)
  {
    const CCostMeter tMeter(tServer.Pid());
    const bool bDone = DIRECT_STEPS[n](d);
    walk.aDirect.push_back(tMeter.Cost());
    if (!bDone)
    {
      walk.strError = std::string("direct ") + STEPS[n].pszName + ": " + d.strError;
      return;
    }
  }
}

using TWalkIn = void (*)(CLocalServer&, const std::string&, TWalk&);

// A fresh server with tools/run.sh's flags and a fresh HOME registered for
// the user demo, the body walked in the full client.
void WalkInAFreshClient(TWalkIn pfnBody, TWalk& walk)
{
  CGuiHome tHome;
  CLocalServer tServer({"--repository", RUN_SCRIPT_FLAGS, "--connection-access", RUN_SCRIPT_ACCESS}, "demo");
  if (tServer.Port() == 0)
  {
    walk.strError = "the local server did not start";
    return;
  }
  VRM::CServerInfo info = LocalRegistration(tServer.Port(), L"demo");
  info.SetAutoConnect(true);
  RegisterBeforeStart(info);
  RunInFullClient([&] { pfnBody(tServer, tHome.GetPath(), walk); }, &StartChoosing);
  if (walk.strError.empty() && HarnessFailed())
    walk.strError = "the client did not start";
}

TWalk WalkOnce()
{
  TWalk walk;
  WalkInAFreshClient(&WalkTheWindows, walk);
  if (walk.strError.empty())
    WalkInAFreshClient(&WalkTheCalls, walk);
  return walk;
}

double Median(std::vector<double> aValues)
{
  std::sort(aValues.begin(), aValues.end());
  return aValues.empty() ? 0 : aValues[aValues.size() / 2];
}

// A step's medians over the walks: each measure taken on its own.
TCost MedianCost(const std::vector<TCost>& aCosts)
{
  std::vector<double> aWall, aClient, aServer;
  for (const TCost& cost : aCosts)
  {
    aWall.push_back(cost.dWall);
    aClient.push_back(cost.dClient);
    aServer.push_back(cost.dServer);
  }
  TCost median;
  median.dWall = Median(aWall);
  median.dClient = Median(aClient);
  median.dServer = Median(aServer);
  return median;
}

// The walks, once for the program: every benchmark below reads its step.
struct TMeasured
{
  std::vector<TCost> aWindows;
  std::vector<TCost> aDirect;
  double dIdlePerSecond = 0;
  std::string strError;
};

const TMeasured& Measured()
{
  static const TMeasured s_tMeasured = [] {
    TMeasured measured;
    // Typing needs the keyboard focus, which only a window manager gives.
    static CManagedDisplay s_tDisplay;
    if (!s_tDisplay.IsReady())
    {
      measured.strError = "no display with a window manager: " + s_tDisplay.GetError();
      return measured;
    }
    // No help window (one opened from a modal dialog runs a loop of its
    // own); the annotate window installed as the deliverable installs it.
    ::setenv("KOLVEX_HELP_DIR", "", 1);
    const VWA::CAnnotateTool tAnnotateTool;
    std::vector<TWalk> aWalks;
    for (int n = 0; n < BENCH::SmokeOr(3); ++n)
    {
      aWalks.push_back(WalkOnce());
      if (!aWalks.back().strError.empty())
      {
        measured.strError = aWalks.back().strError;
        return measured;
      }
    }
    std::vector<double> aIdle;
    for (const TWalk& walk : aWalks)
      aIdle.push_back(walk.dIdlePerSecond);
    measured.dIdlePerSecond = Median(aIdle);
    for (size_t nStep = 0; nStep < STEP_COUNT; ++nStep)
    {
      std::vector<TCost> aWindows, aDirect;
      for (const TWalk& walk : aWalks)
      {
        aWindows.push_back(walk.aWindows[nStep]);
        aDirect.push_back(walk.aDirect[nStep]);
      }
      measured.aWindows.push_back(MedianCost(aWindows));
      measured.aDirect.push_back(MedianCost(aDirect));
    }
    return measured;
  }();
  return s_tMeasured;
}

// The step's figure (or, for STEP_COUNT, the total) of one side: the
// windows' work, the direct calls' wall time; the other measures beside.
void ReportStep(benchmark::State& state, size_t nStep, bool bWindows)
{
  const TMeasured& measured = Measured();
  if (!measured.strError.empty())
  {
    state.SkipWithError(measured.strError.c_str());
    return;
  }
  const std::vector<TCost>& aCosts = bWindows ? measured.aWindows : measured.aDirect;
  TCost sum;
  for (size_t n = 0; n < STEP_COUNT; ++n)
    if (nStep == STEP_COUNT || n == nStep)
    {
      sum.dWall += aCosts[n].dWall;
      sum.dClient += aCosts[n].dClient;
      sum.dServer += aCosts[n].dServer;
    }
  const double dSeconds = bWindows ? sum.Work() : sum.dWall;
  for (auto _ : state)
    state.SetIterationTime(dSeconds);
  state.counters["wall_ms"] = sum.dWall * 1e3;
  state.counters["work_ms"] = sum.Work() * 1e3;
  state.counters["client_ms"] = sum.dClient * 1e3;
  state.counters["server_ms"] = sum.dServer * 1e3;
  // How much of the windows' work the driver's waiting alone would make
  // (its turns of the loop over the step's wall time): shown, not taken off.
  if (bWindows)
    state.counters["idle_ms"] = measured.dIdlePerSecond * sum.dWall * 1e3;
}

struct TRegistrar
{
  TRegistrar()
  {
    for (size_t nStep = 0; nStep <= STEP_COUNT; ++nStep)
      for (bool bWindows : {true, false})
      {
        const std::string strName = std::string("ReadmeRoad/") +
                                    (nStep == STEP_COUNT ? "Total" : STEPS[nStep].pszName) +
                                    (bWindows ? "/windows" : "/direct");
        benchmark::RegisterBenchmark(strName.c_str(),
                                     [nStep, bWindows](benchmark::State& state) { ReportStep(state, nStep, bWindows); })
          ->UseManualTime()
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
      }
  }
};
const TRegistrar s_tRegistrar;

} // namespace

KOLVEX_BENCH_RATIO("ReadmeRoad/2-CreateWorkspace/windows/manual_time",
                   "ReadmeRoad/2-CreateWorkspace/direct/manual_time", 3.0);
KOLVEX_BENCH_RATIO("ReadmeRoad/3-CheckOut/windows/manual_time", "ReadmeRoad/3-CheckOut/direct/manual_time", 3.0);
KOLVEX_BENCH_RATIO("ReadmeRoad/4-Edit/windows/manual_time", "ReadmeRoad/4-Edit/direct/manual_time", 3.0);
KOLVEX_BENCH_RATIO("ReadmeRoad/5-Diff/windows/manual_time", "ReadmeRoad/5-Diff/direct/manual_time", 3.0);
KOLVEX_BENCH_RATIO("ReadmeRoad/6-Submit/windows/manual_time", "ReadmeRoad/6-Submit/direct/manual_time", 3.0);
KOLVEX_BENCH_RATIO("ReadmeRoad/7-HistoryAndAnnotate/windows/manual_time",
                   "ReadmeRoad/7-HistoryAndAnnotate/direct/manual_time", 3.0);
KOLVEX_BENCH_RATIO("ReadmeRoad/Total/windows/manual_time", "ReadmeRoad/Total/direct/manual_time", 3.0);
