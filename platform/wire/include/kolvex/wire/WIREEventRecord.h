#pragma once

#include <cstdint>
#include <string>

#include "kolvex/wire/WIREPropertySet.h"

namespace KOLVEX::WIRE {

// An entry of the server's event log (the event enumeration, type 24).
struct TEventRecord {
  std::uint32_t id = 0;
  std::string name;  // UTF-8
  CPropertySet properties;

  bool operator==(const TEventRecord& o) const { return id == o.id && name == o.name && properties == o.properties; }
};

}  // namespace KOLVEX::WIRE
