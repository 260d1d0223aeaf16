#pragma once

#include <cstdint>

#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// The methods of a repository view that work on a workspace's stream as a
// whole: the stream's items at a changeset, the stream lock, removing a
// file lock (another user's with the connection's right), switching and
// moving a registered workspace, and the task it works on
// (docs/wire-format.md).
class CStreamWorkMethods {
public:
  static constexpr std::uint16_t kItemsAt = 110;
  static constexpr std::uint16_t kLockStream = 111;
  static constexpr std::uint16_t kStreamLockState = 112;
  static constexpr std::uint16_t kRemoveLock = 113;
  static constexpr std::uint16_t kAssociateTask = 114;
  static constexpr std::uint16_t kRebase = 115;
  static constexpr std::uint16_t kMove = 116;
  // The connection access bit that lets a user remove another's lock.
  static constexpr std::uint32_t kRemoveOthersLock = 0x2000;

  // False when the call is not one of these.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);
};

}  // namespace KOLVEX::SRV
