// The line matcher on its own: the runs it reports are one longest common
// subsequence, and the same runs whether the halves of its splits are
// matched on other threads or not.

#include "VCMBandLcs.h"
#include "VCMBitRowLcs.h"
#include "VCMLineMatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <cstdint>
#include <random>
#include <vector>

using KOLVEX::VCM::CBandLcs;
using KOLVEX::VCM::CBitRowLcs;
using KOLVEX::VCM::CDiagonalSweep;
using KOLVEX::VCM::CLineMatcher;
using KOLVEX::VCM::TMatchRun;

namespace {

// The plain quadratic loop the matcher is checked against. It reads through
// pointers: in an unoptimised tree each vector index was a call of its own,
// and the loop took most of the time of the tests that use it.
int PlainLcs(const std::vector<int32_t>& a, const std::vector<int32_t>& b)
{
  std::vector<int> aRowStore(b.size() + 1, 0);
  int* const pRow = aRowStore.data();
  const int32_t* const pA = a.data();
  const int32_t* const pB = b.data();
  const size_t n1 = a.size();
  const size_t n2 = b.size();
  for (size_t i = 1; i <= n1; ++i)
  {
    int nDiagonal = 0;
    const int32_t nId = pA[i - 1];
    for (size_t j = 1; j <= n2; ++j)
    {
      const int nAbove = pRow[j];
      pRow[j] = nId == pB[j - 1] ? nDiagonal + 1 : std::max(pRow[j], pRow[j - 1]);
      nDiagonal = nAbove;
    }
  }
  return pRow[n2];
}

// Ascending, disjoint, at least one line, not abutting, matching equal ids,
// closed by (n1, n2, 0); the matched count.
int CheckedLength(const std::vector<TMatchRun>& aRuns, const std::vector<int32_t>& a, const std::vector<int32_t>& b)
{
  EXPECT_FALSE(aRuns.empty());
  if (aRuns.empty())
    return -1;
  const TMatchRun& last = aRuns.back();
  EXPECT_EQ(last.nStart1, static_cast<int32_t>(a.size()));
  EXPECT_EQ(last.nStart2, static_cast<int32_t>(b.size()));
  EXPECT_EQ(last.nLength, 0);
  int nTotal = 0;
  int32_t nEnd1 = 0;
  int32_t nEnd2 = 0;
  for (size_t k = 0; k + 1 < aRuns.size(); ++k)
  {
    const TMatchRun& run = aRuns[k];
    EXPECT_GE(run.nLength, 1);
    EXPECT_GE(run.nStart1, nEnd1);
    EXPECT_GE(run.nStart2, nEnd2);
    EXPECT_FALSE(k > 0 && run.nStart1 == nEnd1 && run.nStart2 == nEnd2) << k;
    for (int32_t n = 0; n < run.nLength; ++n)
      EXPECT_EQ(a[static_cast<size_t>(run.nStart1 + n)], b[static_cast<size_t>(run.nStart2 + n)]);
    nEnd1 = run.nStart1 + run.nLength;
    nEnd2 = run.nStart2 + run.nLength;
    nTotal += run.nLength;
  }
  return nTotal;
}

bool SameRuns(const std::vector<TMatchRun>& aFirst, const std::vector<TMatchRun>& aSecond)
{
  return std::equal(aFirst.begin(), aFirst.end(), aSecond.begin(), aSecond.end(),
                    [](const TMatchRun& x, const TMatchRun& y) {
                      return x.nStart1 == y.nStart1 && x.nStart2 == y.nStart2 && x.nLength == y.nLength;
                    });
}

// A file and an edited copy: lines replaced, dropped and added.
void MakePair(std::mt19937& random, int nLines, int nIds, int nChangePercent, std::vector<int32_t>& a,
              std::vector<int32_t>& b)
{
  a.clear();
  b.clear();
  for (int i = 0; i < nLines; ++i)
    a.push_back(static_cast<int32_t>(random() % static_cast<unsigned int>(nIds)));
  for (int32_t nId : a)
  {
    if (static_cast<int>(random() % 100) >= nChangePercent)
    {
      b.push_back(nId);
      continue;
    }
    switch (random() % 3)
    {
    case 0:
      b.push_back(static_cast<int32_t>(random() % static_cast<unsigned int>(nIds)));
      break;
    case 1:
      break;
    default:
      b.push_back(nId);
      b.push_back(static_cast<int32_t>(random() % static_cast<unsigned int>(nIds)));
    }
  }
}

} // namespace

