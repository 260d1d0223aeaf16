/*
 * Writes rows straight into a local server's SQLite store, over a connection opened for the one
 * call and closed at its end. The seeding functions open no transaction, so each INSERT commits by
 * itself and copies made before a failure stay.
 */
#include "BenchServerStore.h"

#include <sqlite3.h>

namespace KOLVEX {
namespace BENCH {

sqlite3* OpenServerStore(const std::string& strStore)
{
  sqlite3* pDb = nullptr;
  // Without SQLITE_OPEN_CREATE a missing store is an error, not a new empty file. A failed open
  // can still hand out a handle, which has to be closed.
  if (sqlite3_open_v2(strStore.c_str(), &pDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
  {
    sqlite3_close(pDb);
    return nullptr;
  }
  sqlite3_busy_timeout(pDb, 5000);
  return pDb;
}

bool RunOnServerStore(const std::string& strStore, const std::string& strSql)
{
  sqlite3* pDb = OpenServerStore(strStore);
  if (pDb == nullptr)
    return false;
  const bool bDone = sqlite3_exec(pDb, strSql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(pDb);
  return bDone;
}

bool StoreMergeRules(const std::string& strStore, int nRules, bool bAlternateFlags)
{
  // The recursive query counts i from 1 to nRules, one row each: 4 rules with bAlternateFlags get
  // the flags 1, 0, 1, 0.
  const std::string strSql = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                             std::to_string(nRules) +
                             ") INSERT INTO merge_path (repository_id, source_stream_id, dest_stream_id, flags) "
                             "SELECT 1, 3, 2, " +
                             std::string(bAlternateFlags ? "i % 2" : "0") + " FROM n;";
  return RunOnServerStore(strStore, strSql);
}

bool CopyNewestChangesetItems(const std::string& strStore, uint32_t nStream, uint32_t nSeeded, uint32_t nItems)
{
  sqlite3* pDB = OpenServerStore(strStore);
  bool bDone = pDB != nullptr;
  sqlite3_stmt* pCopy = nullptr;
  // Copies sit at position 10000 and up, so "position < ?2" keeps a later copy from taking in
  // earlier ones.
  bDone = bDone && sqlite3_prepare_v2(
                     pDB,
                     "INSERT INTO change_item (changeset_id, position, path, action, content) "
                     "SELECT changeset_id, position + ?1 * ?2, 'copy' || ?1 || '/' || path, action, content "
                     "FROM change_item WHERE changeset_id = (SELECT MAX(id) FROM changeset WHERE stream_id = ?3) "
                     "AND position < ?2 LIMIT ?4",
                     -1, &pCopy, nullptr) == SQLITE_OK;
  // The seeded rows are the first block: 1000 seeded and 10000 wanted make copies 1 to 9. Blocks
  // are copied whole, so 300 and 1000 end at 1200.
  for (uint32_t nCopy = 1; bDone && nCopy * nSeeded < nItems; ++nCopy)
  {
    // Positions apart from every copy's, however the seed numbered its own.
    bDone = sqlite3_bind_int(pCopy, 1, static_cast<int>(nCopy)) == SQLITE_OK &&
            sqlite3_bind_int(pCopy, 2, 10000) == SQLITE_OK &&
            sqlite3_bind_int(pCopy, 4, static_cast<int>(nSeeded)) == SQLITE_OK &&
            sqlite3_bind_int(pCopy, 3, static_cast<int>(nStream)) == SQLITE_OK && sqlite3_step(pCopy) == SQLITE_DONE;
    // A stepped statement must be reset before it takes new bindings.
    sqlite3_reset(pCopy);
  }
  // Both calls accept null, so a failed open or prepare ends here too.
  sqlite3_finalize(pCopy);
  sqlite3_close(pDB);
  return bDone;
}

} // namespace BENCH
} // namespace KOLVEX
