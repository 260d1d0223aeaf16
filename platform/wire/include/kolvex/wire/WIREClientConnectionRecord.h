#pragma once

#include <cstdint>
#include <string>

namespace KOLVEX::WIRE {

// A client connected to the server (the connection enumeration, type 6).
struct TClientConnectionRecord {
  std::uint32_t id = 0;
  std::string user;  // UTF-8
  std::string host;  // UTF-8

  bool operator==(const TClientConnectionRecord& o) const { return id == o.id && user == o.user && host == o.host; }
};

}  // namespace KOLVEX::WIRE
