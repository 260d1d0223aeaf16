#pragma once
// Ratio targets between two benchmarks of the same run: "ours" may take at
// most nMaxRatio times as long as "baseline".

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

} // namespace BENCH
} // namespace KOLVEX

#define KOLVEX_BENCH_CONCAT2(a, b) a##b
#define KOLVEX_BENCH_CONCAT(a, b) KOLVEX_BENCH_CONCAT2(a, b)
#define KOLVEX_BENCH_RATIO(ours, baseline, maxRatio)                                              \
  static ::KOLVEX::BENCH::CRatioRegistrar KOLVEX_BENCH_CONCAT(s_ratio_, __LINE__)(ours, baseline, \
                                                                                  maxRatio)
