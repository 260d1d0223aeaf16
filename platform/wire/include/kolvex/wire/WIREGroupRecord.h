#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX::WIRE {

// A group as the group enumeration carries it (type 5).
struct TGroupRecord {
  std::uint32_t id = 0;
  std::string name;         // UTF-8
  std::string description;  // UTF-8
  std::vector<std::uint32_t> memberIds;

  bool operator==(const TGroupRecord& o) const {
    return id == o.id && name == o.name && description == o.description && memberIds == o.memberIds;
  }
};

}  // namespace KOLVEX::WIRE
