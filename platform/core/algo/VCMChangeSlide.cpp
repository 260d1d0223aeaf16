#include "VCMChangeSlide.h"

namespace KOLVEX {
namespace VCM {

void CChangeSlide::HunksOf(const std::vector<TMatchRun>& aRuns, std::vector<TEditHunk>& aHunks)
{
  aHunks.clear();
  int32_t nAt1 = 0;
  int32_t nAt2 = 0;
  for (const TMatchRun& run : aRuns)
  {
    if (run.nStart1 > nAt1 || run.nStart2 > nAt2)
      aHunks.push_back(TEditHunk{nAt1, run.nStart1, nAt2, run.nStart2});
    nAt1 = run.nStart1 + run.nLength;
    nAt2 = run.nStart2 + run.nLength;
  }
}

void CChangeSlide::FlagsOf(const std::vector<TEditHunk>& aHunks, TFlags& aChanged1, TFlags& aChanged2)
{
  for (const TEditHunk& hunk : aHunks)
  {
    for (int32_t i = hunk.nFrom1; i < hunk.nTo1; ++i)
      aChanged1[static_cast<size_t>(i)] = 1;
    for (int32_t i = hunk.nFrom2; i < hunk.nTo2; ++i)
      aChanged2[static_cast<size_t>(i)] = 1;
  }
}

// The equal lines of both files pair up in order; a hunk is each gap between
// two pairs (or an end) that holds changed lines of either file.
void CChangeSlide::HunksOfFlags(const TFlags& aChanged1, const TFlags& aChanged2, std::vector<TEditHunk>& aHunks)
{
  aHunks.clear();
  const size_t n1 = aChanged1.size();
  const size_t n2 = aChanged2.size();
  size_t i = 0;
  size_t j = 0;
  while (i < n1 || j < n2)
  {
    const size_t nFrom1 = i;
    const size_t nFrom2 = j;
    while (i < n1 && aChanged1[i] != 0)
      ++i;
    while (j < n2 && aChanged2[j] != 0)
      ++j;
    if (i > nFrom1 || j > nFrom2)
      aHunks.push_back(TEditHunk{static_cast<int32_t>(nFrom1), static_cast<int32_t>(i), static_cast<int32_t>(nFrom2),
                                 static_cast<int32_t>(j)});
    // The pair of equal lines after the gap.
    if (i < n1)
      ++i;
    if (j < n2)
      ++j;
  }
}

void CChangeSlide::GapsOf(const TFlags& aChanged, std::vector<unsigned char>& aGaps)
{
  aGaps.assign(1, 0);
  for (unsigned char bChanged : aChanged)
  {
    if (bChanged != 0)
      aGaps.back() = 1;
    else
      aGaps.push_back(0);
  }
}

// A run [nStart, nEnd) in gap g (g equal lines before it) moves up while
// the line above equals its last line and down while the line below equals
// its first, taking in the runs it meets; each move changes its gap by one.
// Once it no longer grows it goes back to the lowest place where the other
// file has changes in its gap, if it passed one.
void CChangeSlide::ShiftRuns(TFlags& aChanged, const int32_t* pIds, const TFlags& aOtherChanged)
{
  std::vector<unsigned char> aOtherGaps;
  GapsOf(aOtherChanged, aOtherGaps);
  const size_t n = aChanged.size();
  size_t i = 0;
  size_t nGap = 0;
  for (;;)
  {
    while (i < n && aChanged[i] == 0)
    {
      ++i;
      ++nGap;
    }
    if (i == n)
      break;
    size_t nStart = i;
    size_t nEnd = i;
    while (nEnd < n && aChanged[nEnd] != 0)
      ++nEnd;
    const size_t NONE = n + 1;
    size_t nCorresponding = NONE;
    size_t nLength = 0;
    do
    {
      nLength = nEnd - nStart;
      while (nStart > 0 && pIds[nStart - 1] == pIds[nEnd - 1])
      {
        aChanged[--nStart] = 1;
        aChanged[--nEnd] = 0;
        --nGap;
        while (nStart > 0 && aChanged[nStart - 1] != 0)
          --nStart;
      }
      nCorresponding = aOtherGaps[nGap] != 0 ? nEnd : NONE;
      while (nEnd < n && pIds[nStart] == pIds[nEnd])
      {
        aChanged[nStart++] = 0;
        aChanged[nEnd++] = 1;
        ++nGap;
        while (nEnd < n && aChanged[nEnd] != 0)
          ++nEnd;
        if (aOtherGaps[nGap] != 0)
          nCorresponding = nEnd;
      }
    } while (nLength != nEnd - nStart);
    // The last round took in no run, so its moves retrace exactly.
    while (nCorresponding != NONE && nCorresponding < nEnd)
    {
      aChanged[--nStart] = 1;
      aChanged[--nEnd] = 0;
      --nGap;
    }
    i = nEnd;
  }
}

void CChangeSlide::Slide(std::vector<TEditHunk>& aHunks, const int32_t* pIds1, int32_t n1, const int32_t* pIds2,
                         int32_t n2)
{
  if (aHunks.empty())
    return;
  TFlags aChanged1(static_cast<size_t>(n1), 0);
  TFlags aChanged2(static_cast<size_t>(n2), 0);
  FlagsOf(aHunks, aChanged1, aChanged2);
  ShiftRuns(aChanged1, pIds1, aChanged2);
  ShiftRuns(aChanged2, pIds2, aChanged1);
  HunksOfFlags(aChanged1, aChanged2, aHunks);
}

} // namespace VCM
} // namespace KOLVEX
