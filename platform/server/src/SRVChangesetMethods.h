#pragma once

#include <cstdint>

#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// The methods of a repository view that serve the changeset lists: the
// submitted changesets of a stream or of the repository, filtered by a
// text (docs/wire-format.md, The changeset lists).
class CChangesetMethods {
public:
  static constexpr std::uint16_t kSubmittedChanges = 150;
  // The object type of the enumeration the method hands out.
  static constexpr std::uint8_t kChangesetEnumType = 7;

  // False when the call is not one of these.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);
};

}  // namespace KOLVEX::SRV
