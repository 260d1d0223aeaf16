#pragma once
// A report or report folder of a repository.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TReport
{
  TReport() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;

  // Never equal and never different, as the core defines them: arrays of equal
  // count compare equal whatever they hold.
  bool operator==(const TReport&) const { return false; }
  bool operator!=(const TReport&) const { return false; }
};

} // namespace VRO
} // namespace KOLVEX
