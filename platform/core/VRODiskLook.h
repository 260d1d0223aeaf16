#pragma once
// What one status call told of a listed file on disk, the entry not
// followed: a listing that looked at its files for their modified bit
// hands this on, so that whoever shows the files' sizes and times need
// not ask the disk again.

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TDiskLook
{
  // Whether the status could be had; the rest is left as it is otherwise.
  bool bLooked = false;
  bool bRegular = false;
  uint64_t nSize = 0;
  // Seconds since 1970.
  int64_t nModified = 0;
  int64_t nChanged = 0;
};

} // namespace VRO
} // namespace KOLVEX
