// Runs every benchmark, then reports each registered ratio target. The exit
// code is non-zero when a target is missed, so the program can gate a run.

#include "BenchChild.h"
#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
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

std::map<std::string, TChildMain>& Children()
{
  static std::map<std::string, TChildMain> s_mapChildren;
  return s_mapChildren;
}

std::vector<TCeilingTarget>& Ceilings()
{
  static std::vector<TCeilingTarget> s_aCeilings;
  return s_aCeilings;
}

// Keeps the console output and remembers each benchmark's time per
// iteration, each aggregate of repetitions under its own name ("_median"),
// and which benchmarks ended in an error.
class CCollectingReporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(const std::vector<Run>& aRuns) override
  {
    for (const Run& run : aRuns)
    {
      for (const std::string& strName : TargetNames(run))
      {
        if (run.error_occurred)
          m_aFailed.push_back(strName);
        else if (run.run_type == Run::RT_Iteration || run.run_type == Run::RT_Aggregate)
        {
          m_aTimes[strName] = run.GetAdjustedRealTime();
          m_aSeconds[strName] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
      }
    }
    benchmark::ConsoleReporter::ReportRuns(aRuns);
  }

  // The names a target may give a benchmark: the one the library reports,
  // and the same without the "/iterations:N" a fixed count of iterations
  // adds to it.
  static std::vector<std::string> TargetNames(const Run& run)
  {
    std::vector<std::string> aNames{run.benchmark_name()};
    const std::string strIterations = "/" + run.run_name.iterations;
    const size_t nAt = aNames[0].find(strIterations);
    if (!run.run_name.iterations.empty() && nAt != std::string::npos)
      aNames.push_back(std::string(aNames[0]).erase(nAt, strIterations.size()));
    return aNames;
  }

  const std::map<std::string, double>& GetTimes() const { return m_aTimes; }
  const std::map<std::string, double>& GetSeconds() const { return m_aSeconds; }
  // True when a run of the benchmark, or of the repetitions the aggregate
  // of that name is made of, ended in an error.
  bool Failed(const std::string& strName) const
  {
    for (const std::string& strFailed : m_aFailed)
    {
      if (strName.rfind(strFailed, 0) == 0)
        return true;
    }
    return false;
  }

private:
  std::map<std::string, double> m_aTimes;
  std::map<std::string, double> m_aSeconds;
  std::vector<std::string> m_aFailed;
};

// The time that stands for a benchmark: the median of its repetitions when
// it was repeated, since the plain name then holds only the last one's time.
std::map<std::string, double>::const_iterator FindTime(const std::map<std::string, double>& aTimes,
                                                       const std::string& strName)
{
  auto median = aTimes.find(strName + "_median");
  return median != aTimes.end() ? median : aTimes.find(strName);
}

// A target whose benchmarks were not selected is passed over; one whose
// benchmark failed is missed, since no time stands for it.
int ReportRatios(const CCollectingReporter& reporter)
{
  const std::map<std::string, double>& aTimes = reporter.GetTimes();
  int nMissed = 0;
  std::printf("\n%-48s %-40s %8s %8s\n", "benchmark", "baseline", "ratio", "target");
  for (const TRatioTarget& target : Targets())
  {
    if (reporter.Failed(target.pszOurs) || reporter.Failed(target.pszBaseline))
    {
      ++nMissed;
      std::printf("%-48s %-40s %8s %8.2f MISSED\n", target.pszOurs, target.pszBaseline, "failed", target.dMaxRatio);
      continue;
    }
    auto ours = FindTime(aTimes, target.pszOurs);
    auto baseline = FindTime(aTimes, target.pszBaseline);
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

int ReportCeilings(const CCollectingReporter& reporter)
{
  const std::map<std::string, double>& aSeconds = reporter.GetSeconds();
  int nMissed = 0;
  for (const TCeilingTarget& target : Ceilings())
  {
    if (reporter.Failed(target.pszOurs))
    {
      ++nMissed;
      std::printf("%-48s %-40s %8s %7.3fs MISSED\n", target.pszOurs, "(seconds per iteration)", "failed",
                  target.dMaxSeconds);
      continue;
    }
    auto ours = FindTime(aSeconds, target.pszOurs);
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

CChildRegistrar::CChildRegistrar(const char* pszName, TChildMain pfnMain)
{
  Children()[pszName] = pfnMain;
}

int RunChild(int argc, char** argv, bool& bChild)
{
  bChild = argc >= 3 && std::strcmp(argv[1], "--child") == 0;
  if (!bChild)
    return 0;
  auto found = Children().find(argv[2]);
  if (found == Children().end())
  {
    std::fprintf(stderr, "no child work named %s\n", argv[2]);
    return -1;
  }
  return found->second(argc - 3, argv + 3);
}

CCeilingRegistrar::CCeilingRegistrar(const char* pszOurs, double dMaxSeconds)
{
  Ceilings().push_back(TCeilingTarget{pszOurs, dMaxSeconds});
}

} // namespace BENCH
} // namespace KOLVEX

int main(int argc, char** argv)
{
  bool bChild = false;
  const int nChildResult = KOLVEX::BENCH::RunChild(argc, argv, bChild);
  if (bChild)
    return nChildResult;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  KOLVEX::BENCH::CCollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const int nMissed = KOLVEX::BENCH::ReportRatios(reporter) + KOLVEX::BENCH::ReportCeilings(reporter);
  return nMissed == 0 ? 0 : 2;
}
