#pragma once
// One run of lines that match between the two texts of a diff: where it
// starts in the left and in the right text (0-based) and how many lines it
// holds. Plain data.

#include <cstdint>

namespace KOLVEX {
namespace VCM {

struct TLCSSequence
{
  TLCSSequence() : nLeftStart(0), nRightStart(0), nCount(0) {}
  TLCSSequence(int32_t nLeft, int32_t nRight, int32_t nLines) : nLeftStart(nLeft), nRightStart(nRight), nCount(nLines) {}

  int32_t nLeftStart;
  int32_t nRightStart;
  int32_t nCount;

  // All three values; arrays compare through its negation.
  bool operator==(const TLCSSequence& other) const
  {
    return nLeftStart == other.nLeftStart && nRightStart == other.nRightStart && nCount == other.nCount;
  }
};

} // namespace VCM
} // namespace KOLVEX
