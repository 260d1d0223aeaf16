#include "BenchServerStore.h"

#include <sqlite3.h>

namespace KOLVEX {
namespace BENCH {

sqlite3* OpenServerStore(const std::string& strStore)
{
  sqlite3* pDb = nullptr;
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
  const std::string strSql = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                             std::to_string(nRules) +
                             ") INSERT INTO merge_path (repository_id, source_stream_id, dest_stream_id, flags) "
                             "SELECT 1, 3, 2, " +
                             std::string(bAlternateFlags ? "i % 2" : "0") + " FROM n;";
  return RunOnServerStore(strStore, strSql);
}

} // namespace BENCH
} // namespace KOLVEX
