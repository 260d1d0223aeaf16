#pragma once
// Spreads a run of items over a few threads for work that is mostly
// waiting on the disk or on independent reads. Share k of n takes the
// items k, k + n, k + 2n, ..., so that neighbouring items, which tend to
// cost alike, fall to different threads.

#include <functional>

namespace KOLVEX {
namespace VCM {

// Runs share(k, n) for k below n on threads of their own and returns n
// once every share is done: one thread for each nPerThread items, no more
// than the cores or nMaxThreads. Returns 0, having run nothing, when the
// items do not fill one thread's worth; the caller then does the work
// itself.
int RunInThreadShares(int nCount, int nPerThread, int nMaxThreads, const std::function<void(int, int)>& share);

} // namespace VCM
} // namespace KOLVEX
