#pragma once
// Work split into shares run at the same time: the caller's thread runs one
// share, further threads the others, and every thread has ended before the
// call returns.

#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace VCM {

// Runs fn(0) .. fn(nCount - 1), all but the first on threads of their own; a
// share whose thread cannot start runs here. The first failure is passed on
// once every share has ended.
template <class F>
void RunShares(unsigned int nCount, F fn)
{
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
