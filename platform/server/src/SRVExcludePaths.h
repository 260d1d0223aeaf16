#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SRVObjectContext.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The paths of a stream that are kept out of its workspaces: a folder's
// path with one more item "*" ("dir/*": everything below dir). A "*" item
// stands for any one item; a path is covered when its first items match
// the pattern's. Updates of a workspace hand the covered files out as
// deleted, whatever changeset the workspace holds, so that they leave its
// disk (docs/wire-format.md).
class CExcludePaths {
public:
  static constexpr std::uint16_t kAddExcludePath = 117;
  // The permission of the global stream table that allows excluding.
  static constexpr std::uint32_t kExcludePermission = 0x4000;

  explicit CExcludePaths(sqlite3* db) : m_db(db) {}
  static void CreateTables(sqlite3* db);

  // Whether the global stream table grants the user the permission,
  // through everyone (0), the user or a group holding the user.
  static bool HasStreamPermission(sqlite3* db, std::uint32_t userId, std::uint32_t permission);
  // Whether the pattern is one a client may add: items that are not empty,
  // "." or "..", the last of them "*".
  static bool IsPattern(const std::string& pattern);

  void Add(std::uint32_t streamId, const std::string& pattern);
  std::vector<std::string> Of(std::uint32_t streamId) const;
  static bool Covers(const std::vector<std::string>& patterns, const std::string& path);

  // False when the call is not method 117.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
