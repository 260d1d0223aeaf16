#pragma once
// A merge path: a merge rule between two streams.

#include "VCMProperties.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TMergePath
{
  TMergePath() : nID(0), nSrcStreamID(0), nDstStreamID(0), nFlags(0), nPendingCount(0) {}

  uint32_t nID;
  uint32_t nSrcStreamID;
  uint32_t nDstStreamID;
  // Bit 0 auto-merge, bit 1 pending.
  uint32_t nFlags;
  uint32_t nPendingCount;
  // 1 include filter, 2 exclude filter.
  VCM::CProperties propFilters;

  // Never equal and never different, as the core defines them: arrays of equal
  // count compare equal whatever they hold.
  bool operator==(const TMergePath&) const { return false; }
  bool operator!=(const TMergePath&) const { return false; }
};

} // namespace VRO
} // namespace KOLVEX
