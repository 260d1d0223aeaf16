#pragma once
// A deleted file; its first field is the file's ID.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TDeletedFile
{
  TDeletedFile() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;

  // Never equal and never different, as the core defines them: arrays of equal
  // count compare equal whatever they hold.
  bool operator==(const TDeletedFile&) const { return false; }
  bool operator!=(const TDeletedFile&) const { return false; }
};

} // namespace VRO
} // namespace KOLVEX
