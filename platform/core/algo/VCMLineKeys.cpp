#include "VCMLineKeys.h"

#include "VCMLineMatcher.h"

#include <algorithm>
#include <cwctype>
#include <unordered_map>

namespace KOLVEX {
namespace VCM {

namespace {

// The length of the UTF-8 sequence at nAt and its code point; 0 when the
// bytes there are no sequence.
size_t Sequence(const std::string& strBytes, size_t nAt, size_t nTo, char32_t& ch)
{
  const unsigned char c0 = static_cast<unsigned char>(strBytes[nAt]);
  size_t nLength = c0 < 0x80 ? 1 : (c0 >> 5) == 6 ? 2 : (c0 >> 4) == 14 ? 3 : (c0 >> 3) == 30 ? 4 : 0;
  if (nLength == 0 || nAt + nLength > nTo)
    return 0;
  char32_t value = nLength == 1 ? c0 : nLength == 2 ? (c0 & 0x1F) : nLength == 3 ? (c0 & 0x0F) : (c0 & 0x07);
  for (size_t k = 1; k < nLength; ++k)
  {
    const unsigned char c = static_cast<unsigned char>(strBytes[nAt + k]);
    if ((c >> 6) != 2)
      return 0;
    value = (value << 6) | (c & 0x3F);
  }
  static const char32_t LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < LEAST[nLength] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  ch = value;
  return nLength;
}

} // namespace

std::u32string CLineKeys::Decode(const std::string& strBytes, size_t nFrom, size_t nTo, bool bLatin1)
{
  std::u32string strLine;
  for (size_t n = nFrom; n < nTo;)
  {
    char32_t ch = 0;
    const size_t nLength = bLatin1 ? 0 : Sequence(strBytes, n, nTo, ch);
    if (nLength == 0)
    {
      strLine.push_back(static_cast<unsigned char>(strBytes[n]));
      ++n;
      continue;
    }
    strLine.push_back(ch);
    n += nLength;
  }
  return strLine;
}

std::u32string CLineKeys::Key(std::u32string strLine, bool bIgnoreWhitespace, bool bIgnoreCase)
{
  if (bIgnoreWhitespace)
    strLine.erase(std::remove_if(strLine.begin(), strLine.end(),
                                 [](char32_t ch) { return std::iswspace(static_cast<wint_t>(ch)) != 0; }),
                  strLine.end());
  if (bIgnoreCase)
    for (char32_t& ch : strLine)
      if (ch >= U'a' && ch <= U'z')
        ch = ch - U'a' + U'A';
  return strLine;
}

std::vector<std::u32string> CLineKeys::Split(const std::string& strBytes, bool bLatin1, bool bIgnoreWhitespace,
                                             bool bIgnoreCase)
{
  std::vector<std::u32string> aLines;
  size_t nStart = !bLatin1 && strBytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (nStart < strBytes.size())
  {
    const size_t nLF = strBytes.find('\n', nStart);
    const size_t nEnd = nLF == std::string::npos ? strBytes.size() : nLF;
    const size_t nTextEnd = nLF != std::string::npos && nEnd > nStart && strBytes[nEnd - 1] == '\r' ? nEnd - 1 : nEnd;
    aLines.push_back(Key(Decode(strBytes, nStart, nTextEnd, bLatin1), bIgnoreWhitespace, bIgnoreCase));
    nStart = nLF == std::string::npos ? strBytes.size() : nLF + 1;
  }
  return aLines;
}

std::vector<TMatchRun> CLineKeys::Diff(const std::vector<std::u32string>& aNewer,
                                       const std::vector<std::u32string>& aOlder)
{
  const int32_t n1 = static_cast<int32_t>(aNewer.size());
  const int32_t n2 = static_cast<int32_t>(aOlder.size());
  const int32_t nShorter = std::min(n1, n2);
  int32_t nPrefix = 0;
  while (nPrefix < nShorter && aNewer[static_cast<size_t>(nPrefix)] == aOlder[static_cast<size_t>(nPrefix)])
    ++nPrefix;
  int32_t nSuffix = 0;
  while (nSuffix < nShorter - nPrefix &&
         aNewer[static_cast<size_t>(n1 - 1 - nSuffix)] == aOlder[static_cast<size_t>(n2 - 1 - nSuffix)])
    ++nSuffix;
  std::vector<TMatchRun> aRuns;
  if (nPrefix > 0)
    aRuns.push_back({0, 0, nPrefix});
  const int32_t m1 = n1 - nPrefix - nSuffix;
  const int32_t m2 = n2 - nPrefix - nSuffix;
  if (m1 > 0 && m2 > 0)
  {
    // Ids in the order the lines first come, the newer middle first.
    std::unordered_map<std::u32string, int32_t> mapIds;
    std::vector<int32_t> aIds1;
    std::vector<int32_t> aIds2;
    auto intern = [&mapIds](const std::u32string& strKey) {
      return mapIds.emplace(strKey, static_cast<int32_t>(mapIds.size())).first->second;
    };
    for (int32_t i = 0; i < m1; ++i)
      aIds1.push_back(intern(aNewer[static_cast<size_t>(nPrefix + i)]));
    for (int32_t i = 0; i < m2; ++i)
      aIds2.push_back(intern(aOlder[static_cast<size_t>(nPrefix + i)]));
    std::vector<TMatchRun> aMiddle;
    CLineMatcher matcher;
    matcher.Match(aIds1.data(), m1, aIds2.data(), m2, static_cast<int32_t>(mapIds.size()), aMiddle);
    // The middle's own closing run goes; its first and last lines differ,
    // so no run of it abuts the shared ends.
    for (size_t k = 0; k + 1 < aMiddle.size(); ++k)
      aRuns.push_back({aMiddle[k].nStart1 + nPrefix, aMiddle[k].nStart2 + nPrefix, aMiddle[k].nLength});
  }
  if (nSuffix > 0)
    aRuns.push_back({n1 - nSuffix, n2 - nSuffix, nSuffix});
  aRuns.push_back({n1, n2, 0});
  return aRuns;
}

} // namespace VCM
} // namespace KOLVEX
