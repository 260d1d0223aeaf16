// Logins to the local server while one session has many requests in flight:
// the loop's fair service is what keeps them quick. The median login of
// twenty stands for the benchmark (a ceiling of 20 ms); a slowest login
// above 100 ms fails it.

#include "BenchRatio.h"
#include "RawClient.h"
#include "ServerFrames.h"
#include "ServerProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace BENCH {
namespace {

using SRV::TEST::CRawClient;
using SRV::TEST::CServerFrames;
using SRV::TEST::TBytes;
using TClock = std::chrono::steady_clock;

constexpr int kInFlight = 200;
constexpr int kLogins = 20;
constexpr double kMaxLoginSeconds = 0.100;
constexpr std::uint16_t kAddRepositoryReply = 5 | 0x8000;

// A data folder of its own, gone with the benchmark.
class CScratch
{
public:
  CScratch()
  {
    char aTemplate[] = "/tmp/kolvex-bench-server-XXXXXX";
    m_strPath = ::mkdtemp(aTemplate) != nullptr ? aTemplate : "";
  }
  ~CScratch()
  {
    std::error_code error;
    std::filesystem::remove_all(m_strPath, error);
  }
  std::string File(const std::string& strName) const { return m_strPath + "/" + strName; }
  bool IsMade() const { return !m_strPath.empty(); }

private:
  std::string m_strPath;
};

// Reads the busy session's answers until the last one; how many came.
int TakeAnswers(CRawClient& busy)
{
  int nAnswers = 0;
  while (nAnswers < kInFlight)
  {
    const WIRE::CMessage msg = CServerFrames::AsMessage(busy.ReadFrame(std::chrono::seconds(60)));
    if (msg.Size() == 0)
      break;
    nAnswers += msg.GetHandle() == 0 && msg.GetCode() == kAddRepositoryReply ? 1 : 0;
  }
  return nAnswers;
}

void ServerLoginWhileBusy(benchmark::State& state)
{
  CScratch scratch;
  if (!scratch.IsMade())
  {
    state.SkipWithError("no scratch folder");
    return;
  }
  SRV::TEST::CServerProcess server({"--data", scratch.File("data"), "--port", "0", "--add-user", "admin",
                                    "--add-user", "bob"},
                                   scratch.File("stderr.txt"), "pw\npw\n");
  if (server.Port() == 0)
  {
    state.SkipWithError("the server did not start");
    return;
  }
  std::vector<double> aSeconds;
  int nAnswers = 0;
  double dBusySeconds = 0;
  for (auto _ : state)
  {
    CRawClient busy(server.Port());
    busy.Send(CServerFrames::HelloAndUnixLogin("admin", "pw"));
    if (CServerFrames::ReadUntil(busy, 14) != 14)
    {
      state.SkipWithError("the busy session did not log in");
      return;
    }
    std::vector<std::unique_ptr<CRawClient>> aLogins;
    for (int i = 0; i < kLogins; ++i)
      aLogins.push_back(std::make_unique<CRawClient>(server.Port()));
    const auto busyStart = TClock::now();
    busy.Send(CServerFrames::AddRepositories(kInFlight));
    std::thread answers([&] {
      nAnswers = TakeAnswers(busy);
      dBusySeconds = std::chrono::duration<double>(TClock::now() - busyStart).count();
    });
    std::vector<double> aTimes(kLogins, 0.0);
    std::vector<std::thread> aThreads;
    const TBytes login = CServerFrames::HelloAndUnixLogin("bob", "pw");
    for (int i = 0; i < kLogins; ++i)
    {
      aThreads.emplace_back([&, i] {
        const auto start = TClock::now();
        aLogins[i]->Send(login);
        const bool bIn = CServerFrames::ReadUntil(*aLogins[i], 14) == 14;
        aTimes[i] = bIn ? std::chrono::duration<double>(TClock::now() - start).count() : 1e9;
      });
    }
    for (std::thread& thread : aThreads)
      thread.join();
    answers.join();
    aSeconds = aTimes;
  }
  std::sort(aSeconds.begin(), aSeconds.end());
  const double dMedian = (aSeconds[kLogins / 2 - 1] + aSeconds[kLogins / 2]) / 2;
  const double dMax = aSeconds.back();
  state.SetIterationTime(dMedian);
  state.counters["median_ms"] = dMedian * 1000;
  state.counters["max_ms"] = dMax * 1000;
  // What one of the busy session's requests costs the server (a durable
  // commit each) is what a login may wait behind.
  state.counters["busy_each_ms"] = dBusySeconds * 1000 / kInFlight;
  std::printf("logins while %d requests are in flight: median %.1f ms, slowest %.1f ms (at most %.0f ms); the busy "
              "session got %d of its answers, %.1f ms each\n",
              kInFlight, dMedian * 1000, dMax * 1000, kMaxLoginSeconds * 1000, nAnswers,
              dBusySeconds * 1000 / kInFlight);
  if (nAnswers != kInFlight)
    state.SkipWithError("the busy session's answers did not all come");
  else if (dMax > kMaxLoginSeconds)
    state.SkipWithError("the slowest login is over its target");
}
BENCHMARK(ServerLoginWhileBusy)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace BENCH
} // namespace KOLVEX

KOLVEX_BENCH_CEILING("ServerLoginWhileBusy/iterations:1/manual_time", 0.020);
