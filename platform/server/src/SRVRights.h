#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX::SRV {

// The user access word: what a user may change on the server. Reading is
// open to every logged-in user; each change asks for one of these bits and
// is answered with status 4 without it (docs/local-server.md).
class CRights {
public:
  static constexpr std::uint32_t kUsers = 0x0001;         // users and groups
  static constexpr std::uint32_t kRepositories = 0x0002;  // create and delete repositories
  static constexpr std::uint32_t kEvents = 0x0004;        // delete event-log entries
  static constexpr std::uint32_t kCustomActions = 0x0008; // edit custom actions and properties
  static constexpr std::uint32_t kIssues = 0x0010;        // edit issue types
  static constexpr std::uint32_t kFileTypes = 0x0020;     // edit file types
  static constexpr std::uint32_t kPermissions = 0x0040;   // set the global access tables
  static constexpr std::uint32_t kMaintenance = 0x0080;   // log, backup, snapshots, statistics
  static constexpr std::uint32_t kPlugins = 0x0100;       // start and stop plug-ins
  static constexpr std::uint32_t kProjects = 0x0200;      // change another user's project items
  static constexpr std::uint32_t kChangesets = 0x0400;    // delete and disown others' held changesets
  static constexpr std::uint32_t kAll = 0x07FF;

  // Comma-separated names (users, repositories, events, custom-actions,
  // issues, file-types, permissions, maintenance, plugins, projects, changesets,
  // all,
  // none);
  // throws EStartupError for an unknown one.
  static std::uint32_t Parse(const std::string& list);
  static const std::vector<std::pair<std::string, std::uint32_t>>& Names();
};

}  // namespace KOLVEX::SRV
