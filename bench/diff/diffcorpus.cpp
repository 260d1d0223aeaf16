/*
 * Builds random source-like text and edited copies of it from one 64-bit state that every draw
 * advances. The constructor fills a word table from a fixed seed and then switches to the caller's
 * seed. MakeLine composes a line from Token, and the tabbed and repetitive forms build on such
 * lines. Change and ChangeWhiteSpace return altered copies and leave their input alone. As all
 * draws share the state, a result depends on the calls made before it, and one extra draw shifts
 * everything after it.
 */
#include "diffcorpus.h"

#include <algorithm>
#include <cctype>

namespace KOLVEX {
namespace BENCH {

namespace {

const int WORD_COUNT = 3000;
const uint64_t WORD_SEED = 0x6b6f6c766578ULL;
// None of these starts with a lower-case letter, which is how IsWordToken tells them from words.
const char* const OTHER_TOKENS[] = {"(", ")", "{", "=", "==", "+", "-", "*", ";", ",", "->", "::", "<", ">",
                                    "[", "]", "0", "1", "42", "0x1f", "&&", "||", "!", "\"\"", "//"};

bool IsWordToken(const std::string& strToken)
{
  return !strToken.empty() && std::islower(static_cast<unsigned char>(strToken[0])) != 0;
}

} // namespace

CDiffCorpus::CDiffCorpus(uint64_t nSeed) : m_nState(WORD_SEED)
{
  // The words are the same for every seed: unrelated files share a language.
  for (int k = 0; k < WORD_COUNT; ++k)
  {
    std::string strWord;
    // Below(9) yields 0 to 8, so words have 2 to 10 letters; the table may hold duplicates.
    for (uint32_t n = 2 + Below(9); n > 0; --n)
      strWord += static_cast<char>('a' + Below(26));
    m_aWords.push_back(strWord);
  }
  // The caller's seed takes effect only here; set earlier, it would change the word table too.
  m_nState = nSeed;
}

uint64_t CDiffCorpus::Next()
{
  uint64_t z = (m_nState += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// The result lies in 0 to nBound - 1, so nBound must not be 0.
uint32_t CDiffCorpus::Below(uint32_t nBound)
{
  return static_cast<uint32_t>(Next() % nBound);
}

bool CDiffCorpus::Chance(double dProbability)
{
  // The top 53 bits scaled by 2^-53 give a value from 0 up to but not including 1, so a
  // probability of 0 never hits and 1 always does.
  return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0) < dProbability;
}

const std::string& CDiffCorpus::Word()
{
  return m_aWords[Below(WORD_COUNT)];
}

std::string CDiffCorpus::Token()
{
  if (Chance(0.7))
    return Word();
  return OTHER_TOKENS[Below(sizeof(OTHER_TOKENS) / sizeof(OTHER_TOKENS[0]))];
}

std::string CDiffCorpus::MakeLine()
{
  uint32_t nDraw = Below(100);
  if (nDraw < 6)
    return std::string();
  if (nDraw < 10)
    return std::string(1 + Below(12), ' ') + "}";
  std::string strLine(Below(13), ' ');
  for (uint32_t n = 3 + Below(8); n > 0; --n)
  {
    strLine += Token();
    if (n > 1)
      strLine += ' ';
  }
  return strLine;
}

CDiffCorpus::TLines CDiffCorpus::MakeLines(int nCount)
{
  TLines lines;
  lines.reserve(static_cast<size_t>(nCount));
  for (int k = 0; k < nCount; ++k)
    lines.push_back(MakeLine());
  return lines;
}

std::string CDiffCorpus::MakeTabbedLine()
{
  std::string strText = MakeLine();
  const size_t nText = strText.find_first_not_of(' ');
  strText.erase(0, nText == std::string::npos ? strText.size() : nText);
  std::string strLine(Below(7), '\t');
  if (Chance(0.3))
  {
    // The inner tab replaces the first space; a text without one, such as "}", gets the tab at its
    // end.
    const size_t nSpace = strText.find(' ');
    if (nSpace != std::string::npos)
      strText[nSpace] = '\t';
    else
      strText += '\t';
  }
  return strLine + strText;
}

CDiffCorpus::TLines CDiffCorpus::MakeTabbedLines(int nCount)
{
  TLines lines;
  lines.reserve(static_cast<size_t>(nCount));
  for (int k = 0; k < nCount; ++k)
    lines.push_back(MakeTabbedLine());
  return lines;
}

CDiffCorpus::TLines CDiffCorpus::MakeLongLines(int nCount, int nMinLength, int nMaxLength)
{
  TLines lines;
  for (int k = 0; k < nCount; ++k)
  {
    // Both limits can occur; nMaxLength must not be below nMinLength.
    size_t nLength = static_cast<size_t>(nMinLength) + Below(static_cast<uint32_t>(nMaxLength - nMinLength + 1));
    std::string strLine(Below(13), ' ');
    while (strLine.size() < nLength)
      strLine += Token() + ' ';
    // The loop overshoots by whole tokens, so this cuts to the exact length, even inside a token
    // or the indentation: 8 spaces with a length of 5 become 5 spaces.
    strLine.resize(nLength);
    lines.push_back(strLine);
  }
  return lines;
}

CDiffCorpus::TLines CDiffCorpus::MakeRepetitive(int nCount, int nDistinct)
{
  // The pool outlives the call, so calls with the same nDistinct draw from the same lines until
  // another count replaces them. nDistinct must be at least 1, as back() below needs an element.
  if (static_cast<int>(m_aRepeated.size()) != nDistinct)
  {
    m_aRepeated = MakeLines(nDistinct);
    m_aRepeatedWeights.clear();
    double dTotal = 0;
    for (int k = 0; k < nDistinct; ++k)
    {
      // Running sums turn a uniform point into a weighted choice: three lines give 1, 1.5 and
      // about 1.83, and a point of 1.2 selects index 1.
      dTotal += 1.0 / (k + 1);
      m_aRepeatedWeights.push_back(dTotal);
    }
  }
  TLines lines;
  lines.reserve(static_cast<size_t>(nCount));
  const double dTotal = m_aRepeatedWeights.back();
  for (int k = 0; k < nCount; ++k)
  {
    double dPoint = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0) * dTotal;
    size_t nIndex = static_cast<size_t>(
      std::upper_bound(m_aRepeatedWeights.begin(), m_aRepeatedWeights.end(), dPoint) - m_aRepeatedWeights.begin());
    // Rounding could lift the point to the total, which would give an index one past the end.
    lines.push_back(m_aRepeated[std::min(nIndex, m_aRepeated.size() - 1)]);
  }
  return lines;
}

// A line without words is replaced whole.
std::string CDiffCorpus::ReplaceOneWord(const std::string& strLine)
{
  return ReplaceWordAfter(strLine, 0);
}

std::string CDiffCorpus::ReplaceWordAfter(const std::string& strLine, size_t nAfter)
{
  std::vector<std::pair<size_t, size_t>> aWords;
  size_t k = 0;
  while (k < strLine.size())
  {
    size_t nEnd = strLine.find(' ', k);
    if (nEnd == std::string::npos)
      nEnd = strLine.size();
    if (nEnd > k && k >= nAfter && IsWordToken(strLine.substr(k, nEnd - k)))
      aWords.push_back({k, nEnd - k});
    k = nEnd + 1;
  }
  if (aWords.empty() && nAfter == 0)
    return MakeLine();
  if (aWords.empty())
  {
    std::string strChanged = strLine;
    // With no word to replace, one character is altered instead; at() throws if nAfter is not
    // inside the line.
    char& c = strChanged.at(nAfter);
    c = c == 'x' ? 'y' : 'x';
    return strChanged;
  }
  const std::pair<size_t, size_t>& word = aWords[Below(static_cast<uint32_t>(aWords.size()))];
  std::string strNew = Word();
  // The table may return the word being replaced; the extra letter makes sure the line differs.
  if (strNew == strLine.substr(word.first, word.second))
    strNew += "x";
  return strLine.substr(0, word.first) + strNew + strLine.substr(word.first + word.second);
}

// Deletions and additions are equally likely, so the line count stays about the same. makeLine
// supplies only added lines; a changed line without words is replaced through MakeLine.
CDiffCorpus::TLines CDiffCorpus::Change(const TLines& lines, double dChange, const std::function<std::string()>& makeLine)
{
  TLines changed;
  changed.reserve(lines.size() + lines.size() / 10);
  for (const std::string& strLine : lines)
  {
    if (!Chance(dChange))
    {
      changed.push_back(strLine);
      continue;
    }
    uint32_t nDraw = Below(10);
    if (nDraw < 6)
      changed.push_back(ReplaceOneWord(strLine));
    else if (nDraw == 8 || nDraw == 9)
    {
      changed.push_back(strLine);
      changed.push_back(makeLine());
    }
    // 6 and 7: the line is deleted.
  }
  return changed;
}

CDiffCorpus::TLines CDiffCorpus::Change(const TLines& lines, double dChange)
{
  return Change(lines, dChange, [this]() { return MakeLine(); });
}

CDiffCorpus::TLines CDiffCorpus::ChangeWhiteSpace(const TLines& lines, double dShare)
{
  TLines changed = lines;
  for (std::string& strLine : changed)
  {
    if (!Chance(dShare))
      continue;
    // The first space between two tokens, if the line has one.
    size_t nText = strLine.find_first_not_of(' ');
    size_t nSpace = nText == std::string::npos ? std::string::npos : strLine.find(' ', nText);
    switch (Below(4))
    {
    // Without a space between tokens the change goes to the line's end, so empty lines can change
    // too.
    case 0:
      if (nSpace != std::string::npos)
        strLine.insert(nSpace, " ");
      else
        strLine += "  ";
      break;
    case 1:
      strLine += std::string(1 + Below(3), ' ');
      break;
    case 2:
      strLine.insert(0, std::string(1 + Below(4), ' '));
      break;
    default:
      if (nSpace != std::string::npos)
        strLine[nSpace] = '\t';
      else
        strLine += '\t';
      break;
    }
  }
  return changed;
}

// The last line gets its newline as well; an empty list gives an empty string.
std::string CDiffCorpus::Join(const TLines& lines)
{
  size_t nSize = 0;
  for (const std::string& strLine : lines)
    nSize += strLine.size() + 1;
  std::string strText;
  strText.reserve(nSize);
  for (const std::string& strLine : lines)
  {
    strText += strLine;
    strText += '\n';
  }
  return strText;
}

} // namespace BENCH
} // namespace KOLVEX
