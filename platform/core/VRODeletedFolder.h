#pragma once
// A deleted folder; its first field is the folder's ID.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TDeletedFolder
{
  TDeletedFolder() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;

  // Never equal and never different, as the core defines them: arrays of equal
  // count compare equal whatever they hold.
  bool operator==(const TDeletedFolder&) const { return false; }
  bool operator!=(const TDeletedFolder&) const { return false; }
};

} // namespace VRO
} // namespace KOLVEX
