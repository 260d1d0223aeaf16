/*
 * Reads a UTF-8 file and hands it out either as wide characters or, after DeliverUTF8, as its own
 * bytes, checking the encoding both ways. On the wide path Read has Refill load m_aBuffer and
 * Decode convert it; on the byte path ReadBytes reads straight into the caller's buffer and Check
 * examines what arrived. Read errors and bad encoding both set m_bMalformed, and m_nLeft tracks
 * the file's bytes still to deliver. Time spent in Read adds up in m_dSeconds.
 */
#include "diffutf8stream.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace KOLVEX {
namespace BENCH {

namespace {

// Widens the plain ASCII bytes at the front of p, sixteen at a time, and
// returns how many it took: most text is ASCII, and a byte at a time would
// make the decoding, not the diff, what the benchmark measures.
size_t WidenAscii(const unsigned char* p, size_t nBytes, wchar_t* pOut, size_t nRoom)
{
  // Input and output advance in step, so the smaller limit bounds both.
  size_t n = nBytes < nRoom ? nBytes : nRoom;
  size_t k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; k + 16 <= n; k += 16)
  {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    if (_mm_movemask_epi8(bytes) != 0)
      break;
    // Two rounds of interleaving with zero widen each byte to 32 bits: 0x41 becomes 0x0041, then
    // 0x00000041. This relies on a four-byte wchar_t, as on Linux.
    __m128i low = _mm_unpacklo_epi8(bytes, zero);
    __m128i high = _mm_unpackhi_epi8(bytes, zero);
    __m128i* pTo = reinterpret_cast<__m128i*>(pOut + k);
    _mm_storeu_si128(pTo, _mm_unpacklo_epi16(low, zero));
    _mm_storeu_si128(pTo + 1, _mm_unpackhi_epi16(low, zero));
    _mm_storeu_si128(pTo + 2, _mm_unpacklo_epi16(high, zero));
    _mm_storeu_si128(pTo + 3, _mm_unpackhi_epi16(high, zero));
  }
#endif
  // Takes the tail and the ASCII bytes in front of a non-ASCII one: with the first such byte at
  // offset 18, sixteen go above and two here.
  for (; k < n && p[k] < 0x80; ++k)
    pOut[k] = static_cast<wchar_t>(p[k]);
  return k;
}

} // namespace

CUtf8ReadStream::CUtf8ReadStream()
  : m_fd(-1), m_nPosition(0), m_nEnd(0), m_nLeft(0), m_bAtEnd(true), m_bMalformed(false), m_dSeconds(0),
    m_bBytes(false), m_nMore(0), m_nCode(0), m_nLeast(0)
{
}

CUtf8ReadStream::~CUtf8ReadStream()
{
  if (m_fd >= 0)
    close(m_fd);
}

bool CUtf8ReadStream::Open(const std::string& strPath)
{
  m_fd = open(strPath.c_str(), O_RDONLY);
  if (m_fd < 0)
    return false;
  struct stat info = {};
  if (fstat(m_fd, &info) != 0)
    return false;
  m_nLeft = static_cast<size_t>(info.st_size);
  m_bAtEnd = false;
  return true;
}

// Keeps the bytes of a character split by the last read in front.
void CUtf8ReadStream::Refill()
{
  size_t nKept = m_nEnd - m_nPosition;
  std::memmove(m_aBuffer, m_aBuffer + m_nPosition, nKept);
  m_nPosition = 0;
  m_nEnd = nKept;
  // One read may return less than asked, so this repeats until the buffer is full or the file
  // ends. Read relies on that: fewer than four bytes afterwards mean the end.
  while (!m_bAtEnd && m_nEnd < sizeof(m_aBuffer))
  {
    ssize_t nRead = read(m_fd, m_aBuffer + m_nEnd, sizeof(m_aBuffer) - m_nEnd);
    if (nRead < 0)
    {
      m_bMalformed = true;
      return;
    }
    if (nRead == 0)
    {
      m_bAtEnd = true;
      break;
    }
    m_nEnd += static_cast<size_t>(nRead);
  }
}

// Switches to the byte path; call it after Open and before the first Read. Once the buffer has
// been filled, or when no bytes are left, it only reports the current mode.
bool CUtf8ReadStream::DeliverUTF8()
{
  if (m_fd < 0 || m_nEnd > 0 || m_nLeft == 0)
    return m_bBytes;
  unsigned char aMark[3];
  const ssize_t nRead = pread(m_fd, aMark, sizeof(aMark), 0);
  if (nRead == 3 && aMark[0] == 0xEF && aMark[1] == 0xBB && aMark[2] == 0xBF)
  {
    // pread leaves the file offset alone, so the byte order mark has to be skipped explicitly.
    lseek(m_fd, 3, SEEK_SET);
    m_nLeft -= 3;
  }
  m_bBytes = true;
  return true;
}

// Most bytes are ASCII and pass sixteen at a time; the others are checked
// as strictly as the decoding checks them, across reads.
void CUtf8ReadStream::Check(const unsigned char* p, size_t nBytes)
{
  size_t k = 0;
  while (k < nBytes && !m_bMalformed)
  {
#if defined(__SSE2__)
    // The fast skip is valid only between characters; inside one, an ASCII byte is an error that
    // must be seen.
    if (m_nMore == 0)
    {
      while (k + 16 <= nBytes && _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k))) == 0)
        k += 16;
    }
