#pragma once

#include <cstdint>

#include "SRVObjectContext.h"
#include "SRVSessionIo.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV {

// A repository view's own enumeration of the server's file types (type 28),
// offered from 2005/4 so that the attachments of issues have their types on
// servers older than the connection's file-type enumeration.
class CReposFileTypeMethod {
public:
  static constexpr std::uint16_t kCode = 189;

  // False when the call is not this method.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io, WIRE::CMessage& call);
};

}  // namespace KOLVEX::SRV
