/*
 * Delivers a block of memory through Read, either as its bytes or as text decoded into wchar_t
 * units. The first Read expands keywords if asked, decodes the whole block into m_strDecoded if
 * the encodings convert, and copies from there. m_nPosition is a byte offset into whichever form
 * is delivered, so it loses its meaning when the form changes.
 */
#include "VFHMemReadStream.h"

#include "VFHTextCodec.h"

#include <cstring>

namespace KOLVEX {
namespace VFH {

CMemReadStream::CMemReadStream(const void* pBuffer, size_t nLength, bool bOwns)
  : m_pBuffer(static_cast<const char*>(pBuffer)),
    m_nLength(pBuffer != nullptr ? nLength : 0),
    m_nPosition(0),
    m_bOwns(bOwns),
    m_nEncoding(encSystem),
    m_bLFOnly(false),
    m_bUTF8(false),
    m_bDecoded(false)
{
}

CMemReadStream::~CMemReadStream()
{
  if (m_bOwns)
    delete[] m_pBuffer;
}

void CMemReadStream::SetEncoding(TEncoding nFrom, TEncoding nTo)
{
  CReadStream::SetEncoding(nFrom, nTo);
  // Text decoded under the earlier encodings is dropped, so the next converting Read decodes
  // again.
  m_bDecoded = false;
  m_strDecoded.clear();
}

bool CMemReadStream::Converts() const
{
  return !IsRaw() && !m_bUTF8 && EncodingsConvert();
}

bool CMemReadStream::DeliversWide() const
{
  return Converts() || (!m_bUTF8 && CReadStream::DeliversWide());
}

// Once, before the first byte is delivered: the block becomes its
// expansion, a copy the stream owns.
void CMemReadStream::ExpandOnce()
{
  // Expansion changes the length, so once bytes were delivered m_nPosition would point at other
  // text.
  if (m_bExpanded || m_nPosition != 0 || !ExpandsKeywords())
    return;
  m_bExpanded = true;
  const std::string strExpanded = ExpandKeywords(std::string(m_pBuffer, m_nLength));
  char* pBlock = new char[strExpanded.size() + 1];
  std::memcpy(pBlock, strExpanded.data(), strExpanded.size());
  // The old block may go only now that its expansion is copied. The copy is owned even where the
  // block was borrowed.
  if (m_bOwns)
    delete[] m_pBuffer;
  m_pBuffer = pBlock;
  m_nLength = strExpanded.size();
  m_bOwns = true;
}

void CMemReadStream::Decode()
{
  ExpandOnce();
  const std::string strBytes(m_pBuffer, m_nLength);
  const std::wstring strText = CTextCodec::Decode(strBytes, GetFromEncoding());
  NoteDecodedText(strBytes, CTextCodec::Resolve(strBytes, GetFromEncoding()), strText);
  // Held as bytes, so positions and sizes count alike in both forms.
  m_strDecoded.assign(reinterpret_cast<const char*>(strText.data()), strText.size() * sizeof(wchar_t));
  m_bDecoded = true;
}

bool CMemReadStream::DeliverUTF8()
{
  if (m_bUTF8)
    return true;
  if (IsRaw() || !EncodingsConvert() || m_nPosition != 0)
    return false;
  // Expanded here because a skipped mark leaves the position at 3, where the call in Read does
  // nothing.
  ExpandOnce();
  const std::string strBytes(m_pBuffer, m_nLength);
  if (!CTextCodec::IsUTF8(strBytes, GetFromEncoding()))
    return false;
  m_bUTF8 = true;
  m_nPosition = CTextCodec::UTF8MarkLength(strBytes);
  return true;
}

void CMemReadStream::Rewind()
{
  // The decoded text is kept for the next reader, who must ask for UTF-8 again.
  m_nPosition = 0;
  m_bUTF8 = false;
}

size_t CMemReadStream::GetLengthHint() const
{
  if (!Converts())
    return m_nLength - m_nPosition;
  // Before decoding, a wide character per byte at the most.
  return m_bDecoded ? m_strDecoded.size() - m_nPosition : m_nLength * sizeof(wchar_t);
}

// A memory block has everything at hand, so both kinds of read deliver as
// much as is asked or left.
unsigned int CMemReadStream::Read(void* pBuffer, unsigned int nSize, bool /*bExact*/)
{
  ExpandOnce();
  const bool bConverts = Converts();
  if (bConverts && !m_bDecoded)
    Decode();
  if (bConverts)
    return DeliverDecoded(m_strDecoded, m_nPosition, pBuffer, nSize);
  const char* pData = bConverts ? m_strDecoded.data() : m_pBuffer;
  const size_t nTotal = bConverts ? m_strDecoded.size() : m_nLength;
  size_t nLeft = nTotal - m_nPosition;
  size_t nCount = nSize < nLeft ? nSize : nLeft;
  if (nCount > 0)
    std::memcpy(pBuffer, pData + m_nPosition, nCount);
  m_nPosition += nCount;
  return static_cast<unsigned int>(nCount);
}

} // namespace VFH
} // namespace KOLVEX
