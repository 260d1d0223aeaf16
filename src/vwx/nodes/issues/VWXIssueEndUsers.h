#pragma once
// The candidate new owners for the action chosen for one selected issue of
// the issue submit wizard. Copies are deep: each candidate list is owned by
// value. Only listed and copied, so it has no comparison.

#include "VCMArray.h"
#include "VROUserIssue.h"
#include "VWXIssueEndUser.h"

namespace KOLVEX {
namespace VWX {

struct TIssueEndUsers
{
  VRO::TUserIssue tUserIssue;
  // In the order built; may be empty and may hold the same ID twice.
  VCM::CArray<TIssueEndUser> aEndUsers;
};

} // namespace VWX
} // namespace KOLVEX