// Every split large enough is handed to another thread here, with few
// threads so that some halves also find none free and stay.
TEST(LineMatcher, ThreadsChangeNoRun)
{
  std::mt19937 random(2026);
  for (int nPair = 0; nPair < 120; ++nPair)
  {
    std::vector<int32_t> a;
    std::vector<int32_t> b;
    const int nIds = 2 + static_cast<int>(random() % 30);
    MakePair(random, static_cast<int>(random() % 400), nIds, 5 + static_cast<int>(random() % 60), a, b);
    std::vector<TMatchRun> aAlone;
    std::vector<TMatchRun> aThreaded;
    CLineMatcher alone(INT64_MAX, 1);
    CLineMatcher threaded(0, 3);
    alone.Match(a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()), nIds, aAlone);
    threaded.Match(a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()), nIds,
                   aThreaded);
    SCOPED_TRACE(testing::Message() << "pair " << nPair);
    EXPECT_EQ(CheckedLength(aThreaded, a, b), PlainLcs(a, b));
    EXPECT_TRUE(SameRuns(aAlone, aThreaded));
  }
}

// A search on two threads that goes on on one (as when its sides keep
// waiting for each other in sleep) goes on from wherever each side got, at
// any step of either: the runs stay those of one thread. Lengths of both
// parities (the forward or the backward side checks), the diagonals alone
// and with the band, whose searches may stop after a number of steps.
TEST(LineMatcher, SearchesGoingOnAloneChangeNoRun)
{
  struct TSetting
  {
    int64_t nBandFrom;
    int32_t nStepsInStep;
  };
  const TSetting aSettings[] = {{INT64_MAX, 0}, {INT64_MAX, 1}, {INT64_MAX, 2}, {INT64_MAX, 3},
                                {INT64_MAX, 7}, {INT64_MAX, 40}, {1, 0},         {1, 1},
                                {1, 4},         {1, 25}};
  std::mt19937 random(59);
  for (int nPair = 0; nPair < 16; ++nPair)
  {
    std::vector<int32_t> a;
    std::vector<int32_t> b;
    const int nIds = 2 + static_cast<int>(random() % 40);
    MakePair(random, 100 + static_cast<int>(random() % 700), nIds, 5 + static_cast<int>(random() % 50), a, b);
    if (nPair % 2 == 1)
      b.push_back(static_cast<int32_t>(random() % static_cast<unsigned int>(nIds)));
    const int nLongest = PlainLcs(a, b);
    for (const TSetting& setting : aSettings)
    {
      CLineMatcher alone(INT64_MAX, 1, CDiagonalSweep::LANES_BEST, INT64_MAX, setting.nBandFrom);
      CLineMatcher threaded(0, 3, CDiagonalSweep::LANES_BEST, INT64_MAX, setting.nBandFrom);
      threaded.GoOnAloneAfter(setting.nStepsInStep);
      std::vector<TMatchRun> aAlone;
      std::vector<TMatchRun> aThreaded;
      alone.Match(a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()), nIds, aAlone);
      threaded.Match(a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()), nIds,
                     aThreaded);
      SCOPED_TRACE(testing::Message() << "pair " << nPair << ", band from " << setting.nBandFrom << ", alone after "
                                      << setting.nStepsInStep);
      EXPECT_EQ(CheckedLength(aThreaded, a, b), nLongest);
      EXPECT_TRUE(SameRuns(aAlone, aThreaded));
    }
  }
}

// At the default settings a file of some thousands of lines is large enough
// to be split across threads; one matcher used twice gives the same runs.
TEST(LineMatcher, DefaultThreadsOnALargerPair)
{
  std::mt19937 random(7);
  std::vector<int32_t> a;
  std::vector<int32_t> b;
  MakePair(random, 6000, 40, 30, a, b);
  std::vector<TMatchRun> aAlone;
  std::vector<TMatchRun> aDefault;
  std::vector<TMatchRun> aAgain;
  CLineMatcher alone(INT64_MAX, 1);
  CLineMatcher matcher;
  alone.Match(a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()), 40, aAlone);
  matcher.Match(a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()), 40, aDefault);
  matcher.Match(a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()), 40, aAgain);
  EXPECT_EQ(CheckedLength(aDefault, a, b), PlainLcs(a, b));
  EXPECT_TRUE(SameRuns(aAlone, aDefault));
  EXPECT_TRUE(SameRuns(aAlone, aAgain));
}

