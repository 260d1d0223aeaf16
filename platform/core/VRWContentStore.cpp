#include "VRWContentStore.h"

#include "VDBDatabase.h"
#include "VDBDatabaseError.h"
#include "VRWWriteBehind.h"

#include <sqlite3.h>
#include <zlib.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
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

// What was read, short only at the end of the file; -1 on an error.
ssize_t ReadAll(int nFd, uint8_t* pData, size_t nSize)
{
  size_t nDone = 0;
  while (nDone < nSize)
  {
    const ssize_t nRead = read(nFd, pData + nDone, nSize - nDone);
    if (nRead < 0 && errno == EINTR)
      continue;
    if (nRead < 0)
      return -1;
    if (nRead == 0)
      break;
    nDone += static_cast<size_t>(nRead);
  }
  return static_cast<ssize_t>(nDone);
}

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
  // Asked once per file of an update: the database keeps the statement.
  sqlite3_stmt* pRaw = m_pDatabase->AcquireStatement("SELECT 1 FROM content WHERE sha1 = ?1", nullptr);
  std::unique_ptr<sqlite3_stmt, std::function<void(sqlite3_stmt*)>> statement(
    pRaw, [this](sqlite3_stmt* p) { m_pDatabase->ReleaseStatement(p); });
  const std::string strKey = strSHA1.ToUTF8String();
  sqlite3_bind_text(pRaw, 1, strKey.data(), static_cast<int>(strKey.size()), SQLITE_TRANSIENT);
  const int nResult = sqlite3_step(pRaw);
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

CContentStore::~CContentStore()
{
  Abandon();
}

