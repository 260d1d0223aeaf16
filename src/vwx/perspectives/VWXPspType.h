#pragma once
// The kinds of perspective.

#include <cstdint>

namespace KOLVEX {
namespace VWX {

enum TPspType : int32_t
{
  PSP_WORKSPACES = 0,
  PSP_WORKSPACE = 1,
  PSP_ISSUES = 2,
  PSP_REPORTS = 3,
  PSP_REPOSITORY = 4,
  PSP_ADMINISTRATION = 5,
  // A floating frame or the modal changeset window; no toolbar button.
  PSP_FLOATING_WINDOW = 6,
  PSP_MERGING = 8,
  PSP_PROJECTS = 9,
  PSP_MY_TASKS = 10
};

} // namespace VWX
} // namespace KOLVEX
