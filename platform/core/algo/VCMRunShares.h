#pragma once
// Work split into shares run at the same time: the caller's thread runs one
// share, further threads the others, and every thread has ended before the
// call returns.

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace VCM {

// The processor's cores, at least 1. Asked of the system once: the library
// asks it afresh on every call, a system call each time, and the engine asks
// for every block it might share out.
inline unsigned int CoreCount()
{
  static const unsigned int nCores = std::max(1u, std::thread::hardware_concurrency());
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
