// The intra-line edit script of one modified row, the percentage rule that
// decides whether it is kept, and the length limits.

#include "DiffTextStream.h"
#include "VCMDiffFile.h"
#include "VWXDiffData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

using KOLVEX::TEST::ReadText;
using KOLVEX::VCM::CDiffFile;
using KOLVEX::VWX::CDiffData;

namespace {

// The script stored for a one-line comparison, "" when none was kept.
std::wstring StoredScript(const std::wstring& strLeft, const std::wstring& strRight, bool bIgnoreCase,
                          unsigned short nPercent, bool bHashIgnoringCase = false)
{
  CDiffFile left;
  CDiffFile right;
  ReadText(left, strLeft);
  ReadText(right, strRight);
  left.GenerateHash(false, bHashIgnoringCase);
  right.GenerateHash(false, bHashIgnoringCase);
  CDiffData data;
  data.GenerateLinePairs(left, right, bIgnoreCase, nPercent, 4);
  EXPECT_EQ(data.m_arrLinePairs.GetCount(), 1);
  if (data.m_arrLinePairs.GetCount() != 1)
    return L"?";
  return data.m_arrLinePairs[0].m_refEdits.GetString().ToStdWstring();
}

struct TExample
{
  std::wstring strLeft;
  std::wstring strRight;
  bool bIgnoreCase;
  const wchar_t* pszAt50;
  const wchar_t* pszAt0;
  int nLargestStoring;
};

const std::wstring NINE_SPACES(9, L' ');

const TExample EXAMPLES[] = {
  {L"int count = 0;", L"int total = 0;", false, L"S4L5R5S5", L"S4L5R5S5", 54},
  {L"abc def", L"abc xyz def", false, L"S4R4S3", L"S4R4S3", 66},
  {L"return a + b;", L"return a - b;", false, L"S9L1R1S3", L"S9L1R1S3", 89},
  {L"foo(x);", L"bar(y);", false, L"", L"S0L5R5S2", 28},
  {L"Hello", L"hello", false, L"S0L1R1S4", L"S0L1R1S4", 79},
  {L"Hello", L"hello", true, L"S5", L"S5", 99},
  {L"xa" + NINE_SPACES + L"b", L"xc" + NINE_SPACES + L"d", false, L"", L"S1L1R1S9L1R1", 33},
  {L"\n", L"abc", false, L"", L"", -1},
};

// The non-space characters of the left text that the script's same runs
// cover, and whether every same run is shorter than 8 (then each was counted).
int CoveredNonSpace(const std::wstring& strScript, const std::wstring& strLeft, bool& bShortRuns)
{
  int nCovered = 0;
  size_t nAt = 0;
  bShortRuns = true;
  for (size_t k = 0; k < strScript.size();)
  {
    wchar_t cLetter = strScript[k++];
    size_t nCount = 0;
    while (k < strScript.size() && strScript[k] >= L'0' && strScript[k] <= L'9')
      nCount = nCount * 10 + static_cast<size_t>(strScript[k++] - L'0');
    if (cLetter == L'R')
      continue;
    for (size_t n = 0; n < nCount && nAt < strLeft.size(); ++n, ++nAt)
    {
      if (cLetter == L'S' && !CDiffFile::IsWhiteSpace(strLeft[nAt]))
        ++nCovered;
    }
    if (cLetter == L'S' && nCount >= 8)
      bShortRuns = false;
  }
  return nCovered;
}

int NonSpace(const std::wstring& strText)
{
  int nCount = 0;
  for (wchar_t c : strText)
    nCount += CDiffFile::IsWhiteSpace(c) ? 0 : 1;
  return nCount;
}

} // namespace

