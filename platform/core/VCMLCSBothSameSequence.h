#pragma once
// A run of lines that match in both comparisons of a three-way diff: where
// it starts in the base and in each file, and how many lines it holds.
// Plain data.

#include <cstdint>

namespace KOLVEX {
namespace VCM {

struct TLCSBothSameSequence
{
  TLCSBothSameSequence() : nBaseStart(0), nFile1Start(0), nFile2Start(0), nCount(0) {}

  int32_t nBaseStart;
  int32_t nFile1Start;
  int32_t nFile2Start;
  int32_t nCount;

  // All four values; arrays compare through its negation.
  bool operator==(const TLCSBothSameSequence& other) const
  {
    return nBaseStart == other.nBaseStart && nFile1Start == other.nFile1Start && nFile2Start == other.nFile2Start &&
           nCount == other.nCount;
  }
};

} // namespace VCM
} // namespace KOLVEX
