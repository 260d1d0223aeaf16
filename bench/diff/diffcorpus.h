#pragma once
// The seeded corpus of the diff benchmark and of the quality test: source-like
// lines of words and tokens, and the changes made to them. The generator is
// its own splitmix64, so a seed gives the same bytes on every machine.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace BENCH {

class CDiffCorpus
{
public:
  typedef std::vector<std::string> TLines;

  explicit CDiffCorpus(uint64_t nSeed);

  // Lines: 6 % empty, 4 % an indented "}", the rest 0 to 12 spaces and 3 to
  // 10 tokens, 70 % of them words.
  TLines MakeLines(int nCount);
  // nCount lines of nMinLength to nMaxLength characters, the same mix of
  // tokens without line structure.
  TLines MakeLongLines(int nCount, int nMinLength, int nMaxLength);
  // Source indented by tabs: each line MakeLine's text after 0 to 6 tabs in
  // place of its spaces, 30 % of them with a tab inside as well.
  TLines MakeTabbedLines(int nCount);
  // nCount lines drawn from nDistinct lines, the k-th weighted 1/(k+1).
  TLines MakeRepetitive(int nCount, int nDistinct);

  // Each line changes with probability dChange: 60 % a word replaced, 20 %
  // deleted, 20 % a new line (from makeLine) added after it.
  TLines Change(const TLines& lines, double dChange, const std::function<std::string()>& makeLine);
  TLines Change(const TLines& lines, double dChange);
  // Changes only white space in a share of the lines: spaces doubled, added
  // at the end, indentation changed, a space turned into a tab.
  TLines ChangeWhiteSpace(const TLines& lines, double dShare);
  // Replaces one word of the line that starts after nAfter characters.
  std::string ReplaceWordAfter(const std::string& strLine, size_t nAfter);

  std::string MakeLine();
  std::string MakeTabbedLine();
  static std::string Join(const TLines& lines);

private:
  uint64_t Next();
  uint32_t Below(uint32_t nBound);
  bool Chance(double dProbability);
  const std::string& Word();
  std::string Token();
  std::string ReplaceOneWord(const std::string& strLine);

  uint64_t m_nState;
  std::vector<std::string> m_aWords;
  std::vector<std::string> m_aRepeated;
  std::vector<double> m_aRepeatedWeights;
};

} // namespace BENCH
} // namespace KOLVEX
