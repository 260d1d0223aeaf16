#pragma once
// The bytes of every revision a workspace downloaded or made, kept once
// under their SHA-1 in the workspace database, zlib-packed in pieces so
// that no file is ever held whole in memory.

#include "VCMString.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace KOLVEX {
namespace VDB {
class CDatabase;
}

namespace VRW {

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
  // order, inside its own transaction, and ends with Finish.
  void AddPiece(const VCM::CString& strSHA1, uint32_t nPosition, const uint8_t* pData, size_t nSize);
  void Finish(const VCM::CString& strSHA1, uint64_t nSize);
  // Hands the bytes out piece by piece; false when the store lacks them or
  // a piece does not inflate.
  bool Read(const VCM::CString& strSHA1, const std::function<bool(const uint8_t*, size_t)>& fnPiece);

private:
  struct TPacker;

  // Packs into aOut and answers the packed size.
  size_t Pack(const uint8_t* pData, size_t nSize, int nLevel, std::vector<uint8_t>& aOut);
  // Packs a piece into m_aPacked at the level that suits it.
  size_t PackPiece(const uint8_t* pData, size_t nSize);
  sqlite3* Handle() const;
  [[noreturn]] void Fail(int nResult) const;

  VDB::CDatabase* m_pDatabase;
  // Reused from piece to piece.
  std::unique_ptr<TPacker> m_pPacker;
  std::vector<uint8_t> m_aPacked;
};

} // namespace VRW
} // namespace KOLVEX
