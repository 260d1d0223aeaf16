#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "SRVRecordSource.h"
#include "SRVServerObject.h"

namespace KOLVEX::SRV {

class CHub;

// What an object of a client's session needs to do its work: the shared
// server state, the logged-in user and the user's rights, and a way to hand the client a new
// object of its own (announced with 6; its handle, or nothing when the
// table is full).
struct TObjectContext {
  CHub* hub = nullptr;
  std::uint32_t userId = 0;
  // The user's rights (CRights).
  std::uint32_t rights = 0;
  // The session's client, "user@host", that names what the session submits.
  std::string clientName;
  std::function<std::optional<std::uint16_t>(std::shared_ptr<IServerObject>)> announce;
  // The same for a new per-query enumeration of that type over the source.
  std::function<std::optional<std::uint16_t>(std::uint8_t, std::unique_ptr<IRecordSource>)> announceEnum;
  // Has the enumeration of that handle dropped once its first fetch has
  // ended, as a release from the client would, telling the client (7);
  // false when the handle is no enumeration.
  std::function<bool(std::uint16_t)> dropAfterFetch;
};

}  // namespace KOLVEX::SRV
