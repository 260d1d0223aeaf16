/*
 * Converts between wchar_t text and the stored forms UTF-8, UTF-16 and Latin-1, and finds out
 * which of them a text is in. A wchar_t is treated as a whole code point: UTF-16 pairs are joined
 * on reading and split on writing. Detection looks for marks first, then for valid UTF-8, and
 * falls back to Latin-1, where any byte is a character. Resolve and Decode each follow that order
 * and must agree, since a stream decodes with one and records the encoding from the other.
 */
#include "VFHTextCodec.h"

#include "VCMUtf8.h"

#include <cstdint>
#include <cstring>

namespace KOLVEX {
namespace VFH {

namespace {

// IsValidUTF8 compares the answer of CUtf8::Decode with this value, so it cannot be changed here
// alone.
const unsigned long REPLACEMENT = 0xFFFD;

bool StartsWith(const std::string& strBytes, const char* pszMark, size_t nLength)
{
  return strBytes.size() >= nLength && strBytes.compare(0, nLength, pszMark, nLength) == 0;
}

// The code of the sequence at nPos, or REPLACEMENT when it is broken, an
// overlong form or a surrogate; nUsed receives how many bytes it took.
unsigned long DecodeSequence(const std::string& strBytes, size_t nPos, size_t& nUsed)
{
  const unsigned char* pBytes = reinterpret_cast<const unsigned char*>(strBytes.data());
  return VCM::CUtf8::Decode(pBytes + nPos, pBytes + strBytes.size(), true, nUsed);
}

std::wstring DecodeLatin1(const std::string& strBytes)
{
  std::wstring strText;
  strText.reserve(strBytes.size());
  // Without the step through unsigned char, a byte such as 0xE9 would turn negative where char is
  // signed, instead of becoming U+00E9.
  for (char c : strBytes)
    strText += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return strText;
}

} // namespace

void CTextCodec::AppendUTF8(std::string& strOut, unsigned long nCode)
{
  // A lone surrogate or a value beyond Unicode has no UTF-8 form.
  if ((nCode >= 0xD800 && nCode <= 0xDFFF) || nCode > 0x10FFFF)
    nCode = REPLACEMENT;
  // The first byte shows by its high bits how many follow, and each following byte carries six
  // bits of the code.
  if (nCode < 0x80)
    strOut += static_cast<char>(nCode);
  else if (nCode < 0x800)
  {
    strOut += static_cast<char>(0xC0 | (nCode >> 6));
    strOut += static_cast<char>(0x80 | (nCode & 0x3F));
  }
  else if (nCode < 0x10000)
  {
    // U+20AC, for example, is written as E2 82 AC.
    strOut += static_cast<char>(0xE0 | (nCode >> 12));
    strOut += static_cast<char>(0x80 | ((nCode >> 6) & 0x3F));
    strOut += static_cast<char>(0x80 | (nCode & 0x3F));
  }
  else
  {
    strOut += static_cast<char>(0xF0 | (nCode >> 18));
    strOut += static_cast<char>(0x80 | ((nCode >> 12) & 0x3F));
    strOut += static_cast<char>(0x80 | ((nCode >> 6) & 0x3F));
    strOut += static_cast<char>(0x80 | (nCode & 0x3F));
  }
}

void CTextCodec::Encode(const wchar_t* pszText, size_t nLength, TEncoding nTo, std::string& strOut, bool bBigEndian)
{
  // No byte-order mark is written here; MarkBytes supplies it, and the mark has to name the same
  // order as bBigEndian.
  for (size_t i = 0; i < nLength; ++i)
  {
    const unsigned long nCode = static_cast<unsigned long>(pszText[i]);
    if (nTo == encLatin1)
      strOut += nCode < 0x100 ? static_cast<char>(nCode) : '?';
    else if (nTo == encUTF16)
    {
      const unsigned long nChar = nCode > 0x10FFFF || (nCode >= 0xD800 && nCode <= 0xDFFF) ? REPLACEMENT : nCode;
      auto unit = [&strOut, bBigEndian](unsigned long nUnit) {
        const char cLow = static_cast<char>(nUnit & 0xFF);
        const char cHigh = static_cast<char>((nUnit >> 8) & 0xFF);
        strOut += bBigEndian ? cHigh : cLow;
        strOut += bBigEndian ? cLow : cHigh;
      };
      if (nChar < 0x10000)
        unit(nChar);
      else
      {
        // A code beyond 0xFFFF is split into two units of ten bits each. For U+1F600 the rest is
        // 0xF600, which gives D83D and DE00.
        unit(0xD800 + ((nChar - 0x10000) >> 10));
        unit(0xDC00 + ((nChar - 0x10000) & 0x3FF));
      }
    }
    else
      AppendUTF8(strOut, nCode);
  }
}

size_t CTextCodec::FirstUnencodable(const wchar_t* pszText, size_t nLength, TEncoding nTo)
{
  for (size_t i = 0; i < nLength; ++i)
  {
    const unsigned long nCode = static_cast<unsigned long>(pszText[i]);
    // These are the characters Encode would replace, so the two must change together. For Latin-1,
    // "ab" followed by U+20AC answers 2, while "abc" answers 3, its length.
    if (nTo == encLatin1 ? nCode > 0xFF : (nCode >= 0xD800 && nCode <= 0xDFFF) || nCode > 0x10FFFF)
      return i;
  }
  return nLength;
}

TByteOrderMark CTextCodec::FindMark(const std::string& strBytes, TEncoding nResolved)
{
  // nResolved must come from Resolve: encAutoDetect matches no case here and answers bomNone.
  if (nResolved == encUTF16 && StartsWith(strBytes, "\xFF\xFE", 2))
    return bomUTF16LE;
  if (nResolved == encUTF16 && StartsWith(strBytes, "\xFE\xFF", 2))
    return bomUTF16BE;
  if ((nResolved == encUTF8 || nResolved == encSystem) && UTF8MarkLength(strBytes) > 0)
    return bomUTF8;
  return bomNone;
}

std::string CTextCodec::MarkBytes(TByteOrderMark nMark)
{
  switch (nMark)
  {
  case bomUTF8:
    return "\xEF\xBB\xBF";
  case bomUTF16LE:
    return "\xFF\xFE";
  case bomUTF16BE:
    return "\xFE\xFF";
  default:
    return std::string();
  }
}

std::wstring CTextCodec::DecodeUTF8(const std::string& strBytes, size_t nStart)
{
  std::wstring strText;
  // nStart must not exceed the size, or the subtraction wraps. Decode passes more than 0 only
  // after finding a mark of that length.
  strText.reserve(strBytes.size() - nStart);
  for (size_t nPos = nStart; nPos < strBytes.size();)
  {
    size_t nUsed = 1;
    strText += static_cast<wchar_t>(DecodeSequence(strBytes, nPos, nUsed));
    nPos += nUsed;
  }
  return strText;
}

std::wstring CTextCodec::DecodeUTF16(const std::string& strBytes, size_t nStart, bool bBigEndian)
{
  std::wstring strText;
  // Reads two bytes, so the caller checks that nPos + 1 is still inside.
  auto unitAt = [&](size_t nPos) {
    const unsigned long a = static_cast<unsigned char>(strBytes[nPos]);
    const unsigned long b = static_cast<unsigned char>(strBytes[nPos + 1]);
    return bBigEndian ? (a << 8) | b : (b << 8) | a;
  };
  size_t nPos = nStart;
  for (; nPos + 1 < strBytes.size(); nPos += 2)
  {
    const unsigned long nUnit = unitAt(nPos);
    if (nUnit >= 0xD800 && nUnit <= 0xDBFF && nPos + 3 < strBytes.size())
    {
      const unsigned long nLow = unitAt(nPos + 2);
      if (nLow >= 0xDC00 && nLow <= 0xDFFF)
      {
        // D83D and DE00 give 0x10000 + 0xF400 + 0x200, which is U+1F600. The loop's own step then
        // passes the second unit.
        strText += static_cast<wchar_t>(0x10000 + ((nUnit - 0xD800) << 10) + (nLow - 0xDC00));
        nPos += 2;
        continue;
      }
    }
    // A surrogate without its partner is replaced alone; the unit after it is read on its own.
    strText += static_cast<wchar_t>(nUnit >= 0xD800 && nUnit <= 0xDFFF ? REPLACEMENT : nUnit);
  }
  // An odd byte at the end is half a character.
  if (nPos < strBytes.size())
    strText += static_cast<wchar_t>(REPLACEMENT);
  return strText;
}

bool CTextCodec::IsValidUTF8(const std::string& strBytes)
{
  return IsValidUTF8(strBytes.data(), strBytes.size());
}

// Runs of ASCII, most of a source text, are passed 32 bytes at a time, then
// eight at a time.
bool CTextCodec::IsValidUTF8(const char* pBytes, size_t nSize)
{
  const unsigned char* const p = reinterpret_cast<const unsigned char*>(pBytes);
  const uint64_t HIGH_BITS = 0x8080808080808080ULL;
  for (size_t nPos = 0; nPos < nSize;)
  {
    uint64_t aWords[4];
    if (nPos + sizeof(aWords) <= nSize)
    {
      // Copied rather than read in place, since p + nPos need not be aligned for a 64-bit word.
      // One high bit in any of the 32 bytes survives the OR and sends the block on to the finer
      // steps.
      std::memcpy(aWords, p + nPos, sizeof(aWords));
      if (((aWords[0] | aWords[1] | aWords[2] | aWords[3]) & HIGH_BITS) == 0)
      {
        nPos += sizeof(aWords);
        continue;
      }
    }
    if (nPos + sizeof(aWords[0]) <= nSize)
    {
      std::memcpy(aWords, p + nPos, sizeof(aWords[0]));
      if ((aWords[0] & HIGH_BITS) == 0)
      {
        nPos += sizeof(aWords[0]);
        continue;
      }
    }
    size_t nUsed = 1;
    // A stored U+FFFD (EF BF BD) decodes to REPLACEMENT as well but takes three bytes, so nUsed
    // tells it from a broken byte.
    if (VCM::CUtf8::Decode(p + nPos, p + nSize, true, nUsed) == REPLACEMENT && nUsed == 1 && p[nPos] >= 0x80)
      return false;
    nPos += nUsed;
  }
  return true;
}

bool CTextCodec::IsUTF8(const std::string& strBytes, TEncoding nFrom)
{
  // A stated UTF-8 is believed without a look at the bytes; they are checked only under
  // auto-detection, where an empty text passes as UTF-8.
  if (nFrom == encUTF8 || nFrom == encSystem)
    return true;
  if (nFrom != encAutoDetect || StartsWith(strBytes, "\xFF\xFE", 2) || StartsWith(strBytes, "\xFE\xFF", 2))
    return false;
  return UTF8MarkLength(strBytes) > 0 || IsValidUTF8(strBytes);
}

size_t CTextCodec::UTF8MarkLength(const std::string& strBytes)
{
  return StartsWith(strBytes, "\xEF\xBB\xBF", 3) ? 3 : 0;
}

size_t CTextCodec::WholeSequencesLength(const std::string& strBytes)
{
  return WholeSequencesLength(strBytes.data(), strBytes.size());
}

size_t CTextCodec::WholeSequencesLength(const char* pBytes, size_t nSize)
{
  // Looks back for the lead byte of the last sequence, three bytes at the most, as a fourth would
  // complete the longest form. For "a" E2 82 the lead E2 needs three bytes but has two, so the
  // answer is 1 and both wait for the rest.
  for (size_t nBack = 1; nBack <= 3 && nBack <= nSize; ++nBack)
  {
    const unsigned char c = static_cast<unsigned char>(pBytes[nSize - nBack]);
    if (c < 0x80)
      return nSize;
    if (c >= 0xC0)
    {
      const size_t nNeeds = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      return nNeeds > nBack ? nSize - nBack : nSize;
    }
  }
  // No lead byte close enough means nothing to wait for, so the whole is passed on, broken or not.
  return nSize;
}

TEncoding CTextCodec::Resolve(const std::string& strBytes, TEncoding nFrom)
{
  if (nFrom != encAutoDetect)
    return nFrom;
  if (StartsWith(strBytes, "\xFF\xFE", 2) || StartsWith(strBytes, "\xFE\xFF", 2))
    return encUTF16;
  // nFrom is encAutoDetect here, so IsUTF8 does examine the bytes.
  return IsUTF8(strBytes, nFrom) ? encUTF8 : encLatin1;
}

std::wstring CTextCodec::Decode(const std::string& strBytes, TEncoding nFrom)
{
  const bool bUTF8Mark = StartsWith(strBytes, "\xEF\xBB\xBF", 3);
  const bool bLittleMark = StartsWith(strBytes, "\xFF\xFE", 2);
  const bool bBigMark = StartsWith(strBytes, "\xFE\xFF", 2);
  // A stated Latin-1 comes before the marks are used, so their bytes become ordinary characters.
  if (nFrom == encLatin1)
    return DecodeLatin1(strBytes);
  // UTF-16 without a mark is read as little-endian; a mark is skipped and does not show up in the
  // text.
  if (nFrom == encUTF16 || (nFrom == encAutoDetect && (bLittleMark || bBigMark)))
    return DecodeUTF16(strBytes, bLittleMark || bBigMark ? 2 : 0, bBigMark);
  if (nFrom == encAutoDetect && !bUTF8Mark && !IsValidUTF8(strBytes))
    return DecodeLatin1(strBytes);
  // Bytes stated to be UTF-8 but broken get replacements here, not the Latin-1 reading that
  // auto-detection would choose.
  return DecodeUTF8(strBytes, bUTF8Mark ? 3 : 0);
}

} // namespace VFH
} // namespace KOLVEX
