// Runs every benchmark, then reports each registered ratio target. The exit
// code is non-zero when a target is missed, so the program can gate a run.
// A smoke run (--smoke) prints the targets without enforcing them and is
// non-zero only when a benchmark failed or left something behind for later
// ones (a registered check finds it); a benchmark that throws ends the
// program with the table of what ran before it.

#include "BenchChild.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchRunFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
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

std::vector<TLeftoverCheck>& LeftoverChecks()
{
  static std::vector<TLeftoverCheck> s_aChecks;
  return s_aChecks;
}

std::unique_ptr<CSharedSetting>& CurrentSettingSlot()
{
  static std::unique_ptr<CSharedSetting> s_pSetting;
  return s_pSetting;
}

bool ReadSmokeRun()
{
  const char* pszSmoke = std::getenv("KOLVEX_BENCH_SMOKE");
  if (pszSmoke != nullptr && *pszSmoke != '\0' && std::strcmp(pszSmoke, "0") != 0)
    return true;
  // The benchmarks register their counts before main sees its arguments.
  std::ifstream tCommandLine("/proc/self/cmdline", std::ios::binary);
  const std::string strArguments((std::istreambuf_iterator<char>(tCommandLine)), std::istreambuf_iterator<char>());
  size_t nStart = strArguments.find('\0');
  while (nStart != std::string::npos && nStart + 1 < strArguments.size())
  {
    const size_t nEnd = strArguments.find('\0', nStart + 1);
    if (strArguments.compare(nStart + 1, nEnd - nStart - 1, "--smoke") == 0)
      return true;
    nStart = nEnd;
  }
  return false;
}

// A benchmark's name without its counts and aggregate: a smoke run's
// single iteration and repetition change "/iterations:N" and drop
// "/repeats:N" and the aggregates, so a target on the median of fifteen
// repetitions finds the one run by this name.
std::string Plain(std::string strName)
{
  for (const char* pszCount : {"/repeats:", "/iterations:"})
  {
    const size_t nAt = strName.find(pszCount);
    if (nAt == std::string::npos)
      continue;
    const size_t nEnd = strName.find('/', nAt + 1);
    strName.erase(nAt, nEnd == std::string::npos ? std::string::npos : nEnd - nAt);
  }
  for (const char* pszAggregate : {"_median", "_mean", "_stddev", "_cv"})
  {
    const size_t nLength = std::strlen(pszAggregate);
    if (strName.size() > nLength && strName.compare(strName.size() - nLength, nLength, pszAggregate) == 0)
      strName.erase(strName.size() - nLength);
  }
  return strName;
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
      m_strLast = run.benchmark_name();
      std::vector<std::string> aNames = TargetNames(run);
      if (IsSmokeRun())
      {
        for (size_t i = 0, n = aNames.size(); i < n; ++i)
          aNames.push_back(Plain(aNames[i]));
      }
      for (const std::string& strName : aNames)
      {
        if (run.error_occurred)
          m_aFailed.push_back(strName);
        else if (run.run_type == Run::RT_Iteration || run.run_type == Run::RT_Aggregate)
        {
          m_aTimes[strName] = run.GetAdjustedRealTime();
          m_aSeconds[strName] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
      }
      if (run.error_occurred)
        ++m_nFailedRuns;
    }
    benchmark::ConsoleReporter::ReportRuns(aRuns);
    if (!aRuns.empty())
      CheckLeftovers(aRuns.back().benchmark_name());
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
      if (strName.rfind(strFailed, 0) == 0 || (IsSmokeRun() && Plain(strName).rfind(strFailed, 0) == 0))
        return true;
    }
    return false;
  }
  int FailedRuns() const { return m_nFailedRuns; }
  // How many things the benchmarks left behind for later ones.
  int Leftovers() const { return m_nLeftovers; }
  // The last benchmark that reported: the one that ends the program runs
  // after it.
  const std::string& Last() const { return m_strLast; }

private:
  // After the console line, so that what a check prints follows the
  // benchmark it names; the shared setting rests first, since what it
  // holds for the next benchmark that asks for it is not left behind.
  void CheckLeftovers(const std::string& strBenchmark)
  {
    std::fflush(stdout);
    if (CSharedSetting* pSetting = CurrentSetting())
      pSetting->Rest();
    for (TLeftoverCheck pfnCheck : LeftoverChecks())
      m_nLeftovers += pfnCheck(strBenchmark);
    std::fflush(stderr);
  }

  std::map<std::string, double> m_aTimes;
  std::map<std::string, double> m_aSeconds;
  std::vector<std::string> m_aFailed;
  std::string m_strLast;
  int m_nFailedRuns = 0;
  int m_nLeftovers = 0;
};

