// The time from each exit road's request to the end of the client's
// process, against File > Exit's. Each iteration starts the client as a
// process in a fresh HOME on the display, waits for its window, then sends
// the request and waits for the process to end; only that wait is counted.

#include "BenchRatio.h"
#include "ClientProcess.h"
#include "ExitRoads.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

using namespace std::chrono_literals;
using KOLVEX::TEST::CClientProcess;
using KOLVEX::TEST::TExitRoad;

const int ITERATIONS = 5;

void ExitRoad(benchmark::State& state, const TExitRoad& tRoad)
{
  for (auto _ : state)
  {
    char szHome[] = "/tmp/kolvex-bench-home-XXXXXX";
    if (::mkdtemp(szHome) == nullptr)
    {
      state.SkipWithError("no temporary HOME");
      return;
    }
    bool bEnded = false;
    {
      CClientProcess tClient(KOLVEX_BENCH_CLIENT_BINARY,
                             {{"HOME", std::string(szHome)}, {"KOLVEX_RES_DIR", std::string(KOLVEX_GUI_BENCH_RES_DIR)}});
      const unsigned long nWindow = tClient.WaitForWindow("Kolvex", 20s);
      for (int i = 0; nWindow != 0 && i < 100 && tClient.HeldDumpFile().empty(); ++i)
        ::usleep(20000);
      // Past the first drawing, as a user who wants out would be.
      ::usleep(300000);
      const auto tStart = std::chrono::steady_clock::now();
      if (nWindow != 0 && KOLVEX::TEST::RequestExit(tClient, nWindow, tRoad))
        bEnded = tClient.WaitForExit(10s) == 0;
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count());
    }
    std::filesystem::remove_all(szHome);
    if (!bEnded)
    {
      state.SkipWithError("the client did not end with status 0");
      return;
    }
  }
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

#define KOLVEX_EXIT_ROAD(name)                                                                           \
  BENCHMARK_CAPTURE(ExitRoad, name, Road(#name))->Iterations(ITERATIONS)->UseManualTime()->Unit(benchmark::kMillisecond)

KOLVEX_EXIT_ROAD(FileExit);
KOLVEX_EXIT_ROAD(CtrlQ);
KOLVEX_EXIT_ROAD(CloseButton);
KOLVEX_EXIT_ROAD(SIGTERM);
KOLVEX_EXIT_ROAD(SIGINT);
KOLVEX_EXIT_ROAD(SIGHUP);

KOLVEX_BENCH_RATIO("ExitRoad/CtrlQ/iterations:5/manual_time", "ExitRoad/FileExit/iterations:5/manual_time", 1.5);
KOLVEX_BENCH_RATIO("ExitRoad/CloseButton/iterations:5/manual_time", "ExitRoad/FileExit/iterations:5/manual_time", 1.5);
KOLVEX_BENCH_RATIO("ExitRoad/SIGTERM/iterations:5/manual_time", "ExitRoad/FileExit/iterations:5/manual_time", 1.5);
KOLVEX_BENCH_RATIO("ExitRoad/SIGINT/iterations:5/manual_time", "ExitRoad/FileExit/iterations:5/manual_time", 1.5);
KOLVEX_BENCH_RATIO("ExitRoad/SIGHUP/iterations:5/manual_time", "ExitRoad/FileExit/iterations:5/manual_time", 1.5);
