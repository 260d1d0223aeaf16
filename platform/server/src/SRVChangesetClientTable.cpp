#include "SRVChangesetClientTable.h"

#include "SRVStatement.h"

namespace KOLVEX::SRV {

void CChangesetClientTable::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS changeset_client (changeset_id INTEGER PRIMARY KEY, "
                   "client_name TEXT NOT NULL)");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS stream_source (stream_id INTEGER PRIMARY KEY, "
                   "source_stream_id INTEGER NOT NULL, source_changeset_id INTEGER NOT NULL)");
  // The changeset lists ask of every changeset whether a merge wrote it.
  CStatement::Exec(db, "CREATE INDEX IF NOT EXISTS merge_log_changeset ON merge_log (changeset_id)");
}

void CChangesetClientTable::Note(std::uint32_t changesetId, const std::string& clientName) {
  CStatement(m_db, "INSERT OR REPLACE INTO changeset_client (changeset_id, client_name) VALUES (?1, ?2)")
      .Bind(1, changesetId)
      .Bind(2, clientName)
      .Run();
}

void CChangesetClientTable::Stamp(std::uint32_t changesetId, const std::string& clientName, std::int64_t time) {
  Note(changesetId, clientName);
  CStatement(m_db, "INSERT OR REPLACE INTO changeset_user (changeset_id, user_id, time) VALUES (?1, 0, ?2)")
      .Bind(1, changesetId)
      .Bind(2, static_cast<long long>(time))
      .Run();
}

void CChangesetClientTable::SeedDemo(std::uint32_t repositoryId) {
  // The n-th changeset's time is n - 1 hours after the start: the order of
  // the numbers is the order in time.
  // Only the changesets without a submitter are the seed's: in a demo store
  // seeded before clients were kept, a user's submits have one.
  CStatement(m_db,
             "INSERT OR IGNORE INTO changeset_client (changeset_id, client_name) "
             "SELECT id, 'demo@localhost' FROM changeset WHERE repository_id = ?1 "
             "AND id NOT IN (SELECT changeset_id FROM changeset_user)")
      .Bind(1, repositoryId)
      .Run();
  CStatement(m_db,
             "INSERT OR IGNORE INTO changeset_user (changeset_id, user_id, time) "
             "SELECT id, 0, ?2 + 3600 * (ROW_NUMBER() OVER (ORDER BY id) - 1) FROM changeset "
             "WHERE repository_id = ?1")
      .Bind(1, repositoryId)
      .Bind(2, kDemoStart)
      .Run();
}

void CChangesetClientTable::NameSubmitter(std::uint32_t fromChangeset, std::uint32_t userId,
                                          const std::string& clientName) {
  CStatement(m_db,
             "UPDATE changeset_user SET user_id = ?1 WHERE user_id = 0 AND changeset_id >= ?2 AND changeset_id IN "
             "(SELECT changeset_id FROM changeset_client WHERE client_name = ?3)")
      .Bind(1, userId)
      .Bind(2, fromChangeset)
      .Bind(3, clientName)
      .Run();
}

}  // namespace KOLVEX::SRV
