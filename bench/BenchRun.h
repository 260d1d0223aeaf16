#pragma once
// How the program was asked to run, known before main: benchmarks register
// their counts while the program starts.

#include <benchmark/benchmark.h>

#include <string>

namespace KOLVEX {
namespace BENCH {

// A smoke run ("--smoke" on the command line, or KOLVEX_BENCH_SMOKE=1) runs
// every benchmark once with a single iteration, so that a benchmark that
// throws, aborts or hangs shows at once; the targets are printed but not
// enforced, since one iteration measures nothing.
bool IsSmokeRun();

// A count of iterations or repetitions as registered: n, or 1 in a smoke run.
inline int SmokeOr(int n)
{
  return IsSmokeRun() ? 1 : n;
}

// A setting that benchmarks share and that holds what a process has one of
// (the client side's fakes, a started server): the program keeps one at a
// time, and asking for another ends the one before. The last one ends
// before the program prints its targets, not at exit.
class CSharedSetting
{
public:
  CSharedSetting() = default;
  virtual ~CSharedSetting() = default;
  CSharedSetting(const CSharedSetting&) = delete;
  CSharedSetting& operator=(const CSharedSetting&) = delete;

  // Between the benchmarks that share it: once a benchmark has reported,
  // a setting that holds a shown window hides it (Rest), so that the
  // benchmarks after it that do not use it pay nothing for it; the next
  // benchmark that asks for the setting shows it again (Resume).
  virtual void Rest() {}
  virtual void Resume() {}
};

CSharedSetting* CurrentSetting();
// Ends the current setting, if any, and keeps pSetting instead.
void ReplaceSetting(CSharedSetting* pSetting);
inline void EndSetting()
{
  ReplaceSetting(nullptr);
}

// The shared setting of type T, made when the current one is of another type.
template <class T>
T& Setting()
{
  if (T* pCurrent = dynamic_cast<T*>(CurrentSetting()))
  {
    pCurrent->Resume();
    return *pCurrent;
  }
  EndSetting();
  T* pNew = new T();
  ReplaceSetting(pNew);
  return *pNew;
}

// The shared setting of type T once it is ready (T::IsReady); null, the
// benchmark skipped with the reason given, when it is not.
template <class T>
T* ReadySetting(benchmark::State& state, const char* pszWhyNot)
{
  T& setting = Setting<T>();
  if (setting.IsReady())
    return &setting;
  state.SkipWithError(pszWhyNot);
  return nullptr;
}

// A check run after each benchmark has reported: it prints what that
// benchmark left behind for the ones after it (a window still shown, say)
// and returns how many such things it found. A smoke run with any fails.
typedef int (*TLeftoverCheck)(const std::string& strBenchmark);

class CLeftoverCheckRegistrar
{
public:
  explicit CLeftoverCheckRegistrar(TLeftoverCheck pfnCheck);
};

} // namespace BENCH
} // namespace KOLVEX
