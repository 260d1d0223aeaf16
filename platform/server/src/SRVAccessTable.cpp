/*
 * Reads and replaces the access list of one kind, whose order lives in a position column that
 * Replace numbers from 0 and Read sorts by.
 */
#include "SRVAccessTable.h"

#include "SRVStatement.h"

namespace KOLVEX::SRV {

CAccessTable::TEntries CAccessTable::Read() const {
  TEntries entries;
  CStatement rows(m_db, "SELECT user_id, permission FROM access_entry WHERE kind = ?1 ORDER BY position",
                  CStatement::TKept{});
  rows.Bind(1, m_kind);
  while (rows.Step()) {
    entries.emplace_back(static_cast<std::uint32_t>(rows.Int(0)), static_cast<std::uint32_t>(rows.Int(1)));
  }
  return entries;
}

void CAccessTable::Replace(const TEntries& entries) {
  // Delete and inserts share one transaction, so a failure between them leaves the old list in
  // place rather than a shortened one.
  CStoreTransaction transaction(m_db);
  CStatement(m_db, "DELETE FROM access_entry WHERE kind = ?1").Bind(1, m_kind).Run();
  long long position = 0;
  for (const auto& [user, permission] : entries) {
    CStatement(m_db, "INSERT INTO access_entry (kind, position, user_id, permission) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, m_kind)
        .Bind(2, position++)
        .Bind(3, user)
        .Bind(4, permission)
        .Run();
  }
  transaction.Commit();
}

}  // namespace KOLVEX::SRV
