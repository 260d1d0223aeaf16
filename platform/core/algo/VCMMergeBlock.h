#pragma once
// One stretch of a three-way merge as the matching finds it: the lines it
// covers in the base and in each file (a side may have none) and which
// versions changed it. Plain data; the core's merge chunks are made of it.

#include <cstdint>

namespace KOLVEX {
namespace VCM {

struct TMergeBlock
{
  enum TKind : int32_t
  {
    KIND_SAME = 0,
    KIND_FILE1 = 2,
    KIND_FILE2 = 3,
    KIND_BOTH_ALIKE = 4,
    KIND_CONFLICT = 5
  };

  TKind eKind;
  int32_t nBaseStart;
  int32_t nBaseCount;
  int32_t nFile1Start;
  int32_t nFile1Count;
  int32_t nFile2Start;
  int32_t nFile2Count;
};

} // namespace VCM
} // namespace KOLVEX
