#pragma once
// The local server's store read as text, for tests that show what a call
// wrote: the rows of a query, their columns joined by '|', the rows by ';',
// a NULL read as "null". The store is opened read-only for each query.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace KOLVEX::SRV::TEST {

inline std::string StoreRows(const std::string& strStore, const char* pszSql)
{
  sqlite3* pDb = nullptr;
  EXPECT_EQ(sqlite3_open_v2(strStore.c_str(), &pDb, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* pRows = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(pDb, pszSql, -1, &pRows, nullptr), SQLITE_OK) << sqlite3_errmsg(pDb);
  std::string strRows;
  while (pRows != nullptr && sqlite3_step(pRows) == SQLITE_ROW)
  {
    if (!strRows.empty())
      strRows += ";";
    for (int i = 0; i < sqlite3_column_count(pRows); ++i)
    {
      const unsigned char* pText = sqlite3_column_text(pRows, i);
      strRows += (i > 0 ? "|" : "") + std::string(pText != nullptr ? reinterpret_cast<const char*>(pText) : "null");
    }
  }
  sqlite3_finalize(pRows);
  sqlite3_close(pDb);
  return strRows;
}

} // namespace KOLVEX::SRV::TEST
