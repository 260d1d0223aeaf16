// The line diff: which lines match under the ignore settings, the run
// comparator, and that the hash only narrows the search.

#include "DiffTextStream.h"
#include "VCMDiffFile.h"
#include "VCMDiffManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

using KOLVEX::TEST::ReadText;
using KOLVEX::VCM::CArray;
using KOLVEX::VCM::CDiffFile;
using KOLVEX::VCM::CDiffManager;
using KOLVEX::VCM::TLCSSequence;

namespace {

int MatchedLines(const CDiffManager& manager)
{
  int nTotal = 0;
  for (int k = 0; k < manager.m_arrLCS.GetCount(); ++k)
    nTotal += manager.m_arrLCS[k].nCount;
  return nTotal;
}

uint64_t OneValueForAll(const char*, size_t)
{
  return 7;
}

void ReadHashed(CDiffFile& file, const std::wstring& strText, bool bWhitespace)
{
  ReadText(file, strText);
  file.GenerateHash(bWhitespace, false);
}

// The left file (hashed under bWhitespace) against a right one whose line i
// is lineOf(i, changed), equal to the left's but for the changed lines
// (ascending): the runs are the stretches between the changes.
template <class F>
void ExpectEndsPartAt(CDiffFile& left, int nLines, const std::vector<int>& aChanged, bool bWhitespace, F lineOf)
{
  std::wstring strRight;
  for (int i = 0; i < nLines; ++i)
    strRight += lineOf(i, std::find(aChanged.begin(), aChanged.end(), i) != aChanged.end()) + L"\n";
  CDiffFile right;
  ReadHashed(right, strRight, bWhitespace);
  CDiffManager manager;
  manager.DoDiff(left, right);
  std::vector<TLCSSequence> aExpected;
  int nFrom = 0;
  for (int nLine : aChanged)
  {
    if (nLine > nFrom)
      aExpected.push_back(TLCSSequence(nFrom, nFrom, nLine - nFrom));
    nFrom = nLine + 1;
  }
  if (nLines > nFrom)
    aExpected.push_back(TLCSSequence(nFrom, nFrom, nLines - nFrom));
  aExpected.push_back(TLCSSequence(nLines, nLines, 0));
  ASSERT_EQ(manager.m_arrLCS.GetCount(), static_cast<int>(aExpected.size()));
  for (size_t k = 0; k < aExpected.size(); ++k)
    EXPECT_EQ(manager.m_arrLCS[static_cast<int>(k)], aExpected[k]) << k;
}

} // namespace

TEST(DiffManagerMatching, IgnoreSettings)
{
  struct TCase
  {
    std::wstring strLeft;
    std::wstring strRight;
    bool bWhitespace;
    bool bCase;
    bool bMatch;
  };
  const TCase cases[] = {
    {L"a  b", L"ab", true, false, true},
    {L" ab\t", L"ab", true, false, true},
    {L"a  b", L"ab", false, false, false},
    {L"ABC", L"abc", false, true, true},
    {L"\xC9", L"\xE9", false, true, false},
    {L"ABC", L"abc", false, false, false},
    {L"A B", L"ab", true, true, true},
    {L"ab", L"ab ", false, true, false},
  };
  for (const TCase& c : cases)
  {
    CDiffFile left;
    CDiffFile right;
    ReadText(left, c.strLeft);
    ReadText(right, c.strRight);
    left.GenerateHash(c.bWhitespace, c.bCase);
    right.GenerateHash(c.bWhitespace, c.bCase);
    CDiffManager manager;
    manager.DoDiff(left, right);
    EXPECT_EQ(MatchedLines(manager), c.bMatch ? 1 : 0) << &c - cases;
    // The closing run always ends the list.
    const TLCSSequence& last = manager.m_arrLCS[manager.m_arrLCS.GetCount() - 1];
    EXPECT_EQ(last, TLCSSequence(1, 1, 0));
  }
}

