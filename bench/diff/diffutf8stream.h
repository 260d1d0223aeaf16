#pragma once
// A read stream that decodes UTF-8 bytes into the wide characters the diff
// file reads, as the core's file stream does with its encodings set; strict,
// so malformed input ends the stream and is reported instead of guessed at.

#include "VFHReadStream.h"

#include <cstddef>

namespace KOLVEX {
namespace BENCH {

class CUtf8ReadStream : public VFH::CReadStream
{
public:
  CUtf8ReadStream(const char* pBytes, size_t nLength);

  unsigned int Read(void* pBuffer, unsigned int nSize, bool bExact) override;
  // Never more wide bytes than four per byte left.
  size_t GetLengthHint() const override { return (m_nLength - m_nPosition) * sizeof(wchar_t); }

  bool IsMalformed() const { return m_bMalformed; }
  // Time spent decoding, in seconds.
  double GetDecodeSeconds() const { return m_dSeconds; }

private:
  const unsigned char* m_pBytes;
  size_t m_nLength;
  size_t m_nPosition;
  bool m_bMalformed;
  double m_dSeconds;
};

} // namespace BENCH
} // namespace KOLVEX
