// The schema the engine makes for the client's local tables, against the
// golden dump kept with the tests; the definitions' lists and their ends;
// and every record class's members against its definitions.

#include "RecordLayoutCheck.h"
#include "TempDir.h"
#include "VDBDatabase.h"
#include "VDBIssueFieldTable.h"
#include "VDBIssueTable.h"
#include "VDBIssueTypeReposTable.h"
#include "VDBIssueTypeTable.h"
#include "VDBIterator.h"
#include "VDBMIMETable.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace KOLVEX;

namespace {

// Checks the local tables from three sides: the SQL and definitions that end up in the database,
// the static definition lists, and the record classes that must agree with them. The dump goes
// past the table classes and reads the database through its SQLite handle, so each table has to be
// asked for its schema before it. A round trip with extreme values then shows that stored fields
// come back unchanged.
std::string Column(sqlite3_stmt* pStatement, int nColumn)
{
  // SQLite returns a null pointer for an SQL NULL, and a std::string must not be built from one.
  const unsigned char* pszText = sqlite3_column_text(pStatement, nColumn);
  return pszText != nullptr ? reinterpret_cast<const char*>(pszText) : "";
}

// The statements that make the tables and indexes, then the stored
// definitions, in a stable order.
std::string Dump(sqlite3* pHandle)
{
  std::string strDump;
  // Each query joins its row into one text column, so the loop reads only column 0. Indexes that
  // SQLite makes by itself have no SQL text and are skipped. The descending type puts a table
  // before its indexes, and the fixed ordering makes the dump independent of the order in which
  // tables were made.
  const char* apszQueries[] = {
    "SELECT sql || ';' FROM sqlite_master WHERE sql IS NOT NULL ORDER BY tbl_name, type DESC, name",
    "SELECT 'INSERT INTO kvx_tables VALUES(''' || name || ''', ' || options || ');' FROM kvx_tables ORDER BY name",
    ("SELECT 'INSERT INTO kvx_fields VALUES(''' || table_name || ''', ' || number || ', ''' || name || ''', ' || type "
     "|| ', ' || options || ');' FROM kvx_fields ORDER BY table_name, number"),
  };
  for (const char* pszQuery : apszQueries)
  {
    sqlite3_stmt* pStatement = nullptr;
    // An ASSERT cannot be used here, because it returns without a value and this function returns
    // a string.
    EXPECT_EQ(sqlite3_prepare_v2(pHandle, pszQuery, -1, &pStatement, nullptr), SQLITE_OK);
    while (sqlite3_step(pStatement) == SQLITE_ROW)
      strDump += Column(pStatement, 0) + "\n";
    sqlite3_finalize(pStatement);
  }
  return strDump;
}

// The length is not stored anywhere: the walk relies on the closing entry and would run past the
// array without it.
template <class TTable>
int CountFields()
{
  int nCount = 0;
  for (const VDB::TFieldDef* pDef = TTable::s_atFieldDefs; !pDef->IsEnd(); ++pDef)
    ++nCount;
  return nCount;
}

template <class TTable>
int CountIndexes()
{
  int nCount = 0;
  for (const VDB::TIndexDef* pIndex = TTable::s_atIndexDefs; !pIndex->IsEnd(); ++pIndex)
    ++nCount;
  return nCount;
}

TEST(LocalTables, SchemaMatchesTheGoldenDump)
{
  TEST::CTempDir dir;
  VDB::CDatabase db;
  db.Open(dir.File("local.db"));
  VDB::CIssueFieldTable fields(&db);
  VDB::CIssueTable issues(&db);
  VDB::CIssueTypeTable types(&db);
  VDB::CIssueTypeReposTable counters(&db);
  VDB::CMIMETable mime(&db);
  VDB::CTable* apTables[] = {&fields, &issues, &types, &counters, &mime};
  // The returned schema is not needed; the call is made so that the table exists in the database
  // before the dump.
  for (VDB::CTable* pTable : apTables)
    pTable->GetSchema();

  std::filesystem::path golden = std::filesystem::path(KOLVEX_CONNECTION_GOLDEN_DIR) / "local-tables.sql";
  std::ifstream file(golden);
  ASSERT_TRUE(file.good()) << golden;
  // The extra parentheses around the first iterator keep this line from being parsed as a function
  // declaration.
  std::string strGolden((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Dump(db.GetHandle()), strGolden);
}

TEST(LocalTables, DefinitionListsEndAtTheirZeroEntries)
{
  // These counts leave out the closing entry. A definition added to a table changes its number
  // here and the golden dump as well.
  EXPECT_EQ(CountFields<VDB::CIssueFieldTable>(), 12);
  EXPECT_EQ(CountFields<VDB::CIssueTable>(), 8);
  EXPECT_EQ(CountFields<VDB::CIssueTypeTable>(), 9);
  EXPECT_EQ(CountFields<VDB::CIssueTypeReposTable>(), 9);
  EXPECT_EQ(CountFields<VDB::CMIMETable>(), 5);
  EXPECT_EQ(CountIndexes<VDB::CIssueFieldTable>(), 2);
  EXPECT_EQ(CountIndexes<VDB::CIssueTable>(), 5);
  EXPECT_EQ(CountIndexes<VDB::CIssueTypeTable>(), 2);
  EXPECT_EQ(CountIndexes<VDB::CIssueTypeReposTable>(), 1);
  EXPECT_EQ(CountIndexes<VDB::CMIMETable>(), 1);
}

TEST(LocalTables, RecordsFollowTheirDefinitions)
{
  // Tables and records are paired by hand, so a new table needs its own line.
  TEST::ExpectRecordLayout<VDB::CIssueFieldTable, VDB::TIssueFieldRecord>();
  TEST::ExpectRecordLayout<VDB::CIssueTable, VDB::TIssueRecord>();
  TEST::ExpectRecordLayout<VDB::CIssueTypeTable, VDB::TIssueTypeRecord>();
  TEST::ExpectRecordLayout<VDB::CIssueTypeReposTable, VDB::TIssueTypeReposRecord>();
  TEST::ExpectRecordLayout<VDB::CMIMETable, VDB::TMIMERecord>();
}

TEST(LocalTables, EveryKindOfFieldRoundTrips)
{
  TEST::CTempDir dir;
  VDB::CDatabase db;
  db.Open(dir.File("local.db"));
  VDB::CIssueTypeReposTable table(&db);
  VDB::CIterator<VDB::TIssueTypeReposRecord> it(&table, 0, nullptr);
  VDB::TIssueTypeReposRecord record;
  // The values have their top bit set or fill the whole width of the field, so a conversion
  // through a signed or narrower type would show up as a difference.
  record.ID = 0xFFFFFFFF;
  record.NextIssueNo = 0x80000000;
  record.LastChangeYear = 0xFFFF;
  record.LastChangeDay = 31;
  record.anNextIssueUser.Add(0xDEADBEEF);
  record.anNextIssueUser.Add(1);
  // Accented letters check that text outside ASCII survives storage.
  record.Properties.SetString(3, L"\u00e9t\u00e9");
  ASSERT_TRUE(it.Add(&record, false));
  VDB::TIssueTypeReposRecord read;
  read.ID = 0xFFFFFFFF;
  ASSERT_TRUE(it.GetEqual(&read, false));
  // Equality of these records does not look at Properties, so they are compared separately below.
  EXPECT_TRUE(read == record);
  ASSERT_EQ(read.anNextIssueUser.GetCount(), 2);
  EXPECT_EQ(read.anNextIssueUser[0], 0xDEADBEEFu);
  EXPECT_TRUE(read.Properties == record.Properties) << "the table carries what a copy leaves out";
}

} // namespace