TEST(DiffManagerMatching, WholeTextsDecideNotDisplayTexts)
{
  CDiffFile left(10, 20);
  CDiffFile right(10, 20);
  ReadText(left, std::wstring(20, L'q') + L"1\n" + std::wstring(L"a\0b\n", 4));
  ReadText(right, std::wstring(20, L'q') + L"2\n" + std::wstring(L"a\0c\n", 4));
  CDiffManager manager;
  manager.DoDiff(left, right);
  EXPECT_EQ(MatchedLines(manager), 0);
}

TEST(DiffManagerMatching, AHashOfOneValueChangesNothing)
{
  std::mt19937 random(11);
  for (int nPair = 0; nPair < 200; ++nPair)
  {
    std::wstring strLeft;
    std::wstring strRight;
    for (int i = static_cast<int>(random() % 40); i > 0; --i)
      strLeft += std::wstring(1, static_cast<wchar_t>(L'a' + random() % 5)) + L"\n";
    for (int i = static_cast<int>(random() % 40); i > 0; --i)
      strRight += std::wstring(1, static_cast<wchar_t>(L'a' + random() % 5)) + L"\n";

    CDiffFile left;
    CDiffFile right;
    CDiffFile oneLeft(CDiffFile::DEFAULT_MAX_LINES, CDiffFile::DEFAULT_MAX_LINE_LENGTH, &OneValueForAll);
    CDiffFile oneRight(CDiffFile::DEFAULT_MAX_LINES, CDiffFile::DEFAULT_MAX_LINE_LENGTH, &OneValueForAll);
    ReadText(left, strLeft);
    ReadText(right, strRight);
    ReadText(oneLeft, strLeft);
    ReadText(oneRight, strRight);
    oneLeft.GenerateHash(false, false);
    oneRight.GenerateHash(false, false);
    CDiffManager exact;
    CDiffManager collided;
    exact.DoDiff(left, right);
    collided.DoDiff(oneLeft, oneRight);
    ASSERT_EQ(MatchedLines(collided), MatchedLines(exact)) << nPair;
    for (int k = 0; k < collided.m_arrLCS.GetCount(); ++k)
    {
      const TLCSSequence& run = collided.m_arrLCS[k];
      for (int n = 0; n < run.nCount; ++n)
        ASSERT_EQ(oneLeft.GetLineString(run.nLeftStart + n), oneRight.GetLineString(run.nRightStart + n));
    }
  }
}

// Pairs this large are interned on several threads, each numbering the
// classes of its own share of hashes. The right file is the left one with
// lines deleted and fresh lines added, so a longest common subsequence is the
// left file without the deleted lines; the same with white space added to
// the right lines and ignored.
TEST(DiffManagerMatching, LargePairsKeepTheirClasses)
{
  std::mt19937 random(17);
  for (bool bWhitespace : {false, true})
  {
    SCOPED_TRACE(testing::Message() << "ignoring white space " << bWhitespace);
    std::wstring strLeft;
    std::wstring strRight;
    const int nLines = 200000;
    int nDeleted = 0;
    int nFresh = 0;
    for (int i = 0; i < nLines; ++i)
    {
      std::wstring strLine = L"w" + std::to_wstring(random() % 5000);
      strLeft += strLine + L"\n";
      // The first and last lines change, so nothing is taken as a shared end.
      const bool bDelete = i == 0 || i == nLines - 1 || random() % 20 == 0;
      if (bDelete)
        ++nDeleted;
      else if (bWhitespace)
        strRight += L" " + strLine.substr(0, 1) + L"\t " + strLine.substr(1) + L"\n";
      else
        strRight += strLine + L"\n";
      if (random() % 20 == 0)
        strRight += L"fresh " + std::to_wstring(nFresh++) + L"\n";
    }
    CDiffFile left;
    CDiffFile right;
    ReadHashed(left, strLeft, bWhitespace);
    ReadHashed(right, strRight, bWhitespace);
    CDiffManager manager;
    manager.DoDiff(left, right);
    EXPECT_EQ(MatchedLines(manager), nLines - nDeleted);
    int nEnd1 = 0;
    int nEnd2 = 0;
    for (int k = 0; k + 1 < manager.m_arrLCS.GetCount(); ++k)
    {
      const TLCSSequence& run = manager.m_arrLCS[k];
      ASSERT_GE(run.nLeftStart, nEnd1);
      ASSERT_GE(run.nRightStart, nEnd2);
      for (int n = 0; n < run.nCount; ++n)
      {
        size_t nLength1 = 0;
        size_t nLength2 = 0;
        const char* pText1 = left.GetMatchText(run.nLeftStart + n, nLength1);
        const std::string strText1(pText1, nLength1);
        const char* pText2 = right.GetMatchText(run.nRightStart + n, nLength2);
        ASSERT_EQ(strText1, std::string(pText2, nLength2));
      }
      nEnd1 = run.nLeftStart + run.nCount;
      nEnd2 = run.nRightStart + run.nCount;
    }
  }
}

