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

// How many lines the changed lines [nFrom, nTo) can move, at most nRoom:
// up while the line above equals the last changed one, down while the line
// below equals the first.
int32_t CChangeSlide::SlideRoom(const int32_t* pIds, int32_t nFrom, int32_t nTo, int32_t nRoom, bool bUp)
{
  int32_t nMoved = 0;
  if (bUp)
  {
    while (nMoved < nRoom && pIds[nFrom - 1 - nMoved] == pIds[nTo - 1 - nMoved])
      ++nMoved;
  }
  else
  {
    while (nMoved < nRoom && pIds[nFrom + nMoved] == pIds[nTo + nMoved])
      ++nMoved;
  }
  return nMoved;
}

void CChangeSlide::Move(TEditHunk& hunk, int32_t nBy)
{
  hunk.nFrom1 += nBy;
  hunk.nTo1 += nBy;
  hunk.nFrom2 += nBy;
  hunk.nTo2 += nBy;
}

// The equal lines between two changes are the same in both files, so a
// change moves by the same count in both; the side with lines decides how
// far it can go. A joined change that is still pure (two deletions) is
// looked at again from its new place.
void CChangeSlide::Slide(std::vector<TEditHunk>& aHunks, const int32_t* pIds1, int32_t n1, const int32_t* pIds2)
{
  std::vector<TEditHunk> aOut;
  aOut.reserve(aHunks.size());
  size_t nNext = 0;
  while (nNext < aHunks.size())
  {
    TEditHunk hunk = aHunks[nNext++];
    for (;;)
    {
      if (!hunk.IsPure() || (hunk.nFrom1 == hunk.nTo1 && hunk.nFrom2 == hunk.nTo2))
        break;
      const bool bDeletion = hunk.nFrom2 == hunk.nTo2;
      const int32_t* pIds = bDeletion ? pIds1 : pIds2;
      const int32_t nFrom = bDeletion ? hunk.nFrom1 : hunk.nFrom2;
      const int32_t nTo = bDeletion ? hunk.nTo1 : hunk.nTo2;
      const int32_t nAbove = aOut.empty() ? hunk.nFrom1 : hunk.nFrom1 - aOut.back().nTo1;
      const int32_t nBelow = (nNext < aHunks.size() ? aHunks[nNext].nFrom1 : n1) - hunk.nTo1;
      const int32_t nUp = SlideRoom(pIds, nFrom, nTo, nAbove, true);
      if (nUp == nAbove && !aOut.empty())
      {
        Move(hunk, -nUp);
        TEditHunk joined{aOut.back().nFrom1, hunk.nTo1, aOut.back().nFrom2, hunk.nTo2};
        aOut.pop_back();
        hunk = joined;
        continue;
      }
      const int32_t nDown = SlideRoom(pIds, nFrom, nTo, nBelow, false);
      if (nDown == nBelow && nNext < aHunks.size())
      {
        Move(hunk, nDown);
        const TEditHunk& next = aHunks[nNext++];
        hunk = TEditHunk{hunk.nFrom1, next.nTo1, hunk.nFrom2, next.nTo2};
        continue;
      }
      Move(hunk, nDown);
      break;
    }
    aOut.push_back(hunk);
  }
  aHunks.swap(aOut);
}

} // namespace VCM
} // namespace KOLVEX
