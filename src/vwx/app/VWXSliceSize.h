#pragma once
// How much one idle slice takes on: a slice that leaves the loop a turn far
// shorter than it may last is small beside what the turn costs anyway (a
// window laying out everything it holds after each slice), so the next
// takes twice as much; a turn past its budget halves it again. Fewer,
// fuller turns then carry a large set without any turn growing long.

#include <chrono>
#include <cstddef>

namespace KOLVEX {
namespace VWX {

class CSliceSize
{
public:
  CSliceSize(size_t nFirst, std::chrono::steady_clock::duration tBudget);

  size_t Current() const { return m_nCurrent; }
  // The last turn, from one slice's start to the next one's, and the size
  // the next slice takes; never below the first size.
  size_t AfterTurn(std::chrono::steady_clock::duration tTurn);

private:
  const size_t m_nFirst;
  const std::chrono::steady_clock::duration m_tBudget;
  size_t m_nCurrent;
};

} // namespace VWX
} // namespace KOLVEX
