#pragma once

#include <cstdint>

#include "kolvex/wire/WIREPropertySet.h"

namespace KOLVEX::WIRE {

// A merge rule between two streams of a repository (the merge-rule
// enumeration, type 47): flags bit 0 merges every new changeset of the
// source at once, bit 1 marks it pending on the rule; other bits are kept
// as they were stored. The pending count is the number of the rule's
// changesets in state 1. Filter key 1 includes, key 2 excludes, each
// present only when set.
struct TMergePathRecord {
  enum : std::uint32_t { kAutoMerge = 0x1, kPending = 0x2 };
  enum : std::uint16_t { kIncludeFilter = 1, kExcludeFilter = 2 };
  std::uint32_t id = 0;
  std::uint32_t sourceStreamId = 0;
  std::uint32_t destStreamId = 0;
  std::uint32_t flags = 0;
  std::uint32_t pendingCount = 0;
  CPropertySet filters;

  bool operator==(const TMergePathRecord& o) const {
    return id == o.id && sourceStreamId == o.sourceStreamId && destStreamId == o.destStreamId && flags == o.flags &&
           pendingCount == o.pendingCount && filters == o.filters;
  }
};

// Where one changeset (by its ref no) stands on one rule: 1 pending,
// 2 excluded, 4 in progress; a changeset without a record is unmerged.
struct TMergePathChangeRecord {
  enum : std::uint16_t { kPending = 1, kExcluded = 2, kInProgress = 4 };
  std::uint32_t refNo = 0;
  std::uint32_t sourceStreamId = 0;
  std::uint32_t destStreamId = 0;
  std::uint16_t state = kPending;

  bool operator==(const TMergePathChangeRecord& o) const {
    return refNo == o.refNo && sourceStreamId == o.sourceStreamId && destStreamId == o.destStreamId &&
           state == o.state;
  }
};

}  // namespace KOLVEX::WIRE
