#include "VRWContentStore.h"

#include "VDBDatabase.h"
#include "VDBDatabaseError.h"

#include <sqlite3.h>
#include <zlib.h>

#include <algorithm>
#include <functional>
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

// One deflate state for every piece: making a fresh one costs more than
// packing a small piece.
struct CContentStore::TPacker
{
  z_stream stream{};
  bool bReady = false;
  ~TPacker()
  {
    if (bReady)
      deflateEnd(&stream);
  }
};

CContentStore::CContentStore(VDB::CDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CContentStore::~CContentStore() = default;

size_t CContentStore::Pack(const uint8_t* pData, size_t nSize, int nLevel, std::vector<uint8_t>& aOut)
{
  if (m_pPacker == nullptr)
    m_pPacker = std::make_unique<TPacker>();
  z_stream& stream = m_pPacker->stream;
  if (!m_pPacker->bReady)
  {
    if (deflateInit(&stream, nLevel) != Z_OK)
      Fail(SQLITE_NOMEM);
    m_pPacker->bReady = true;
  }
  else if (deflateReset(&stream) != Z_OK || deflateParams(&stream, nLevel, Z_DEFAULT_STRATEGY) != Z_OK)
    Fail(SQLITE_ERROR);
  aOut.resize(deflateBound(&stream, static_cast<uLong>(nSize)));
  stream.next_in = const_cast<Bytef*>(pData);
  stream.avail_in = static_cast<uInt>(nSize);
  stream.next_out = aOut.data();
  stream.avail_out = static_cast<uInt>(aOut.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
    Fail(SQLITE_ERROR);
  return aOut.size() - stream.avail_out;
}

// Bytes that do not shrink (already packed, random) are kept in stored
// blocks: deflating them would cost far more than it saves. A slice from
// the piece's start decides; a small piece is tried whole.
size_t CContentStore::PackPiece(const uint8_t* pData, size_t nSize)
{
  const size_t nSample = std::min<size_t>(nSize, 4096);
  const size_t nTried = Pack(pData, nSample, Z_BEST_SPEED, m_aPacked);
  const bool bShrinks = nTried * 10 <= nSample * 9;
  if (bShrinks && nSample == nSize)
    return nTried;
  return Pack(pData, nSize, bShrinks ? Z_BEST_SPEED : Z_NO_COMPRESSION, m_aPacked);
}

void CContentStore::AddPiece(const VCM::CString& strSHA1, uint32_t nPosition, const uint8_t* pData, size_t nSize)
{
  const size_t nPacked = PackPiece(pData, nSize);
  sqlite3_stmt* pRaw =
    m_pDatabase->AcquireStatement("INSERT OR REPLACE INTO content_piece (sha1, position, data) VALUES (?1, ?2, ?3)",
                                  nullptr);
  std::unique_ptr<sqlite3_stmt, std::function<void(sqlite3_stmt*)>> statement(
    pRaw, [this](sqlite3_stmt* p) { m_pDatabase->ReleaseStatement(p); });
  const std::string strKey = strSHA1.ToUTF8String();
  sqlite3_bind_text(pRaw, 1, strKey.data(), static_cast<int>(strKey.size()), SQLITE_STATIC);
  sqlite3_bind_int64(pRaw, 2, nPosition);
  sqlite3_bind_blob(pRaw, 3, m_aPacked.data(), static_cast<int>(nPacked), SQLITE_STATIC);
  const int nResult = sqlite3_step(pRaw);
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
