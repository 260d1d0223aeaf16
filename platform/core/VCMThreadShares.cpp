/*
 * Starts the threads anew for each call and joins them before returning, so share and what it
 * refers to need only outlive the call.
 */
#include "VCMThreadShares.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace VCM {

int RunInThreadShares(int nCount, int nPerThread, int nMaxThreads, const std::function<void(int, int)>& share)
{
  const int nCores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // With 250 items, 100 per thread, at most 8 threads and 4 cores, this gives 2.
  const int nShares = std::min({nMaxThreads, nCores, nCount / std::max(nPerThread, 1)});
  if (nShares < 1)
    return 0;
  std::vector<std::thread> aThreads;
  aThreads.reserve(static_cast<size_t>(nShares));
  for (int k = 0; k < nShares; ++k)
    aThreads.emplace_back([&share, k, nShares] { share(k, nShares); });
  for (std::thread& thread : aThreads)
    thread.join();
  return nShares;
}

} // namespace VCM
} // namespace KOLVEX
