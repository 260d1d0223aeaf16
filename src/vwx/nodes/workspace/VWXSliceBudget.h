#pragma once
// How much one slice of work done over idle turns may do: a count of
// items, and a time looked at between chunks of them. Unsliced, the
// budget is never spent.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CSliceBudget
{
public:
  static constexpr size_t CHUNK = 256;

  CSliceBudget(bool bSliced, size_t nItems)
    : m_bSliced(bSliced), m_nLeft(nItems), m_tEnd(std::chrono::steady_clock::now() + std::chrono::milliseconds(20))
  {
  }

  bool IsSpent() const { return m_bSliced && (m_nLeft == 0 || std::chrono::steady_clock::now() >= m_tEnd); }
  // The items the next chunk may take.
  size_t NextChunk() const { return m_bSliced ? std::min(CHUNK, m_nLeft) : SIZE_MAX; }
  void Spend(size_t nItems)
  {
    if (m_bSliced)
      m_nLeft -= std::min(nItems, m_nLeft);
  }

private:
  const bool m_bSliced;
  size_t m_nLeft;
  const std::chrono::steady_clock::time_point m_tEnd;
};

} // namespace VWX
} // namespace KOLVEX
