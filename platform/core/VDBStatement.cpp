/*
 * Wraps one SQLite statement that is acquired from the database and handed back on release. The
 * usual course is to bind the parameters, then either Step through the rows and read columns
 * between steps, or Run once and read GetChanges. Errors in binding or stepping are raised through
 * the database, which must outlive a held statement.
 */
#include "VDBStatement.h"

#include "VDBDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace KOLVEX {
namespace VDB {

CStatement::CStatement(CDatabase& database, const std::string& strSQL, CTable* pTable)
  : m_pDatabase(&database), m_pTable(pTable), m_pStatement(database.AcquireStatement(strSQL, pTable))
{
}

// The source is left without a statement, so its destructor hands nothing back.
CStatement::CStatement(CStatement&& other) noexcept
  : m_pDatabase(std::exchange(other.m_pDatabase, nullptr)), m_pTable(std::exchange(other.m_pTable, nullptr)),
    m_pStatement(std::exchange(other.m_pStatement, nullptr))
{
}

CStatement& CStatement::operator=(CStatement&& other) noexcept
{
  if (this != &other)
  {
    // The statement held so far goes back first, or it would never be returned.
    Release();
    m_pDatabase = std::exchange(other.m_pDatabase, nullptr);
    m_pTable = std::exchange(other.m_pTable, nullptr);
    m_pStatement = std::exchange(other.m_pStatement, nullptr);
  }
  return *this;
}

void CStatement::Release()
{
  if (m_pStatement != nullptr)
    m_pDatabase->ReleaseStatement(m_pStatement);
  m_pStatement = nullptr;
}

void CStatement::BindInt(int nParam, int64_t nValue)
{
  int nResult = sqlite3_bind_int64(m_pStatement, nParam, nValue);
  if (nResult != SQLITE_OK)
    m_pDatabase->ThrowError(m_pTable, nResult);
}

void CStatement::BindText(int nParam, const std::string& strUTF8)
{
  // SQLite makes its own copy, so callers may pass a temporary, as CRowCodec::Bind does.
  int nResult = sqlite3_bind_text64(m_pStatement, nParam, strUTF8.data(), strUTF8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (nResult != SQLITE_OK)
    m_pDatabase->ThrowError(m_pTable, nResult);
}

void CStatement::BindBlob(int nParam, const void* pData, size_t nSize)
{
  // A zero-length blob is still a blob, never NULL.
  static const char s_cEmpty = 0;
  int nResult = sqlite3_bind_blob64(m_pStatement, nParam, nSize > 0 ? pData : &s_cEmpty, nSize, SQLITE_TRANSIENT);
  if (nResult != SQLITE_OK)
    m_pDatabase->ThrowError(m_pTable, nResult);
}

bool CStatement::Step()
{
  int nResult = sqlite3_step(m_pStatement);
  if (nResult == SQLITE_ROW)
    return true;
  if (nResult == SQLITE_DONE)
    return false;
  // The reset makes the statement usable again after a failure; the step's own code was saved
  // beforehand and is the one reported.
  sqlite3_reset(m_pStatement);
  m_pDatabase->ThrowError(m_pTable, nResult);
}

void CStatement::Run()
{
  Step();
  // Bound values survive the reset, so the next run needs to rebind only what differs.
  sqlite3_reset(m_pStatement);
}

int CStatement::GetChanges() const
{
  // The count belongs to the connection's latest completed write, so it has to be read before
  // another statement writes.
  return sqlite3_changes(sqlite3_db_handle(m_pStatement));
}

int CStatement::GetColumnType(int nColumn) const
{
  return sqlite3_column_type(m_pStatement, nColumn);
}

int64_t CStatement::GetInt(int nColumn) const
{
  return sqlite3_column_int64(m_pStatement, nColumn);
}

const char* CStatement::GetText(int nColumn, size_t& nSize) const
{
  // The text is fetched before its size, so that the size is that of the UTF-8 form. The pointer
  // lasts until the next step, reset or conversion of the column.
  const char* pszText = reinterpret_cast<const char*>(sqlite3_column_text(m_pStatement, nColumn));
  nSize = static_cast<size_t>(sqlite3_column_bytes(m_pStatement, nColumn));
  return pszText != nullptr ? pszText : "";
}

const void* CStatement::GetBlob(int nColumn, size_t& nSize) const
{
  // Null for a NULL column or an empty blob, with size 0.
  const void* pData = sqlite3_column_blob(m_pStatement, nColumn);
  nSize = static_cast<size_t>(sqlite3_column_bytes(m_pStatement, nColumn));
  return pData;
}

} // namespace VDB
} // namespace KOLVEX
