#include "VROConfigTextConv.h"

#include "kolvex/wire/WIREUtf8.h"

#include <cstring>

namespace KOLVEX {
namespace VRO {

CConfigTextConv::CConfigTextConv(const CConfigTextConv& other)
  : wxMBConv(), m_tAuto(other.m_tAuto), m_bDecided(other.m_bDecided), m_bLatin1(other.m_bLatin1)
{
}

bool CConfigTextConv::HasByteOrderMark(const char* pSrc, size_t nSrcLen)
{
  static const char* const s_apszMarks[] = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  for (const char* pszMark : s_apszMarks)
    if (nSrcLen >= std::strlen(pszMark) && std::memcmp(pSrc, pszMark, std::strlen(pszMark)) == 0)
      return true;
  // UTF-32 big-endian; its little-endian mark starts as UTF-16's does.
  return nSrcLen >= 4 && std::memcmp(pSrc, "\0\0\xFE\xFF", 4) == 0;
}

size_t CConfigTextConv::ToWChar(wchar_t* pDst, size_t nDstLen, const char* pSrc, size_t nSrcLen) const
{
  if (!m_bDecided)
  {
    const size_t nLength = nSrcLen == wxNO_LEN ? std::strlen(pSrc) : nSrcLen;
    m_bLatin1 = !HasByteOrderMark(pSrc, nLength) && !WIRE::CUtf8::IsValid(pSrc, nLength);
    m_bDecided = true;
  }
  if (m_bLatin1)
    return wxConvISO8859_1.ToWChar(pDst, nDstLen, pSrc, nSrcLen);
  return m_tAuto.ToWChar(pDst, nDstLen, pSrc, nSrcLen);
}

size_t CConfigTextConv::FromWChar(char* pDst, size_t nDstLen, const wchar_t* pSrc, size_t nSrcLen) const
{
  if (m_bLatin1)
  {
    const size_t nResult = wxConvISO8859_1.FromWChar(pDst, nDstLen, pSrc, nSrcLen);
    if (nResult != wxCONV_FAILED)
      return nResult;
    return wxConvUTF8.FromWChar(pDst, nDstLen, pSrc, nSrcLen);
  }
  return m_tAuto.FromWChar(pDst, nDstLen, pSrc, nSrcLen);
}

size_t CConfigTextConv::GetMBNulLen() const
{
  return m_bLatin1 ? 1 : m_tAuto.GetMBNulLen();
}

} // namespace VRO
} // namespace KOLVEX
