/*
 * Removes a column from a table of an SQLite file together with the row that describes it in
 * kvx_fields, so that table and catalogue agree that the field does not exist.
 */
#include "OlderTableFile.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

namespace KOLVEX {
namespace TEST {

void DropStoredField(const VCM::CString& strPath, const char* pszTable, const char* pszField)
{
  sqlite3* pHandle = nullptr;
  ASSERT_EQ(sqlite3_open(strPath.ToUTF8String().c_str(), &pHandle), SQLITE_OK);
  // The names are the tests' own, but bound where SQL allows it.
  const std::string strDrop = std::string("ALTER TABLE \"") + pszTable + "\" DROP COLUMN \"" + pszField + "\"";
  EXPECT_EQ(sqlite3_exec(pHandle, strDrop.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(pHandle);
  sqlite3_stmt* pForget = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(pHandle, "DELETE FROM kvx_fields WHERE table_name = ?1 AND name = ?2", -1, &pForget,
                               nullptr),
            SQLITE_OK);
  // SQLITE_STATIC makes no copy, which is enough here because both strings outlive the statement.
  sqlite3_bind_text(pForget, 1, pszTable, -1, SQLITE_STATIC);
  sqlite3_bind_text(pForget, 2, pszField, -1, SQLITE_STATIC);
  EXPECT_EQ(sqlite3_step(pForget), SQLITE_DONE);
  // Exactly one row must go; 0 would mean that the catalogue never listed this field.
  EXPECT_EQ(sqlite3_changes(pHandle), 1) << "the catalogue named the field";
  sqlite3_finalize(pForget);
  sqlite3_close(pHandle);
}

} // namespace TEST
} // namespace KOLVEX
