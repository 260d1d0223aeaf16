#pragma once
// An integration link of a change between streams, as the list of a
// changeset's integrations holds it.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TChangeInteg
{
  TChangeInteg() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;

  // The core's equality: every stored member, exactly, in order; the
  // inequality is its exact negation.
  bool operator==(const TChangeInteg& other) const { return nID == other.nID && strName == other.strName; }
  bool operator!=(const TChangeInteg& other) const { return !(*this == other); }
};

} // namespace VDB
} // namespace KOLVEX
