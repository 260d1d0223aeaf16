#pragma once

#include <cstdint>
#include <map>
#include <string>

struct sqlite3;

namespace KOLVEX::SRV {

// The moves of submitted changesets (`change_move`). A submit that moves a
// file writes the old path's delete and the new path's add as any other
// items, which every reader of the stream's files follows; this table says
// that the two are one move, which the changeset's item list shows as one
// edit with its rename path.
class CChangeMoveTable {
public:
  explicit CChangeMoveTable(sqlite3* db) : m_db(db) {}
  static void CreateTables(sqlite3* db);

  void Note(std::uint32_t changesetId, const std::string& fromPath, const std::string& toPath);
  // The changeset's moves, each old path to its new one.
  std::map<std::string, std::string> MovesOf(std::uint32_t changesetId) const;
  void DeleteRepository(std::uint32_t repositoryId);

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
