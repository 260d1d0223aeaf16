#pragma once

#include <cstdint>
#include <string>

#include "SRVObjectContext.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The repository view's request that moves a stream or stream folder into
// another folder of the repository and renames it in one step
// (docs/wire-format.md): 0 done, 4 without the Move right, 1 for anything
// the repository's tree could not keep.
class CStreamMoveMethod {
public:
  static constexpr std::uint16_t kMoveStream = 118;
  // The stream permission that lets a user move or rename the item.
  static constexpr std::uint32_t kMoveRight = 1024;
  static constexpr std::size_t kMaxNameLength = 255;

  // False when the call is not this one.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);

  // The names the client's core accepts as well (UTF-8).
  static bool IsValidName(const std::string& name);
  // Whether the user holds the permission on the item: by the item's own
  // access list, else by the nearest holding folder's that has one, else
  // by the global stream table.
  static bool Grants(sqlite3* db, std::uint32_t itemId, std::uint32_t userId, std::uint32_t permission);
};

}  // namespace KOLVEX::SRV
