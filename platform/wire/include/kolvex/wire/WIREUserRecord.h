#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX::WIRE {

// A user as the user enumeration carries it (type 4).
struct TUserRecord {
  std::uint32_t id = 0;
  std::string name;         // UTF-8
  std::string description;  // UTF-8
  std::vector<std::uint32_t> groupIds;
  std::uint32_t flags = 0;

  bool operator==(const TUserRecord& o) const {
    return id == o.id && name == o.name && description == o.description && groupIds == o.groupIds && flags == o.flags;
  }
};

}  // namespace KOLVEX::WIRE
