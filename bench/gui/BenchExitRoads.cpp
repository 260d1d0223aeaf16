// The time from each exit road's request to the end of the client's
// process, against File > Exit's. Each iteration starts the client as a
// process in a fresh HOME on the display, passes the first start's two
// dialogs with Escape, waits for its window (and opens the road's menu),
// then sends the request and waits for the process to end; only the time
// from the request to the end is counted. The first-start roads ask for
// the exit while the first start's Register Server wizard is shown, which
// ends it as a cancel before the frame closes. Each road is
// started many times and compared by its median: on a loaded machine a
// single start now and then takes several times as long as the others.

#include "BenchRatio.h"
#include "BenchRunFolder.h"
#include "BenchRun.h"
#include "ClientProcess.h"
#include "ExitRoads.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace {

using namespace std::chrono_literals;
using KOLVEX::TEST::CClientProcess;
using KOLVEX::TEST::TExitRoad;

const int REPETITIONS = 15;

// What the client's threads have done so far: their CPU time in clock
// ticks, and whether any of them runs or waits for a core.
struct TActivity
{
  long long nTicks = 0;
  bool bRunnable = false;
  bool bRead = false;
};

TActivity ReadActivity(pid_t nPid)
{
  TActivity tActivity;
  std::error_code tError;
  for (const auto& tTask : std::filesystem::directory_iterator("/proc/" + std::to_string(nPid) + "/task", tError))
  {
    std::ifstream tStat(tTask.path() / "stat");
    std::string strStat;
    std::getline(tStat, strStat);
    // The fields after the command's name, which may hold spaces and
    // parentheses itself: the state, then utime and stime as the 12th and
    // 13th after it.
    const size_t nEnd = strStat.rfind(')');
    if (nEnd == std::string::npos)
      continue;
    std::istringstream tFields(strStat.substr(nEnd + 1));
    std::string strState;
    tFields >> strState;
    std::string strSkipped;
    for (int i = 0; i < 10; ++i)
      tFields >> strSkipped;
    long long nUser = 0, nSystem = 0;
    if (!(tFields >> nUser >> nSystem))
      continue;
    tActivity.nTicks += nUser + nSystem;
    tActivity.bRunnable = tActivity.bRunnable || strState == "R";
    tActivity.bRead = true;
  }
  return tActivity;
}

// Past the first drawing, as a user who wants out would be: the client
// has spent no CPU time and had no thread ready to run over the last few
// looks, or at most the 300 ms a start once waited in any case. A start
// whose client settles sooner asks for the exit sooner, every road alike.
void WaitUntilSettled(pid_t nPid)
{
  const auto tEnd = std::chrono::steady_clock::now() + 300ms;
  const int QUIET_LOOKS = 4;
  TActivity tLast = ReadActivity(nPid);
  int nQuiet = 0;
  while (nQuiet < QUIET_LOOKS && std::chrono::steady_clock::now() < tEnd)
  {
    ::usleep(20000);
    const TActivity tNow = ReadActivity(nPid);
    const bool bIdle = tNow.bRead && tLast.bRead && !tNow.bRunnable && tNow.nTicks == tLast.nTicks;
    nQuiet = bIdle ? nQuiet + 1 : 0;
    tLast = tNow;
  }
}

// One start and end; what went wrong, or nullptr when the client ended with
// status 0 on the request.
const char* StartAndEnd(benchmark::State& state, const TExitRoad& tRoad, const std::string& strHome)
{
  CClientProcess tClient(KOLVEX_BENCH_CLIENT_BINARY,
                         {{"HOME", strHome}, {"KOLVEX_RES_DIR", std::string(KOLVEX_GUI_BENCH_RES_DIR)}});
  // A fresh HOME asks for a server, then for a repository, over the frame.
  if (!tClient.PassFirstStart(20s))
    return "the first start's dialogs did not come or would not close";
  const unsigned long nWindow = tClient.WaitForWindow("Kolvex", 20s);
  if (nWindow == 0)
    return "the client showed no main window";
  for (int i = 0; i < 100 && !tClient.HeldDumpFile().IsHeld(); ++i)
    ::usleep(20000);
  // Settled, with the road's menu open when it has one.
  WaitUntilSettled(tClient.GetPid());
  if (!KOLVEX::TEST::PrepareExit(tClient, nWindow, tRoad))
    return "the road's menu did not open or the window took no focus";
  const auto tStart = std::chrono::steady_clock::now();
  if (!KOLVEX::TEST::RequestExit(tClient, nWindow, tRoad))
    return "the request could not be sent";
  const int nStatus = tClient.WaitForExit(10s);
  state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count());
  return nStatus == 0 ? nullptr : "the client did not end with status 0 within 10 s";
}

// The request sent while the wizard is shown: a key goes to the wizard, a
// close request to the main window under it.
const char* StartAndEndInWizard(benchmark::State& state, const TExitRoad& tRoad, const std::string& strHome)
{
  CClientProcess tClient(KOLVEX_BENCH_CLIENT_BINARY,
                         {{"HOME", strHome}, {"KOLVEX_RES_DIR", std::string(KOLVEX_GUI_BENCH_RES_DIR)}});
  const unsigned long nWizard = tClient.WaitForWindow("Register Server", 20s);
  const unsigned long nWindow = tClient.WaitForWindow("Kolvex", 20s);
  if (nWizard == 0 || nWindow == 0)
    return "the client showed no Register Server wizard over its main window";
  for (int i = 0; i < 100 && !tClient.HeldDumpFile().IsHeld(); ++i)
    ::usleep(20000);
  WaitUntilSettled(tClient.GetPid());
  if (!tRoad.aKeys.empty() && !tClient.Focus(nWizard))
    return "the wizard took no focus";
  const auto tStart = std::chrono::steady_clock::now();
  const bool bSent = !tRoad.aKeys.empty() ? tClient.SendKeys(0, tRoad.aKeys)
                     : tRoad.bCloseRequest ? tClient.RequestClose(nWindow)
                                           : tClient.Signal(tRoad.nSignal);
  if (!bSent)
    return "the request could not be sent";
  const int nStatus = tClient.WaitForExit(10s);
  state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count());
  return nStatus == 0 ? nullptr : "the client did not end with status 0 within 10 s";
}

