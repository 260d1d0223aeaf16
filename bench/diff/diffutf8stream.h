#pragma once
// A read stream that decodes a UTF-8 file into the wide characters the diff
// file reads, as the core's file stream does with its encodings set: the
// bytes come through one small buffer as they are asked for, never as a copy
// of the whole file. Asked to, it delivers the file's bytes instead, as the
// core's file stream does for a UTF-8 file. Strict, so malformed input ends
// the stream (or, delivering bytes, is found as they pass) and is reported
// instead of guessed at.

#include "VFHReadStream.h"

#include <cstddef>
#include <string>

namespace KOLVEX {
namespace BENCH {

class CUtf8ReadStream : public VFH::CReadStream
{
public:
  CUtf8ReadStream();
  ~CUtf8ReadStream() override;
  CUtf8ReadStream(const CUtf8ReadStream&) = delete;
  CUtf8ReadStream& operator=(const CUtf8ReadStream&) = delete;

  bool Open(const std::string& strPath);

  unsigned int Read(void* pBuffer, unsigned int nSize, bool bExact) override;
  // Never more wide bytes than four per byte left.
  size_t GetLengthHint() const override { return m_bBytes ? m_nLeft : m_nLeft * sizeof(wchar_t); }
  bool DeliverUTF8() override;

  bool IsMalformed() const { return m_bMalformed; }
  // Time spent reading and decoding, in seconds.
  double GetDecodeSeconds() const { return m_dSeconds; }

private:
  enum
  {
    BUFFER_BYTES = 1 << 16
  };

  void Refill();
  size_t Decode(wchar_t* pOut, wchar_t* pOutEnd);
  unsigned int ReadBytes(void* pBuffer, unsigned int nSize);
  void Check(const unsigned char* p, size_t nBytes);

  int m_fd;
  unsigned char m_aBuffer[BUFFER_BYTES];
  size_t m_nPosition;
  size_t m_nEnd;
  // Bytes of the file not yet decoded, buffered ones included.
  size_t m_nLeft;
  bool m_bAtEnd;
  bool m_bMalformed;
  double m_dSeconds;
  // Delivering bytes: the continuation bytes the last character still needs,
  // its code so far and the least code its length may hold.
  bool m_bBytes;
  int m_nMore;
  unsigned int m_nCode;
  unsigned int m_nLeast;
};

} // namespace BENCH
} // namespace KOLVEX
