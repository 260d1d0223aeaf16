#pragma once
// One file of a stream folder with its content hash. Compared side by side by
// position, never by value.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TFileHashInfo
{
  TFileHashInfo() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;

  // Never equal and always different, as the core defines them: arrays compare
  // equal only when both are empty, a non-empty one not even to itself.
  bool operator==(const TFileHashInfo&) const { return false; }
  bool operator!=(const TFileHashInfo&) const { return true; }
};

} // namespace VRO
} // namespace KOLVEX