size_t CContentStore::Pack(const uint8_t* pData, size_t nSize, int nLevel, std::vector<uint8_t>& aOut)
{
  // A 4 KiB window and a small hash table: the zlib stream says so, and
  // inflating it needs nothing else.
  const bool bSmall = nSize <= SMALL_PIECE;
  std::unique_ptr<TPacker>& pPacker = bSmall ? m_pSmallPacker : m_pPacker;
  if (pPacker == nullptr)
    pPacker = std::make_unique<TPacker>();
  z_stream& stream = pPacker->stream;
  if (!pPacker->bReady)
  {
    if ((bSmall ? deflateInit2(&stream, nLevel, Z_DEFLATED, 12, 2, Z_DEFAULT_STRATEGY)
                : deflateInit(&stream, nLevel)) != Z_OK)
      Fail(SQLITE_NOMEM);
    pPacker->bReady = true;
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

// Bytes that do not shrink (already packed, random) are not deflated:
// that would cost far more than it saves. A slice from the piece's start,
// packed fast, decides.
bool CContentStore::Shrinks(const uint8_t* pData, size_t nSize, size_t& nWhole)
{
  const size_t nSample = std::min<size_t>(nSize, SMALL_PIECE);
  nWhole = 0;
  // Deflating random bytes costs tens of microseconds a KiB for nothing: a
  // slice whose bytes are spread as evenly as random ones goes unpacked.
  if (nSample >= RANDOM_SAMPLE && LooksRandom(pData, nSample))
    return false;
  const size_t nPacked = Pack(pData, nSample, Z_BEST_SPEED, m_aPacked);
  nWhole = nSample == nSize ? nPacked : 0;
  return nPacked * 10 <= nSample * 9;
}

// The order-0 entropy of the slice, in bits per byte, against what random
// bytes of that many show (short of 8 bits, as a sample is finite): a
// Huffman code alone would keep more than 90 % of such bytes, and repeats
// long enough for deflate to find are rare in them.
bool CContentStore::LooksRandom(const uint8_t* pData, size_t nSize)
{
  uint32_t anCount[256] = {};
  for (size_t i = 0; i < nSize; ++i)
    ++anCount[pData[i]];
  double dBits = 0;
  const double dSize = static_cast<double>(nSize);
  for (uint32_t nCount : anCount)
    if (nCount != 0)
      dBits -= nCount * std::log2(nCount / dSize);
  // Random bytes fall short of 8 bits by about 255 / (2 n ln 2).
  const double dExpected = 8.0 - 255.0 / (2.0 * dSize * 0.6931471805599453);
  return dBits / dSize >= dExpected - 0.1;
}

// The file being written: the bytes of one digest, piece by piece, under a
// temporary name until Finish.
struct CContentStore::TWriter
{
  std::string strKey;
  // The first piece, packed, until a second one comes: bytes of one piece
  // stay a row of the database, which costs less than a file of their own.
  std::vector<uint8_t> aFirst;
  std::string strTemp;
  int nFd = -1;
  uint32_t nNext = 0;
  bool bPack = true;
};

std::string CContentStore::Folder() const
{
  const std::string strDB = m_pDatabase->GetPath().ToUTF8String();
  if (strDB.empty())
    throw VDB::EDatabaseError(VCM::CString(L"content"), VCM::CString(L"The database has no file"));
  return strDB + ".content";
}

std::string CContentStore::FileOf(const std::string& strKey) const
{
  // Keys are hex digests: nothing in them can leave the folder.
  if (strKey.empty() || strKey.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    throw VDB::EDatabaseError(VCM::CString(L"content"), VCM::CString(L"Not a digest"));
  return Folder() + "/" + strKey;
}

void CContentStore::RemoveFolderOf(const std::string& strDBFile)
{
  const std::string strFolder = strDBFile + ".content";
  DIR* pDir = opendir(strFolder.c_str());
  if (pDir == nullptr)
    return;
  while (const dirent* pEntry = readdir(pDir))
  {
    const std::string strName = pEntry->d_name;
    if (strName != "." && strName != "..")
      unlink((strFolder + "/" + strName).c_str());
  }
  closedir(pDir);
  rmdir(strFolder.c_str());
}

void CContentStore::Abandon()
{
  if (m_pWriter == nullptr)
    return;
  if (m_pWriter->nFd >= 0)
  {
    // No queued write may meet the descriptor closed.
    if (m_pBehind != nullptr)
      m_pBehind->Wait(m_pWriter->nFd);
    close(m_pWriter->nFd);
    unlink(m_pWriter->strTemp.c_str());
  }
  m_pWriter.reset();
}

void CContentStore::Begin(const std::string& strKey)
{
  Abandon();
  FileOf(strKey);
  m_pWriter = std::make_unique<TWriter>();
  m_pWriter->strKey = strKey;
}

void CContentStore::OpenFile(TWriter& writer)
{
  const std::string strFolder = Folder();
  if (mkdir(strFolder.c_str(), 0700) != 0 && errno != EEXIST)
    Fail(SQLITE_CANTOPEN);
  struct stat info;
  if (lstat(strFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    Fail(SQLITE_CANTOPEN);
  std::string strTemplate = strFolder + "/.new-XXXXXX";
  writer.nFd = mkstemp(&strTemplate[0]);
  if (writer.nFd < 0)
    Fail(SQLITE_CANTOPEN);
  writer.strTemp = strTemplate;
  WriteRecord(writer, writer.aFirst.data(), writer.aFirst.size(), false);
  writer.aFirst.clear();
}

// Each piece is its size (u32, big-endian; bit 31 set for bytes kept as
// they are) and then its bytes, otherwise a zlib stream of its own.
void CContentStore::WriteRecord(TWriter& writer, const uint8_t* pData, size_t nSize, bool bRaw,
                                const std::shared_ptr<const void>& pKeep)
{
  const uint32_t nField = static_cast<uint32_t>(nSize) | (bRaw ? RAW_BIT : 0);
  const uint8_t aHeader[4] = {static_cast<uint8_t>(nField >> 24), static_cast<uint8_t>(nField >> 16),
                              static_cast<uint8_t>(nField >> 8), static_cast<uint8_t>(nField)};
  if (m_pBehind != nullptr)
  {
    m_pBehind->Write(writer.nFd, aHeader, sizeof(aHeader));
    if (pKeep != nullptr)
      m_pBehind->Write(writer.nFd, pData, nSize, pKeep);
    else
      m_pBehind->Write(writer.nFd, pData, nSize);
  }
  else if (!CWriteBehind::WriteAll(writer.nFd, aHeader, sizeof(aHeader)) ||
           !CWriteBehind::WriteAll(writer.nFd, pData, nSize))
    Fail(SQLITE_FULL);
}

void CContentStore::AddPiece(const VCM::CString& strSHA1, uint32_t nPosition, const uint8_t* pData, size_t nSize,
                             const std::shared_ptr<const void>& pKeep)
{
  const std::string strKey = strSHA1.ToUTF8String();
  if (nPosition == 0 || m_pWriter == nullptr || m_pWriter->strKey != strKey)
    Begin(strKey);
  TWriter& writer = *m_pWriter;
  if (nPosition != writer.nNext)
    Fail(SQLITE_MISUSE);
  // The bytes of one revision are mostly alike: every 16th piece decides
  // for those that follow it.
  // A piece the decision packed whole is not packed again.
  size_t nPacked = 0;
  if (nPosition % 16 == 0)
    writer.bPack = Shrinks(pData, nSize, nPacked);
  if (!writer.bPack)
    nPacked = 0;
  if (nPosition == 0)
  {
    // Perhaps a row: zlib, in stored blocks when the bytes do not shrink.
    if (nPacked == 0)
      nPacked = Pack(pData, nSize, writer.bPack ? Z_BEST_SPEED : Z_NO_COMPRESSION, m_aPacked);
    writer.aFirst.assign(m_aPacked.begin(), m_aPacked.begin() + static_cast<std::ptrdiff_t>(nPacked));
  }
  else
  {
    if (writer.nFd < 0)
      OpenFile(writer);
    if (writer.bPack)
      WriteRecord(writer, m_aPacked.data(), nPacked != 0 ? nPacked : Pack(pData, nSize, Z_BEST_SPEED, m_aPacked),
                  false);
    else
      WriteRecord(writer, pData, nSize, true, pKeep);
  }
  ++writer.nNext;
}

void CContentStore::Finish(const VCM::CString& strSHA1, uint64_t nSize)
{
  const std::string strKey = strSHA1.ToUTF8String();
  // Bytes without pieces: an empty revision.
  if (m_pWriter == nullptr || m_pWriter->strKey != strKey)
  {
    if (nSize != 0)
      Fail(SQLITE_MISUSE);
    Begin(strKey);
  }
  std::unique_ptr<TWriter> pWriter = std::move(m_pWriter);
  if (pWriter->nFd >= 0)
  {
    const bool bWritten = m_pBehind == nullptr || m_pBehind->Wait(pWriter->nFd);
    const int nFd = pWriter->nFd;
    pWriter->nFd = -1;
    if (close(nFd) != 0 || !bWritten || rename(pWriter->strTemp.c_str(), FileOf(strKey).c_str()) != 0)
    {
      unlink(pWriter->strTemp.c_str());
      Fail(SQLITE_IOERR);
    }
  }
  else if (pWriter->nNext > 0)
    PutRow("INSERT OR REPLACE INTO content_piece (sha1, position, data) VALUES (?1, 0, ?2)", strKey,
           [&](sqlite3_stmt* pStatement) {
             sqlite3_bind_blob(pStatement, 2, pWriter->aFirst.data(), static_cast<int>(pWriter->aFirst.size()),
                               SQLITE_STATIC);
           });
  PutRow("INSERT OR REPLACE INTO content (sha1, size) VALUES (?1, ?2)", strKey, [&](sqlite3_stmt* pStatement) {
    sqlite3_bind_int64(pStatement, 2, static_cast<sqlite3_int64>(nSize));
  });
  m_pDatabase->NoteChange();
}

void CContentStore::PutRow(const char* pszSQL, const std::string& strKey,
                           const std::function<void(sqlite3_stmt*)>& fnBind)
{
  sqlite3_stmt* pRaw = m_pDatabase->AcquireStatement(pszSQL, nullptr);
  std::unique_ptr<sqlite3_stmt, std::function<void(sqlite3_stmt*)>> statement(
    pRaw, [this](sqlite3_stmt* p) { m_pDatabase->ReleaseStatement(p); });
  sqlite3_bind_text(pRaw, 1, strKey.data(), static_cast<int>(strKey.size()), SQLITE_STATIC);
  fnBind(pRaw);
  const int nResult = sqlite3_step(pRaw);
  if (nResult != SQLITE_DONE)
    Fail(nResult);
}

bool CContentStore::Inflate(const uint8_t* pPacked, size_t nPacked, std::vector<uint8_t>& aPiece,
                            const std::function<bool(const uint8_t*, size_t)>& fnPiece)
{
  // A piece is at most what one server reply holds; the buffer grows only
  // when a piece needs more.
  for (;;)
  {
    uLongf nSize = static_cast<uLongf>(aPiece.size());
    const int nZ = uncompress(aPiece.data(), &nSize, pPacked, static_cast<uLong>(nPacked));
    if (nZ == Z_BUF_ERROR && aPiece.size() < (1u << 24))
    {
      aPiece.resize(aPiece.size() * 2);
      continue;
    }
    return nZ == Z_OK && fnPiece(aPiece.data(), nSize);
  }
}

bool CContentStore::ReadFile(int nFd, const std::function<bool(const uint8_t*, size_t)>& fnPiece)
{
  std::vector<uint8_t> aPacked;
  std::vector<uint8_t> aPiece(1 << 16);
  for (;;)
  {
    uint8_t aHeader[4];
    const ssize_t nGot = ReadAll(nFd, aHeader, sizeof(aHeader));
    if (nGot == 0)
      return true;
    if (nGot != static_cast<ssize_t>(sizeof(aHeader)))
      return false;
    const uint32_t nField = (uint32_t(aHeader[0]) << 24) | (uint32_t(aHeader[1]) << 16) |
                            (uint32_t(aHeader[2]) << 8) | uint32_t(aHeader[3]);
    const size_t nStored = nField & ~RAW_BIT;
    if (nStored > (1u << 24))
      return false;
    aPacked.resize(nStored);
    if (ReadAll(nFd, aPacked.data(), nStored) != static_cast<ssize_t>(nStored))
      return false;
    const bool bRaw = (nField & RAW_BIT) != 0;
    if (bRaw ? !fnPiece(aPacked.data(), nStored) : !Inflate(aPacked.data(), nStored, aPiece, fnPiece))
      return false;
  }
}

bool CContentStore::Read(const VCM::CString& strSHA1, const std::function<bool(const uint8_t*, size_t)>& fnPiece)
{
  if (!Has(strSHA1))
    return false;
  const std::string strKey = strSHA1.ToUTF8String();
  const int nFd = open(FileOf(strKey).c_str(), O_RDONLY | O_CLOEXEC);
  if (nFd >= 0)
  {
    const bool bRead = ReadFile(nFd, fnPiece);
    close(nFd);
    return bRead;
  }
  // Bytes of one piece, and those of a store made before the bytes moved
  // to files, are rows.
  sqlite3_stmt* pRaw = nullptr;
  int nResult = sqlite3_prepare_v2(Handle(), "SELECT data FROM content_piece WHERE sha1 = ?1 ORDER BY position", -1,
                                   &pRaw, nullptr);
  TStatement statement(pRaw);
  if (nResult != SQLITE_OK)
    Fail(nResult);
  sqlite3_bind_text(pRaw, 1, strKey.data(), static_cast<int>(strKey.size()), SQLITE_TRANSIENT);
  std::vector<uint8_t> aPiece(1 << 16);
  while ((nResult = sqlite3_step(pRaw)) == SQLITE_ROW)
  {
    const uint8_t* pPacked = static_cast<const uint8_t*>(sqlite3_column_blob(pRaw, 0));
    if (!Inflate(pPacked, static_cast<size_t>(sqlite3_column_bytes(pRaw, 0)), aPiece, fnPiece))
      return false;
  }
  if (nResult != SQLITE_DONE)
    Fail(nResult);
  return true;
}

} // namespace VRW
} // namespace KOLVEX
