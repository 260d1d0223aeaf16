#pragma once
// An issue view or view folder.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueView
{
  TIssueView() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;

  // Never equal and never different, as the core defines them: arrays of equal
  // count compare equal whatever they hold.
  bool operator==(const TIssueView&) const { return false; }
  bool operator!=(const TIssueView&) const { return false; }
};

} // namespace VRO
} // namespace KOLVEX