// Every width of the diagonal sweep gives the runs of the plain loop, alone
// and on threads: files whose lengths put bands just under, at and over one
// block of lanes and a few, with few ids (snakes everywhere, more of them in
// a step than lanes, meetings inside them) or many.
TEST(LineMatcher, SweepWidthsChangeNoRun)
{
  const CDiagonalSweep::TLanes aWidths[] = {CDiagonalSweep::LANES_8, CDiagonalSweep::LANES_16};
  const int aLines[] = {1, 2, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 48, 49, 100, 300};
  for (CDiagonalSweep::TLanes nLanes : aWidths)
  {
    if (!CDiagonalSweep::Supports(nLanes))
    {
      std::cout << "no " << nLanes << "-lane sweep on this processor\n";
      continue;
    }
    std::mt19937 random(31);
    for (int nPair = 0; nPair < 480; ++nPair)
    {
      std::vector<int32_t> a;
      std::vector<int32_t> b;
      const int nIds = nPair % 3 == 0 ? 2 : 2 + static_cast<int>(random() % 60);
      const int nLines = aLines[static_cast<size_t>(nPair) % (sizeof aLines / sizeof aLines[0])];
      MakePair(random, nLines, nIds, 5 + static_cast<int>(random() % 80), a, b);
      const int32_t n1 = static_cast<int32_t>(a.size());
      const int32_t n2 = static_cast<int32_t>(b.size());
      std::vector<TMatchRun> aPlain;
      std::vector<TMatchRun> aWide;
      std::vector<TMatchRun> aThreaded;
      CLineMatcher plain(INT64_MAX, 1, CDiagonalSweep::LANES_PLAIN);
      CLineMatcher wide(INT64_MAX, 1, nLanes);
      CLineMatcher threaded(0, 3, nLanes);
      plain.Match(a.data(), n1, b.data(), n2, nIds, aPlain);
      wide.Match(a.data(), n1, b.data(), n2, nIds, aWide);
      threaded.Match(a.data(), n1, b.data(), n2, nIds, aThreaded);
      SCOPED_TRACE(testing::Message() << nLanes << " lanes, pair " << nPair);
      EXPECT_EQ(CheckedLength(aWide, a, b), PlainLcs(a, b));
      EXPECT_TRUE(SameRuns(aPlain, aWide));
      EXPECT_TRUE(SameRuns(aPlain, aThreaded));
    }
  }
}

// The bit rows alone: one longest common subsequence for lengths around
// word borders on either side (the carry between words, the last word only
// partly used), with few ids (matches everywhere) or many, and one side a
// single line.
TEST(BitRowLcs, LongestOnEveryLengthAroundWordBorders)
{
  const int aLines[] = {1, 2, 63, 64, 65, 127, 128, 129, 200};
  std::mt19937 random(64);
  CBitRowLcs bits;
  for (int n1 : aLines)
  {
    for (int n2 : aLines)
    {
      for (int nIds : {2, 5, 40})
      {
        std::vector<int32_t> a;
        std::vector<int32_t> b;
        for (int i = 0; i < n1; ++i)
          a.push_back(static_cast<int32_t>(random() % static_cast<unsigned int>(nIds)));
        for (int j = 0; j < n2; ++j)
          b.push_back(static_cast<int32_t>(random() % static_cast<unsigned int>(nIds)));
        std::vector<TMatchRun> aRuns;
        bits.Match(a.data(), n1, b.data(), n2, aRuns);
        aRuns.push_back(TMatchRun{n1, n2, 0});
        SCOPED_TRACE(testing::Message() << n1 << " by " << n2 << ", " << nIds << " ids");
        EXPECT_EQ(CheckedLength(aRuns, a, b), PlainLcs(a, b));
      }
    }
  }
}

// The band alone: a split it proves is a longest path through the box and
// each side's length is that side's own longest; one it cannot prove still
// bounds the edits from above; the least half-width for the box's edits
// always proves. Lengths around word borders (the carry between words, a
// window starting or ending inside a word), few ids or many, every id by
// mask, by positions or as the share decides, and files of unequal length
// (the band reaches from diagonal 0 to n1 - n2).
TEST(BandLcs, ProvenSplitsAreLongest)
{
  const int aLines[] = {2, 3, 63, 64, 65, 129, 300};
  std::mt19937 random(77);
  int nUnproven = 0;
  for (int nCase = 0; nCase < 3 * static_cast<int>(sizeof aLines / sizeof aLines[0]); ++nCase)
  {
    const int nLines = aLines[nCase / 3];
    const int32_t nMasksFrom = nCase % 3 == 0 ? 0 : nCase % 3 == 1 ? 1 : INT32_MAX;
    CBandLcs band(64, nMasksFrom);
    for (int nPair = 0; nPair < 20; ++nPair)
    {
      std::vector<int32_t> a;
      std::vector<int32_t> b;
      const int nIds = nPair % 3 == 0 ? 2 : 2 + static_cast<int>(random() % 62);
      MakePair(random, nLines, nIds, 5 + static_cast<int>(random() % 90), a, b);
      if (nPair == 0)
      {
        // A match in the first word whose carry runs out of it and is taken
        // up only by the second, which holds no match of that line.
        a.assign(static_cast<size_t>(nLines) + 64, 1);
        a[0] = 2;
        a[64] = 0;
        b = {0, 2};
      }
      if (b.size() < 2)
        b.assign({0, 1});
      const int32_t n1 = static_cast<int32_t>(a.size());
      const int32_t n2 = static_cast<int32_t>(b.size());
      const int nLongest = PlainLcs(a, b);
      const int64_t nEdits = int64_t(n1) + n2 - 2 * nLongest;
      const int32_t nLeast = CBandLcs::HalfWidthFor(nEdits, n1, n2);
      for (int32_t nHalfWidth : {0, 1, nLeast / 2, nLeast, nLeast + 70})
      {
        CBandLcs::TSplit split;
        const int64_t nFound = band.Split(a.data(), n1, b.data(), n2, nHalfWidth, nullptr, 0, split);
        SCOPED_TRACE(testing::Message() << n1 << " by " << n2 << ", " << nIds << " ids, half-width " << nHalfWidth
                                        << ", masks from " << nMasksFrom);
        EXPECT_GE(nFound, nEdits);
        EXPECT_EQ(split.nY, n2 / 2);
        if (!CBandLcs::Proves(nFound, n1, n2, nHalfWidth))
        {
          EXPECT_LT(nHalfWidth, nLeast);
          ++nUnproven;
          continue;
        }
        EXPECT_EQ(nFound, nEdits);
        const std::vector<int32_t> aHead(a.begin(), a.begin() + split.nX);
        const std::vector<int32_t> bHead(b.begin(), b.begin() + split.nY);
        const std::vector<int32_t> aTail(a.begin() + split.nX, a.end());
        const std::vector<int32_t> bTail(b.begin() + split.nY, b.end());
        EXPECT_EQ(split.nLength1, PlainLcs(aHead, bHead));
        EXPECT_EQ(split.nLength2, PlainLcs(aTail, bTail));
      }
    }
  }
  // Narrow bands must have failed to prove somewhere, or the check was idle.
  EXPECT_GT(nUnproven, 20);
}

