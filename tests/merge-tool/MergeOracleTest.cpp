// The merge of the benchmark's corpus against the system's diff3: source-like
// files of 20,000 lines, changed independently on each side.
//
// Both match the base against each file minimally, but where several
// alignments are as short (a file of many empty lines and braces, changed at
// every third line) the two may choose differently, and a block then takes
// other lines. At 1 % the texts are the same byte for byte; at 30 % the
// places where they part are counted and kept under one and a half in a
// hundred of diff3's bracketed blocks (here 12 to 30 of about 2,400).

#include "MergeFixture.h"
#include "MergeMarkers.h"
#include "VCMDiffFile.h"
#include "VCMDiffManager.h"
#include "VFHMemReadStream.h"
#include "VWMMergeData.h"
#include "diffcorpus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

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
  bool bSameBytes;
};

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
  if (c.bSameBytes)
  {
    ASSERT_EQ(diff3.strStdout.size(), strMarked.size());
    EXPECT_TRUE(diff3.strStdout == strMarked);
  }
  else
  {
    const int nBlocks = Count(diff3.strStdout, "<<<<<<< ");
    const int nApart = PlacesApart(strMarked, diff3.strStdout);
    std::printf("seed %d: %d of diff3's %d blocks apart\n", static_cast<int>(c.nSeed), nApart, nBlocks);
    EXPECT_LE(nApart * 200, nBlocks * 3);
    EXPECT_NEAR(Count(strMarked, "<<<<<<< "), nBlocks, nBlocks / 100);
  }
  const TChildResult overlaps = RunDiff3(fixture.GetDir(), "f1", "base", "f2", true);
  EXPECT_EQ(model.HasConflict() ? 1 : 0, overlaps.nStatus);
}

const TOracleCase ORACLE_CASES[] = {{1, 0.01, true},  {2, 0.01, true},  {3, 0.01, true},  {4, 0.01, true},
                                    {1, 0.30, false}, {2, 0.30, false}, {3, 0.30, false}, {4, 0.30, false}};

INSTANTIATE_TEST_SUITE_P(Corpus, MergeOracle, ::testing::ValuesIn(ORACLE_CASES));

} // namespace
