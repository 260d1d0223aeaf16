#include "VCMLineMatcher.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace KOLVEX {
namespace VCM {

CLineMatcher::CLineMatcher() : m_nDiagOffset(0), m_pRuns(nullptr) {}

void CLineMatcher::Match(const int32_t* pIds1, int32_t n1, const int32_t* pIds2, int32_t n2,
                         int32_t nIdCount, std::vector<TMatchRun>& aRuns)
{
  aRuns.clear();
  m_pRuns = &aRuns;

  int32_t nPrefix = 0;
  while (nPrefix < n1 && nPrefix < n2 && pIds1[nPrefix] == pIds2[nPrefix])
    ++nPrefix;
  int32_t nSuffix = 0;
  while (nSuffix < n1 - nPrefix && nSuffix < n2 - nPrefix &&
         pIds1[n1 - 1 - nSuffix] == pIds2[n2 - 1 - nSuffix])
    ++nSuffix;
  if (nPrefix > 0)
    aRuns.push_back(TMatchRun{0, 0, nPrefix});

  SetAside(pIds1, nPrefix, n1 - nSuffix, pIds2, nPrefix, n2 - nSuffix, nIdCount);
  int32_t nKept1 = static_cast<int32_t>(m_aKept1.size());
  int32_t nKept2 = static_cast<int32_t>(m_aKept2.size());
  if (nKept1 > 0 && nKept2 > 0)
  {
    m_nDiagOffset = nKept2 + 1;
    m_aForward.assign(static_cast<size_t>(nKept1) + nKept2 + 3, 0);
    m_aBackward.assign(static_cast<size_t>(nKept1) + nKept2 + 3, 0);
    Compare(0, nKept1, 0, nKept2);
  }

  for (int32_t k = 0; k < nSuffix; ++k)
    AddMatch(n1 - nSuffix + k, n2 - nSuffix + k);
  aRuns.push_back(TMatchRun{n1, n2, 0});
  m_pRuns = nullptr;
}

// Keeps only the lines of the two middles whose id occurs in the other
// middle too; the rest can never be matched.
void CLineMatcher::SetAside(const int32_t* pIds1, int32_t nFrom1, int32_t nTo1,
                            const int32_t* pIds2, int32_t nFrom2, int32_t nTo2, int32_t nIdCount)
{
  m_aKept1.clear();
  m_aKept2.clear();
  m_aLine1.clear();
  m_aLine2.clear();
  if (nFrom1 >= nTo1 || nFrom2 >= nTo2)
    return;
  m_aSeen1.assign(static_cast<size_t>(nIdCount), 0);
  m_aSeen2.assign(static_cast<size_t>(nIdCount), 0);
  for (int32_t i = nFrom1; i < nTo1; ++i)
    m_aSeen1[static_cast<size_t>(pIds1[i])] = 1;
  for (int32_t j = nFrom2; j < nTo2; ++j)
    m_aSeen2[static_cast<size_t>(pIds2[j])] = 1;
  for (int32_t i = nFrom1; i < nTo1; ++i)
  {
    if (m_aSeen2[static_cast<size_t>(pIds1[i])])
    {
      m_aKept1.push_back(pIds1[i]);
      m_aLine1.push_back(i);
    }
  }
  for (int32_t j = nFrom2; j < nTo2; ++j)
  {
    if (m_aSeen1[static_cast<size_t>(pIds2[j])])
    {
      m_aKept2.push_back(pIds2[j]);
      m_aLine2.push_back(j);
    }
  }
}

// Matches come in ascending order; one that continues the last run in both
// files lengthens it, so no two runs ever abut in both.
void CLineMatcher::AddMatch(int32_t nLine1, int32_t nLine2)
{
  if (!m_pRuns->empty())
  {
    TMatchRun& last = m_pRuns->back();
    if (last.nStart1 + last.nLength == nLine1 && last.nStart2 + last.nLength == nLine2)
    {
      ++last.nLength;
      return;
    }
  }
  m_pRuns->push_back(TMatchRun{nLine1, nLine2, 1});
}

void CLineMatcher::AddKeptMatches(int32_t nX, int32_t nY, int32_t nCount)
{
  for (int32_t k = 0; k < nCount; ++k)
    AddMatch(m_aLine1[static_cast<size_t>(nX + k)], m_aLine2[static_cast<size_t>(nY + k)]);
}

// Matches the kept lines [nXOff, nXLim) against [nYOff, nYLim).
void CLineMatcher::Compare(int32_t nXOff, int32_t nXLim, int32_t nYOff, int32_t nYLim)
{
  const int32_t* a = m_aKept1.data();
  const int32_t* b = m_aKept2.data();
  int32_t nHead = 0;
  while (nXOff + nHead < nXLim && nYOff + nHead < nYLim && a[nXOff + nHead] == b[nYOff + nHead])
    ++nHead;
  AddKeptMatches(nXOff, nYOff, nHead);
  nXOff += nHead;
  nYOff += nHead;
  int32_t nTail = 0;
  while (nXLim - nTail > nXOff && nYLim - nTail > nYOff &&
         a[nXLim - 1 - nTail] == b[nYLim - 1 - nTail])
    ++nTail;
  nXLim -= nTail;
  nYLim -= nTail;

  if (nXOff < nXLim && nYOff < nYLim)
  {
    int32_t nXMid = 0;
    int32_t nYMid = 0;
    FindMiddle(nXOff, nXLim, nYOff, nYLim, nXMid, nYMid);
    Compare(nXOff, nXMid, nYOff, nYMid);
    Compare(nXMid, nXLim, nYMid, nYLim);
  }
  AddKeptMatches(nXLim, nYLim, nTail);
}

// A point on a shortest edit path from (nXOff, nYOff) to (nXLim, nYLim):
// furthest reaching paths are grown from both corners, one edit per side at
// a time, until they meet on a diagonal. Both ranges are non-empty and their
// first and last lines differ, so the point is never a corner and both
// halves are strictly cheaper than the whole.
void CLineMatcher::FindMiddle(int32_t nXOff, int32_t nXLim, int32_t nYOff, int32_t nYLim,
                              int32_t& nXMid, int32_t& nYMid)
{
  const int32_t* a = m_aKept1.data();
  const int32_t* b = m_aKept2.data();
  int32_t* fd = m_aForward.data() + m_nDiagOffset;
  int32_t* bd = m_aBackward.data() + m_nDiagOffset;
  const int32_t nDMin = nXOff - nYLim;
  const int32_t nDMax = nXLim - nYOff;
  const int32_t nFMid = nXOff - nYOff;
  const int32_t nBMid = nXLim - nYLim;
  int32_t nFMin = nFMid;
  int32_t nFMax = nFMid;
  int32_t nBMin = nBMid;
  int32_t nBMax = nBMid;
  const bool bOdd = ((nFMid - nBMid) & 1) != 0;
  fd[nFMid] = nXOff;
  bd[nBMid] = nXLim;

  for (;;)
  {
    // One more edit forward: the band of diagonals widens by one each side
    // while it stays inside the box, otherwise it keeps its parity by
    // narrowing. The slot just outside holds a value that loses every choice.
    if (nFMin > nDMin)
      fd[--nFMin - 1] = -1;
    else
      ++nFMin;
    if (nFMax < nDMax)
      fd[++nFMax + 1] = -1;
    else
      --nFMax;
    for (int32_t d = nFMax; d >= nFMin; d -= 2)
    {
      int32_t nLow = fd[d - 1];
      int32_t nHigh = fd[d + 1];
      int32_t x = nLow >= nHigh ? nLow + 1 : nHigh;
      // y = x - d stays below nYLim exactly while x stays below nYLim + d:
      // one bound for the snake instead of two.
      const int32_t nEnd = static_cast<int32_t>(std::min<int64_t>(nXLim, static_cast<int64_t>(nYLim) + d));
      while (x < nEnd && a[x] == b[x - d])
        ++x;
      fd[d] = x;
      if (bOdd && nBMin <= d && d <= nBMax && bd[d] <= x)
      {
        nXMid = x;
        nYMid = x - d;
        return;
      }
    }

    // One more edit backward, the mirror image.
    if (nBMin > nDMin)
      bd[--nBMin - 1] = INT_MAX;
    else
      ++nBMin;
    if (nBMax < nDMax)
      bd[++nBMax + 1] = INT_MAX;
    else
      --nBMax;
    for (int32_t d = nBMax; d >= nBMin; d -= 2)
    {
      int32_t nLow = bd[d - 1];
      int32_t nHigh = bd[d + 1];
      int32_t x = nLow < nHigh ? nLow : nHigh - 1;
      const int32_t nBegin = static_cast<int32_t>(std::max<int64_t>(nXOff, static_cast<int64_t>(nYOff) + d));
      while (x > nBegin && a[x - 1] == b[x - 1 - d])
        --x;
      bd[d] = x;
      if (!bOdd && nFMin <= d && d <= nFMax && x <= fd[d])
      {
        nXMid = x;
        nYMid = x - d;
        return;
      }
    }
  }
}

} // namespace VCM
} // namespace KOLVEX
