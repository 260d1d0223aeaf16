#pragma once
// A read stream over a block of memory; the bytes are delivered unchanged.

#include "VFHReadStream.h"

#include <cstddef>

namespace KOLVEX {
namespace VFH {

class CMemReadStream : public CReadStream
{
public:
  // With bOwns the stream takes the block, which must come from new char[],
  // and frees it when it is destroyed; otherwise the block must outlive it.
  CMemReadStream(const void* pBuffer, size_t nLength, bool bOwns);
  ~CMemReadStream() override;
  CMemReadStream(const CMemReadStream&) = delete;
  CMemReadStream& operator=(const CMemReadStream&) = delete;

  unsigned int Read(void* pBuffer, unsigned int nSize, bool bExact) override;
  size_t GetLengthHint() const override { return m_nLength - m_nPosition; }
  void Finish() override { Rewind(); }

  size_t GetLength() const { return m_nLength; }
  size_t GetPosition() const { return m_nPosition; }
  // Back to the first byte, so the same block can be read again.
  void Rewind() { m_nPosition = 0; }

  // A block knows nothing of what its text was: a caller that knows says so.
  void SetTextKind(TEncoding nEncoding, bool bLFOnly)
  {
    m_nEncoding = nEncoding;
    m_bLFOnly = bLFOnly;
  }
  TEncoding GetEncoding() const override { return m_nEncoding; }
  bool IsLFOnly() const override { return m_bLFOnly; }

private:
  const char* m_pBuffer;
  size_t m_nLength;
  size_t m_nPosition;
  bool m_bOwns;
  TEncoding m_nEncoding;
  bool m_bLFOnly;
};

} // namespace VFH
} // namespace KOLVEX
