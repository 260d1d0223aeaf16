/*
 * Opens and configures one SQLite connection and keeps its prepared statements for reuse. A
 * statement moves from the idle map to the lent list when acquired and back when released; Close
 * empties both, so a statement released later is recognised as a stray and finalized. SQLite
 * failures from preparing or executing pass through ThrowError, which picks the exception class
 * from the result code.
 */
#include "VDBDatabase.h"

#include "VDBDatabaseError.h"
#include "VDBDuplicateKey.h"
#include "VDBTimoutError.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace KOLVEX {
namespace VDB {

namespace {

VCM::CString FromSQLite(const char* pszText)
{
  return VCM::CString(wxString::FromUTF8(pszText != nullptr ? pszText : ""));
}

} // namespace

CDatabase::CDatabase()
  : m_pHandle(nullptr), m_nBusyTimeoutMs(DEFAULT_BUSY_TIMEOUT_MS), m_pTransaction(nullptr), m_nChangeStamp(0)
{
}

CDatabase::~CDatabase()
{
  Close();
}

void CDatabase::PrepareFile(const VCM::CString& strPath, unsigned int nFileMode) const
{
  std::string strFile = strPath.ToUTF8String();
  // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
  int nFd = ::open(strFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(nFileMode));
  if (nFd < 0)
  {
    VCM::CString strError;
    strError.DoFormatUnicode(L"Cannot open the file '%s': %s", strPath.wc_str(),
                             FromSQLite(std::strerror(errno)).wc_str());
    throw EDatabaseError(nullptr, strError);
  }
  // The creation mode passed the umask; a file found with more bits than
  // allowed (made by an older client, or by hand) loses them.
  struct stat info;
  // Bits are only taken away: with 0644 allowed, a file at 0666 has 0022 too many and becomes
  // 0644, while one at 0600 stays as it is.
  if (::fstat(nFd, &info) == 0 && (info.st_mode & 07777 & ~nFileMode) != 0)
    ::fchmod(nFd, static_cast<mode_t>(info.st_mode & 07777 & nFileMode));
  ::close(nFd);
}

void CDatabase::Open(const VCM::CString& strPath, unsigned int nFileMode)
{
  Close();
  PrepareFile(strPath, nFileMode);
  sqlite3* pHandle = nullptr;
  int nResult = sqlite3_open_v2(strPath.ToUTF8String().c_str(), &pHandle,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  // SQLite usually hands out a handle even when opening fails. It holds the error text, so that is
  // copied before the handle is closed.
  if (nResult != SQLITE_OK)
  {
    VCM::CString strError = pHandle != nullptr ? FromSQLite(sqlite3_errmsg(pHandle)) : FromSQLite(sqlite3_errstr(nResult));
    sqlite3_close(pHandle);
    throw EDatabaseError(nullptr, strError);
  }
  // Stored before Configure, which works on m_pHandle, and so that Close can clean up if it
  // throws.
  m_pHandle = pHandle;
  m_strPath = strPath;
  try
  {
    Configure();
  }
  catch (...)
  {
    Close();
    throw;
  }
}

void CDatabase::Configure()
{
  // Without extended codes a duplicate key would arrive as the plain constraint code, and
  // ThrowError could not tell it apart.
  sqlite3_extended_result_codes(m_pHandle, 1);
  SetBusyTimeout(m_nBusyTimeoutMs);
  // Readers never wait for a writer and a writer never waits for readers;
  // only two writers queue for each other, within their time-outs.
  Execute("PRAGMA synchronous=NORMAL", nullptr);
  Execute("PRAGMA journal_mode=WAL", nullptr);
}

void CDatabase::Close()
{
  if (m_pHandle == nullptr)
    return;
  for (auto& entry : m_aIdleStatements)
    sqlite3_finalize(entry.second);
  m_aIdleStatements.clear();
  m_aLentStatements.clear();
  // Statements still lent to open cursors keep the connection alive until
  // the cursors give them back; it closes with the last one.
  sqlite3_close_v2(m_pHandle);
  m_pHandle = nullptr;
  m_pTransaction = nullptr;
  // Raised and not reset, so a stamp taken before closing cannot match after a reopen.
  ++m_nChangeStamp;
}

void CDatabase::SetBusyTimeout(int nTimeoutMs)
{
  m_nBusyTimeoutMs = nTimeoutMs;
  if (m_pHandle != nullptr)
    sqlite3_busy_timeout(m_pHandle, nTimeoutMs);
}

sqlite3_stmt* CDatabase::AcquireStatement(const std::string& strSQL, CTable* pTable)
{
  if (m_pHandle == nullptr)
    throw EDatabaseError(pTable, VCM::CString(L"The database is not open"));
  ++m_mapStatementUses[strSQL];
  sqlite3_stmt* pStatement = nullptr;
  auto it = m_aIdleStatements.find(strSQL);
  if (it != m_aIdleStatements.end())
  {
    pStatement = it->second;
    // Erases this one entry; other idle copies of the same SQL stay. Two cursors using one text at
    // once each get their own statement.
    m_aIdleStatements.erase(it);
  }
  else
  {
    int nResult = sqlite3_prepare_v3(m_pHandle, strSQL.c_str(), static_cast<int>(strSQL.size()),
                                     SQLITE_PREPARE_PERSISTENT, &pStatement, nullptr);
    if (nResult != SQLITE_OK)
      ThrowError(pTable, nResult);
  }
  m_aLentStatements.push_back(pStatement);
  return pStatement;
}

void CDatabase::ReleaseStatement(sqlite3_stmt* pStatement)
{
  if (pStatement == nullptr)
    return;
  auto it = std::find(m_aLentStatements.begin(), m_aLentStatements.end(), pStatement);
  if (it == m_aLentStatements.end())
  {
    // Lent before the database was closed.
    sqlite3_finalize(pStatement);
    return;
  }
  m_aLentStatements.erase(it);
  sqlite3_reset(pStatement);
  // A reset keeps the bound values, so they are cleared here before the next borrower.
  sqlite3_clear_bindings(pStatement);
  m_aIdleStatements.emplace(sqlite3_sql(pStatement), pStatement);
}

void CDatabase::Execute(const char* pszSQL, CTable* pTable)
{
  if (m_pHandle == nullptr)
    throw EDatabaseError(pTable, VCM::CString(L"The database is not open"));
  int nResult = sqlite3_exec(m_pHandle, pszSQL, nullptr, nullptr, nullptr);
  if (nResult != SQLITE_OK)
    ThrowError(pTable, nResult);
}

void CDatabase::ThrowError(CTable* pTable, int nResult) const
{
  if (nResult == SQLITE_CONSTRAINT_UNIQUE || nResult == SQLITE_CONSTRAINT_PRIMARYKEY)
    throw EDuplicateKey(pTable);
  VCM::CString strError = m_pHandle != nullptr ? FromSQLite(sqlite3_errmsg(m_pHandle)) : FromSQLite(sqlite3_errstr(nResult));
  // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5, SQLITE_BUSY, and so
  // counts as a time-out.
  int nPrimary = nResult & 0xff;
  if (nPrimary == SQLITE_BUSY || nPrimary == SQLITE_LOCKED)
    throw ETimoutError(pTable, strError);
  throw EDatabaseError(pTable, strError);
}

} // namespace VDB
} // namespace KOLVEX
