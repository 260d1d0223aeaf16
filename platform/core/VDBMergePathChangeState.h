#pragma once
// Where a changeset stands on one merge path.

#include <cstdint>

namespace KOLVEX {
namespace VDB {

enum TMergePathChangeState : uint32_t
{
  // The path holds no record of the changeset.
  MERGE_PATH_CHANGE_UNMERGED = 0,
  MERGE_PATH_CHANGE_PENDING = 1,
  MERGE_PATH_CHANGE_EXCLUDED = 2,
  MERGE_PATH_CHANGE_IN_PROGRESS = 4
};

} // namespace VDB
} // namespace KOLVEX
