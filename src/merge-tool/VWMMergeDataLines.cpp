// The merged-line bookkeeping of the merge model: finding chunks by line,
// the lines the user typed, and the counts kept in step with the result
// pane's edits.

#include "VWMMergeData.h"

#include <algorithm>

namespace KOLVEX {
namespace VWM {

using VCM::TMergeChunk;

namespace {

// The line just past the chunk's last merged line. The sum is 64-bit, so it cannot overflow, and
// it compares with an unsigned line number without a sign conversion.
int64_t EndOf(const TMergeChunk& chunk)
{
  return static_cast<int64_t>(chunk.nMergeStart) + chunk.nMergeCount;
}

// The range is half open, so an empty chunk holds no line.
bool IsChunkOf(const TMergeChunk& chunk, unsigned int nMergeLine)
{
  return static_cast<unsigned int>(chunk.nMergeStart) <= nMergeLine &&
         nMergeLine < static_cast<unsigned int>(chunk.nMergeStart) + static_cast<unsigned int>(chunk.nMergeCount);
}

} // namespace

// The chunks lie end to end, so the one holding the line is the first
// that ends after it, found by halving; the walk answers if they do not.
int CMergeData::FindChunk(unsigned int nMergeLine) const
{
  int nLow = 0;
  int nHigh = m_arrMergeChunks.GetCount();
  while (nLow < nHigh)
  {
    const int nMiddle = nLow + (nHigh - nLow) / 2;
    if (EndOf(m_arrMergeChunks[nMiddle]) <= static_cast<int64_t>(nMergeLine))
      nLow = nMiddle + 1;
    else
      nHigh = nMiddle;
  }
  // The hit counts only if the chunk holds the line and the one before it ends no later than it
  // starts; otherwise the walk below decides. A line past the last chunk leaves nLow at the count
  // and ends as -1.
  if (nLow < m_arrMergeChunks.GetCount() && IsChunkOf(m_arrMergeChunks[nLow], nMergeLine) &&
      (nLow == 0 || EndOf(m_arrMergeChunks[nLow - 1]) <= m_arrMergeChunks[nLow].nMergeStart))
    return nLow;
  for (int i = 0; i < m_arrMergeChunks.GetCount(); ++i)
    if (IsChunkOf(m_arrMergeChunks[i], nMergeLine))
      return i;
  return -1;
}

int CMergeData::FindChunkEndingAfter(unsigned int nMergeLine, bool bAtEnd) const
{
  for (int i = 0; i < m_arrMergeChunks.GetCount(); ++i)
  {
    const int64_t nEnd = EndOf(m_arrMergeChunks[i]);
    if (nEnd > nMergeLine || (bAtEnd && nEnd == nMergeLine))
      return i;
  }
  return -1;
}

// An empty chunk at the line, or the chunk that ends exactly there, is taken
// before the next one.
bool CMergeData::GetFile12LinesFromMerge(unsigned int nMergeLine, int& nFile1Line, int& nFile2Line) const
{
  const int nIndex = FindChunkEndingAfter(nMergeLine, true);
  if (nIndex < 0)
    return false;
  const TMergeChunk& chunk = m_arrMergeChunks[nIndex];
  const int64_t nRel = static_cast<int64_t>(nMergeLine) - chunk.nMergeStart;
  nFile1Line = nRel < chunk.nFile1Count ? static_cast<int>(chunk.nFile1Start + nRel) : -1;
  nFile2Line = nRel < chunk.nFile2Count ? static_cast<int>(chunk.nFile2Start + nRel) : -1;
  return nFile1Line >= 0 || nFile2Line >= 0;
}

bool CMergeData::GetChunkFromFile12(int nFile1Line, int nFile2Line, int& nIndex, TMergeChunk*& pChunk)
{
  if (nFile1Line < 0 && nFile2Line < 0)
    return false;
  for (int i = 0; i < m_arrMergeChunks.GetCount(); ++i)
  {
    nIndex = i;
    pChunk = &m_arrMergeChunks[i];
    // File 1's line decides whenever it is not negative; file 2's counts only without it. Testing
    // the end alone relies on the chunks lying in ascending file order.
    const bool bFound = nFile1Line < 0 ? nFile2Line < pChunk->nFile2Start + pChunk->nFile2Count
                                       : nFile1Line < pChunk->nFile1Start + pChunk->nFile1Count;
    if (bFound)
      return true;
  }
  // Here nIndex and pChunk still name the last chunk visited, so callers may use them only after a
  // true answer.
  return false;
}

bool CMergeData::GetMergeLineFromFile12(int nFile1Line, int nFile2Line, unsigned int& nMergeLine) const
{
  nMergeLine = 0;
  if (nFile1Line < 0 && nFile2Line < 0)
    return false;
  const bool bFile2 = nFile1Line < 0;
  const int nLine = bFile2 ? nFile2Line : nFile1Line;
  for (int i = 0; i < m_arrMergeChunks.GetCount(); ++i)
  {
    const TMergeChunk& chunk = m_arrMergeChunks[i];
    const int nStart = bFile2 ? chunk.nFile2Start : chunk.nFile1Start;
    const int nCount = bFile2 ? chunk.nFile2Count : chunk.nFile1Count;
    if (nLine < nStart + nCount)
    {
      const int nRel = nLine - nStart;
      nMergeLine = static_cast<unsigned int>(chunk.nMergeStart + (nRel > chunk.nMergeCount ? chunk.nMergeCount : nRel));
      return true;
    }
  }
  return false;
}

bool CMergeData::GetModifiedLines(int nIndex, TRanges& ranges) const
{
  return m_mapModifiedLines.GetAt(nIndex, ranges);
}

bool CMergeData::GetMergeLineStatus(unsigned int nMergeLine, VCM::TMergeStatus& tStatus, bool& bModified) const
{
  bModified = false;
  const int nIndex = FindChunk(nMergeLine);
  if (nIndex < 0)
    return false;
  const TMergeChunk& chunk = m_arrMergeChunks[nIndex];
  tStatus = chunk.tStatus;
  // Typed ranges are kept relative to their chunk's start, so they stay valid when chunks before
  // it grow or shrink and only the starts move.
  const unsigned int nRel = nMergeLine - static_cast<unsigned int>(chunk.nMergeStart);
  TRanges* pRanges = nullptr;
  if (m_mapModifiedLines.GetPtrAt(nIndex, pRanges))
  {
    for (int k = 0; k < pRanges->GetCount() && !bModified; ++k)
    {
      const TModifiedLines& range = (*pRanges)[k];
      bModified = range.nStart <= nRel && nRel < range.nStart + range.nCount;
    }
  }
  return true;
}

void CMergeData::SetModifiedLines(unsigned int nMergeLine, unsigned int nCount)
{
  if (nCount == 0)
    return;
  const int nIndex = FindChunk(nMergeLine);
  if (nIndex < 0)
    return;
  const unsigned int nRel = nMergeLine - static_cast<unsigned int>(m_arrMergeChunks[nIndex].nMergeStart);
  TRanges ranges;
  if (!m_mapModifiedLines.GetAt(nIndex, ranges))
    ranges.Add(TModifiedLines(nRel, nCount));
  else
  {
    int k = 0;
    while (k < ranges.GetCount() && !(ranges[k].nStart <= nRel && nRel < ranges[k].nStart + ranges[k].nCount))
      ++k;
    // Only a range already holding the first typed line is extended; otherwise a new one is added,
    // so ranges may overlap. With a range of 3 lines from 2, typing 2 lines at 4 reaches 6 and
    // makes its count 4.
    if (k == ranges.GetCount())
      ranges.Add(TModifiedLines(nRel, nCount));
    else if (nRel + nCount > ranges[k].nStart + ranges[k].nCount)
      ranges[k].nCount = nRel + nCount - ranges[k].nStart;
  }
  m_mapModifiedLines.SetAt(nIndex, ranges);
}

void CMergeData::UnsetModifiedLinesFromChunk(int nIndex)
{
  m_mapModifiedLines.RemoveAt(nIndex);
}

void CMergeData::PropogateMergeLineCountChanges(int nIndex, unsigned int nNewCount)
{
  TMergeChunk& chunk = m_arrMergeChunks[nIndex];
  // The difference must be taken before the count is overwritten. It is signed, so a shorter
  // choice pulls the later chunks up: going from 5 lines to 2 moves each later start by -3.
  const int32_t nDelta = static_cast<int32_t>(nNewCount) - chunk.nMergeCount;
  chunk.nMergeCount = static_cast<int32_t>(nNewCount);
  for (int j = nIndex + 1; j < m_arrMergeChunks.GetCount(); ++j)
    m_arrMergeChunks[j].nMergeStart += nDelta;
}

bool CMergeData::DeleteForModifiedLines(TRanges& ranges, unsigned int nLine, int nCount)
{
  if (nCount <= 0)
    return false;
  const int64_t nFrom = nLine;
  const int64_t nTo = nFrom + nCount;
  bool bChanged = false;
  for (int k = 0; k < ranges.GetCount(); ++k)
  {
    TModifiedLines& range = ranges[k];
    // The overlap of the range with the removed lines, zero or negative when they do not meet. A
    // range of 5 lines from 2 and a removal of 4 from 5 give min(7, 9) - max(2, 5) = 2, leaving a
    // count of 3.
    const int64_t nLost = std::min<int64_t>(static_cast<int64_t>(range.nStart) + range.nCount, nTo) -
                          std::max<int64_t>(range.nStart, nFrom);
    if (nLost > 0)
    {
      // A range used up stays in the list with count 0, where it matches no line.
      range.nCount -= static_cast<uint32_t>(nLost);
      bChanged = true;
    }
  }
  return bChanged;
}

// A line exactly at the end of one chunk belongs to the next chunk that is
// not empty.
void CMergeData::OnMergeLineCountChange(unsigned int nMergeLine, int nDelta)
{
  if (nDelta == 0)
    return;
  const int nIndex = FindChunkEndingAfter(nMergeLine, false);
  if (nIndex < 0)
    return;
  const unsigned int nRel = nMergeLine - static_cast<unsigned int>(m_arrMergeChunks[nIndex].nMergeStart);
  TRanges* pRanges = nullptr;
  if (nDelta > 0)
  {
    PropogateMergeLineCountChanges(nIndex, static_cast<unsigned int>(m_arrMergeChunks[nIndex].nMergeCount + nDelta));
    if (m_mapModifiedLines.GetPtrAt(nIndex, pRanges))
    {
      for (int k = 0; k < pRanges->GetCount(); ++k)
      {
        TModifiedLines& range = (*pRanges)[k];
        // Lines inserted inside a typed range become part of it; other ranges keep their counts.
        if (range.nStart <= nRel && nRel < range.nStart + range.nCount)
          range.nCount += static_cast<uint32_t>(nDelta);
      }
    }
    return;
  }

  const int nRemoved = -nDelta;
  TMergeChunk& chunk = m_arrMergeChunks[nIndex];
  // The lines from the removal's start to the chunk's end are all this chunk can lose. From here
  // nShift is how far the next chunk's start moves up, and nCarry how many lines are still to be
  // taken from later chunks.
  const int nRoom = chunk.nMergeCount - static_cast<int>(nRel);
  int nShift = nRemoved;
  int nCarry = 0;
  if (nRemoved <= nRoom)
    chunk.nMergeCount -= nRemoved;
  else
  {
    chunk.nMergeCount = static_cast<int32_t>(nRel);
    nShift = nRoom;
    nCarry = nRemoved - nRoom;
  }
  if (m_mapModifiedLines.GetPtrAt(nIndex, pRanges))
    DeleteForModifiedLines(*pRanges, nRel, nRemoved);

  // The removal ran on into the chunks after: each loses its first lines,
  // up to what is still to remove. Their typed ranges are counted against the
  // whole removal, from where it began.
  for (int j = nIndex + 1; j < m_arrMergeChunks.GetCount(); ++j)
  {
    TMergeChunk& later = m_arrMergeChunks[j];
    // The start moves by what was lost before this chunk, so nShift grows only afterwards.
    // Removing 5 lines at 2 from [0,4), [4,6), [6,10) leaves [0,2), [2,2), [2,5).
    later.nMergeStart -= nShift;
    if (nCarry <= 0)
      continue;
    if (nCarry <= later.nMergeCount)
    {
      later.nMergeCount -= nCarry;
      if (m_mapModifiedLines.GetPtrAt(j, pRanges))
        DeleteForModifiedLines(*pRanges, nMergeLine - static_cast<unsigned int>(later.nMergeStart), nRemoved);
      nShift += nCarry;
      nCarry = 0;
    }
    else
    {
      nShift += later.nMergeCount;
      nCarry -= later.nMergeCount;
      // The emptied chunk stays in the list, because the typed ranges are keyed by chunk index and
      // removing it would shift the keys of those after it.
      later.nMergeCount = 0;
      m_mapModifiedLines.RemoveAt(j);
    }
  }
}

} // namespace VWM
} // namespace KOLVEX
