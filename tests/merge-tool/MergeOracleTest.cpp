// The merge of the benchmark's corpus against the system's diff3: source-like
// files of 20,000 lines, changed independently on each side.
//
// Both match each file against the base minimally, file first, and place the
// changes alike, so the bracketed texts are the same byte for byte. Only
// where diff itself is not minimal for a pair (it cuts a costly search
// short, here on one pair at 30 %) do the two part, at those places; they
// are counted there and kept under one in a hundred of diff3's bracketed
// blocks (7 of 2,365).

#include "MergeFixture.h"
#include "MergeMarkers.h"
#include "VCMDiffFile.h"
#include "VCMDiffManager.h"
#include "VFHMemReadStream.h"
#include "VWMMergeData.h"
#include "diffcorpus.h"
#include "diffprocess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using KOLVEX::BENCH::CDiffCorpus;
using KOLVEX::TEST::CMergeFixture;
using KOLVEX::TEST::CMergeMarkers;
using KOLVEX::TEST::RunDiff3;
using KOLVEX::TEST::TChildResult;
using KOLVEX::VWM::CMergeData;

namespace {

struct TOracleCase
{
  uint64_t nSeed;
  double dChange;
};

long ChangedLines(const std::vector<std::string>& aArgs)
{
  KOLVEX::BENCH::TProcessResult result;
  return KOLVEX::BENCH::CDiffProcess::Run(aArgs, true, false, result) ? result.nChangedLines : -1;
}

// Whether the system's diff finds a shortest diff of the file against the
// base, as diff --minimal does.
bool DiffIsMinimal(const std::string& strFile, const std::string& strBase)
{
  return ChangedLines({"diff", strFile, strBase}) == ChangedLines({"diff", "--minimal", strFile, strBase});
}

// The places where two texts part, as the line diff finds them.
int PlacesApart(const std::string& strFirst, const std::string& strSecond)
{
  KOLVEX::VCM::CDiffFile first;
  KOLVEX::VCM::CDiffFile second;
  const std::pair<KOLVEX::VCM::CDiffFile*, const std::string*> aTexts[] = {{&first, &strFirst},
                                                                             {&second, &strSecond}};
  for (const auto& text : aTexts)
  {
    const std::wstring strWide = KOLVEX::VCM::CString::FromUTF8Strict(*text.second).ToStdWstring();
    KOLVEX::VFH::CMemReadStream stream(strWide.data(), strWide.size() * sizeof(wchar_t), false);
    text.first->ReadFileData(&stream, false);
  }
  KOLVEX::VCM::CDiffManager manager;
  manager.DoDiff(first, second);
  int nPlaces = 0;
  int nAt1 = 0;
  int nAt2 = 0;
  for (int i = 0; i < manager.m_arrLCS.GetCount(); ++i)
  {
    const KOLVEX::VCM::TLCSSequence& run = manager.m_arrLCS[i];
    if (run.nLeftStart > nAt1 || run.nRightStart > nAt2)
      ++nPlaces;
    nAt1 = run.nLeftStart + run.nCount;
    nAt2 = run.nRightStart + run.nCount;
  }
  return nPlaces;
}

int Count(const std::string& strText, const std::string& strLineStart)
{
  int nCount = 0;
  for (size_t n = strText.find(strLineStart); n != std::string::npos; n = strText.find(strLineStart, n + 1))
  {
    if (n == 0 || strText[n - 1] == '\n')
      ++nCount;
  }
  return nCount;
}

class MergeOracle : public ::testing::TestWithParam<TOracleCase>
{
};

TEST_P(MergeOracle, BracketsAsTheSystemsDiff3)
{
  const TOracleCase& c = GetParam();
  CDiffCorpus corpus(c.nSeed);
  const CDiffCorpus::TLines base = corpus.MakeLines(20000);
  const CDiffCorpus::TLines file1 = corpus.Change(base, c.dChange);
  const CDiffCorpus::TLines file2 = corpus.Change(base, c.dChange);
  CMergeFixture fixture(CDiffCorpus::Join(base), CDiffCorpus::Join(file1), CDiffCorpus::Join(file2));
  CMergeData model;
  fixture.Load(model);
  std::string strMarked;
  CMergeMarkers::Write(model, fixture.Path("base"), fixture.Path("f1"), fixture.Path("f2"), strMarked);
  const TChildResult diff3 = RunDiff3(fixture.GetDir(), "f1", "base", "f2", false);
  ASSERT_GT(Count(diff3.strStdout, "<<<<<<< "), 0);
  const bool bMinimal =
    DiffIsMinimal(fixture.Path("f1"), fixture.Path("base")) && DiffIsMinimal(fixture.Path("f2"), fixture.Path("base"));
  if (bMinimal)
  {
    ASSERT_EQ(diff3.strStdout.size(), strMarked.size());
    EXPECT_TRUE(diff3.strStdout == strMarked);
  }
  else
  {
    const int nBlocks = Count(diff3.strStdout, "<<<<<<< ");
    const int nApart = PlacesApart(strMarked, diff3.strStdout);
    std::printf("seed %d: %d of diff3's %d blocks apart\n", static_cast<int>(c.nSeed), nApart, nBlocks);
    EXPECT_LE(nApart * 100, nBlocks);
    EXPECT_NEAR(Count(strMarked, "<<<<<<< "), nBlocks, nBlocks / 100);
  }
  const TChildResult overlaps = RunDiff3(fixture.GetDir(), "f1", "base", "f2", true);
  EXPECT_EQ(model.HasConflict() ? 1 : 0, overlaps.nStatus);
}

const TOracleCase ORACLE_CASES[] = {{1, 0.01}, {2, 0.01}, {3, 0.01}, {4, 0.01},
                                    {1, 0.30}, {2, 0.30}, {3, 0.30}, {4, 0.30}};

INSTANTIATE_TEST_SUITE_P(Corpus, MergeOracle, ::testing::ValuesIn(ORACLE_CASES));

} // namespace
