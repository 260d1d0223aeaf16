#pragma once
// What the client-walk benchmarks share: each iteration timed on the client
// process's CPU clock alone (the server is a process of its own, and its
// share is measured by bench/server), and a list fetched afresh, walked and
// released as a caller that is done with it does. A list fetched once and
// walked again and again would time copying records out of memory and
// leave out their receipt, which is what these benchmarks are about.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <time.h>

namespace KOLVEX {
namespace BENCH {

inline double ProcessSeconds()
{
  timespec tNow{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &tNow);
  return static_cast<double>(tNow.tv_sec) + static_cast<double>(tNow.tv_nsec) * 1e-9;
}

// Runs work(prepare()) once per iteration and times only the work; an
// iteration that does not count nExpected records fails the benchmark with
// pszShort, so a ratio is never taken over a list cut short.
template <class TPrepare, class TWork>
void TimeOnProcessClock(benchmark::State& state, size_t nExpected, const char* pszShort, TPrepare prepare,
                        TWork work)
{
  for (auto _ : state)
  {
    auto input = prepare();
    const double dStart = ProcessSeconds();
    const size_t nCounted = work(input);
    state.SetIterationTime(ProcessSeconds() - dStart);
    benchmark::DoNotOptimize(nCounted);
    if (nCounted != nExpected)
    {
      state.SkipWithError(pszShort);
      return;
    }
  }
}

// A fresh list from fetch(), walked by walk(list) (the count of records
// it handed out), then released: the server lets its object go and says
// so, and the client frees the records as that word comes. Without the
// release every list would stay in memory until the connection ends.
template <class TFetch, class TWalk>
size_t FetchWalkAndRelease(TFetch fetch, TWalk walk)
{
  auto list = fetch();
  if (!list.IsOk())
    return 0;
  const size_t nWalked = walk(*list.GetObject());
  list->Release();
  return nWalked;
}

struct TNothing
{
};
inline TNothing Nothing()
{
  return TNothing();
}

} // namespace BENCH
} // namespace KOLVEX
