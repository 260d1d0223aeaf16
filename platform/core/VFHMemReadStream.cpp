#include "VFHMemReadStream.h"

#include <cstring>

namespace KOLVEX {
namespace VFH {

CMemReadStream::CMemReadStream(const void* pBuffer, size_t nLength, bool bOwns)
  : m_pBuffer(static_cast<const char*>(pBuffer)),
    m_nLength(pBuffer != nullptr ? nLength : 0),
    m_nPosition(0),
    m_bOwns(bOwns),
    m_nEncoding(encSystem),
    m_bLFOnly(false)
{
}

CMemReadStream::~CMemReadStream()
{
  if (m_bOwns)
    delete[] m_pBuffer;
}

// A memory block has everything at hand, so both kinds of read deliver as
// much as is asked or left.
unsigned int CMemReadStream::Read(void* pBuffer, unsigned int nSize, bool /*bExact*/)
{
  size_t nLeft = m_nLength - m_nPosition;
  size_t nCount = nSize < nLeft ? nSize : nLeft;
  if (nCount > 0)
    std::memcpy(pBuffer, m_pBuffer + m_nPosition, nCount);
  m_nPosition += nCount;
  return static_cast<unsigned int>(nCount);
}

} // namespace VFH
} // namespace KOLVEX
