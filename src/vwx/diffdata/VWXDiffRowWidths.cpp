#include "VWXDiffRowWidths.h"

#include "VCMDiffFile.h"
#include "VCMRunShares.h"
#include "VWXDiffData.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VWX {

// Numbers rise down each side, so the last row with a line on a side holds
// that side's largest.
int CDiffRowWidths::LargestShownNumber(const CDiffData& data)
{
  int nLargest = 1;
  bool bLeftFound = false;
  bool bRightFound = false;
  for (int nRow = data.m_arrLinePairs.GetCount(); nRow-- > 0 && !(bLeftFound && bRightFound);)
  {
    const CDiffData::TLinePair& row = data.m_arrLinePairs[nRow];
    if (!bLeftFound && row.m_nLine1 >= 0)
    {
      bLeftFound = true;
      nLargest = std::max(nLargest, row.m_nLine1 + 1);
    }
    if (!bRightFound && row.m_nLine2 >= 0)
    {
      bRightFound = true;
      nLargest = std::max(nLargest, row.m_nLine2 + 1);
    }
  }
  return nLargest;
}

bool CDiffRowWidths::IsCellText(const wchar_t* pszText, size_t nLength)
{
  for (size_t i = 0; i < nLength; ++i)
    if (pszText[i] < L' ' || pszText[i] > L'~')
      return false;
  return true;
}

bool CDiffRowWidths::CellsBound(const char* pBytes, size_t nLength, unsigned short nTabSize, size_t& nBound)
{
  // One pass without branches per byte, which the compiler widens.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(pBytes);
  unsigned char nOdd = 0;
  size_t nTabs = 0;
  for (size_t i = 0; i < nLength; ++i)
  {
    const unsigned char c = p[i];
    const unsigned char bTab = c == '\t';
    nTabs += bTab;
    nOdd |= static_cast<unsigned char>((c < 0x20) & !bTab) | static_cast<unsigned char>(c >= 0x7f);
  }
  // Tabs kept (no tab size) are drawn as the font draws them.
  if (nOdd != 0 || (nTabs > 0 && nTabSize == 0))
    return false;
  nBound = nLength + nTabs * (nTabSize > 0 ? nTabSize - 1u : 0u);
  return true;
}

namespace {

// Below this many lines a file is looked at on the caller's thread alone.
const int PARALLEL_LINES_FROM = 1 << 16;
const unsigned int MOST_LINE_THREADS = 8;

} // namespace

// The bytes of a million lines take a while to look at: the lines are
// shared out among threads, which find the line likely widest and then the
// few lines that could still be wider; only the caller measures, in order.
// A line left out is one whose bound lies within a width already found, so
// the answer is that of measuring every line.
int CDiffRowWidths::WidestLine(const VCM::CDiffFile& file, unsigned short nTabSize, int nCell, int nWidest,
                               const std::function<int(int nLine)>& fnWidth)
{
  const int nLines = file.GetLineCount();
  auto fnBound = [&](int nLine, size_t& nBound) {
    size_t nLength = 0;
    const char* pBytes = file.GetLineData(nLine, nLength);
    return CellsBound(pBytes, nLength, nTabSize, nBound);
  };
  const unsigned int nShares = nLines < PARALLEL_LINES_FROM ? 1 : std::min(VCM::CoreCount(), MOST_LINE_THREADS);
  auto fnFirst = [&](unsigned int nShare) { return static_cast<int>(static_cast<int64_t>(nLines) * nShare / nShares); };
  // A line likely the widest, found from the lengths: a line no longer
  // than the bound found so far is not looked at.
  std::vector<int> aLongest(nShares, -1);
  std::vector<size_t> aLongestBound(nShares, 0);
  VCM::RunShares(nShares, [&](unsigned int nShare) {
    for (int nLine = fnFirst(nShare); nLine < fnFirst(nShare + 1); ++nLine)
    {
      size_t nLength = 0;
      file.GetLineData(nLine, nLength);
      if (aLongest[nShare] >= 0 && nLength <= aLongestBound[nShare])
        continue;
      size_t nBound = 0;
      if (fnBound(nLine, nBound) && (aLongest[nShare] < 0 || nBound > aLongestBound[nShare]))
      {
        aLongest[nShare] = nLine;
        aLongestBound[nShare] = nBound;
      }
    }
  });
  int nLongest = -1;
  size_t nLongestBound = 0;
  for (unsigned int nShare = 0; nShare < nShares; ++nShare)
    if (aLongest[nShare] >= 0 && (nLongest < 0 || aLongestBound[nShare] > nLongestBound))
    {
      nLongest = aLongest[nShare];
      nLongestBound = aLongestBound[nShare];
    }
  if (nLongest >= 0)
    nWidest = std::max(nWidest, fnWidth(nLongest));
  auto fnMayBeWider = [&](int nLine, int nSoFar) {
    size_t nBound = 0;
    return !fnBound(nLine, nBound) || static_cast<unsigned long long>(nBound) * static_cast<unsigned long long>(nCell) >
                                        static_cast<unsigned long long>(nSoFar);
  };
  const int nFound = nWidest;
  std::vector<std::vector<int>> aCandidates(nShares);
  VCM::RunShares(nShares, [&](unsigned int nShare) {
    for (int nLine = fnFirst(nShare); nLine < fnFirst(nShare + 1); ++nLine)
      if (nLine != nLongest && fnMayBeWider(nLine, nFound))
        aCandidates[nShare].push_back(nLine);
  });
  for (const std::vector<int>& aShare : aCandidates)
    for (int nLine : aShare)
      if (fnMayBeWider(nLine, nWidest))
        nWidest = std::max(nWidest, fnWidth(nLine));
  return nWidest;
}

} // namespace VWX
} // namespace KOLVEX
