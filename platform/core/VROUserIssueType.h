#pragma once
// An issue type enabled for the user: its ID and name.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TUserIssueType
{
  TUserIssueType() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;

  // Never equal and never different, as the core defines them: arrays of equal
  // count compare equal whatever they hold.
  bool operator==(const TUserIssueType&) const { return false; }
  bool operator!=(const TUserIssueType&) const { return false; }
};

} // namespace VRO
} // namespace KOLVEX
