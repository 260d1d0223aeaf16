#pragma once
// SHA-1 of a byte stream, fed in any number of pieces.

#include "VCMString.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace KOLVEX {
namespace WIRE {
class CSHA1;
}

namespace VCM {

class CSHA1Digest
{
public:
  typedef std::array<uint8_t, 20> TDigest;

  CSHA1Digest();
  ~CSHA1Digest();
  CSHA1Digest(const CSHA1Digest&) = delete;
  CSHA1Digest& operator=(const CSHA1Digest&) = delete;

  void Update(const void* pData, size_t nSize);
  // Ends the digest; the object then starts a fresh one.
  TDigest Final();

  static TDigest Of(const void* pData, size_t nSize);
  static CString ToHex(const TDigest& digest);

private:
  std::unique_ptr<WIRE::CSHA1> m_pSHA1;
};

} // namespace VCM
} // namespace KOLVEX
