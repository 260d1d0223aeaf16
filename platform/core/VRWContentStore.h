#pragma once
// The bytes of every revision a workspace downloaded or made, kept once
// under their SHA-1, zlib-packed in pieces so that no file is ever held
// whole in memory. The database's `content` table knows which digests the
// store holds. Bytes of more than one piece are a file per digest in the
// folder beside the database file (its name and ".content"), out of the
// database's journal: a large revision is written once, not to the journal
// and then again. Bytes of one piece are a `content_piece` row, as every
// revision was in stores made before.

#include "VCMString.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace KOLVEX {
namespace VDB {
class CDatabase;
}

namespace VRW {

class CWriteBehind;

class CContentStore
{
public:
  explicit CContentStore(VDB::CDatabase* pDatabase);
  ~CContentStore();
  CContentStore(const CContentStore&) = delete;
  CContentStore& operator=(const CContentStore&) = delete;

  // Creates the store's tables when they are missing.
  void Prepare();
  bool Has(const VCM::CString& strSHA1);
  // Keeps one piece of the bytes of that digest; the caller adds them in
  // order from position 0 and ends with Finish, whose row joins the
  // caller's transaction, or Abandon.
  // The bytes are kept alive by pKeep, when given, until a write behind
  // took them: bytes kept as they are then go to the file without a copy.
  void AddPiece(const VCM::CString& strSHA1, uint32_t nPosition, const uint8_t* pData, size_t nSize,
                const std::shared_ptr<const void>& pKeep = nullptr);
  void Finish(const VCM::CString& strSHA1, uint64_t nSize);
  // Drops the pieces added since the last Finish.
  void Abandon();
  // Hands the bytes out piece by piece; false when the store lacks them or
  // a piece does not inflate.
  bool Read(const VCM::CString& strSHA1, const std::function<bool(const uint8_t*, size_t)>& fnPiece);
  // Files of the store are written through that, while it is set.
  void SetWriteBehind(CWriteBehind* pBehind) { m_pBehind = pBehind; }
  // Removes the store's folder of that database file, with the database.
  static void RemoveFolderOf(const std::string& strDBFile);

private:
  struct TPacker;
  struct TWriter;
  static constexpr uint32_t RAW_BIT = 0x80000000u;

  std::string Folder() const;
  std::string FileOf(const std::string& strKey) const;
  // Starts the bytes of a digest, dropping those begun before.
  void Begin(const std::string& strKey);
  void OpenFile(TWriter& writer);
  void WriteRecord(TWriter& writer, const uint8_t* pData, size_t nSize, bool bRaw,
                   const std::shared_ptr<const void>& pKeep = nullptr);
  void PutRow(const char* pszSQL, const std::string& strKey, const std::function<void(sqlite3_stmt*)>& fnBind);
  static bool Inflate(const uint8_t* pPacked, size_t nPacked, std::vector<uint8_t>& aPiece,
                      const std::function<bool(const uint8_t*, size_t)>& fnPiece);
  static bool ReadFile(int nFd, const std::function<bool(const uint8_t*, size_t)>& fnPiece);

  // Packs into aOut and answers the packed size.
  size_t Pack(const uint8_t* pData, size_t nSize, int nLevel, std::vector<uint8_t>& aOut);
  // Whether deflating the bytes is worth it. When the slice it packs is
  // the whole of them, m_aPacked keeps them packed fast and nWhole is
  // their packed size (else 0).
  bool Shrinks(const uint8_t* pData, size_t nSize, size_t& nWhole);
  // Whether the bytes are spread as evenly as random ones (at least
  // RANDOM_SAMPLE of them).
  static bool LooksRandom(const uint8_t* pData, size_t nSize);
  static constexpr size_t RANDOM_SAMPLE = 1024;
  sqlite3* Handle() const;
  [[noreturn]] void Fail(int nResult) const;

  VDB::CDatabase* m_pDatabase;
  // Reused from piece to piece; bytes of at most SMALL_PIECE go through a
  // state of a window no larger than they are, which is far cheaper to
  // reset.
  static constexpr size_t SMALL_PIECE = 4096;
  std::unique_ptr<TPacker> m_pPacker;
  std::unique_ptr<TPacker> m_pSmallPacker;
  std::unique_ptr<TWriter> m_pWriter;
  CWriteBehind* m_pBehind = nullptr;
  std::vector<uint8_t> m_aPacked;
};

} // namespace VRW
} // namespace KOLVEX
