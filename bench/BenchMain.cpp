// Runs every benchmark, then reports each registered ratio target. The exit
// code is non-zero when a target is missed, so the program can gate a run.

#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace KOLVEX {
namespace BENCH {

namespace {

std::vector<TRatioTarget>& Targets()
{
  static std::vector<TRatioTarget> s_aTargets;
  return s_aTargets;
}

std::vector<TCeilingTarget>& Ceilings()
{
  static std::vector<TCeilingTarget> s_aCeilings;
  return s_aCeilings;
}

// Keeps the console output and remembers each benchmark's time per iteration.
class CCollectingReporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(const std::vector<Run>& aRuns) override
  {
    for (const Run& run : aRuns)
    {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
      {
        m_aTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
        m_aSeconds[run.benchmark_name()] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
    benchmark::ConsoleReporter::ReportRuns(aRuns);
  }

  const std::map<std::string, double>& GetTimes() const { return m_aTimes; }
  const std::map<std::string, double>& GetSeconds() const { return m_aSeconds; }

private:
  std::map<std::string, double> m_aTimes;
  std::map<std::string, double> m_aSeconds;
};

int ReportRatios(const std::map<std::string, double>& aTimes)
{
  int nMissed = 0;
  std::printf("\n%-48s %-40s %8s %8s\n", "benchmark", "baseline", "ratio", "target");
  for (const TRatioTarget& target : Targets())
  {
    auto ours = aTimes.find(target.pszOurs);
    auto baseline = aTimes.find(target.pszBaseline);
    if (ours == aTimes.end() || baseline == aTimes.end() || baseline->second <= 0)
      continue;
    double dRatio = ours->second / baseline->second;
    bool bMet = dRatio <= target.dMaxRatio;
    nMissed += bMet ? 0 : 1;
    std::printf("%-48s %-40s %8.2f %8.2f %s\n", target.pszOurs, target.pszBaseline, dRatio,
                target.dMaxRatio, bMet ? "met" : "MISSED");
  }
  return nMissed;
}

int ReportCeilings(const std::map<std::string, double>& aSeconds)
{
  int nMissed = 0;
  for (const TCeilingTarget& target : Ceilings())
  {
    auto ours = aSeconds.find(target.pszOurs);
    if (ours == aSeconds.end())
      continue;
    const bool bMet = ours->second <= target.dMaxSeconds;
    nMissed += bMet ? 0 : 1;
    std::printf("%-48s %-40s %7.3fs %7.3fs %s\n", target.pszOurs, "(seconds per iteration)", ours->second,
                target.dMaxSeconds, bMet ? "met" : "MISSED");
  }
  return nMissed;
}

} // namespace

CRatioRegistrar::CRatioRegistrar(const char* pszOurs, const char* pszBaseline, double dMaxRatio)
{
  Targets().push_back(TRatioTarget{pszOurs, pszBaseline, dMaxRatio});
}

CCeilingRegistrar::CCeilingRegistrar(const char* pszOurs, double dMaxSeconds)
{
  Ceilings().push_back(TCeilingTarget{pszOurs, dMaxSeconds});
}

} // namespace BENCH
} // namespace KOLVEX

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  KOLVEX::BENCH::CCollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const int nMissed = KOLVEX::BENCH::ReportRatios(reporter.GetTimes()) +
                      KOLVEX::BENCH::ReportCeilings(reporter.GetSeconds());
  return nMissed == 0 ? 0 : 2;
}
