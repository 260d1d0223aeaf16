/*
 * Holds what the streams share: encodings, option bits, keyword values and what was learnt of a
 * decoded text. A stream that decodes passes its text to NoteDecodedText, which records the mark
 * and the line ends, and hands it out through DeliverDecoded, which applies text mode. ReadLine is
 * built on the virtual Read, so it follows whatever form the stream delivers.
 */
#include "VFHReadStream.h"

#include "VDBFileRevRecord.h"
#include "VFHTextCodec.h"

#include <ctime>

#include <atomic>
#include <string>

namespace KOLVEX {
namespace VFH {

namespace {

// Atomic, since streams may come and go in several threads at once.
std::atomic<long> s_nLive{0};

} // namespace

CReadStream::CReadStream()
  : m_nFrom(encBinary), m_nTo(encBinary), m_nOptionBits(OPT_DEFAULT), m_bTextMode(false), m_bLFEndings(true),
    m_nMark(bomNone)
{
  ++s_nLive;
}

CReadStream::~CReadStream()
{
  --s_nLive;
}

long CReadStream::GetLiveCount()
{
  return s_nLive.load();
}

void CReadStream::SetKeywordValues(const VDB::TFileRevRecord& record, const VCM::CString& strFileID)
{
  SetKeywordValues(record.Revision, VCM::CTimestamp(static_cast<int64_t>(record.Time)), strFileID);
}

void CReadStream::SetKeywordValues(uint32_t nRevision, const VCM::CTimestamp& time, const VCM::CString&)
{
  m_bKeywordValues = true;
  m_nKeywordRevision = nRevision;
  m_tKeywordTime = time;
}

bool CReadStream::ExpandsKeywords() const
{
  // Both bits must be on: with 0x100 alone the masked value differs from 0x300 and nothing is
  // expanded.
  return m_bKeywordValues && (m_nOptionBits & OPT_KEYWORDS) == OPT_KEYWORDS;
}

std::string CReadStream::ExpandKeywords(const std::string& strBytes) const
{
  const time_t nTime = static_cast<time_t>(m_tKeywordTime.GetUTC());
  struct tm tParts;
  char aDate[32] = "";
  // A time gmtime_r cannot split leaves aDate empty, and the keyword still gets its frame.
  if (gmtime_r(&nTime, &tParts) != nullptr)
    strftime(aDate, sizeof(aDate), "%Y-%m-%d %H:%M:%S", &tParts);
  const std::string aKeywords[] = {"$Revision$", "$Date$"};
  const std::string aValues[] = {"$Revision: " + std::to_string(m_nKeywordRevision) + " $",
                                 std::string("$Date: ") + aDate + " $"};
  std::string strOut;
  strOut.reserve(strBytes.size());
  // Both keywords are tried at each byte, and a match skips the whole keyword. With revision 7,
  // "a$Revision$b" becomes "a$Revision: 7 $b"; a text already holding "$Revision: 7 $" does not
  // match and stays.
  for (size_t nAt = 0; nAt < strBytes.size();)
  {
    bool bExpanded = false;
    for (size_t i = 0; i < 2 && !bExpanded; ++i)
      if (strBytes.compare(nAt, aKeywords[i].size(), aKeywords[i]) == 0)
      {
        strOut += aValues[i];
        nAt += aKeywords[i].size();
        bExpanded = true;
      }
    if (!bExpanded)
      strOut += strBytes[nAt++];
  }
  return strOut;
}

unsigned int CReadStream::Read(void* /*pBuffer*/, unsigned int /*nSize*/, bool /*bExact*/)
{
  return 0;
}

size_t CReadStream::GetLengthHint() const
{
  return 0;
}

bool CReadStream::DeliverUTF8()
{
  return false;
}

bool CReadStream::Finish()
{
  return true;
}

void CReadStream::SetEncoding(TEncoding nFrom, TEncoding nTo)
{
  m_nFrom = nFrom;
  m_nTo = nTo;
}

void CReadStream::SetOptionBits(unsigned int nSet, unsigned int nClear)
{
  const bool bWasRaw = IsRaw();
  // A bit named in both arguments ends up cleared.
  m_nOptionBits = (m_nOptionBits | nSet) & ~nClear;
  if (IsRaw() != bWasRaw)
    Finish();
}

bool CReadStream::EncodingsConvert() const
{
  return m_nTo == encWide && m_nFrom != encBinary && m_nFrom != encWide;
}

void CReadStream::NoteDecodedText(const std::string& strBytes, TEncoding nResolved, const std::wstring& strText)
{
  m_nMark = CTextCodec::FindMark(strBytes, nResolved);
  // The first LF alone decides: "a\r\nb\n" counts as CR LF, "a\nb\r\n" as LF. Testing for 0 first
  // keeps nEnd - 1 inside the text.
  const size_t nEnd = strText.find(L'\n');
  m_bLFEndings = nEnd == std::wstring::npos || nEnd == 0 || strText[nEnd - 1] != L'\r';
}

// A CR is dropped only when the LF after it is delivered too, so a CR LF
// cut by the end of a buffer waits whole for the next read.
unsigned int CReadStream::DeliverDecoded(const std::string& strDecoded, size_t& nPos, void* pBuffer,
                                         unsigned int nSize) const
{
  const size_t UNIT = sizeof(wchar_t);
  const size_t nLeft = strDecoded.size() > nPos ? strDecoded.size() - nPos : 0;
  if (!m_bTextMode)
  {
    const size_t nCount = nSize < nLeft ? nSize : nLeft;
    strDecoded.copy(static_cast<char*>(pBuffer), nCount, nPos);
    nPos += nCount;
    return static_cast<unsigned int>(nCount);
  }
  const wchar_t* pText = reinterpret_cast<const wchar_t*>(strDecoded.data() + nPos);
  const size_t nUnits = nLeft / UNIT;
  wchar_t* pOut = static_cast<wchar_t*>(pBuffer);
  // The buffer must hold at least one wchar_t; with less room the answer is 0, which readers take
  // for the end.
  const size_t nRoom = nSize / UNIT;
  size_t nIn = 0;
  size_t nOut = 0;
  while (nIn < nUnits && nOut < nRoom)
  {
    if (pText[nIn] == L'\r' && nIn + 1 < nUnits && pText[nIn + 1] == L'\n')
      ++nIn;
    pOut[nOut++] = pText[nIn++];
  }
  // Dropped CRs count as used but not as delivered. From "a\r\nb" with room for two units, "a\n"
  // goes out and nPos moves on by three.
  nPos += nIn * UNIT;
  return static_cast<unsigned int>(nOut * UNIT);
}

// Stored wide characters are delivered as they are, and so are wide.
bool CReadStream::DeliversWide() const
{
  return !IsRaw() && m_nTo == encWide && m_nFrom != encBinary;
}

// One unit at a time: only a short first line is ever read this way, and
// the stream must stay right behind the line for the next reader.
bool CReadStream::ReadLine(VCM::CString& strLine)
{
  const bool bWide = DeliversWide();
  std::wstring strWide;
  std::string strBytes;
  bool bAny = false;
  for (;;)
  {
    wchar_t cWide = 0;
    char cByte = 0;
    if (bWide ? Read(&cWide, sizeof(cWide), true) != sizeof(cWide) : Read(&cByte, 1, true) != 1)
      break;
    // Set before the LF is looked at, so an empty line answers true, as does a last line without
    // LF.
    bAny = true;
    if ((bWide ? cWide : static_cast<wchar_t>(cByte)) == L'\n')
      break;
    if (bWide)
      strWide += cWide;
    else
      strBytes += cByte;
  }
  // Decoded only when the line is whole, because a character may span several bytes.
  if (!bWide)
    strWide = CTextCodec::Decode(strBytes, encUTF8);
  if (!strWide.empty() && strWide.back() == L'\r')
    strWide.pop_back();
  strLine = VCM::CString(strWide.c_str(), strWide.size());
  return bAny;
}

TEncoding CReadStream::GetEncoding() const
{
  return encSystem;
}

bool CReadStream::IsLFOnly() const
{
  return false;
}

bool CReadStream::IsSameSourceAs(const CReadStream&) const
{
  return false;
}

} // namespace VFH
} // namespace KOLVEX
