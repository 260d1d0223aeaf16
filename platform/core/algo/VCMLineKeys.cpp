#include "VCMLineKeys.h"

#include "VCMLineMatcher.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <functional>
#include <string_view>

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

// One id per distinct key, in the order the keys come.
class CIdTable
{
public:
  explicit CIdTable(size_t nKeys)
  {
    size_t nSlots = 16;
    while (nSlots < 2 * nKeys)
      nSlots *= 2;
    m_aSlots.assign(nSlots, -1);
    m_aKeys.reserve(nKeys);
  }

  int32_t Intern(std::string_view strKey)
  {
    const size_t nMask = m_aSlots.size() - 1;
    for (size_t nAt = Hash(strKey) & nMask;; nAt = (nAt + 1) & nMask)
    {
      const int32_t nId = m_aSlots[nAt];
      if (nId < 0)
      {
        m_aSlots[nAt] = static_cast<int32_t>(m_aKeys.size());
        m_aKeys.push_back(strKey);
        return m_aSlots[nAt];
      }
      if (m_aKeys[static_cast<size_t>(nId)] == strKey)
        return nId;
    }
  }
  int32_t GetCount() const { return static_cast<int32_t>(m_aKeys.size()); }

private:
  static uint64_t Hash(std::string_view strKey) { return std::hash<std::string_view>()(strKey); }

  std::vector<int32_t> m_aSlots;
  std::vector<std::string_view> m_aKeys;
};

} // namespace

CLineKeys::CLineKeys(std::string strBytes, bool bLatin1, bool bIgnoreWhitespace, bool bIgnoreCase)
{
  const size_t nText = !bLatin1 && strBytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  CLineSplitter::Split(strBytes.data() + nText, strBytes.size() - nText, SIZE_MAX, m_lines);
  if (!bIgnoreWhitespace && !bIgnoreCase)
  {
    m_nFrom = nText;
    m_strKeys = std::move(strBytes);
    return;
  }
  // The keys go to a string of their own, and the splitter's table is
  // turned, line by line, into one of the keys.
  m_strKeys.reserve(strBytes.size());
  for (size_t n = 0; n < m_lines.aStart.size(); ++n)
    AddKey(strBytes, nText, n, bLatin1, bIgnoreWhitespace, bIgnoreCase);
}

// Folding touches a to z alone, a byte of its own in both encodings; white
// space is looked up by the character a byte or a UTF-8 sequence stands
// for, and a character kept keeps its bytes.
void CLineKeys::AddKey(const std::string& strBytes, size_t nText, size_t nLine, bool bLatin1, bool bIgnoreWhitespace,
                       bool bIgnoreCase)
{
  const size_t nKeyStart = m_strKeys.size();
  const size_t nFrom = nText + static_cast<size_t>(m_lines.aStart[nLine]);
  const size_t nTo = nFrom + static_cast<size_t>(m_lines.aLength[nLine]);
  for (size_t n = nFrom; n < nTo;)
  {
    char32_t ch = static_cast<unsigned char>(strBytes[n]);
    size_t nLength = 1;
    if (ch >= 0x80 && !bLatin1)
    {
      nLength = Sequence(strBytes, n, nTo, ch);
      if (nLength == 0)
      {
        ch = static_cast<unsigned char>(strBytes[n]);
        nLength = 1;
      }
    }
    if (!bIgnoreWhitespace || std::iswspace(static_cast<wint_t>(ch)) == 0)
      m_strKeys.append(strBytes, n, nLength);
    n += nLength;
  }
  if (bIgnoreCase)
    for (size_t n = nKeyStart; n < m_strKeys.size(); ++n)
      if (m_strKeys[n] >= 'a' && m_strKeys[n] <= 'z')
        m_strKeys[n] = static_cast<char>(m_strKeys[n] - 'a' + 'A');
  m_lines.aStart[nLine] = static_cast<int32_t>(nKeyStart);
  m_lines.aLength[nLine] = static_cast<int32_t>(m_strKeys.size() - nKeyStart);
}

std::vector<TMatchRun> CLineKeys::Diff(const CLineKeys& newer, const CLineKeys& older)
{
  const int32_t n1 = newer.GetCount();
  const int32_t n2 = older.GetCount();
  const int32_t nShorter = std::min(n1, n2);
  int32_t nPrefix = 0;
  while (nPrefix < nShorter && newer.GetKey(nPrefix) == older.GetKey(nPrefix))
    ++nPrefix;
  int32_t nSuffix = 0;
  while (nSuffix < nShorter - nPrefix && newer.GetKey(n1 - 1 - nSuffix) == older.GetKey(n2 - 1 - nSuffix))
    ++nSuffix;
  std::vector<TMatchRun> aRuns;
  if (nPrefix > 0)
    aRuns.push_back({0, 0, nPrefix});
  const int32_t m1 = n1 - nPrefix - nSuffix;
  const int32_t m2 = n2 - nPrefix - nSuffix;
  if (m1 > 0 && m2 > 0)
  {
    // Ids in the order the lines first come, the newer middle first, from
    // an open table of the first line of each id: the middles of a long
    // file with a few edits are most of it, for every revision.
    CIdTable table(static_cast<size_t>(m1) + static_cast<size_t>(m2));
    std::vector<int32_t> aIds1;
    std::vector<int32_t> aIds2;
    aIds1.reserve(static_cast<size_t>(m1));
    aIds2.reserve(static_cast<size_t>(m2));
    for (int32_t i = 0; i < m1; ++i)
      aIds1.push_back(table.Intern(newer.GetKey(nPrefix + i)));
    for (int32_t i = 0; i < m2; ++i)
      aIds2.push_back(table.Intern(older.GetKey(nPrefix + i)));
    std::vector<TMatchRun> aMiddle;
    CLineMatcher matcher;
    matcher.Match(aIds1.data(), m1, aIds2.data(), m2, table.GetCount(), aMiddle);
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
