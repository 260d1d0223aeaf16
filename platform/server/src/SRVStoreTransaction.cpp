/*
 * Tells by SQLite's autocommit state whether a transaction is already open, and follows the file's
 * growth only after the outermost commit.
 */
#include "SRVStoreTransaction.h"

#include <sqlite3.h>

#include "SRVStatement.h"
#include "SRVStoreMapping.h"

namespace KOLVEX::SRV {

CStoreTransaction::CStoreTransaction(sqlite3* db) : m_db(db), m_nested(sqlite3_get_autocommit(db) == 0) {
  CStatement::Exec(db, m_nested ? "SAVEPOINT nested" : "BEGIN IMMEDIATE");
  if (!m_nested) {
    m_pagesBefore = CStoreMapping::Pages(db);
  }
}

CStoreTransaction::~CStoreTransaction() {
  if (!m_done) {
    // ROLLBACK TO undoes the work but leaves the savepoint open, so it is released too.
    sqlite3_exec(m_db, m_nested ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

void CStoreTransaction::Commit() {
  CStatement::Exec(m_db, m_nested ? "RELEASE nested" : "COMMIT");
  // Set after the statement: when COMMIT throws, the destructor still rolls back.
  m_done = true;
  if (!m_nested) {
    CStoreMapping::FollowGrowth(m_db, m_pagesBefore);
  }
}

}  // namespace KOLVEX::SRV
