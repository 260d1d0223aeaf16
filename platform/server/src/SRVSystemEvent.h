#pragma once

#include <cstdint>
#include <string>

#include "kolvex/wire/WIREPropertySet.h"

namespace KOLVEX::SRV {

// A system event (19) and the property keys of an event-log row: the
// event's type as u16 under key 0, texts and numbers under the keys below.
struct TSystemEvent {
  static constexpr std::uint16_t kUserConnected = 0;
  static constexpr std::uint16_t kUserDisconnected = 1;
  static constexpr std::uint16_t kReposCreated = 2;
  static constexpr std::uint16_t kReposDeleted = 3;
  static constexpr std::uint16_t kStreamDeleted = 5;
  static constexpr std::uint16_t kEventCreated = 12;
  static constexpr std::uint16_t kCustomAction = 13;

  static constexpr std::uint16_t kKeyType = 0;
  static constexpr std::uint16_t kKeyRepository = 1;
  static constexpr std::uint16_t kKeyStream = 2;
  static constexpr std::uint16_t kKeyUser = 3;
  static constexpr std::uint16_t kKeyClient = 4;
  static constexpr std::uint16_t kKeyAddress = 5;
  static constexpr std::uint16_t kKeyTime = 6;
  static constexpr std::uint16_t kKeyChangeId = 7;
  static constexpr std::uint16_t kKeyEventId = 12;
  static constexpr std::uint16_t kKeyCustomAction = 13;
  static constexpr std::uint16_t kKeyCustomActionId = 14;

  // An event of this type stamped with the current time.
  static WIRE::CPropertySet Of(std::uint16_t type);
  // Properties stamped with the user and the current time, for a row of the
  // event log that has no system event type.
  static WIRE::CPropertySet Row(const std::string& user);
};

}  // namespace KOLVEX::SRV
