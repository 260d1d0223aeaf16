/*
 * Remembers which changeset a submit token produced, so that a repeated submit can be recognised
 * by Find before a second changeset is made.
 */
#include "SRVSubmitTokenTable.h"

#include "SRVStatement.h"

namespace KOLVEX::SRV {

void CSubmitTokenTable::CreateTables(sqlite3* db) {
  // The primary key allows one token per changeset, the UNIQUE pair one changeset per token in a
  // repository. The plain INSERT in Note therefore fails on a repeat instead of replacing the row.
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS submit_token (changeset_id INTEGER PRIMARY KEY, "
                   "repository_id INTEGER NOT NULL, token TEXT NOT NULL, UNIQUE (repository_id, token))");
}

void CSubmitTokenTable::Note(std::uint32_t repositoryId, const std::string& token, std::uint32_t changesetId) {
  CStatement(m_db, "INSERT INTO submit_token (changeset_id, repository_id, token) VALUES (?1, ?2, ?3)")
      .Bind(1, changesetId)
      .Bind(2, repositoryId)
      .Bind(3, token)
      .Run();
}

std::optional<std::uint32_t> CSubmitTokenTable::Find(std::uint32_t repositoryId, const std::string& token) {
  CStatement find(m_db, "SELECT changeset_id FROM submit_token WHERE repository_id = ?1 AND token = ?2");
  find.Bind(1, repositoryId).Bind(2, token);
  if (!find.Step()) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(find.Int(0));
}

}  // namespace KOLVEX::SRV
