#pragma once

#include <cstdint>
#include <string>

namespace KOLVEX::WIRE {

// A custom action or custom property (the custom action enumeration,
// type 40).
struct TCustomActionRecord {
  std::uint32_t id = 0;
  std::uint32_t repositoryId = 0;
  std::uint32_t streamId = 0;
  bool action = false;  // false: a custom property
  std::string name;     // UTF-8
  std::string value;    // UTF-8
  std::uint32_t availability = 0;

  bool operator==(const TCustomActionRecord& o) const {
    return id == o.id && repositoryId == o.repositoryId && streamId == o.streamId && action == o.action &&
           name == o.name && value == o.value && availability == o.availability;
  }
};

}  // namespace KOLVEX::WIRE
