#pragma once
// What a changeset window is opened for.

#include <cstdint>

namespace KOLVEX {
namespace VWX {

enum TChangesetDlgAction : int32_t
{
  CHANGESET_DLG_VIEW = 0,
  CHANGESET_DLG_AMEND = 1,
  CHANGESET_DLG_SUBMIT = 2,
  CHANGESET_DLG_RESOLVE = 3,
  CHANGESET_DLG_VIEW_SUBMITTED = 4,
  CHANGESET_DLG_REVIEW = 5,
  CHANGESET_DLG_VIEW_SHELVED = 6,
  CHANGESET_DLG_SHELVE = 7,
  CHANGESET_DLG_SHELVE_AND_REVERT = 8,
  // A feature merged over its parent stream: a changeset yet to be made,
  // whose window titles itself.
  CHANGESET_DLG_CLOBBER = 9
};

} // namespace VWX
} // namespace KOLVEX