// The time that stands for a benchmark: the median of its repetitions when
// it was repeated, since the plain name then holds only the last one's time.
std::map<std::string, double>::const_iterator FindTime(const std::map<std::string, double>& aTimes,
                                                       const std::string& strName)
{
  auto median = aTimes.find(strName + "_median");
  if (median != aTimes.end())
    return median;
  auto plain = aTimes.find(strName);
  return plain != aTimes.end() || !IsSmokeRun() ? plain : aTimes.find(Plain(strName));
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

CLeftoverCheckRegistrar::CLeftoverCheckRegistrar(TLeftoverCheck pfnCheck)
{
  LeftoverChecks().push_back(pfnCheck);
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

bool IsSmokeRun()
{
  static const bool s_bSmoke = ReadSmokeRun();
  return s_bSmoke;
}

CSharedSetting* CurrentSetting()
{
  return CurrentSettingSlot().get();
}

void ReplaceSetting(CSharedSetting* pSetting)
{
  CurrentSettingSlot().reset();
  CurrentSettingSlot().reset(pSetting);
}

namespace {

CCollectingReporter* s_pReporter = nullptr;

int ReportTargets(const CCollectingReporter& reporter)
{
  if (IsSmokeRun())
    std::printf("\nsmoke run: one iteration each, the targets are not enforced\n");
  return ReportRatios(reporter) + ReportCeilings(reporter);
}

// An exception out of a benchmark ends the program; what ran before it is
// still reported, and the run counts as failed.
[[noreturn]] void ReportAndEnd()
{
  std::fflush(stdout);
  const char* pszWhat = "no exception";
  std::string strWhat;
  if (std::exception_ptr pException = std::current_exception())
  {
    try
    {
      std::rethrow_exception(pException);
    }
    catch (const std::exception& exception)
    {
      strWhat = exception.what();
      pszWhat = strWhat.c_str();
    }
    catch (...)
    {
      pszWhat = "an exception of unknown type";
    }
  }
  std::fprintf(stderr, "\nthe benchmark after %s ended the program: %s\n",
               s_pReporter == nullptr || s_pReporter->Last().empty() ? "(none)" : s_pReporter->Last().c_str(),
               pszWhat);
  if (s_pReporter != nullptr)
  {
    ReportTargets(*s_pReporter);
    std::printf("the program ended before its last benchmark: the targets after it were not measured\n");
  }
  std::fflush(stdout);
  std::_Exit(3);
}

} // namespace

} // namespace BENCH
} // namespace KOLVEX

int main(int argc, char** argv)
{
  bool bChild = false;
  const int nChildResult = KOLVEX::BENCH::RunChild(argc, argv, bChild);
  if (bChild)
    return nChildResult;
  // Before any benchmark starts a thread, a server or a folder: every
  // folder of the run goes into one that outlives no end of the run.
  KOLVEX::BENCH::CBenchRunFolder::Begin();
  // A smoke run's benchmarks without a fixed count stop after their first
  // iteration, which any time passes.
  std::vector<char*> aArguments;
  static char szOneIteration[] = "--benchmark_min_time=0.000000001";
  for (int i = 0; i < argc; ++i)
  {
    if (std::strcmp(argv[i], "--smoke") != 0)
      aArguments.push_back(argv[i]);
    if (i == 0 && KOLVEX::BENCH::IsSmokeRun())
      aArguments.push_back(szOneIteration);
  }
  // The children the benchmarks start (PROGRAM --child NAME) size their
  // work as their parent does.
  if (KOLVEX::BENCH::IsSmokeRun())
    ::setenv("KOLVEX_BENCH_SMOKE", "1", 1);
  int nArguments = static_cast<int>(aArguments.size());
  aArguments.push_back(nullptr);
  benchmark::Initialize(&nArguments, aArguments.data());
  if (benchmark::ReportUnrecognizedArguments(nArguments, aArguments.data()))
    return 1;
  KOLVEX::BENCH::CCollectingReporter reporter;
  KOLVEX::BENCH::s_pReporter = &reporter;
  std::set_terminate(&KOLVEX::BENCH::ReportAndEnd);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  KOLVEX::BENCH::EndSetting();
  benchmark::Shutdown();
  const int nMissed = KOLVEX::BENCH::ReportTargets(reporter);
  if (reporter.Leftovers() > 0)
    std::printf("\n%d thing(s) left behind by benchmarks for later ones (see the lines above)%s\n",
                reporter.Leftovers(), KOLVEX::BENCH::IsSmokeRun() ? ": the smoke run fails" : "");
  if (KOLVEX::BENCH::IsSmokeRun())
    return reporter.FailedRuns() == 0 && reporter.Leftovers() == 0 ? 0 : 3;
  return nMissed == 0 ? 0 : 2;
}
