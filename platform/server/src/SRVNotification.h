#pragma once

#include <cstdint>

namespace KOLVEX::SRV {

// Server notification 16(key1, bits, key2): what changed (key1), how
// (bits) and which record (key2, 0 for several or all).
struct TNotification {
  static constexpr std::uint32_t kRepositories = 1;
  static constexpr std::uint32_t kUsers = 2;
  static constexpr std::uint32_t kGroups = 3;
  static constexpr std::uint32_t kEventLog = 4;
  static constexpr std::uint32_t kCustomActions = 5;
  static constexpr std::uint32_t kIssueTypes = 6;
  static constexpr std::uint32_t kFileTypes = 7;
  static constexpr std::uint32_t kFileAccess = 8;
  static constexpr std::uint32_t kStreamAccess = 9;
  static constexpr std::uint32_t kPlugins = 10;

  static constexpr std::uint32_t kAdded = 0x1;
  static constexpr std::uint32_t kChanged = 0x2;
  static constexpr std::uint32_t kDeleted = 0x4;
};

}  // namespace KOLVEX::SRV
