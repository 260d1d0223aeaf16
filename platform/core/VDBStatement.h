#pragma once
// A prepared statement borrowed from its database for as long as this
// object lives. Values only ever reach SQL through the bind calls.

#include <cstddef>
#include <cstdint>
#include <string>

struct sqlite3_stmt;

namespace KOLVEX {
namespace VDB {

class CDatabase;
class CTable;

class CStatement
{
public:
  CStatement() : m_pDatabase(nullptr), m_pTable(nullptr), m_pStatement(nullptr) {}
  CStatement(CDatabase& database, const std::string& strSQL, CTable* pTable);
  ~CStatement() { Release(); }
  CStatement(CStatement&& other) noexcept;
  CStatement& operator=(CStatement&& other) noexcept;
  CStatement(const CStatement&) = delete;
  CStatement& operator=(const CStatement&) = delete;

  bool IsValid() const { return m_pStatement != nullptr; }
  void Release();

  // Parameters count from 1, as in SQL.
  void BindInt(int nParam, int64_t nValue);
  void BindText(int nParam, const std::string& strUTF8);
  void BindBlob(int nParam, const void* pData, size_t nSize);

  // True with a row to read, false when the statement is done.
  bool Step();
  // Runs a statement that returns no rows and makes it ready to run again.
  void Run();
  int GetChanges() const;

  int GetColumnType(int nColumn) const;
  int64_t GetInt(int nColumn) const;
  const char* GetText(int nColumn, size_t& nSize) const;
  const void* GetBlob(int nColumn, size_t& nSize) const;

private:
  CDatabase* m_pDatabase;
  CTable* m_pTable;
  sqlite3_stmt* m_pStatement;
};

} // namespace VDB
} // namespace KOLVEX
