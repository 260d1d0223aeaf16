#pragma once

#include <cstdint>

#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// The methods of a repository view that serve the changeset lists: the
// submitted changesets of a stream or of the repository, filtered by a
// text, the shelved and review changesets with their items and the bytes
// of an item, and where the merges took a changeset (docs/wire-format.md,
// The changeset lists).
class CChangesetMethods {
public:
  static constexpr std::uint16_t kSubmittedChanges = 150;
  static constexpr std::uint16_t kShelveChanges = 151;
  static constexpr std::uint16_t kReviewChanges = 152;
  static constexpr std::uint16_t kShelveItems = 153;
  static constexpr std::uint16_t kReviewItems = 154;
  static constexpr std::uint16_t kHeldContent = 155;
  static constexpr std::uint16_t kCurrentChanges = 156;
  static constexpr std::uint16_t kCurrentItems = 157;
  // The changesets that took a submitted changeset in, as a tree.
  static constexpr std::uint16_t kMergedTo = 238;
  // The object types of the enumerations the methods hand out.
  static constexpr std::uint8_t kChangesetEnumType = 7;
  static constexpr std::uint8_t kChangeItemEnumType = 8;

  // False when the call is not one of these.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);
};

}  // namespace KOLVEX::SRV
