/*
 * Turns a comma-separated list of right names into one word of access bits by looking each piece
 * up in a fixed name table.
 */
#include "SRVRights.h"

#include "SRVStartupError.h"

namespace KOLVEX::SRV {

const std::vector<std::pair<std::string, std::uint32_t>>& CRights::Names() {
  static const std::vector<std::pair<std::string, std::uint32_t>> names = {
      {"users", kUsers},           {"repositories", kRepositories}, {"events", kEvents},
      {"custom-actions", kCustomActions}, {"issues", kIssues},       {"file-types", kFileTypes},
      {"permissions", kPermissions}, {"maintenance", kMaintenance}, {"plugins", kPlugins},
      {"projects", kProjects},     {"changesets", kChangesets},
      {"all", kAll},               {"none", 0}};
  return names;
}

std::uint32_t CRights::Parse(const std::string& list) {
  std::uint32_t rights = 0;
  std::size_t start = 0;
  // The <= lets an empty last piece through, so "" and "users," are refused as unknown names.
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) {
      end = list.size();
    }
    // Spaces are not trimmed: "users, issues" fails on " issues".
    const std::string name = list.substr(start, end - start);
    // Kept apart from the bits because "none" is a known name that adds 0.
    bool known = false;
    for (const auto& [text, bits] : Names()) {
      if (text == name) {
        // "users,issues" gives 0x0001 | 0x0010 = 0x0011.
        rights |= bits;
        known = true;
      }
    }
    if (!known) {
      throw EStartupError("--user-rights: unknown right '" + name + "'");
    }
    start = end + 1;
  }
  return rights;
}

}  // namespace KOLVEX::SRV
