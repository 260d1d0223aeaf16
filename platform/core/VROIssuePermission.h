#pragma once
// The issue requirements of one user or group: the issue types of which a
// submit must carry at least one active issue, and the two merge flags.

#include "VCMArray.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssuePermission
{
  TIssuePermission() : nUserOrGroupId(0), bMergedIssuesOk(false), bFullyMergedRequired(false) {}

  // 0 is everyone.
  uint32_t nUserOrGroupId;
  VCM::CArray<uint32_t> anIssueTypeIds;
  bool bMergedIssuesOk;
  bool bFullyMergedRequired;

  // Never equal and always different, as the core defines them: arrays compare
  // equal only when both are empty, a non-empty one not even to itself.
  bool operator==(const TIssuePermission&) const { return false; }
  bool operator!=(const TIssuePermission&) const { return true; }
};

} // namespace VRO
} // namespace KOLVEX
