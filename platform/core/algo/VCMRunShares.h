#pragma once
// Runs the shares of one piece of work at the same time: fn(0) .. fn(n - 1),
// all but the first on threads of their own. A share whose thread cannot
// start runs on the caller's thread after its own share. Returns once every
// share has ended, then passes on the first failure.

#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace VCM {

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
