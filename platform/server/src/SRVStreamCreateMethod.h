#pragma once

#include <cstdint>

#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// The repository view's request that makes a child stream of a stream
// holding the parent's files as they were after one of its changesets
// (docs/wire-format.md): 0 and the new stream's ID, 4 without the right to
// submit to the parent, 1 for anything else.
class CStreamCreateMethod {
public:
  static constexpr std::uint16_t kCreateStream = 121;

  // False when the call is not this one.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io, WIRE::CMessage& call);
};

}  // namespace KOLVEX::SRV
