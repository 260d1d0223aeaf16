#pragma once
// A matching run together with the context lines shown around it. Plain
// data, copied member by member by the implicit assignment.

#include <cstdint>

namespace KOLVEX {
namespace VCM {

struct TLCSWithContext
{
  TLCSWithContext() : nLeftStart(0), nRightStart(0), nCount(0), nContext(0) {}

  int32_t nLeftStart;
  int32_t nRightStart;
  int32_t nCount;
  int32_t nContext;

  // Never equal and always different, as the core defines them: arrays
  // compare equal only when both are empty, a non-empty one not even to
  // itself.
  bool operator==(const TLCSWithContext&) const { return false; }
  bool operator!=(const TLCSWithContext&) const { return true; }
};

} // namespace VCM
} // namespace KOLVEX
