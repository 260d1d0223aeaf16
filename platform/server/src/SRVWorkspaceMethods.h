#pragma once

#include <cstdint>

#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// The methods of a repository view that serve workspaces: the registry of
// the user's workspaces, a folder's listing, the stream's head, the items
// changed since a changeset, and a revision's bytes piece by piece
// (docs/wire-format.md).
class CWorkspaceMethods {
public:
  static constexpr std::uint16_t kAdd = 60;
  static constexpr std::uint16_t kUpdate = 61;
  static constexpr std::uint16_t kDelete = 62;
  static constexpr std::uint16_t kList = 63;
  static constexpr std::uint16_t kListFolder = 64;
  static constexpr std::uint16_t kHead = 65;
  static constexpr std::uint16_t kChangesSince = 66;
  static constexpr std::uint16_t kRevision = 67;
  static constexpr std::uint16_t kPiece = 68;

  // False when the call is not one of these.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);
};

}  // namespace KOLVEX::SRV
