#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace KOLVEX::SRV {

// The workspace merges that started and wait for their submit
// (`workspace_merge`, with the changesets each brings in
// `workspace_merge_change`): the server's own record of what a merge
// changeset of a workspace may link to, so that the links its submit
// writes are the ones the merge started with, never what a client claims.
class CWorkspaceMergeTable {
public:
  struct TMerge {
    std::uint32_t id = 0;
    std::uint32_t repositoryId = 0;
    std::uint32_t workspaceId = 0;
    std::uint32_t userId = 0;
    std::uint32_t sourceStreamId = 0;
    std::uint32_t destStreamId = 0;
    // The source's folder and the destination's it maps onto ("": the
    // stream's root).
    std::string sourceFolder;
    std::string destFolder;
    std::vector<std::uint32_t> changesets;
  };

  explicit CWorkspaceMergeTable(sqlite3* db) : m_db(db) {}
  static void CreateTables(sqlite3* db);

  std::uint32_t Insert(const TMerge& merge);
  std::optional<TMerge> Find(std::uint32_t id) const;
  void Delete(std::uint32_t id);
  void DeleteRepository(std::uint32_t repositoryId);

  // The path of the destination a source path maps onto; nothing for a
  // path outside the source's folder.
  static std::optional<std::string> MapPath(const TMerge& merge, const std::string& sourcePath);
  // The submit of the merge changeset as the new changeset: one link per
  // merged changeset that brought at least one of the submitted paths,
  // counting its items among them, its state on the rule gone, and the
  // merge's record with them.
  void Submitted(const TMerge& merge, std::uint32_t changesetId, const std::set<std::string>& submittedPaths);

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
