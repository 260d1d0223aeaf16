#pragma once
// A user of a server. Callers compare users by ID themselves.

#include "VCMArray.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TUser
{
  TUser() : nID(0), aGroupIDs(0), nFlags(0) {}

  uint32_t nID;
  VCM::CString strName;
  VCM::CString strDescription;
  // The groups the user belongs to, in the server's order.
  VCM::CArray<unsigned int> aGroupIDs;
  uint32_t nFlags;

  // Never equal and always different, as the core defines them: arrays
  // compare equal only when both are empty, a non-empty one not even to itself.
  bool operator==(const TUser&) const { return false; }
  bool operator!=(const TUser&) const { return true; }
};

} // namespace VRO
} // namespace KOLVEX
