#include "SRVStoreTransaction.h"

#include <sqlite3.h>

#include "SRVStatement.h"

namespace KOLVEX::SRV {

CStoreTransaction::CStoreTransaction(sqlite3* db) : m_db(db) { CStatement::Exec(db, "BEGIN IMMEDIATE"); }

CStoreTransaction::~CStoreTransaction() {
  if (!m_done) {
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

void CStoreTransaction::Commit() {
  CStatement::Exec(m_db, "COMMIT");
  m_done = true;
}

}  // namespace KOLVEX::SRV
