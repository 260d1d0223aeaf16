#pragma once
// One local database file, open through SQLite. Statements are prepared
// once and lent out to cursors; every failure leaves as an exception of the
// database family, with the table it happened on.

#include "VCMString.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace KOLVEX {
namespace VDB {

class CTable;
class CTransaction;

class CDatabase
{
public:
  // How long a statement outside a transaction waits for a writer of
  // another connection before it fails.
  static const int DEFAULT_BUSY_TIMEOUT_MS = 10000;

  CDatabase();
  ~CDatabase();
  CDatabase(const CDatabase&) = delete;
  CDatabase& operator=(const CDatabase&) = delete;

  // Creates the file with exactly the given permission bits when missing,
  // and takes away any bits beyond them from a file found looser.
  void Open(const VCM::CString& strPath, unsigned int nFileMode = 0644);
  void Close();
  bool IsOpen() const { return m_pHandle != nullptr; }
  const VCM::CString& GetPath() const { return m_strPath; }
  sqlite3* GetHandle() const { return m_pHandle; }

  void SetBusyTimeout(int nTimeoutMs);
  int GetBusyTimeout() const { return m_nBusyTimeoutMs; }

  // The transaction running on this connection, if any.
  CTransaction* GetTransaction() const { return m_pTransaction; }
  void SetTransaction(CTransaction* pTransaction) { m_pTransaction = pTransaction; }

  // Counts the changes made through this connection, so that a cursor knows
  // when its open walk no longer shows the table as it is.
  uint64_t GetChangeStamp() const { return m_nChangeStamp; }
  void NoteChange() { ++m_nChangeStamp; }

  // Counts the transactions rolled back on this connection: a table first
  // made inside one may have gone with it.
  uint64_t GetRollbackCount() const { return m_nRollbacks; }
  void NoteRollback() { ++m_nRollbacks; }

  sqlite3_stmt* AcquireStatement(const std::string& strSQL, CTable* pTable);
  // How often each statement ran on this connection since it was opened or
  // the statistics were last cleared.
  const std::map<std::string, uint64_t>& GetStatementUses() const { return m_mapStatementUses; }
  void ClearStatistics() { m_mapStatementUses.clear(); }
  void ReleaseStatement(sqlite3_stmt* pStatement);

  // Runs a fixed statement of our own that takes no values.
  void Execute(const char* pszSQL, CTable* pTable);
  [[noreturn]] void ThrowError(CTable* pTable, int nResult) const;

private:
  void PrepareFile(const VCM::CString& strPath, unsigned int nFileMode) const;
  void Configure();

  sqlite3* m_pHandle;
  VCM::CString m_strPath;
  int m_nBusyTimeoutMs;
  CTransaction* m_pTransaction;
  uint64_t m_nChangeStamp;
  uint64_t m_nRollbacks = 0;
  std::unordered_multimap<std::string, sqlite3_stmt*> m_aIdleStatements;
  std::vector<sqlite3_stmt*> m_aLentStatements;
  std::map<std::string, uint64_t> m_mapStatementUses;
};

} // namespace VDB
} // namespace KOLVEX
