/*
 * Keeps, in a table of its own, at most one origin workspace for a changeset.
 */
#include "SRVChangesetOrigin.h"

#include "SRVStatement.h"

namespace KOLVEX::SRV {

void CChangesetOrigin::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS changeset_origin (changeset_id INTEGER PRIMARY KEY, "
                   "workspace_id INTEGER NOT NULL)");
}

void CChangesetOrigin::Note(std::uint32_t changesetId, std::uint32_t workspaceId, std::uint32_t userId,
                            std::uint32_t repositoryId) {
  // The SELECT yields a row only when id, user and repository all match; otherwise nothing is
  // inserted and an earlier row of the changeset stays.
  CStatement(m_db,
             "INSERT OR REPLACE INTO changeset_origin (changeset_id, workspace_id) "
             "SELECT ?1, id FROM workspace WHERE id = ?2 AND user_id = ?3 AND repository_id = ?4")
      .Bind(1, changesetId)
      .Bind(2, workspaceId)
      .Bind(3, userId)
      .Bind(4, repositoryId)
      .Run();
}

}  // namespace KOLVEX::SRV
