#include "diffutf8stream.h"

#include <chrono>

namespace KOLVEX {
namespace BENCH {

CUtf8ReadStream::CUtf8ReadStream(const char* pBytes, size_t nLength)
  : m_pBytes(reinterpret_cast<const unsigned char*>(pBytes)), m_nLength(nLength), m_nPosition(0),
    m_bMalformed(false), m_dSeconds(0)
{
}

unsigned int CUtf8ReadStream::Read(void* pBuffer, unsigned int nSize, bool /*bExact*/)
{
  auto start = std::chrono::steady_clock::now();
  wchar_t* pOut = static_cast<wchar_t*>(pBuffer);
  wchar_t* const pOutEnd = pOut + nSize / sizeof(wchar_t);
  const unsigned char* p = m_pBytes + m_nPosition;
  const unsigned char* const pEnd = m_pBytes + m_nLength;
  while (pOut < pOutEnd && p < pEnd && !m_bMalformed)
  {
    unsigned int c = *p;
    if (c < 0x80)
    {
      *pOut++ = static_cast<wchar_t>(c);
      ++p;
      continue;
    }
    int nMore = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc2 ? 1 : -1;
    if (nMore < 0 || c > 0xf4 || pEnd - p <= nMore)
    {
      m_bMalformed = true;
      break;
    }
    unsigned int nCode = c & (0x3fu >> nMore);
    for (int k = 1; k <= nMore; ++k)
    {
      if ((p[k] & 0xc0) != 0x80)
        m_bMalformed = true;
      nCode = (nCode << 6) | (p[k] & 0x3fu);
    }
    const unsigned int aMin[] = {0, 0x80, 0x800, 0x10000};
    if (m_bMalformed || nCode < aMin[nMore] || nCode > 0x10ffff || (nCode >= 0xd800 && nCode <= 0xdfff))
    {
      m_bMalformed = true;
      break;
    }
    *pOut++ = static_cast<wchar_t>(nCode);
    p += nMore + 1;
  }
  m_nPosition = static_cast<size_t>(p - m_pBytes);
  m_dSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return static_cast<unsigned int>((pOut - static_cast<wchar_t*>(pBuffer)) * sizeof(wchar_t));
}

} // namespace BENCH
} // namespace KOLVEX