// Long common ends are compared in stretches on several threads; the ends
// taken must be those one pass finds, wherever the files part: in the first
// lines compared alone, at the stretches' edges, in two stretches at once
// (the earlier difference decides), or nowhere. Each changed line has its
// own text, so the runs are the lines between the changes.
TEST(DiffManagerMatching, LongCommonEndsPartWhereOnePassFinds)
{
  const int N = 100000;
  const int nFar = 16384 + (N - 16384) / 4;
  const std::vector<std::vector<int>> aChanged = {
    {}, {0}, {16383}, {16384}, {16385}, {nFar - 1}, {nFar}, {nFar + 1}, {N - 1},
    {20000, N - 20000}, {nFar, nFar + 1}, {16390, N - 16390},
  };
  std::wstring strLeft;
  for (int i = 0; i < N; ++i)
    strLeft += L"line " + std::to_wstring(i) + L"\n";
  for (bool bWhitespace : {false, true})
  {
    CDiffFile left;
    ReadText(left, strLeft);
    left.GenerateHash(bWhitespace, false);
    for (const std::vector<int>& aLines : aChanged)
    {
      SCOPED_TRACE(testing::Message() << "white space " << bWhitespace << ", first change "
                                      << (aLines.empty() ? -1 : aLines[0]));
      ExpectEndsPartAt(left, N, aLines, bWhitespace, [bWhitespace](int i, bool bChanged) {
        return (bChanged ? L"changed " : bWhitespace ? L"line\t " : L"line ") + std::to_wstring(i);
      });
    }
  }
}

// Long lines make a long common end of few lines, compared in stretches
// like a long end of many: the ends taken are those one pass finds, with
// the parting line among the first lines compared alone (about 350 of these
// lines), past them, at the stretches' edges (about 762, 1175 and 1587) or
// at the end. The lines' texts differ only at their ends, so every compare
// reads them whole.
TEST(DiffManagerMatching, CommonEndsOfLongLinesPartWhereOnePassFinds)
{
  const int N = 2000;
  const std::wstring strPad(3000, L'x');
  const std::vector<std::vector<int>> aChanged = {
    {}, {0}, {300}, {349}, {350}, {351}, {761}, {762}, {763}, {1174}, {1175}, {1586}, {1587}, {N - 1},
    {900, 1100}, {762, 763},
  };
  std::wstring strLeft;
  for (int i = 0; i < N; ++i)
    strLeft += strPad + std::to_wstring(i) + L"\n";
  CDiffFile left;
  ReadHashed(left, strLeft, false);
  for (const std::vector<int>& aLines : aChanged)
  {
    SCOPED_TRACE(testing::Message() << "first change " << (aLines.empty() ? -1 : aLines[0]));
    ExpectEndsPartAt(left, N, aLines, false, [&strPad](int i, bool bChanged) {
      return strPad + (bChanged ? L"c" : L"") + std::to_wstring(i);
    });
  }
}

