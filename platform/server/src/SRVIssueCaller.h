#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace KOLVEX::SRV {

// Who asks for an issue change: the user, the user's name for the event
// log, the groups holding the user and the user's rights.
struct TIssueCaller {
  std::uint32_t userId = 0;
  std::string name;
  std::vector<std::uint32_t> groups;
  std::uint32_t rights = 0;

  // The user itself or a group holding the user.
  bool Is(std::uint32_t principal) const {
    return principal == userId || std::find(groups.begin(), groups.end(), principal) != groups.end();
  }

  static TIssueCaller Load(sqlite3* db, std::uint32_t userId, std::uint32_t rights);
};

}  // namespace KOLVEX::SRV
