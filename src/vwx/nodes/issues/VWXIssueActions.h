#pragma once
// The actions the current user may perform on one selected issue of the
// issue submit wizard. Copies are deep: each action list is owned by value.
// Only listed and copied, so it has no comparison.

#include "VCMArray.h"
#include "VROIssueAction.h"
#include "VROUserIssue.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

struct TIssueActions
{
  // The default action starts at zero so fresh array slots are never
  // indeterminate.
  TIssueActions() : nDefaultActionID(0) {}

  VRO::TUserIssue tUserIssue;
  // In the order of the issue state's valid actions; may be empty.
  VCM::CArray<VRO::TIssueAction> aActions;
  // The issue type's default submission action, 0 when it has none; the
  // actions page preselects it.
  uint32_t nDefaultActionID;
};

} // namespace VWX
} // namespace KOLVEX
