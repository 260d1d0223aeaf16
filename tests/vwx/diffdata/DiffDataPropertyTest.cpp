// Seeded pairs of small files over few distinct lines: the runs form a
// longest common subsequence under the ignore settings, and the rows, blocks
// and scripts keep their invariants.

#include "DiffTextStream.h"
#include "VCMDiffFile.h"
#include "VWXDiffData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <random>
#include <string>
#include <vector>

using KOLVEX::TEST::ReadText;
using KOLVEX::VCM::CDiffFile;
using KOLVEX::VCM::TLCSSequence;
using KOLVEX::VWX::CDiffData;
using namespace KOLVEX::VWX;

namespace {

// Many of these fall together under the ignore settings: with both on, "a", "A", "a " and " a" all
// read as "A". The accented pair does not, because Normalise raises only a to z.
const std::vector<std::wstring> CANDIDATES = {
  L"a", L"b", L"c", L"A", L"a ", L" a", L"a b", L"ab", L"AB", L"x\ty", L"xy", L"", L"  ", L"int i = 0;",
  L"int j = 0;", L"Int i = 0;", L"}", L"\t}", L"foo(bar);", L"foo( bar );", L"q", L"Q", L"e\xE9", L"E\xC9",
};

struct TSettings
{
  bool bWhitespace;
  bool bCase;
};

// The test's own reading of the ignore settings, written apart from the engine.
std::wstring Normalise(const std::wstring& strLine, TSettings settings)
{
  std::wstring strOut;
  for (wchar_t c : strLine)
  {
    // White space is dropped, not reduced to one blank, so "a b" equals "ab" and a line of blanks
    // equals an empty one.
    if (settings.bWhitespace && std::iswspace(static_cast<wint_t>(c)))
      continue;
    strOut += (settings.bCase && c >= L'a' && c <= L'z') ? static_cast<wchar_t>(std::towupper(c)) : c;
  }
  return strOut;
}

int PlainLcs(const std::vector<std::wstring>& a, const std::vector<std::wstring>& b)
{
  // Cell i, j holds the longest match of the first i lines of a with the first j of b. Row and
  // column 0 stay 0, which covers empty files. A B C D against A X Y C D gives 3.
  std::vector<std::vector<int>> table(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j)
      table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1 : std::max(table[i - 1][j], table[i][j - 1]);
  return table[a.size()][b.size()];
}

std::wstring Joined(const std::vector<std::wstring>& lines)
{
  std::wstring text;
  // Every line gets a line end, so no lines give an empty text, while one empty line gives a
  // single line end.
  for (const std::wstring& line : lines)
    text += line + L"\n";
  return text;
}

struct TPair
{
  std::vector<std::wstring> aLeft;
  std::vector<std::wstring> aRight;
  TSettings settings;
  unsigned short nPercent;
};

TPair MakePair(std::mt19937& random, int nIndex)
{
  std::vector<std::wstring> aPool = CANDIDATES;
  // The order of draws from the generator decides the pairs: adding or moving one changes all that
  // follow. The standard does not fix how shuffle draws, so another library may give other pairs
  // for the same seed.
  std::shuffle(aPool.begin(), aPool.end(), random);
  // Keeps 2 to 20 of the 24 candidates, so this only ever shortens the pool. Small pools give many
  // repeated lines.
  aPool.resize(2 + random() % 19);
  auto pick = [&]() { return aPool[random() % aPool.size()]; };
  TPair pair;
  for (int i = static_cast<int>(random() % 201); i > 0; --i)
    pair.aLeft.push_back(pick());
  if (nIndex % 3 == 0)
  {
    // An edited copy: long common runs with scattered changes.
    for (const std::wstring& line : pair.aLeft)
    {
      // 0 drops the line, 1 replaces it, 2 keeps it and adds another after it, and 3 to 9 copy it
      // as it is.
      unsigned int nDraw = random() % 10;
      if (nDraw == 0)
        continue;
      pair.aRight.push_back(nDraw == 1 ? pick() : line);
      if (nDraw == 2)
        pair.aRight.push_back(pick());
    }
  }
  else
  {
    for (int i = static_cast<int>(random() % 201); i > 0; --i)
      pair.aRight.push_back(pick());
  }
  // The bits of the index pick the settings, so 16 pairs in a row cover each combination with each
  // percentage. Index 6 ignores case but not white space and takes 30 percent; as a multiple of 3
  // it is also an edited copy.
  pair.settings = TSettings{(nIndex & 1) != 0, (nIndex & 2) != 0};
  const unsigned short aPercents[] = {0, 30, 50, 70};
  pair.nPercent = aPercents[(nIndex >> 2) % 4];
  return pair;
}

void CheckRuns(const CDiffData& data, const TPair& pair)
{
  const int n1 = static_cast<int>(pair.aLeft.size());
  const int n2 = static_cast<int>(pair.aRight.size());
  const int nRuns = data.m_arrLCS.GetCount();
  ASSERT_GE(nRuns, 1);
  // The list ends with an empty run at the ends of both files, even when there is no match, so the
  // loop below stops one short of it.
  EXPECT_EQ(data.m_arrLCS[nRuns - 1], TLCSSequence(n1, n2, 0));
  int nEnd1 = 0;
  int nEnd2 = 0;
  int nMatched = 0;
  for (int k = 0; k + 1 < nRuns; ++k)
  {
    const TLCSSequence& run = data.m_arrLCS[k];
    ASSERT_GE(run.nCount, 1) << k;
    ASSERT_GE(run.nLeftStart, nEnd1) << k;
    ASSERT_GE(run.nRightStart, nEnd2) << k;
    // Two runs that touch on both sides should have been one.
    ASSERT_FALSE(k > 0 && run.nLeftStart == nEnd1 && run.nRightStart == nEnd2) << "abutting run " << k;
    for (int n = 0; n < run.nCount; ++n)
      ASSERT_EQ(Normalise(pair.aLeft[static_cast<size_t>(run.nLeftStart + n)], pair.settings),
                Normalise(pair.aRight[static_cast<size_t>(run.nRightStart + n)], pair.settings));
    nEnd1 = run.nLeftStart + run.nCount;
    nEnd2 = run.nRightStart + run.nCount;
    nMatched += run.nCount;
  }
  ASSERT_LE(nEnd1, n1);
  ASSERT_LE(nEnd2, n2);
  std::vector<std::wstring> aNorm1;
  std::vector<std::wstring> aNorm2;
  for (const std::wstring& line : pair.aLeft)
    aNorm1.push_back(Normalise(line, pair.settings));
  for (const std::wstring& line : pair.aRight)
    aNorm2.push_back(Normalise(line, pair.settings));
  // The loop has shown that the runs are a common subsequence; having the greatest possible length
  // makes them a longest one. Which of several equally long ones was chosen is left open.
  EXPECT_EQ(nMatched, PlainLcs(aNorm1, aNorm2));
}

int ExpectedRowCount(const CDiffData& data)
{
  int nRows = 0;
  int nEnd1 = 0;
  int nEnd2 = 0;
  for (int k = 0; k < data.m_arrLCS.GetCount(); ++k)
  {
    const TLCSSequence& run = data.m_arrLCS[k];
    // Lines in a gap stand side by side, so it takes as many rows as its longer side. For A B C D
    // against A X Y C D the runs (0,0,1), (2,3,2) and (4,5,0) give 1, then 2 + 2, then 0: 5 rows.
    // The closing run accounts for a gap at the end.
    nRows += std::max(run.nLeftStart - nEnd1, run.nRightStart - nEnd2) + run.nCount;
    nEnd1 = run.nLeftStart + run.nCount;
    nEnd2 = run.nRightStart + run.nCount;
  }
  return nRows;
}

// Parses a script and checks that it covers both texts exactly.
void CheckScript(const std::wstring& strScript, size_t nLength1, size_t nLength2)
{
  ASSERT_LE(strScript.size(), 63u);
  size_t nLeft = 0;
  size_t nRight = 0;
  size_t k = 0;
  while (k < strScript.size())
  {
    wchar_t cLetter = strScript[k++];
    ASSERT_TRUE(cLetter == L'S' || cLetter == L'L' || cLetter == L'R') << strScript;
    size_t nDigits = 0;
    size_t nCount = 0;
    while (k < strScript.size() && std::iswdigit(static_cast<wint_t>(strScript[k])))
    {
      nCount = nCount * 10 + static_cast<size_t>(strScript[k++] - L'0');
      ++nDigits;
    }
    ASSERT_GT(nDigits, 0u) << strScript;
    // S counts for both texts, L for the left and R for the right. "S4L1R1S1" thus covers 4 + 1 +
    // 1 = 6 characters on each side.
    if (cLetter != L'R')
      nLeft += nCount;
    if (cLetter != L'L')
      nRight += nCount;
  }
  EXPECT_EQ(nLeft, nLength1) << strScript;
  EXPECT_EQ(nRight, nLength2) << strScript;
}

void CheckRows(const CDiffData& data, const TPair& pair)
{
  const int nRows = data.m_arrLinePairs.GetCount();
  ASSERT_EQ(nRows, ExpectedRowCount(data));
  int nNext1 = 0;
  int nNext2 = 0;
  for (int r = 0; r < nRows; ++r)
  {
    const CDiffData::TLinePair& row = data.m_arrLinePairs[r];
    if (row.m_nLine1 >= 0)
    {
      // The expected number moves on with each row that has a left line, so lines must come in
      // order with none skipped or repeated. The totals after the loop show that none is lacking
      // at the end.
      ASSERT_EQ(row.m_nLine1, nNext1++) << r;
    }
    else
    {
      ASSERT_TRUE(row.m_refText1.GetString().empty()) << r;
    }
    if (row.m_nLine2 >= 0)
    {
      ASSERT_EQ(row.m_nLine2, nNext2++) << r;
    }
    else
    {
      ASSERT_TRUE(row.m_refText2.GetString().empty()) << r;
    }
    ASSERT_TRUE(row.m_nLine1 >= 0 || row.m_nLine2 >= 0) << r;
    const std::wstring strScript = row.m_refEdits.GetString().ToStdWstring();
    if (!strScript.empty())
    {
      // The reverse is not required: a modified row may go without a script.
      ASSERT_TRUE(row.m_eStatus == eLineModified || row.m_eStatus == eLineModifiedMerge) << r;
      CheckScript(strScript, row.m_refText1.GetString().length(), row.m_refText2.GetString().length());
    }
  }
  EXPECT_EQ(nNext1, static_cast<int>(pair.aLeft.size()));
  EXPECT_EQ(nNext2, static_cast<int>(pair.aRight.size()));

  std::vector<bool> aInBlock(static_cast<size_t>(nRows), false);
  for (int b = 0; b < data.m_arrDiffBlocks.GetCount(); ++b)
  {
    const CDiffData::TLineBlock& block = data.m_arrDiffBlocks[b];
    ASSERT_LE(block.m_nFirst, block.m_nLast) << b;
    ASSERT_LT(static_cast<int>(block.m_nLast), nRows) << b;
    if (b > 0)
    {
      // At least one unchanged row lies between two blocks: after a block ending at row 4, the
      // next starts at 6 or later.
      ASSERT_GE(block.m_nFirst, data.m_arrDiffBlocks[b - 1].m_nLast + 2) << "blocks must be parted " << b;
    }
    const TLineStatus eStatus = data.m_arrLinePairs[static_cast<int>(block.m_nFirst)].m_eStatus;
    ASSERT_NE(eStatus, eLineSame) << b;
    for (unsigned int r = block.m_nFirst; r <= block.m_nLast; ++r)
    {
      ASSERT_EQ(data.m_arrLinePairs[static_cast<int>(r)].m_eStatus, eStatus) << b;
      aInBlock[r] = true;
    }
  }
  // Checks both directions: a changed row outside the blocks fails, and so does an unchanged one
  // inside.
  for (int r = 0; r < nRows; ++r)
    ASSERT_EQ(aInBlock[static_cast<size_t>(r)], data.m_arrLinePairs[r].m_eStatus != eLineSame) << r;
}

} // namespace

