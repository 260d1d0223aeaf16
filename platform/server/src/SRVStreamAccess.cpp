#include "SRVStreamAccess.h"

#include "SRVStatement.h"
#include "SRVStoreTransaction.h"

namespace KOLVEX::SRV {

namespace {

// Deeper than any stream tree the server makes; a cycle ends here.
constexpr int kMaxDepth = 64;

}  // namespace

void CStreamAccess::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS stream_access (stream_id INTEGER NOT NULL, position INTEGER NOT NULL, "
                   "user_id INTEGER NOT NULL, permission INTEGER NOT NULL, PRIMARY KEY (stream_id, position))");
}

bool CStreamAccess::Grants(std::uint32_t streamId, std::uint32_t userId, std::uint32_t permission) const {
  CStatement granted(m_db,
                     "WITH list AS (SELECT user_id, permission FROM stream_access WHERE stream_id = ?3 "
                     "UNION ALL SELECT user_id, permission FROM access_entry WHERE kind = 1 "
                     "AND NOT EXISTS (SELECT 1 FROM stream_access WHERE stream_id = ?3)) "
                     "SELECT 1 FROM list a WHERE (a.permission & ?2) != 0 AND (a.user_id = 0 OR a.user_id = ?1 OR "
                     "EXISTS (SELECT 1 FROM group_member m WHERE m.group_id = a.user_id AND m.user_id = ?1))");
  granted.Bind(1, userId).Bind(2, permission).Bind(3, streamId);
  return granted.Step();
}

void CStreamAccess::Replace(std::uint32_t streamId, const TEntries& entries) {
  CStoreTransaction transaction(m_db);
  CStatement(m_db, "DELETE FROM stream_access WHERE stream_id = ?1").Bind(1, streamId).Run();
  long long position = 0;
  for (const auto& [user, permission] : entries) {
    CStatement(m_db, "INSERT INTO stream_access (stream_id, position, user_id, permission) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, streamId)
        .Bind(2, position++)
        .Bind(3, user)
        .Bind(4, permission)
        .Run();
  }
  transaction.Commit();
}

std::string CStreamAccess::PathOf(std::uint32_t streamId) const {
  std::string path;
  long long at = streamId;
  for (int depth = 0; depth < kMaxDepth && at != 0; ++depth) {
    CStatement stream(m_db, "SELECT name, COALESCE(parent_id, 0) FROM stream WHERE id = ?1");
    stream.Bind(1, at);
    if (!stream.Step()) {
      break;
    }
    path = "/" + stream.Text(0) + path;
    at = stream.Int(1);
  }
  return path;
}

}  // namespace KOLVEX::SRV
