// The intra-line edit script of one modified row, the percentage rule that
// decides whether it is kept, and the length limits.

#include "DiffTextStream.h"
#include "VCMDiffFile.h"
#include "VWXDiffData.h"

#include <gtest/gtest.h>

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

} // namespace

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
