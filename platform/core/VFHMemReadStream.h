#pragma once
// A read stream over a block of memory. The bytes are delivered unchanged,
// unless the encodings turn a text into the internal wide form
// (SetEncoding(e, 2) with e a text encoding): then the block is decoded from
// e when the first bytes are asked for and delivered as wchar_t units, as a
// file stream does. OPT_RAW delivers the block as it is.

#include "VFHReadStream.h"

#include <cstddef>
#include <string>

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
  size_t GetLengthHint() const override;
  // A UTF-8 text (said so, the system's encoding, or found so) is delivered
  // as its bytes, without a byte-order mark.
  bool DeliverUTF8() override;
  bool Finish() override
  {
    Rewind();
    return true;
  }
  void SetEncoding(TEncoding nFrom, TEncoding nTo) override;
  bool DeliversWide() const override;

  size_t GetLength() const { return m_nLength; }
  size_t GetPosition() const { return m_nPosition; }
  // Back to the first byte, so the same block can be read again.
  void Rewind();

  // A block knows nothing of what its text was: a caller that knows says so.
  void SetTextKind(TEncoding nEncoding, bool bLFOnly)
  {
    m_nEncoding = nEncoding;
    m_bLFOnly = bLFOnly;
  }
  TEncoding GetEncoding() const override { return m_nEncoding; }
  bool IsLFOnly() const override { return m_bLFOnly; }

private:
  bool Converts() const;
  void Decode();
  void ExpandOnce();

  const char* m_pBuffer;
  size_t m_nLength;
  size_t m_nPosition;
  bool m_bOwns;
  TEncoding m_nEncoding;
  bool m_bLFOnly;
  bool m_bUTF8;
  bool m_bDecoded;
  std::string m_strDecoded;
  bool m_bExpanded = false;
};

} // namespace VFH
} // namespace KOLVEX
