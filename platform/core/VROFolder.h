#pragma once
// A folder of a stream.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TFolder
{
  TFolder() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;

  // Never equal and never different, as the core defines them: arrays of equal
  // count compare equal whatever they hold.
  bool operator==(const TFolder&) const { return false; }
  bool operator!=(const TFolder&) const { return false; }
};

} // namespace VRO
} // namespace KOLVEX
