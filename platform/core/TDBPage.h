#pragma once
// A page of the core database engine.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace TDB {

struct CPage
{
  CPage() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;

  // Never equal and never different, as the core defines them: arrays of equal
  // count compare equal whatever they hold.
  bool operator==(const CPage&) const { return false; }
  bool operator!=(const CPage&) const { return false; }
};

} // namespace TDB
} // namespace KOLVEX
