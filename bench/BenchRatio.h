#pragma once
// Ratio targets between two benchmarks of the same run: "ours" may take at
// most nMaxRatio times as long as "baseline". A ceiling adds a limit in
// seconds per iteration for a benchmark whose target names one.

namespace KOLVEX {
namespace BENCH {

struct TRatioTarget
{
  const char* pszOurs;
  const char* pszBaseline;
  double dMaxRatio;
};

class CRatioRegistrar
{
public:
  CRatioRegistrar(const char* pszOurs, const char* pszBaseline, double dMaxRatio);
};

struct TCeilingTarget
{
  const char* pszOurs;
  double dMaxSeconds;
};

class CCeilingRegistrar
{
public:
  CCeilingRegistrar(const char* pszOurs, double dMaxSeconds);
};

} // namespace BENCH
} // namespace KOLVEX

#define KOLVEX_BENCH_CONCAT2(a, b) a##b
#define KOLVEX_BENCH_CONCAT(a, b) KOLVEX_BENCH_CONCAT2(a, b)
#define KOLVEX_BENCH_RATIO(ours, baseline, maxRatio)                                              \
  static ::KOLVEX::BENCH::CRatioRegistrar KOLVEX_BENCH_CONCAT(s_ratio_, __LINE__)(ours, baseline, \
                                                                                  maxRatio)
#define KOLVEX_BENCH_CEILING(ours, maxSeconds) \
  static ::KOLVEX::BENCH::CCeilingRegistrar KOLVEX_BENCH_CONCAT(s_ceiling_, __LINE__)(ours, maxSeconds)
