#pragma once
// Work split into shares run at the same time: the caller's thread runs one
// share, further threads the others, and every thread has ended before the
// call returns.

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace KOLVEX {
namespace VCM {

// The cores this process may run on, at least 1: those of its affinity
// mask where the system tells it, else the processor's. A process confined
// to a few cores (a container, a pinned run) that started a thread per core
// of the machine would have its threads take turns on the few, each waiting
// for the others. Asked of the system once: the engine asks for every block
// it might share out.
inline unsigned int AllowedCores()
{
  const unsigned int nProcessor = std::max(1u, std::thread::hardware_concurrency());
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0)
  {
    const int nAllowed = CPU_COUNT(&set);
    if (nAllowed > 0)
      return std::min(nProcessor, static_cast<unsigned int>(nAllowed));
  }
#endif
  return nProcessor;
}

inline unsigned int CoreCount()
{
  static const unsigned int nCores = AllowedCores();
  return nCores;
}

// Runs fn(0) .. fn(nCount - 1), all but the first on threads of their own; a
// share whose thread cannot start runs here. The first failure is passed on
// once every share has ended.
template <class F>
void RunShares(unsigned int nCount, F fn)
{
  // One share is the caller's own: no thread and nothing to collect, so
  // small work costs nothing beside itself.
  if (nCount <= 1)
  {
    fn(0u);
    return;
  }
  std::vector<std::exception_ptr> aFailures(nCount);
  auto guarded = [&](unsigned int nShare) {
    try
    {
      fn(nShare);
    }
    catch (...)
    {
      aFailures[nShare] = std::current_exception();
    }
  };
  std::vector<std::thread> aThreads;
  aThreads.reserve(nCount);
  std::vector<unsigned int> aLeft;
  for (unsigned int nShare = 1; nShare < nCount; ++nShare)
  {
    try
    {
      aThreads.emplace_back(guarded, nShare);
    }
    catch (const std::system_error&)
    {
      aLeft.push_back(nShare);
    }
  }
  guarded(0);
  for (unsigned int nShare : aLeft)
    guarded(nShare);
  for (std::thread& thread : aThreads)
    thread.join();
  for (const std::exception_ptr& pFailure : aFailures)
  {
    if (pFailure)
      std::rethrow_exception(pFailure);
  }
}

} // namespace VCM
} // namespace KOLVEX
