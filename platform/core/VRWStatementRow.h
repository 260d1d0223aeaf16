#pragma once
// One SQL statement of the workspace code's own on a workspace database,
// for the tables the table engine does not describe.

#include "VCMString.h"
#include "VRWWSDatabase.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace KOLVEX {
namespace VRW {

// One statement of ours with its values bound in order; every value
// reaches SQLite as a bound parameter.
class CStatementRow
{
public:
  CStatementRow(CWSDatabase& db, const char* pszSQL) : m_db(db), m_pStatement(db.AcquireStatement(pszSQL, nullptr)) {}
  ~CStatementRow() { m_db.ReleaseStatement(m_pStatement); }
  CStatementRow(const CStatementRow&) = delete;
  CStatementRow& operator=(const CStatementRow&) = delete;

  CStatementRow& Bind(int64_t nValue)
  {
    sqlite3_bind_int64(m_pStatement, ++m_nBound, nValue);
    return *this;
  }
  CStatementRow& Bind(const VCM::CString& strText)
  {
    const std::string strUTF8 = strText.ToUTF8String();
    sqlite3_bind_text(m_pStatement, ++m_nBound, strUTF8.data(), static_cast<int>(strUTF8.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // True while a row is there.
  bool Step()
  {
    const int nResult = sqlite3_step(m_pStatement);
    if (nResult != SQLITE_ROW && nResult != SQLITE_DONE)
      m_db.ThrowError(nullptr, nResult);
    return nResult == SQLITE_ROW;
  }
  void Run()
  {
    Step();
    m_db.NoteChange();
  }
  uint32_t Int(int nColumn) const { return static_cast<uint32_t>(sqlite3_column_int64(m_pStatement, nColumn)); }
  std::string Bytes(int nColumn) const
  {
    const unsigned char* pText = sqlite3_column_text(m_pStatement, nColumn);
    return pText == nullptr ? std::string()
                            : std::string(reinterpret_cast<const char*>(pText),
                                          static_cast<size_t>(sqlite3_column_bytes(m_pStatement, nColumn)));
  }
  CStatementRow& Bind(const std::string& strUTF8)
  {
    sqlite3_bind_text(m_pStatement, ++m_nBound, strUTF8.data(), static_cast<int>(strUTF8.size()), SQLITE_TRANSIENT);
    return *this;
  }
  VCM::CString Text(int nColumn) const
  {
    const unsigned char* pText = sqlite3_column_text(m_pStatement, nColumn);
    return pText == nullptr ? VCM::CString() : VCM::CString::FromUTF8Strict(reinterpret_cast<const char*>(pText), static_cast<size_t>(sqlite3_column_bytes(m_pStatement, nColumn)));
  }

private:
  CWSDatabase& m_db;
  sqlite3_stmt* m_pStatement;
  int m_nBound = 0;
};

} // namespace VRW
} // namespace KOLVEX
