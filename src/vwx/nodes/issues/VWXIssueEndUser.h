#pragma once
// One candidate new owner of an issue on the issue submit wizard's end users
// page: a user, a group, or the "[None]" entry (a group with the ID the
// action's end-user list uses for it, -3 as a signed value). Only listed and
// copied, so it has no comparison.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

struct TIssueEndUser
{
  // The flag and the ID start at zero so fresh array slots are never
  // indeterminate.
  TIssueEndUser() : bGroup(false), nId(0) {}

  bool bGroup;
  uint32_t nId;
  VCM::CString strName;
};

} // namespace VWX
} // namespace KOLVEX
