#pragma once

#include <cstdint>

namespace KOLVEX::SRV {

// The status byte that starts every reply to a method call.
struct TStatus {
  static constexpr std::uint8_t kOk = 0;
  // A request that cannot be done: bad payload, unknown id, a name taken,
  // a full table, a store failure.
  static constexpr std::uint8_t kFailed = 1;
  // A method this object or this server version does not offer.
  static constexpr std::uint8_t kNotSupported = 2;
  static constexpr std::uint8_t kDenied = 4;
};

}  // namespace KOLVEX::SRV
