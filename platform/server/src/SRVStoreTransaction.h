#pragma once

struct sqlite3;

namespace KOLVEX::SRV {

// BEGIN IMMEDIATE now, ROLLBACK unless Commit ran. Inside another
// transaction it is a savepoint of that one: its Commit keeps the work for
// the outer Commit, and without it only its own work is undone.
class CStoreTransaction {
public:
  explicit CStoreTransaction(sqlite3* db);
  ~CStoreTransaction();
  CStoreTransaction(const CStoreTransaction&) = delete;
  CStoreTransaction& operator=(const CStoreTransaction&) = delete;
  void Commit();

private:
  sqlite3* m_db;
  bool m_nested;
  bool m_done = false;
  // The store's size when the outermost transaction began.
  long long m_pagesBefore = 0;
};

}  // namespace KOLVEX::SRV
