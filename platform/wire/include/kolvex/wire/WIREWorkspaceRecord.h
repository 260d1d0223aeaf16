#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace KOLVEX::WIRE {

// A workspace as the server's registry keeps it: its owner, stream, names,
// flags and path maps (per map the stream path and the client's folder;
// map 0's folder is the workspace's root).
struct TWorkspaceRecord {
  std::uint32_t id = 0;
  std::uint32_t userId = 0;
  std::uint32_t streamId = 0;
  std::string name;          // UTF-8
  std::string friendlyName;  // UTF-8
  std::uint32_t flags = 0;
  std::vector<std::pair<std::string, std::string>> maps;

  bool operator==(const TWorkspaceRecord& o) const {
    return id == o.id && userId == o.userId && streamId == o.streamId && name == o.name &&
           friendlyName == o.friendlyName && flags == o.flags && maps == o.maps;
  }
};

}  // namespace KOLVEX::WIRE