#endif
    if (k == nBytes)
      break;
    const unsigned int c = p[k++];
    if (m_nMore > 0)
    {
      if ((c & 0xc0) != 0x80)
        m_bMalformed = true;
      m_nCode = (m_nCode << 6) | (c & 0x3fu);
      // The value is complete only at the last continuation byte, so overlong forms, surrogates
      // and values past 0x10ffff are tested then.
      if (--m_nMore == 0 && (m_nCode < m_nLeast || m_nCode > 0x10ffff || (m_nCode >= 0xd800 && m_nCode <= 0xdfff)))
        m_bMalformed = true;
      continue;
    }
    if (c < 0x80)
      continue;
    // Counts the continuation bytes to come. Stray continuation bytes and 0xc0 and 0xc1, which
    // could only start overlong forms, give -1.
    m_nMore = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc2 ? 1 : -1;
    if (m_nMore < 0 || c > 0xf4)
    {
      m_bMalformed = true;
      break;
    }
    const unsigned int aMin[] = {0, 0x80, 0x800, 0x10000};
    m_nLeast = aMin[m_nMore];
    m_nCode = c & (0x3fu >> m_nMore);
  }
}

// Bytes are returned even when Check finds them malformed; the flag is the only sign.
unsigned int CUtf8ReadStream::ReadBytes(void* pBuffer, unsigned int nSize)
{
  ssize_t nRead = read(m_fd, pBuffer, nSize);
  if (nRead < 0)
  {
    m_bMalformed = true;
    return 0;
  }
  // A character cut by the file's end is malformed.
  if (nRead == 0 && m_nMore > 0)
    m_bMalformed = true;
  Check(static_cast<const unsigned char*>(pBuffer), static_cast<size_t>(nRead));
  // The size was taken in Open; if the file has grown since, the clamp keeps the unsigned count
  // from wrapping.
  m_nLeft -= std::min(m_nLeft, static_cast<size_t>(nRead));
  return static_cast<unsigned int>(nRead);
}

unsigned int CUtf8ReadStream::Read(void* pBuffer, unsigned int nSize, bool /*bExact*/)
{
  auto start = std::chrono::steady_clock::now();
  if (m_bBytes)
  {
    const unsigned int nRead = ReadBytes(pBuffer, nSize);
    m_dSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return nRead;
  }
  wchar_t* const pFirst = static_cast<wchar_t*>(pBuffer);
  wchar_t* pOut = pFirst;
  wchar_t* const pOutEnd = pFirst + nSize / sizeof(wchar_t);
  while (pOut < pOutEnd && !m_bMalformed)
  {
    // Four bytes is the longest UTF-8 character, so with that many buffered Decode can finish at
    // least one.
    if (m_nEnd - m_nPosition < 4 && !m_bAtEnd)
      Refill();
    if (m_nPosition == m_nEnd || m_bMalformed)
      break;
    size_t nBefore = m_nPosition;
    pOut += Decode(pOut, pOutEnd);
    m_nLeft -= m_nPosition - nBefore;
    if (m_nPosition == nBefore)
      break;
  }
  m_dSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The result is in bytes, not characters, and is always a multiple of sizeof(wchar_t).
  return static_cast<unsigned int>((pOut - pFirst) * sizeof(wchar_t));
}

// Decodes the buffered bytes; stops short of a character the buffer holds
// only part of, unless the file has ended there (then it is malformed).
size_t CUtf8ReadStream::Decode(wchar_t* pOut, wchar_t* pOutEnd)
{
  wchar_t* const pFirst = pOut;
  const unsigned char* p = m_aBuffer + m_nPosition;
  const unsigned char* const pEnd = m_aBuffer + m_nEnd;
  while (pOut < pOutEnd && p < pEnd)
  {
    const size_t nAscii = WidenAscii(p, static_cast<size_t>(pEnd - p), pOut, static_cast<size_t>(pOutEnd - pOut));
    p += nAscii;
    pOut += nAscii;
    if (pOut >= pOutEnd || p >= pEnd)
      break;
    unsigned int c = *p;
    if (c < 0x80)
    {
      *pOut++ = static_cast<wchar_t>(c);
      ++p;
      continue;
    }
    int nMore = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc2 ? 1 : -1;
    if (nMore < 0 || c > 0xf4)
    {
      m_bMalformed = true;
      break;
    }
    // The character needs nMore + 1 bytes: a three-byte lead with only two bytes buffered stops
    // here and waits for Refill.
    if (pEnd - p <= nMore)
    {
      if (m_bAtEnd)
        m_bMalformed = true;
      break;
    }
    // The mask keeps the lead byte's payload: E2 82 AC starts with 2, grows to 0x82 and ends as
    // 0x20AC.
    unsigned int nCode = c & (0x3fu >> nMore);
    for (int k = 1; k <= nMore; ++k)
    {
      if ((p[k] & 0xc0) != 0x80)
        m_bMalformed = true;
      nCode = (nCode << 6) | (p[k] & 0x3fu);
    }
    const unsigned int aMin[] = {0, 0x80, 0x800, 0x10000};
    // The minimum for each length rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (m_bMalformed || nCode < aMin[nMore] || nCode > 0x10ffff || (nCode >= 0xd800 && nCode <= 0xdfff))
    {
      m_bMalformed = true;
      break;
    }
    *pOut++ = static_cast<wchar_t>(nCode);
    p += nMore + 1;
  }
  // After a bad character the position stays at its first byte, and the characters before it are
  // still delivered.
  m_nPosition = static_cast<size_t>(p - m_aBuffer);
  return static_cast<size_t>(pOut - pFirst);
}

} // namespace BENCH
} // namespace KOLVEX
