#include "VROConfigTextConv.h"

#include "kolvex/wire/WIREUtf8.h"

#include <cstring>

namespace KOLVEX {
namespace VRO {

namespace {

const char UTF8_MARK[] = "\xEF\xBB\xBF";
const size_t UTF8_MARK_LENGTH = 3;

bool IsScalarValue(wchar_t c)
{
  const auto nValue = static_cast<unsigned long>(c);
  return nValue <= 0x10FFFF && (nValue < 0xD800 || nValue > 0xDFFF);
}

} // namespace

CConfigTextConv::CConfigTextConv(const CConfigTextConv& other)
  : wxMBConv(),
    m_tAuto(other.m_tAuto),
    m_bDecided(other.m_bDecided),
    m_bLatin1(other.m_bLatin1),
    m_bSkipUtf8Mark(other.m_bSkipUtf8Mark)
{
}

bool CConfigTextConv::HasByteOrderMark(const char* pSrc, size_t nSrcLen)
{
  static const char* const s_apszMarks[] = {UTF8_MARK, "\xFF\xFE", "\xFE\xFF"};
  for (const char* pszMark : s_apszMarks)
    if (nSrcLen >= std::strlen(pszMark) && std::memcmp(pSrc, pszMark, std::strlen(pszMark)) == 0)
      return true;
  // UTF-32 big-endian; its little-endian mark starts as UTF-16's does.
  return nSrcLen >= 4 && std::memcmp(pSrc, "\0\0\xFE\xFF", 4) == 0;
}

bool CConfigTextConv::HasUtf8Mark(const char* pSrc, size_t nSrcLen)
{
  return nSrcLen >= UTF8_MARK_LENGTH && std::memcmp(pSrc, UTF8_MARK, UTF8_MARK_LENGTH) == 0;
}

// The toolkit's decoders let through what its encoders refuse, so the text
// is decoded once as the mark says and every character looked at.
bool CConfigTextConv::DecodesAsMarked(const char* pSrc, size_t nSrcLen)
{
  wxConvAuto tProbe;
  size_t nLength = 0;
  const wxWCharBuffer tText = tProbe.cMB2WC(pSrc, nSrcLen, &nLength);
  if (!tText.data())
    return false;
  for (size_t i = 0; i < nLength; ++i)
    if (!IsScalarValue(tText[i]))
      return false;
  return true;
}

void CConfigTextConv::Decide(const char* pSrc, size_t nSrcLen) const
{
  if (!HasByteOrderMark(pSrc, nSrcLen))
    m_bLatin1 = !WIRE::CUtf8::IsValid(pSrc, nSrcLen);
  else if (!DecodesAsMarked(pSrc, nSrcLen))
  {
    m_bLatin1 = true;
    m_bSkipUtf8Mark = HasUtf8Mark(pSrc, nSrcLen);
  }
  m_bDecided = true;
}

size_t CConfigTextConv::ToWChar(wchar_t* pDst, size_t nDstLen, const char* pSrc, size_t nSrcLen) const
{
  const size_t nLength = nSrcLen == wxNO_LEN ? std::strlen(pSrc) : nSrcLen;
  if (!m_bDecided)
    Decide(pSrc, nLength);
  if (!m_bLatin1)
    return m_tAuto.ToWChar(pDst, nDstLen, pSrc, nSrcLen);
  if (m_bSkipUtf8Mark && HasUtf8Mark(pSrc, nLength))
    return wxConvISO8859_1.ToWChar(pDst, nDstLen, pSrc + UTF8_MARK_LENGTH,
                                   nSrcLen == wxNO_LEN ? wxNO_LEN : nSrcLen - UTF8_MARK_LENGTH);
  return wxConvISO8859_1.ToWChar(pDst, nDstLen, pSrc, nSrcLen);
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
