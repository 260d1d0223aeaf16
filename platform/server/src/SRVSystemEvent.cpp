/*
 * Builds property sets already stamped with the current time in Unix seconds, to which callers add
 * the keys their event or log row needs.
 */
#include "SRVSystemEvent.h"

#include <ctime>

namespace KOLVEX::SRV {

WIRE::CPropertySet TSystemEvent::Of(std::uint16_t type) {
  WIRE::CPropertySet event;
  event.SetU16(kKeyType, type);
  event.SetInt(kKeyTime, static_cast<std::int32_t>(std::time(nullptr)));
  return event;
}

WIRE::CPropertySet TSystemEvent::Row(const std::string& user) {
  WIRE::CPropertySet row;
  row.SetText(kKeyUser, user);
  row.SetInt(kKeyTime, static_cast<std::int32_t>(std::time(nullptr)));
  return row;
}

}  // namespace KOLVEX::SRV
