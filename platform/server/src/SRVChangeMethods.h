#pragma once

#include <cstdint>

#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// The methods of a repository view that serve changes in workspaces: who
// locks or changes the files of a stream, taking and giving up a lock,
// marking a file as being changed in a workspace, and the stream's
// submitted changesets (docs/wire-format.md).
class CChangeMethods {
public:
  static constexpr std::uint16_t kFileStatus = 80;
  static constexpr std::uint16_t kLock = 81;
  static constexpr std::uint16_t kChanging = 82;
  static constexpr std::uint16_t kChangesets = 83;
  // The answer to a lock held by another user.
  static constexpr std::uint8_t kLockedByOther = 6;

  // False when the call is not one of these.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);
};

}  // namespace KOLVEX::SRV
