/*
 * Keeps a position for each unclaimed line of the newest text in a segment tree, and hands out
 * change indexes as revisions are walked. Walk turns each common run into a pair of line bounds,
 * claims the lines between runs and shifts those inside; Finish claims what is left. Lookups,
 * shifts and claims descend from node 1 and share two arrays: the largest position below a node,
 * and a shift its children have not received yet. Code that goes below a node must push that shift
 * down first.
 */
#include "VWALineIntervals.h"

#include <algorithm>
#include <limits>

namespace KOLVEX {
namespace VWA {

namespace {

// Marks a node without unclaimed lines; real positions start at 0, so the smallest int64_t cannot
// be mistaken for one.
const int64_t NONE = std::numeric_limits<int64_t>::min();

} // namespace

CLineIntervals::CLineIntervals(uint32_t nLines) : m_nLines(nLines), m_nLeaves(1)
{
  // The leaf count is rounded up to a power of two so that all leaves share one level: 5 lines get
  // 8 leaves, nodes 8 to 12 hold 0 to 4, and nodes 13 to 15 stay NONE.
  while (m_nLeaves < nLines)
    m_nLeaves *= 2;
  m_aMax.assign(2 * m_nLeaves, NONE);
  m_aPending.assign(m_nLeaves, 0);
  for (uint32_t n = 0; n < nLines; ++n)
    m_aMax[m_nLeaves + n] = n;
  for (size_t nNode = m_nLeaves - 1; nNode >= 1; --nNode)
    m_aMax[nNode] = std::max(m_aMax[2 * nNode], m_aMax[2 * nNode + 1]);
}

void CLineIntervals::AddTo(size_t nNode, int64_t nShift)
{
  // A node with no unclaimed line keeps saying so.
  if (m_aMax[nNode] != NONE)
    m_aMax[nNode] += nShift;
  // Leaves have no children to pass a shift to, and m_aPending has no slot for them.
  if (nNode < m_nLeaves)
    m_aPending[nNode] += nShift;
}

void CLineIntervals::PushDown(size_t nNode)
{
  if (m_aPending[nNode] == 0)
    return;
  AddTo(2 * nNode, m_aPending[nNode]);
  AddTo(2 * nNode + 1, m_aPending[nNode]);
  m_aPending[nNode] = 0;
}

uint32_t CLineIntervals::FirstAtOrAfter(int64_t nAt)
{
  if (m_nLines == 0 || m_aMax[1] == NONE || m_aMax[1] < nAt)
    return m_nLines;
  size_t nNode = 1;
  while (nNode < m_nLeaves)
  {
    PushDown(nNode);
    const size_t nLeft = 2 * nNode;
    // Positions ascend, so if the left half's largest reaches nAt the first match is there;
    // otherwise it must be in the right half, because the parent's maximum reached nAt.
    nNode = m_aMax[nLeft] != NONE && m_aMax[nLeft] >= nAt ? nLeft : nLeft + 1;
  }
  return static_cast<uint32_t>(nNode - m_nLeaves);
}

void CLineIntervals::Shift(uint32_t nFirst, uint32_t nEnd, int64_t nShift)
{
  if (nFirst < nEnd && nShift != 0)
    Shift(1, 0, static_cast<uint32_t>(m_nLeaves), nFirst, nEnd, nShift);
}

void CLineIntervals::Shift(size_t nNode, uint32_t nLow, uint32_t nHigh, uint32_t nFirst, uint32_t nEnd,
                           int64_t nShift)
{
  if (nEnd <= nLow || nHigh <= nFirst || m_aMax[nNode] == NONE)
    return;
  if (nFirst <= nLow && nHigh <= nEnd)
  {
    // A node wholly inside the range takes the shift for its subtree at once; its children get it
    // when a later descent pushes it down.
    AddTo(nNode, nShift);
    return;
  }
  PushDown(nNode);
  const uint32_t nMiddle = nLow + (nHigh - nLow) / 2;
  Shift(2 * nNode, nLow, nMiddle, nFirst, nEnd, nShift);
  Shift(2 * nNode + 1, nMiddle, nHigh, nFirst, nEnd, nShift);
  m_aMax[nNode] = std::max(m_aMax[2 * nNode], m_aMax[2 * nNode + 1]);
}

void CLineIntervals::Claim(uint32_t nFirst, uint32_t nEnd, int32_t nChange, VCM::CArray<TLine>& aLines)
{
  if (nFirst < nEnd)
    Claim(1, 0, static_cast<uint32_t>(m_nLeaves), nFirst, nEnd, nChange, aLines);
}

// Each line is claimed once, and a part of the tree with no unclaimed line
// is never entered: all claims together cost the lines times the height.
void CLineIntervals::Claim(size_t nNode, uint32_t nLow, uint32_t nHigh, uint32_t nFirst, uint32_t nEnd,
                           int32_t nChange, VCM::CArray<TLine>& aLines)
{
  if (nEnd <= nLow || nHigh <= nFirst || m_aMax[nNode] == NONE)
    return;
  if (nNode >= m_nLeaves)
  {
    // At a leaf nLow is the line number itself. Padding leaves hold NONE and were turned back
    // above, so aLines is not indexed beyond the line count.
    aLines[static_cast<int>(nLow)].nChangeIndex = nChange;
    m_aMax[nNode] = NONE;
    return;
  }
  PushDown(nNode);
  const uint32_t nMiddle = nLow + (nHigh - nLow) / 2;
  Claim(2 * nNode, nLow, nMiddle, nFirst, nEnd, nChange, aLines);
  Claim(2 * nNode + 1, nMiddle, nHigh, nFirst, nEnd, nChange, aLines);
  m_aMax[nNode] = std::max(m_aMax[2 * nNode], m_aMax[2 * nNode + 1]);
}

// Every boundary is found before any line moves: a run's lines, once
// shifted to the older text, could stand below the next run's start.
void CLineIntervals::Walk(const VCM::CArray<VCM::TLCSSequence>& aRuns, int32_t nChange, VCM::CArray<TLine>& aLines)
{
  const int nRuns = aRuns.GetCount();
  std::vector<uint32_t> aBounds;
  aBounds.reserve(2 * static_cast<size_t>(nRuns));
  for (int r = 0; r < nRuns; ++r)
  {
    const int64_t nStart = static_cast<uint32_t>(aRuns[r].nLeftStart);
    aBounds.push_back(FirstAtOrAfter(nStart));
    aBounds.push_back(FirstAtOrAfter(nStart + static_cast<uint32_t>(aRuns[r].nCount)));
  }
  uint32_t nGapFirst = 0;
  for (int r = 0; r < nRuns; ++r)
  {
    const uint32_t nRunFirst = aBounds[2 * static_cast<size_t>(r)];
    const uint32_t nRunEnd = aBounds[2 * static_cast<size_t>(r) + 1];
    Claim(nGapFirst, nRunFirst, nChange, aLines);
    Shift(nRunFirst, nRunEnd,
          static_cast<int64_t>(static_cast<uint32_t>(aRuns[r].nRightStart)) -
            static_cast<int64_t>(static_cast<uint32_t>(aRuns[r].nLeftStart)));
    nGapFirst = nRunEnd;
  }
  Claim(nGapFirst, m_nLines, nChange, aLines);
}

void CLineIntervals::Finish(int32_t nChange, VCM::CArray<TLine>& aLines)
{
  Claim(0, m_nLines, nChange, aLines);
}

} // namespace VWA
} // namespace KOLVEX
