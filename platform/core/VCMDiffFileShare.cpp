// The reading of a text that is mostly another's: the three versions of a
// merge share their common lines' bytes instead of holding three copies.

#include "VCMDiffFile.h"

#include "VFHReadStream.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace KOLVEX {
namespace VCM {

namespace {

const size_t MAX_TEXT_BYTES = static_cast<size_t>(INT32_MAX);
// The stream is compared with the base a piece of this size at a time.
const size_t COMPARE_BYTES = size_t(1) << 20;
// A line is looked for among the base lines from the one after the last
// found, this far on; once this many lines came since the file was last in
// step with the base (a deletion longer than that, or short lines found at
// the wrong place), further: as many lines on as FAR_PER_LOST times those
// lost. The next such search waits for twice as many lost lines, until the
// file is in step again, so the searches cost about FAR_PER_LOST compares
// a lost line.
const size_t NEAR_REACH = 64;
const size_t FAR_PER_LOST = 64;
const size_t LOST_AFTER = 16;
const size_t IN_STEP_LINES = 4;

} // namespace

bool CDiffFile::HasSameLinesAs(const CDiffFile& other) const
{
  if (m_pLines == other.m_pLines)
    return true;
  if (GetLineCount() != other.GetLineCount() || m_bLastLineEnded != other.m_bLastLineEnded)
    return false;
  if (!m_bLinesElsewhere && !other.m_bLinesElsewhere)
    return m_pLines->nEnd == other.m_pLines->nEnd &&
           (m_pLines->nEnd == 0 || std::memcmp(m_pText, other.m_pText, m_pLines->nEnd) == 0);
  for (int i = 0; i < GetLineCount(); ++i)
  {
    size_t nLength = 0;
    size_t nOtherLength = 0;
    const char* p = GetLineData(i, nLength);
    const char* pOther = other.GetLineData(i, nOtherLength);
    if (nLength != nOtherLength || (p != pOther && std::memcmp(p, pOther, nLength) != 0))
      return false;
  }
  return true;
}

void CDiffFile::ReadFileDataLike(VFH::CReadStream* pStream, CDiffFile& base)
{
  Clear();
  m_bCutForDisplay = false;
  const bool bComparable = !base.m_bCutForDisplay && base.m_bStrict && !base.m_bLinesElsewhere &&
                           !base.m_bHasTooManyLines && m_nMaxLines == base.m_nMaxLines &&
                           m_nMaxLineLength == base.m_nMaxLineLength;
  if (pStream != nullptr)
  {
    if (!pStream->DeliverUTF8())
      ReadWide(pStream);
    else if (!bComparable)
      ReadBytes(pStream);
    else if (ReadComparing(pStream, base))
    {
      AdoptText(base);
      m_nSpareRoom = 0;
      m_nTabSize = 0;
      FindLongLines();
      return;
    }
  }
  SplitText();
  AfterSplit();
  ShareLinesOf(base);
}

bool CDiffFile::ReadSameAs(const CDiffFile& other)
{
  if (m_nMaxLines != other.m_nMaxLines || m_nMaxLineLength != other.m_nMaxLineLength)
    return false;
  if (&other == this)
    return true;
  Clear();
  m_bCutForDisplay = other.m_bCutForDisplay;
  m_bStrict = other.m_bStrict;
  m_bHasTooManyLines = other.m_bHasTooManyLines;
  AdoptText(other);
  m_nSpareRoom = 0;
  m_nTabSize = 0;
  FindLongLines();
  return true;
}

// What was read while it was base's bytes is only counted; once the two
// part, those bytes and the rest of the stream become the file's own text.
bool CDiffFile::ReadComparing(VFH::CReadStream* pStream, const CDiffFile& base)
{
  m_bStrict = true;
  std::unique_ptr<char[]> aPiece(new char[COMPARE_BYTES]);
  size_t nSame = 0;
  for (;;)
  {
    const unsigned int nGot = pStream->Read(aPiece.get(), static_cast<unsigned int>(COMPARE_BYTES), false);
    if (nGot == 0 && nSame == base.m_nBytes)
      return true;
    if (nGot > 0 && nSame + nGot <= base.m_nBytes && std::memcmp(base.m_pText + nSame, aPiece.get(), nGot) == 0)
    {
      nSame += nGot;
      continue;
    }
    const size_t nHeld = std::min(nSame + nGot, MAX_TEXT_BYTES);
    Reserve(std::min(std::max(pStream->GetLengthHint() + nHeld + 1, nHeld + 1), MAX_TEXT_BYTES));
    if (m_nTextCapacity < nHeld)
      GrowText(nHeld);
    std::memcpy(m_pText, base.m_pText, nSame);
    std::memcpy(m_pText + nSame, aPiece.get(), nHeld - nSame);
    m_nBytes = nHeld;
    if (nHeld < nSame + nGot)
    {
      m_bHasTooManyLines = true;
      return false;
    }
    if (nGot > 0)
      ReadBytes(pStream);
    return false;
  }
}

bool CDiffFile::IsLineLike(const CDiffFile& base, size_t nLine, size_t nBaseLine) const
{
  const CLineSplitter::TLines& theirs = *base.m_pLines;
  const int32_t nLength = m_pLines->aLength[nLine];
  return theirs.aLength[nBaseLine] == nLength &&
         std::memcmp(base.m_pText + theirs.aStart[nBaseLine], m_pText + m_pLines->aStart[nLine],
                     static_cast<size_t>(nLength)) == 0;
}

// A line found further on counts as the place only when the next line
// follows it there too: a short line that occurs often (an empty line, a
// brace) would otherwise take the place far ahead of the lines that
// follow. The first line found that way still lends its bytes (nBytesOf).
int32_t CDiffFile::LikeLine(const CDiffFile& base, size_t nLine, size_t nNext, size_t nReach,
                            int32_t& nBytesOf) const
{
  const size_t nBaseLines = base.m_pLines->aStart.size();
  const size_t nEnd = std::min(nBaseLines, nNext + nReach);
  for (size_t j = nNext; j < nEnd; ++j)
  {
    if (!IsLineLike(base, nLine, j))
      continue;
    if (nBytesOf < 0)
      nBytesOf = static_cast<int32_t>(j);
    if (nLine + 1 >= m_pLines->aStart.size() || j + 1 >= nBaseLines || IsLineLike(base, nLine + 1, j + 1))
      return static_cast<int32_t>(j);
  }
  return -1;
}

// Each line is looked for in the base near where the last one was found,
// as a version's lines mostly follow the base's. A line found is read from
// the base's block; the others are copied into the room after the base's
// text, and the file's own block goes. Without room for them all the file
// keeps its own text.
void CDiffFile::ShareLinesOf(CDiffFile& base)
{
  CLineSplitter::TLines& lines = *m_pLines;
  const size_t nLines = lines.aStart.size();
  const size_t nBaseLines = static_cast<size_t>(base.GetLineCount());
  if (nLines == 0 || nBaseLines == 0 || base.m_bLinesElsewhere || &base == this || base.m_pLines == m_pLines)
    return;
  std::vector<int32_t> aLike(nLines);
  size_t nNext = 0;
  size_t nOwnBytes = 0;
  size_t nLost = 0;
  size_t nLostAfter = LOST_AFTER;
  size_t nInStep = 0;
  for (size_t i = 0; i < nLines; ++i)
  {
    int32_t nBytesOf = -1;
    int32_t j = -1;
    if (nNext < nBaseLines && IsLineLike(base, i, nNext))
    {
      // In step with the base, for sure after a few lines: short lines
      // that recur (an empty one, a brace) also follow each other at the
      // wrong place.
      j = static_cast<int32_t>(nNext);
      if (++nInStep >= IN_STEP_LINES)
      {
        nLost = 0;
        nLostAfter = LOST_AFTER;
      }
    }
    else
    {
      // The lines since the file was last in step count as lost, and
      // enough of them search further.
      nInStep = 0;
      ++nLost;
      j = LikeLine(base, i, nNext, NEAR_REACH, nBytesOf);
      if (j < 0 && nLost >= nLostAfter)
      {
        j = LikeLine(base, i, nNext + NEAR_REACH, nLost * FAR_PER_LOST, nBytesOf);
        nLostAfter = 2 * nLost;
      }
    }
    if (j >= 0)
      nNext = static_cast<size_t>(j) + 1;
    else
      j = nBytesOf;
    aLike[i] = j;
    if (j < 0)
      nOwnBytes += static_cast<size_t>(lines.aLength[i]);
  }
  size_t nAt = base.m_nBytes + base.m_nSpareUsed;
  if (nAt + nOwnBytes > std::min(base.m_nTextCapacity, MAX_TEXT_BYTES))
    return;
  for (size_t i = 0; i < nLines; ++i)
  {
    if (aLike[i] >= 0)
    {
      lines.aStart[i] = base.m_pLines->aStart[static_cast<size_t>(aLike[i])];
      continue;
    }
    const size_t nLength = static_cast<size_t>(lines.aLength[i]);
    std::memcpy(base.m_pText + nAt, m_pText + lines.aStart[i], nLength);
    lines.aStart[i] = static_cast<int32_t>(nAt);
    nAt += nLength;
  }
  base.m_nSpareUsed = nAt - base.m_nBytes;
  m_pBlock = base.m_pBlock;
  m_pText = base.m_pText;
  m_nBytes = 0;
  m_nTextCapacity = 0;
  m_bLinesElsewhere = true;
}

} // namespace VCM
} // namespace KOLVEX
