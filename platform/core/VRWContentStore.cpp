#include "VRWContentStore.h"

#include "VDBDatabase.h"
#include "VDBDatabaseError.h"

#include <sqlite3.h>
#include <zlib.h>

#include <memory>
#include <vector>

namespace KOLVEX {
namespace VRW {

namespace {

struct TStatementFree
{
  void operator()(sqlite3_stmt* pStatement) const { sqlite3_finalize(pStatement); }
};
typedef std::unique_ptr<sqlite3_stmt, TStatementFree> TStatement;

} // namespace

sqlite3* CContentStore::Handle() const
{
  return m_pDatabase->GetHandle();
}

void CContentStore::Fail(int nResult) const
{
  throw VDB::EDatabaseError(VCM::CString(L"content"), VCM::CString(sqlite3_errstr(nResult)));
}

void CContentStore::Prepare()
{
  m_pDatabase->Execute("CREATE TABLE IF NOT EXISTS content (sha1 TEXT PRIMARY KEY, size INTEGER NOT NULL)", nullptr);
  m_pDatabase->Execute("CREATE TABLE IF NOT EXISTS content_piece (sha1 TEXT NOT NULL, position INTEGER NOT NULL, "
                       "data BLOB NOT NULL, PRIMARY KEY (sha1, position))",
                       nullptr);
}

bool CContentStore::Has(const VCM::CString& strSHA1)
{
  sqlite3_stmt* pRaw = nullptr;
  int nResult = sqlite3_prepare_v2(Handle(), "SELECT 1 FROM content WHERE sha1 = ?1", -1, &pRaw, nullptr);
  TStatement statement(pRaw);
  if (nResult != SQLITE_OK)
    Fail(nResult);
  const std::string strKey = strSHA1.ToUTF8String();
  sqlite3_bind_text(pRaw, 1, strKey.data(), static_cast<int>(strKey.size()), SQLITE_TRANSIENT);
  nResult = sqlite3_step(pRaw);
  if (nResult != SQLITE_ROW && nResult != SQLITE_DONE)
    Fail(nResult);
  return nResult == SQLITE_ROW;
}

void CContentStore::AddPiece(const VCM::CString& strSHA1, uint32_t nPosition, const uint8_t* pData, size_t nSize)
{
  uLongf nPacked = compressBound(static_cast<uLong>(nSize));
  std::vector<uint8_t> aPacked(nPacked);
  if (compress2(aPacked.data(), &nPacked, pData, static_cast<uLong>(nSize), Z_BEST_SPEED) != Z_OK)
    Fail(SQLITE_ERROR);
  sqlite3_stmt* pRaw = nullptr;
  int nResult = sqlite3_prepare_v2(Handle(), "INSERT OR REPLACE INTO content_piece (sha1, position, data) "
                                             "VALUES (?1, ?2, ?3)", -1, &pRaw, nullptr);
  TStatement statement(pRaw);
  if (nResult != SQLITE_OK)
    Fail(nResult);
  const std::string strKey = strSHA1.ToUTF8String();
  sqlite3_bind_text(pRaw, 1, strKey.data(), static_cast<int>(strKey.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(pRaw, 2, nPosition);
  sqlite3_bind_blob(pRaw, 3, aPacked.data(), static_cast<int>(nPacked), SQLITE_TRANSIENT);
  nResult = sqlite3_step(pRaw);
  if (nResult != SQLITE_DONE)
    Fail(nResult);
}

void CContentStore::Finish(const VCM::CString& strSHA1, uint64_t nSize)
{
  sqlite3_stmt* pRaw = nullptr;
  int nResult =
    sqlite3_prepare_v2(Handle(), "INSERT OR REPLACE INTO content (sha1, size) VALUES (?1, ?2)", -1, &pRaw, nullptr);
  TStatement statement(pRaw);
  if (nResult != SQLITE_OK)
    Fail(nResult);
  const std::string strKey = strSHA1.ToUTF8String();
  sqlite3_bind_text(pRaw, 1, strKey.data(), static_cast<int>(strKey.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(pRaw, 2, static_cast<sqlite3_int64>(nSize));
  nResult = sqlite3_step(pRaw);
  if (nResult != SQLITE_DONE)
    Fail(nResult);
  m_pDatabase->NoteChange();
}

bool CContentStore::Read(const VCM::CString& strSHA1, const std::function<bool(const uint8_t*, size_t)>& fnPiece)
{
  if (!Has(strSHA1))
    return false;
  sqlite3_stmt* pRaw = nullptr;
  int nResult = sqlite3_prepare_v2(Handle(), "SELECT data FROM content_piece WHERE sha1 = ?1 ORDER BY position", -1,
                                   &pRaw, nullptr);
  TStatement statement(pRaw);
  if (nResult != SQLITE_OK)
    Fail(nResult);
  const std::string strKey = strSHA1.ToUTF8String();
  sqlite3_bind_text(pRaw, 1, strKey.data(), static_cast<int>(strKey.size()), SQLITE_TRANSIENT);
  // A piece is at most what one server reply holds; inflate into a buffer
  // that grows only when a piece needs more.
  std::vector<uint8_t> aPiece(1 << 16);
  while ((nResult = sqlite3_step(pRaw)) == SQLITE_ROW)
  {
    const uint8_t* pPacked = static_cast<const uint8_t*>(sqlite3_column_blob(pRaw, 0));
    const uLong nPacked = static_cast<uLong>(sqlite3_column_bytes(pRaw, 0));
    for (;;)
    {
      uLongf nSize = static_cast<uLongf>(aPiece.size());
      const int nZ = uncompress(aPiece.data(), &nSize, pPacked, nPacked);
      if (nZ == Z_BUF_ERROR && aPiece.size() < (1u << 24))
      {
        aPiece.resize(aPiece.size() * 2);
        continue;
      }
      if (nZ != Z_OK || !fnPiece(aPiece.data(), nSize))
        return false;
      break;
    }
  }
  if (nResult != SQLITE_DONE)
    Fail(nResult);
  return true;
}

} // namespace VRW
} // namespace KOLVEX