// Searches other than the diagonals on boxes of every size: the bit rows,
// where a box's lines mostly differ and the diagonal search gives up; the
// band, its boxes' edits known or found after the diagonal search gave up,
// alone and with its passes and the searches on threads. The runs stay a
// longest common subsequence, whether a box goes to them never depends on
// the threads, and they take other matches than the diagonals on some
// pairs, or they were never reached.
TEST(LineMatcher, OtherSearchesOnBoxesOfEverySize)
{
  struct TSearch
  {
    const char* pszName;
    unsigned int nSeed;
    int nPairs;
    int nMostIds;
    int nMostLines;
    int nLeastChange;
    int nChangeSpread;
    int64_t nBitRowsFrom;
    int64_t nBandFrom;
  };
  const TSearch aSearches[] = {
    {"bit rows", 99, 200, 20, 500, 20, 80, 1, INT64_MAX},
    {"band", 123, 160, 40, 600, 3, 60, INT64_MAX, 1},
  };
  for (const TSearch& search : aSearches)
  {
    std::mt19937 random(search.nSeed);
    int nDiffering = 0;
    for (int nPair = 0; nPair < search.nPairs; ++nPair)
    {
      std::vector<int32_t> a;
      std::vector<int32_t> b;
      const int nIds = 2 + static_cast<int>(random() % static_cast<unsigned int>(search.nMostIds));
      MakePair(random, static_cast<int>(random() % static_cast<unsigned int>(search.nMostLines)), nIds,
               search.nLeastChange + static_cast<int>(random() % static_cast<unsigned int>(search.nChangeSpread)), a,
               b);
      const int32_t n1 = static_cast<int32_t>(a.size());
      const int32_t n2 = static_cast<int32_t>(b.size());
      std::vector<TMatchRun> aDiagonals;
      std::vector<TMatchRun> aAlone;
      std::vector<TMatchRun> aThreaded;
      CLineMatcher diagonals(INT64_MAX, 1, CDiagonalSweep::LANES_BEST, INT64_MAX, INT64_MAX);
      CLineMatcher alone(INT64_MAX, 1, CDiagonalSweep::LANES_BEST, search.nBitRowsFrom, search.nBandFrom);
      CLineMatcher threaded(0, 3, CDiagonalSweep::LANES_BEST, search.nBitRowsFrom, search.nBandFrom);
      diagonals.Match(a.data(), n1, b.data(), n2, nIds, aDiagonals);
      alone.Match(a.data(), n1, b.data(), n2, nIds, aAlone);
      threaded.Match(a.data(), n1, b.data(), n2, nIds, aThreaded);
      SCOPED_TRACE(testing::Message() << search.pszName << ", pair " << nPair);
      EXPECT_EQ(CheckedLength(aAlone, a, b), PlainLcs(a, b));
      EXPECT_TRUE(SameRuns(aAlone, aThreaded));
      nDiffering += SameRuns(aAlone, aDiagonals) ? 0 : 1;
    }
    EXPECT_GT(nDiffering, 20) << search.pszName;
  }
}
