#pragma once
// The status of one row of a text diff. A default row holds 0, which is no
// status.

#include <cstdint>

namespace KOLVEX {
namespace VWX {

enum TLineStatus : int32_t
{
  eLineSame = 1,
  eLineLeftOnly = 2,
  eLineRightOnly = 3,
  eLineModified = 4,
  eLineConflict = 5,
  // Never stored in a row: what a pane without a line in the row reports.
  eLineMissing = 6,
  eLineModifiedMerge = 7
};

} // namespace VWX
} // namespace KOLVEX
