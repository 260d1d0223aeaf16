#pragma once
// Which version a chunk of a three-way merge result takes. The engine sets
// the first status of every chunk; the merge tool overwrites it with a side
// when the user chooses one.

#include <cstdint>

namespace KOLVEX {
namespace VCM {

enum TMergeStatus : int32_t
{
  eMergeUnchanged = 0,
  eMergeBase = 1,
  eMergeFile1 = 2,
  eMergeFile2 = 3,
  eMergeFile1And2 = 4,
  eMergeConflict = 5
};

} // namespace VCM
} // namespace KOLVEX
