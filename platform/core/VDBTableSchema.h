#pragma once
// A table's definitions, checked once and turned into SQL. Names come only
// from the static definitions and are checked to be plain identifiers before
// they are quoted into statements; values always travel as parameters.

#include "VDBFieldDef.h"
#include "VDBIndexDef.h"

#include <string>
#include <vector>

namespace KOLVEX {
namespace VDB {

class CDatabase;
class CTable;

class CTableSchema
{
public:
  // The walks a cursor starts: from an end, from a key, or on from the
  // current row (its key and row number), forwards or backwards.
  enum TWalk
  {
    walkFirst,
    walkLast,
    walkFromKey,
    walkToKey,
    walkAfterRow,
    walkBeforeRow
  };

  explicit CTableSchema(CTable& table);

  // Creates the table, its indexes and its stored definition when the file
  // has none, or checks the stored definition against this one.
  void CreateIn(CDatabase& database, CTable* pTable) const;

  int GetFieldCount() const { return static_cast<int>(m_aFields.size()); }
  const TFieldDef& GetField(int nField) const { return m_aFields[nField]; }
  int GetIndexCount() const { return static_cast<int>(m_aIndexes.size()); }
  const TIndexDef& GetIndex(int nIndex) const { return m_aIndexes[nIndex]; }

  // Parameters: the values of the first nFiltered key fields, then, for the
  // key walks, the key fields, and for the row walks also the row number.
  // Made once per table: a cursor that moves row by row asks for one each
  // time it starts a walk.
  std::string GetWalkSQL(int nIndex, TWalk eWalk, int nFiltered) const;
  // The rows of each value of the index's first key field, by that value;
  // no parameters.
  std::string GetCountSQL(int nIndex) const;
  // Parameters: every field in definition order.
  const std::string& GetInsertSQL() const { return m_strInsert; }
  // The same for INSERT_BATCH_ROWS rows in one statement: every field of
  // the first row, then of the next.
  const std::string& GetInsertBatchSQL() const { return m_strInsertBatch; }
  // Rows of one statement of a bulk add: the statement's own work of each
  // run is shared by them, while its parameters stay far below SQLite's
  // limit for any of the tables.
  static const int INSERT_BATCH_ROWS = 32;
  // Parameters: every field, then the key fields of index 0.
  const std::string& GetUpdateSQL() const { return m_strUpdate; }
  // Parameters: the key fields of index 0.
  const std::string& GetDeleteSQL() const { return m_strDelete; }

private:
  void ReadDefinitions(CTable& table);
  void BuildStatements();
  std::string BuildWalkSQL(int nIndex, TWalk eWalk, int nFiltered) const;
  std::string KeyList(const TIndexDef& index, const char* pszSuffix) const;
  std::string CreateTableSQL() const;
  std::string CreateIndexSQL(int nIndex) const;
  // Accepts a stored definition that lacks this one's last fields, and
  // adds them.
  void CheckStored(CDatabase& database, CTable* pTable) const;
  void AddFields(CDatabase& database, CTable* pTable, int nFrom) const;
  void Store(CDatabase& database, CTable* pTable) const;
  // The stored definition's rows of the fields from that number on.
  void StoreFields(CDatabase& database, CTable* pTable, int nFrom) const;

  std::string m_strName;
  std::string m_strQuotedName;
  unsigned int m_nOptions;
  std::vector<TFieldDef> m_aFields;
  std::vector<std::string> m_aQuotedFields;
  std::vector<TIndexDef> m_aIndexes;
  std::string m_strSelect;
  // By index, walk and number of filtered key fields (0 to the key count).
  std::vector<std::vector<std::vector<std::string>>> m_aWalks;
  std::string m_strInsert;
  std::string m_strInsertBatch;
  std::string m_strUpdate;
  std::string m_strDelete;
};

} // namespace VDB
} // namespace KOLVEX
