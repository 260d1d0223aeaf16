#pragma once
// The threads one matching may still start beside its caller's. Whoever
// takes one returns it once the thread has ended, so the matching never runs
// more threads at once than it was given.

#include <atomic>

namespace KOLVEX {
namespace VCM {

class CThreadBudget
{
public:
  explicit CThreadBudget(int nThreads) : m_nFree(nThreads) {}

  bool Take()
  {
    int nFree = m_nFree.load(std::memory_order_relaxed);
    while (nFree > 0)
    {
      if (m_nFree.compare_exchange_weak(nFree, nFree - 1, std::memory_order_relaxed))
        return true;
    }
    return false;
  }

  void Return() { m_nFree.fetch_add(1, std::memory_order_relaxed); }

private:
  std::atomic<int> m_nFree;
};

} // namespace VCM
} // namespace KOLVEX