TEST(DiffDataProperties, SeededPairs)
{
  std::mt19937 random(20240601);
  for (int nIndex = 0; nIndex < 2000; ++nIndex)
  {
    const TPair pair = MakePair(random, nIndex);
    SCOPED_TRACE(testing::Message() << "pair " << nIndex);
    CDiffFile left;
    CDiffFile right;
    ReadText(left, Joined(pair.aLeft));
    ReadText(right, Joined(pair.aRight));
    // GenerateLinePairs below is not given the white space setting, so it takes effect through
    // these hashes. Both files need the same settings, and they must be those that Normalise gets
    // in CheckRuns.
    left.GenerateHash(pair.settings.bWhitespace, pair.settings.bCase);
    right.GenerateHash(pair.settings.bWhitespace, pair.settings.bCase);
    CDiffData data;
    data.GenerateLinePairs(left, right, pair.settings.bCase, pair.nPercent, 4);
    CheckRuns(data, pair);
    CheckRows(data, pair);
    // A failed ASSERT in a helper leaves just that helper. Without this return the loop would go
    // on and bury the first bad pair under later ones.
    if (HasFatalFailure() || HasNonfatalFailure())
      return;
  }
}

TEST(DiffDataProperties, WorkedExamplesKeepTheInvariants)
{
  // Covers what random pairs seldom hit: one file empty, both empty, and a change or a missing
  // line at the very end.
  const TPair examples[] = {
    {{L"A", L"B", L"C", L"D"}, {L"A", L"X", L"Y", L"C", L"D"}, {false, false}, 50},
    {{}, {L"a", L"b", L"c"}, {false, false}, 50},
    {{L"a", L"b", L"c"}, {L"a", L"b", L"x"}, {false, false}, 50},
    {{L"a", L"b", L"c"}, {L"a", L"b"}, {false, false}, 50},
    {{}, {}, {false, false}, 50},
    {{L"int count = 0;", L"x"}, {L"int total = 0;", L"x"}, {true, true}, 0},
  };
  for (const TPair& pair : examples)
  {
    // The loop variable is a reference into the array, so the difference of the addresses is the
    // example's index.
    SCOPED_TRACE(testing::Message() << "example " << &pair - examples);
    CDiffFile left;
    CDiffFile right;
    ReadText(left, Joined(pair.aLeft));
    ReadText(right, Joined(pair.aRight));
    left.GenerateHash(pair.settings.bWhitespace, pair.settings.bCase);
    right.GenerateHash(pair.settings.bWhitespace, pair.settings.bCase);
    CDiffData data;
    data.GenerateLinePairs(left, right, pair.settings.bCase, pair.nPercent, 4);
    CheckRuns(data, pair);
    CheckRows(data, pair);
  }
}
