#pragma once

#include <cstdint>

#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// The repository view's requests that delete a stream, or a stream folder
// with everything it holds, for good (docs/wire-format.md): 0 done, 4
// without the Delete right, 1 for an item of another repository, one of
// the other kind, or one other streams were made from (their made-from
// chain, and so their paths, would point at nothing).
class CStreamDeleteMethod {
public:
  static constexpr std::uint16_t kDeleteStream = 119;
  static constexpr std::uint16_t kDeleteStreamFolder = 120;
  // The stream permission that lets a user delete the item.
  static constexpr std::uint32_t kDeleteRight = 16;

  // False when the call is not one of these.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);
};

}  // namespace KOLVEX::SRV
