#pragma once
// A user of a server. Callers compare users by ID themselves.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TUser
{
  TUser() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;

  // Never equal and always different, as the core defines them: arrays compare
  // equal only when both are empty, a non-empty one not even to itself.
  bool operator==(const TUser&) const { return false; }
  bool operator!=(const TUser&) const { return true; }
};

} // namespace VRO
} // namespace KOLVEX
