#pragma once

struct sqlite3;

namespace KOLVEX::SRV {

// BEGIN IMMEDIATE now, ROLLBACK unless Commit ran.
class CStoreTransaction {
public:
  explicit CStoreTransaction(sqlite3* db);
  ~CStoreTransaction();
  CStoreTransaction(const CStoreTransaction&) = delete;
  CStoreTransaction& operator=(const CStoreTransaction&) = delete;
  void Commit();

private:
  sqlite3* m_db;
  bool m_done = false;
};

}  // namespace KOLVEX::SRV
