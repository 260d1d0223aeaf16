/*
 * Remembers which delete and add of a submitted changeset are really one move, keyed by changeset
 * and old path.
 */
#include "SRVChangeMoveTable.h"

#include "SRVStatement.h"

namespace KOLVEX::SRV {

void CChangeMoveTable::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS change_move (changeset_id INTEGER NOT NULL, from_path TEXT NOT NULL, "
                   "to_path TEXT NOT NULL, PRIMARY KEY (changeset_id, from_path))");
}

// The pair is the primary key, so one changeset can note an old path once; a second plain INSERT
// of it would break the key.
void CChangeMoveTable::Note(std::uint32_t changesetId, const std::string& fromPath, const std::string& toPath) {
  CStatement(m_db, "INSERT INTO change_move (changeset_id, from_path, to_path) VALUES (?1, ?2, ?3)")
      .Bind(1, changesetId)
      .Bind(2, fromPath)
      .Bind(3, toPath)
      .Run();
}

std::map<std::string, std::string> CChangeMoveTable::MovesOf(std::uint32_t changesetId) const {
  std::map<std::string, std::string> moves;
  CStatement rows(m_db, "SELECT from_path, to_path FROM change_move WHERE changeset_id = ?1");
  rows.Bind(1, changesetId);
  while (rows.Step()) {
    moves[rows.Text(0)] = rows.Text(1);
  }
  return moves;
}

// The rows carry no repository, so they are found through `changeset`. This has to run while that
// repository's changeset rows still exist; afterwards the subselect finds nothing.
void CChangeMoveTable::DeleteRepository(std::uint32_t repositoryId) {
  CStatement(m_db,
             "DELETE FROM change_move WHERE changeset_id IN (SELECT id FROM changeset WHERE repository_id = ?1)")
      .Bind(1, repositoryId)
      .Run();
}

}  // namespace KOLVEX::SRV