// A pair of few but long lines is interned on several threads too: equal
// lines keep one class, and lines differing only in their last characters
// do not share one.
TEST(DiffManagerMatching, LongLinesKeepTheirClasses)
{
  std::mt19937 random(23);
  const std::wstring strPad(7000, L'y');
  std::wstring strLeft;
  std::wstring strRight;
  const int nLines = 1200;
  int nDeleted = 0;
  for (int i = 0; i < nLines; ++i)
  {
    const std::wstring strLine = strPad + std::to_wstring(random() % 300);
    strLeft += strLine + L"\n";
    const bool bDelete = i == 0 || i == nLines - 1 || random() % 10 == 0;
    if (bDelete)
      ++nDeleted;
    else
      strRight += strLine + L"\n";
    if (random() % 10 == 0)
      strRight += strPad + L"fresh" + std::to_wstring(i) + L"\n";
  }
  CDiffFile left;
  CDiffFile right;
  ReadHashed(left, strLeft, false);
  ReadHashed(right, strRight, false);
  CDiffManager manager;
  manager.DoDiff(left, right);
  EXPECT_EQ(MatchedLines(manager), nLines - nDeleted);
  for (int k = 0; k + 1 < manager.m_arrLCS.GetCount(); ++k)
  {
    const TLCSSequence& run = manager.m_arrLCS[k];
    for (int n = 0; n < run.nCount; ++n)
      ASSERT_EQ(left.GetLineString(run.nLeftStart + n), right.GetLineString(run.nRightStart + n));
  }
}

TEST(DiffManagerRuns, ComparatorOrdersWithoutOverflow)
{
  const TLCSSequence low(INT_MIN, 5, 1);
  const TLCSSequence high(INT_MAX, 0, 1);
  EXPECT_LT(CDiffManager::LCSSortSequence(&low, &high), 0);
  EXPECT_GT(CDiffManager::LCSSortSequence(&high, &low), 0);
  const TLCSSequence rightLow(3, INT_MIN, 1);
  const TLCSSequence rightHigh(3, INT_MAX, 9);
  EXPECT_LT(CDiffManager::LCSSortSequence(&rightLow, &rightHigh), 0);
  EXPECT_GT(CDiffManager::LCSSortSequence(&rightHigh, &rightLow), 0);
  EXPECT_EQ(CDiffManager::LCSSortSequence(&rightHigh, &rightHigh), 0);
}

TEST(DiffManagerRuns, SortKeepsTheListAndRestoresAShuffle)
{
  std::wstring strLeft;
  std::wstring strRight;
  for (int i = 0; i < 300; ++i)
  {
    strLeft += std::to_wstring(i % 17) + L"\n";
    strRight += std::to_wstring((i * 7) % 19) + L"\n";
  }
  CDiffFile left;
  CDiffFile right;
  ReadText(left, strLeft);
  ReadText(right, strRight);
  CDiffManager manager;
  manager.DoDiff(left, right);
  ASSERT_GT(manager.m_arrLCS.GetCount(), 20);
  const CArray<TLCSSequence> original(manager.m_arrLCS);

  manager.m_arrLCS.Sort(&CDiffManager::LCSSortSequence);
  EXPECT_TRUE(manager.m_arrLCS == original);

  std::vector<TLCSSequence> aShuffled;
  for (int k = 0; k < original.GetCount(); ++k)
    aShuffled.push_back(original[k]);
  std::shuffle(aShuffled.begin(), aShuffled.end(), std::mt19937(3));
  CArray<TLCSSequence> shuffled;
  for (const TLCSSequence& run : aShuffled)
    shuffled.Add(run);
  ASSERT_FALSE(shuffled == original);
  shuffled.Sort(&CDiffManager::LCSSortSequence);
  EXPECT_TRUE(shuffled == original);
}
