/*
 * Turns a table's static definitions into checked copies and finished SQL text, then brings the
 * table in a database file into line with them. The constructor checks the definitions before it
 * builds statements, because the statements are put together from the quoted names and index keys
 * that the check leaves behind. CreateIn works later on a given database: it looks the table up in
 * two catalogue tables, then either creates and records it or compares the recorded fields and
 * adds those missing at the end. All of that runs inside one savepoint, so a failure leaves the
 * file as it was.
 */
#include "VDBTableSchema.h"

#include "VDBDatabase.h"
#include "VDBDatabaseError.h"
#include "VDBStatement.h"
#include "VDBTable.h"

#include <wx/string.h>

#include <set>

namespace KOLVEX {
namespace VDB {

namespace {

// Safe to run on each CreateIn, since both tables are made only when absent. The two-part primary
// key allows one row per field number of a table.
const char CATALOGUE_SQL[] =
  "CREATE TABLE IF NOT EXISTS \"kvx_tables\"(\"name\" TEXT PRIMARY KEY NOT NULL, \"options\" INTEGER NOT NULL);"
  "CREATE TABLE IF NOT EXISTS \"kvx_fields\"(\"table_name\" TEXT NOT NULL, \"number\" INTEGER NOT NULL, "
  "\"name\" TEXT NOT NULL, \"type\" INTEGER NOT NULL, \"options\" INTEGER NOT NULL, "
  "PRIMARY KEY(\"table_name\", \"number\"))";

// Plain identifiers only: [A-Za-z_][A-Za-z0-9_]*.
bool IsIdentifier(const std::string& strName)
{
  if (strName.empty())
    return false;
  for (size_t i = 0; i < strName.size(); ++i)
  {
    char c = strName[i];
    bool bLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    // A digit passes from the second character on: "a1" is accepted, "1a" is not.
    if (!bLetter && !(i > 0 && c >= '0' && c <= '9'))
      return false;
  }
  return true;
}

// Folds ASCII letters only, which is enough for names that IsIdentifier has accepted and matches
// how SQLite compares identifiers.
std::string Lower(const std::string& strName)
{
  std::string strLower(strName);
  for (char& c : strLower)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return strLower;
}

bool IsKnownType(uint32_t nType)
{
  switch (nType)
  {
  case TFieldDef::ftByte:
  case TFieldDef::ftWord:
  case TFieldDef::ftDWord:
  case TFieldDef::ftString:
  case TFieldDef::ftLongString:
  case TFieldDef::ftIntList:
  case TFieldDef::ftProperties:
    return true;
  default:
    return false;
  }
}

// The integer types share the default, so a type added to IsKnownType but not here would be stored
// as INTEGER.
const char* ColumnType(uint32_t nType)
{
  switch (nType)
  {
  case TFieldDef::ftString:
  case TFieldDef::ftLongString:
    return "TEXT";
  case TFieldDef::ftIntList:
  case TFieldDef::ftProperties:
    return "BLOB";
  default:
    return "INTEGER";
  }
}

// Does not double quotes inside the name, so it relies on IsIdentifier having passed the name
// first.
std::string Quote(const std::string& strName)
{
  return "\"" + strName + "\"";
}

std::string ToUTF8(const wchar_t* pszText)
{
  return VCM::CString(pszText).ToUTF8String();
}

// The message must hold exactly one %s, which takes the name converted from UTF-8.
[[noreturn]] void Refuse(CTable* pTable, const wchar_t* pszWhat, const std::string& strName)
{
  VCM::CString strError;
  strError.DoFormatUnicode(pszWhat, wxString::FromUTF8(strName).wc_str());
  throw EDatabaseError(pTable, strError);
}

// Params(3) gives "?,?,?" and Params(0) an empty string.
std::string Params(int nCount)
{
  std::string strParams;
  for (int i = 0; i < nCount; ++i)
    strParams += i == 0 ? "?" : ",?";
  return strParams;
}

} // namespace

CTableSchema::CTableSchema(CTable& table) : m_nOptions(0)
{
  ReadDefinitions(table);
  BuildStatements();
}

void CTableSchema::ReadDefinitions(CTable& table)
{
  const TFileDef* pFileDef = table.GetFileDef();
  if (pFileDef == nullptr || pFileDef->pszName == nullptr)
    throw EDatabaseError(&table, VCM::CString(L"The table has no name"));
  m_strName = ToUTF8(pFileDef->pszName);
  // rfind from position 0 tests for a prefix. "kvx_" is kept for the catalogue tables and
  // "sqlite_" is reserved by SQLite; both are compared in lower case because SQLite ignores case
  // in table names.
  if (!IsIdentifier(m_strName) || Lower(m_strName).rfind("kvx_", 0) == 0 || Lower(m_strName).rfind("sqlite_", 0) == 0)
    Refuse(&table, L"The table name '%s' is not allowed", m_strName);
  m_strQuotedName = Quote(m_strName);
  m_nOptions = pFileDef->nOptions;

  // Seeded with SQLite's names for the row number: a column called rowid would hide the one that
  // the select and the walks use. Names are entered in lower case, so "Name" and "name" count as
  // duplicates.
  std::set<std::string> aSeen = {"rowid", "oid", "_rowid_"};
  for (const TFieldDef* pDef = table.GetFieldDefs(); pDef != nullptr && !pDef->IsEnd(); ++pDef)
  {
    // A null name becomes an empty one, which IsIdentifier refuses.
    std::string strField = pDef->pszName != nullptr ? ToUTF8(pDef->pszName) : std::string();
    if (!IsIdentifier(strField) || !aSeen.insert(Lower(strField)).second)
      Refuse(&table, L"The field name '%s' is not allowed", strField);
    if (!IsKnownType(pDef->nType))
      Refuse(&table, L"The field '%s' has an unknown type", strField);
    m_aFields.push_back(*pDef);
    m_aQuotedFields.push_back(Quote(strField));
  }
  const CRecordLayout& layout = table.GetLayout();
  // The counts must agree before the loop below, which takes the layout's field and the definition
  // at the same position.
  if (m_aFields.empty() || layout.GetCount() != GetFieldCount())
    throw EDatabaseError(&table, VCM::CString(L"The record's members do not match the field definitions"));
  for (int i = 0; i < GetFieldCount(); ++i)
    if (!layout.GetField(i).FitsType(m_aFields[i].nType))
      Refuse(&table, L"The record member of field '%s' does not fit its type", ToUTF8(m_aFields[i].pszName));

  for (const TIndexDef* pIndex = table.GetIndexDefs(); pIndex != nullptr && !pIndex->IsEnd(); ++pIndex)
  {
    // The key count is checked first so that the loop cannot read past the end of anKeyFields.
    // Each key is a position in the field list, which is why the fields are read before the
    // indexes.
    bool bValid = pIndex->nKeyCount <= TIndexDef::MAX_KEY_FIELDS && pIndex->nFlag <= TIndexDef::idxDuplicates;
    for (int k = 0; bValid && k < pIndex->nKeyCount; ++k)
      bValid = pIndex->anKeyFields[k] < m_aFields.size();
    if (!bValid)
      Refuse(&table, L"An index of table '%s' is not valid", m_strName);
    m_aIndexes.push_back(*pIndex);
  }
  // Rows are changed and deleted by their primary key, the first index.
  if (m_aIndexes.empty() || !m_aIndexes[0].IsUnique())
    Refuse(&table, L"The first index of table '%s' is not unique", m_strName);
}

// The suffix follows each field, not the whole list: keys A and B with " DESC" give "A" DESC,"B"
// DESC, as ORDER BY needs.
std::string CTableSchema::KeyList(const TIndexDef& index, const char* pszSuffix) const
{
  std::string strList;
  for (int k = 0; k < index.nKeyCount; ++k)
    strList += (k == 0 ? "" : ",") + m_aQuotedFields[index.anKeyFields[k]] + pszSuffix;
  return strList;
}

void CTableSchema::BuildStatements()
{
  std::string strColumns;
  for (size_t i = 0; i < m_aQuotedFields.size(); ++i)
    strColumns += (i == 0 ? "" : ",") + m_aQuotedFields[i];
  // The row number comes after the fields, so its result column equals the field count and the
  // fields keep their own positions.
  m_strSelect = "SELECT " + strColumns + ",rowid FROM " + m_strQuotedName;
  const std::string strRow = "(" + Params(GetFieldCount()) + ")";
  m_strInsert = "INSERT INTO " + m_strQuotedName + "(" + strColumns + ") VALUES" + strRow;
  // Starts from the one-row insert and adds 31 more groups to reach 32 rows. A table of 12 fields
  // then takes 384 parameters.
  m_strInsertBatch = m_strInsert;
  for (int i = 1; i < INSERT_BATCH_ROWS; ++i)
    m_strInsertBatch += "," + strRow;

  std::string strPrimary;
  const TIndexDef& primary = m_aIndexes[0];
  for (int k = 0; k < primary.nKeyCount; ++k)
    strPrimary += (k == 0 ? "" : " AND ") + m_aQuotedFields[primary.anKeyFields[k]] + "=?";
  // Key fields are set too, so an update can change a row's key; the WHERE parameters must then
  // carry the key the row still has in the file.
  std::string strSet;
  for (size_t i = 0; i < m_aQuotedFields.size(); ++i)
    strSet += (i == 0 ? "" : ",") + m_aQuotedFields[i] + "=?";
  m_strUpdate = "UPDATE " + m_strQuotedName + " SET " + strSet + " WHERE " + strPrimary;
  m_strDelete = "DELETE FROM " + m_strQuotedName + " WHERE " + strPrimary;

  m_aWalks.resize(m_aIndexes.size());
  for (int i = 0; i < GetIndexCount(); ++i)
  {
    // Texts are pushed in the order of the enum and of the filter count, because GetWalkSQL uses
    // both as subscripts. An index of three keys gets counts 0 to 3, so four texts for each of the
    // six walks.
    for (int w = walkFirst; w <= walkBeforeRow; ++w)
    {
      std::vector<std::string> aFiltered;
      for (int f = 0; f <= m_aIndexes[i].nKeyCount; ++f)
        aFiltered.push_back(BuildWalkSQL(i, static_cast<TWalk>(w), f));
      m_aWalks[i].push_back(std::move(aFiltered));
    }
  }
}

std::string CTableSchema::GetWalkSQL(int nIndex, TWalk eWalk, int nFiltered) const
{
  if (nIndex >= 0 && nIndex < GetIndexCount() && eWalk >= walkFirst && eWalk <= walkBeforeRow && nFiltered >= 0 &&
      nFiltered <= m_aIndexes[nIndex].nKeyCount)
    return m_aWalks[nIndex][eWalk][nFiltered];
  return BuildWalkSQL(nIndex, eWalk, nFiltered);
}

std::string CTableSchema::BuildWalkSQL(int nIndex, TWalk eWalk, int nFiltered) const
{
  const TIndexDef& index = m_aIndexes[nIndex];
  std::string strWhere;
  // The filter pins the leading key fields and comes first in the text, so its parameters are
  // bound before those of the walk.
  for (int k = 0; k < nFiltered; ++k)
    strWhere += (k == 0 ? "" : " AND ") + m_aQuotedFields[index.anKeyFields[k]] + "=?";
  auto addCondition = [&](const std::string& strCondition) {
    strWhere += (strWhere.empty() ? "" : " AND ") + strCondition;
  };
  // SQLite compares row values from left to right: (A,B)>=(2,5) matches (2,7) and (3,1) but not
  // (2,4). Separate conditions on A and B would lose (3,1).
  std::string strKeys = "(" + KeyList(index, "") + ")";
  // The row number separates rows with equal keys in an index that allows duplicates. After key 4
  // in row 10 comes key 4 in row 11, and the strict comparison leaves out the current row.
  std::string strRowKeys = "(" + KeyList(index, "") + ",rowid)";
  switch (eWalk)
  {
  case walkFromKey:
    addCondition(strKeys + ">=(" + Params(index.nKeyCount) + ")");
    break;
  case walkToKey:
    addCondition(strKeys + "<=(" + Params(index.nKeyCount) + ")");
    break;
  case walkAfterRow:
    addCondition(strRowKeys + ">(" + Params(index.nKeyCount + 1) + ")");
    break;
  case walkBeforeRow:
    addCondition(strRowKeys + "<(" + Params(index.nKeyCount + 1) + ")");
    break;
  default:
    break;
  }
  // Backward walks reverse every key field and the row number together, so the first row returned
  // is the one nearest to the starting point.
  bool bBackwards = eWalk == walkLast || eWalk == walkToKey || eWalk == walkBeforeRow;
  std::string strOrder = bBackwards ? KeyList(index, " DESC") + ",rowid DESC" : KeyList(index, "") + ",rowid";
  return m_strSelect + (strWhere.empty() ? "" : " WHERE " + strWhere) + " ORDER BY " + strOrder;
}

// Needs an index with at least one key field, which CTable::CountByFirstKey checks before it
// calls.
std::string CTableSchema::GetCountSQL(int nIndex) const
{
  const std::string& strField = m_aQuotedFields[m_aIndexes[nIndex].anKeyFields[0]];
  return "SELECT " + strField + ",COUNT(*) FROM " + m_strQuotedName + " GROUP BY " + strField;
}

// Declares no primary key, so uniqueness comes from index 0. Without IF NOT EXISTS, a table that
// is in the file but not in the catalogue makes this fail, and CreateIn undoes its work.
std::string CTableSchema::CreateTableSQL() const
{
  std::string strSQL = "CREATE TABLE " + m_strQuotedName + "(";
  for (int i = 0; i < GetFieldCount(); ++i)
    strSQL += (i == 0 ? "" : ", ") + m_aQuotedFields[i] + " " + ColumnType(m_aFields[i].nType) + " NOT NULL";
  return strSQL + ")";
}

// Named by position, such as "user_issue_idx0". An index already in the file under that name is
// kept as it is.
std::string CTableSchema::CreateIndexSQL(int nIndex) const
{
  const TIndexDef& index = m_aIndexes[nIndex];
  return std::string(index.IsUnique() ? "CREATE UNIQUE INDEX" : "CREATE INDEX") + " IF NOT EXISTS " +
         Quote(m_strName + "_idx" + std::to_string(nIndex)) + " ON " + m_strQuotedName + "(" + KeyList(index, "") + ")";
}

void CTableSchema::CreateIn(CDatabase& database, CTable* pTable) const
{
  // A savepoint works inside a running transaction as well as outside one, where BEGIN would fail
  // in the first case.
  database.Execute("SAVEPOINT kvx_schema", pTable);
  try
  {
    database.Execute(CATALOGUE_SQL, pTable);
    CStatement known(database, "SELECT \"options\" FROM \"kvx_tables\" WHERE \"name\"=?", pTable);
    known.BindText(1, m_strName);
    if (known.Step())
      CheckStored(database, pTable);
    else
      Store(database, pTable);
    known.Release();
    // Runs for known tables too, so an index added to the definitions is also made in an existing
    // file.
    for (int i = 0; i < GetIndexCount(); ++i)
      database.Execute(CreateIndexSQL(i).c_str(), pTable);
    database.Execute("RELEASE kvx_schema", pTable);
  }
  catch (...)
  {
    // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE after it is what
    // closes it.
    database.Execute("ROLLBACK TO kvx_schema", pTable);
    database.Execute("RELEASE kvx_schema", pTable);
    throw;
  }
}

void CTableSchema::CheckStored(CDatabase& database, CTable* pTable) const
{
  CStatement options(database, "SELECT \"options\" FROM \"kvx_tables\" WHERE \"name\"=?", pTable);
  options.BindText(1, m_strName);
  bool bSame = options.Step() && options.GetInt(0) == static_cast<int64_t>(m_nOptions);
  CStatement fields(
    database, "SELECT \"name\",\"type\",\"options\" FROM \"kvx_fields\" WHERE \"table_name\"=? ORDER BY \"number\"",
    pTable);
  fields.BindText(1, m_strName);
  int nField = 0;
  // Reads at most one row beyond the defined fields, to notice a longer stored definition. With 3
  // fields defined and 4 stored, the fourth row makes bSame false before m_aFields is read out of
  // range. With 2 stored, nField ends at 2 and AddFields starts there.
  while (bSame && nField <= GetFieldCount() && fields.Step())
  {
    size_t nSize = 0;
    const char* pszName = fields.GetText(0, nSize);
    bSame = nField < GetFieldCount() && std::string(pszName, nSize) == ToUTF8(m_aFields[nField].pszName) &&
            fields.GetInt(1) == static_cast<int64_t>(m_aFields[nField].nType) &&
            fields.GetInt(2) == static_cast<int64_t>(m_aFields[nField].nOptions);
    ++nField;
  }
  // Ends the read of the catalogue before AddFields alters the table and inserts catalogue rows.
  fields.Release();
  if (!bSame || nField == 0 || nField > GetFieldCount())
    throw EDatabaseError(pTable, VCM::CString(L"The stored definition of the table differs from this program's"));
  if (nField < GetFieldCount())
    AddFields(database, pTable, nField);
}

// A file made by an earlier program lacks the fields added since, all at
// the end: they join its rows with a fresh record's value, which every
// reader of such a field takes as "not known".
void CTableSchema::AddFields(CDatabase& database, CTable* pTable, int nFrom) const
{
  for (int i = nFrom; i < GetFieldCount(); ++i)
  {
    const std::string strType = ColumnType(m_aFields[i].nType);
    // SQLite adds a NOT NULL column only with a default that is not null.
    const std::string strSQL = "ALTER TABLE " + m_strQuotedName + " ADD COLUMN " + m_aQuotedFields[i] + " " + strType +
                               " NOT NULL DEFAULT " +
                               (strType == "TEXT"   ? "''"
                                : strType == "BLOB" ? "x''"
                                                    : "0");
    database.Execute(strSQL.c_str(), pTable);
  }
  StoreFields(database, pTable, nFrom);
}

void CTableSchema::Store(CDatabase& database, CTable* pTable) const
{
  database.Execute(CreateTableSQL().c_str(), pTable);
  CStatement table(database, "INSERT INTO \"kvx_tables\"(\"name\",\"options\") VALUES(?,?)", pTable);
  table.BindText(1, m_strName);
  table.BindInt(2, m_nOptions);
  table.Run();
  StoreFields(database, pTable, 0);
}

void CTableSchema::StoreFields(CDatabase& database, CTable* pTable, int nFrom) const
{
  CStatement field(database,
                   "INSERT INTO \"kvx_fields\"(\"table_name\",\"number\",\"name\",\"type\",\"options\") "
                   "VALUES(?,?,?,?,?)",
                   pTable);
  for (int i = nFrom; i < GetFieldCount(); ++i)
  {
    field.BindText(1, m_strName);
    // The position from 0 is what CheckStored sorts by to match stored rows with the definitions.
    field.BindInt(2, i);
    field.BindText(3, ToUTF8(m_aFields[i].pszName));
    field.BindInt(4, m_aFields[i].nType);
    field.BindInt(5, m_aFields[i].nOptions);
    field.Run();
  }
}

} // namespace VDB
} // namespace KOLVEX
