#pragma once

#include <cstdint>
#include <string>

namespace KOLVEX::WIRE {

// The records that are an id and a name: issue types (type 15) and plug-ins
// (type 51).
struct TNamedRecord {
  std::uint32_t id = 0;
  std::string name;  // UTF-8

  bool operator==(const TNamedRecord& o) const { return id == o.id && name == o.name; }
};

}  // namespace KOLVEX::WIRE
