#pragma once
// A stream or stream folder.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TStream
{
  TStream() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;

  // Never equal and always different, as the core defines them: arrays compare
  // equal only when both are empty, a non-empty one not even to itself.
  bool operator==(const TStream&) const { return false; }
  bool operator!=(const TStream&) const { return true; }
};

} // namespace VRO
} // namespace KOLVEX
