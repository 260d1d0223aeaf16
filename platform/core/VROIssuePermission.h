#pragma once
// The issue requirements of one user or group.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssuePermission
{
  TIssuePermission() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;

  // Never equal and always different, as the core defines them: arrays compare
  // equal only when both are empty, a non-empty one not even to itself.
  bool operator==(const TIssuePermission&) const { return false; }
  bool operator!=(const TIssuePermission&) const { return true; }
};

} // namespace VRO
} // namespace KOLVEX