// Whatever the percentage, a row keeps the one script of percentage 0 or
// none, a larger percentage never keeps what a smaller one drops, and where
// every same run was counted the cut is exactly the rule's: stored while
// floor(p * w / 100) < m.
TEST(IntraLine, PercentageOnlyDecidesWhetherTheScriptIsKept)
{
  std::mt19937 random(22);
  const wchar_t ALPHABET[] = L"aAbc x.";
  int nChecked = 0;
  for (int nPair = 0; nPair < 300; ++nPair)
  {
    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_int_distribution<int> letter(0, 6);
    std::wstring strLeft;
    for (int n = length(random); n > 0; --n)
      strLeft += ALPHABET[letter(random)];
    // Most right lines are edits of the left one, so that scripts are kept.
    std::wstring strRight = strLeft;
    for (int n = std::uniform_int_distribution<int>(0, 6)(random); n > 0; --n)
    {
      size_t nAt = std::uniform_int_distribution<size_t>(0, strRight.size())(random);
      if (random() % 2 == 0 && nAt < strRight.size())
        strRight.erase(nAt, 1);
      else
        strRight.insert(nAt, 1, ALPHABET[letter(random)]);
    }
    if (strRight.empty())
      strRight = L"x";
    const bool bIgnoreCase = random() % 3 == 0;
    SCOPED_TRACE(testing::Message() << "pair " << nPair);
    const std::wstring strAtZero = StoredScript(strLeft, strRight, bIgnoreCase, 0);
    bool bShortRuns = false;
    const int m = CoveredNonSpace(strAtZero, strLeft, bShortRuns);
    const int w = std::max(NonSpace(strLeft), NonSpace(strRight));
    bool bKept = true;
    for (unsigned short p = 1; p <= 100; ++p)
    {
      const std::wstring strAt = StoredScript(strLeft, strRight, bIgnoreCase, p);
      ASSERT_TRUE(strAt.empty() || strAt == strAtZero) << p;
      ASSERT_TRUE(bKept || strAt.empty()) << p;
      bKept = !strAt.empty();
      if (!strAtZero.empty() && bShortRuns)
      {
        EXPECT_EQ(!strAt.empty(), p * w / 100 < m) << p;
        ++nChecked;
      }
    }
  }
  // The rule itself was checked on a good share of the pairs.
  EXPECT_GT(nChecked, 50 * 100);
}

TEST(IntraLine, WorkedExamplesAndThePercentageRule)
{
  for (const TExample& e : EXAMPLES)
  {
    SCOPED_TRACE(testing::Message() << "example " << (&e - EXAMPLES) + 1);
    EXPECT_EQ(StoredScript(e.strLeft, e.strRight, e.bIgnoreCase, 50), e.pszAt50);
    EXPECT_EQ(StoredScript(e.strLeft, e.strRight, e.bIgnoreCase, 0), e.pszAt0);
    int nLargest = -1;
    for (unsigned short p = 0; p <= 100; ++p)
    {
      if (!StoredScript(e.strLeft, e.strRight, e.bIgnoreCase, p).empty())
        nLargest = p;
    }
    EXPECT_EQ(nLargest, e.nLargestStoring);
  }
}

TEST(IntraLine, LengthLimits)
{
  struct TCase
  {
    std::wstring strLeft;
    std::wstring strRight;
    const wchar_t* pszScript;
  };
  std::wstring strTen;
  std::wstring strTenChanged;
  for (wchar_t c = L'a'; c <= L'j'; ++c)
  {
    strTen += std::wstring(3, c) + L"1";
    strTenChanged += std::wstring(3, c) + L"2";
  }
  const std::wstring strZ(10, L'z');
  const std::wstring strJ(12, L'j');
  const TCase cases[] = {
    {std::wstring(498, L'a') + L"x", std::wstring(498, L'a') + L"y", L"S498L1R1"},
    {std::wstring(499, L'a') + L"x", std::wstring(499, L'a') + L"y", L""},
    {std::wstring(499, L'a') + L"x", L"ab", L""},
    {strTen + strZ, strTenChanged + strZ, L"S3L1R1S3L1R1S3L1R1S3L1R1S3L1R1S3L1R1S3L1R1S3L1R1S3L1R1S3L1R1S10"},
    // Twelve more same characters make the first run two digits long: 64.
    {strJ + strTen + strZ, strJ + strTenChanged + strZ, L""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(StoredScript(c.strLeft, c.strRight, false, 0), c.pszScript) << &c - cases;
  EXPECT_EQ(std::wstring(cases[3].pszScript).size(), 63u);
}

TEST(IntraLine, IgnoringCase)
{
  struct TCase
  {
    std::wstring strLeft;
    std::wstring strRight;
    const wchar_t* pszScript;
  };
  const TCase cases[] = {
    // A trial run ends at a case-only difference: not S0L1R1S4.
    {L"xaBcd", L"yabcd", L"S0L3R3S2"},
    // The search looks for the exact character: not S0L2R3S3.
    {L"zAbcd", L"yaAbcd", L"S0L1R2S4"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(StoredScript(c.strLeft, c.strRight, true, 0), c.pszScript) << &c - cases;
}

TEST(IntraLine, CaseOnlyDifferenceIgnoredByTheHash)
{
  CDiffFile left;
  CDiffFile right;
  ReadText(left, L"Hello");
  ReadText(right, L"hello");
  left.GenerateHash(false, true);
  right.GenerateHash(false, true);
  CDiffData data;
  data.GenerateLinePairs(left, right, true, 0, 4);
  ASSERT_EQ(data.m_arrLinePairs.GetCount(), 1);
  EXPECT_EQ(data.m_arrLinePairs[0].m_eStatus, KOLVEX::VWX::eLineSame);
  EXPECT_EQ(data.GetDiffTotal(), 0);
}