typedef const char* (*TStartAndEnd)(benchmark::State&, const TExitRoad&, const std::string&);

void RunRoad(benchmark::State& state, const TExitRoad& tRoad, TStartAndEnd pfnStartAndEnd)
{
  for (auto _ : state)
  {
    std::string strHomePath = KOLVEX::BENCH::CBenchRunFolder::Template("kolvex-bench-home");
    char* szHome = strHomePath.data();
    if (::mkdtemp(szHome) == nullptr)
    {
      state.SkipWithError("no temporary HOME");
      return;
    }
    const char* pszFault = pfnStartAndEnd(state, tRoad, szHome);
    std::filesystem::remove_all(szHome);
    if (pszFault != nullptr)
    {
      state.SkipWithError(pszFault);
      return;
    }
  }
}

void ExitRoad(benchmark::State& state, const TExitRoad& tRoad)
{
  RunRoad(state, tRoad, &StartAndEnd);
}

void FirstStartRoad(benchmark::State& state, const TExitRoad& tRoad)
{
  RunRoad(state, tRoad, &StartAndEndInWizard);
}

const TExitRoad& Road(const std::string& strName)
{
  for (const TExitRoad& tRoad : KOLVEX::TEST::ExitRoads())
  {
    if (strName == tRoad.pszName)
      return tRoad;
  }
  return KOLVEX::TEST::ExitRoads().front();
}

} // namespace

// Each road's name is made a string where it is first written: a signal's
// name handed on to another macro as it is would become the signal's
// number in the benchmark's name ("ExitRoad/15"), which no target below
// names, and those targets would be passed over unmeasured.
#define KOLVEX_ROAD_BENCHMARK(family, id, pszName, repetitions)                                           \
  static benchmark::internal::Benchmark* const s_p##id =                                                  \
    benchmark::RegisterBenchmark(#family "/" pszName,                                                     \
                                 [](benchmark::State& state) { family(state, Road(pszName)); })           \
      ->Iterations(1)                                                                                      \
      ->Repetitions(repetitions)                                                                           \
      ->UseManualTime()                                                                                    \
      ->Unit(benchmark::kMillisecond)

#define KOLVEX_EXIT_ROAD(name) \
  KOLVEX_ROAD_BENCHMARK(ExitRoad, ExitRoad##name, #name, KOLVEX::BENCH::SmokeOr(REPETITIONS))

KOLVEX_EXIT_ROAD(FileExit);
KOLVEX_EXIT_ROAD(CtrlQ);
KOLVEX_EXIT_ROAD(CloseButton);
KOLVEX_EXIT_ROAD(SIGTERM);
KOLVEX_EXIT_ROAD(SIGINT);
KOLVEX_EXIT_ROAD(SIGHUP);

#define KOLVEX_FIRST_START_ROAD(name) \
  KOLVEX_ROAD_BENCHMARK(FirstStartRoad, FirstStartRoad##name, #name, REPETITIONS)

KOLVEX_FIRST_START_ROAD(CtrlQ);
KOLVEX_FIRST_START_ROAD(CloseButton);
KOLVEX_FIRST_START_ROAD(SIGTERM);

#define KOLVEX_EXIT_ROAD_MEDIAN(name) "ExitRoad/" #name "/iterations:1/repeats:15/manual_time_median"
#define KOLVEX_FIRST_START_MEDIAN(name) "FirstStartRoad/" #name "/iterations:1/repeats:15/manual_time_median"

KOLVEX_BENCH_RATIO(KOLVEX_EXIT_ROAD_MEDIAN(CtrlQ), KOLVEX_EXIT_ROAD_MEDIAN(FileExit), 1.5);
KOLVEX_BENCH_RATIO(KOLVEX_EXIT_ROAD_MEDIAN(CloseButton), KOLVEX_EXIT_ROAD_MEDIAN(FileExit), 1.5);
KOLVEX_BENCH_RATIO(KOLVEX_EXIT_ROAD_MEDIAN(SIGTERM), KOLVEX_EXIT_ROAD_MEDIAN(FileExit), 1.5);
KOLVEX_BENCH_RATIO(KOLVEX_EXIT_ROAD_MEDIAN(SIGINT), KOLVEX_EXIT_ROAD_MEDIAN(FileExit), 1.5);
KOLVEX_BENCH_RATIO(KOLVEX_EXIT_ROAD_MEDIAN(SIGHUP), KOLVEX_EXIT_ROAD_MEDIAN(FileExit), 1.5);
KOLVEX_BENCH_RATIO(KOLVEX_FIRST_START_MEDIAN(CtrlQ), KOLVEX_EXIT_ROAD_MEDIAN(FileExit), 2.0);
KOLVEX_BENCH_RATIO(KOLVEX_FIRST_START_MEDIAN(CloseButton), KOLVEX_EXIT_ROAD_MEDIAN(FileExit), 2.0);
KOLVEX_BENCH_RATIO(KOLVEX_FIRST_START_MEDIAN(SIGTERM), KOLVEX_EXIT_ROAD_MEDIAN(FileExit), 2.0);
