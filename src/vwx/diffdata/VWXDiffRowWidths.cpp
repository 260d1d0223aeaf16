#include "VWXDiffRowWidths.h"

#include "VCMDiffFile.h"
#include "VWXDiffData.h"

#include <algorithm>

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

bool CDiffRowWidths::IsPlainText(const char* pBytes, size_t nLength)
{
  const unsigned char* p = reinterpret_cast<const unsigned char*>(pBytes);
  unsigned char nOdd = 0;
  for (size_t i = 0; i < nLength; ++i)
  {
    const unsigned char c = p[i];
    nOdd |= static_cast<unsigned char>((c < 0x20) & (c != '\n')) | static_cast<unsigned char>(c >= 0x7f);
  }
  return nOdd == 0;
}

// A text of printable ASCII lines is answered from the lines' lengths: a
// million short lines cost more to look at one by one than their bytes do
// in one pass.
int CDiffRowWidths::WidestLine(const VCM::CDiffFile& file, unsigned short nTabSize, int nCell, int nWidest,
                               const std::function<int(int nLine)>& fnWidth)
{
  const int nLines = file.GetLineCount();
  size_t nTextBytes = 0;
  const char* pText = file.GetLinesBytes(nTextBytes);
  const bool bPlain = pText != nullptr && nTextBytes > 0 && IsPlainText(pText, nTextBytes);
  auto fnBound = [&](int nLine, size_t& nLength, size_t& nBound) {
    const char* pBytes = file.GetLineData(nLine, nLength);
    if (bPlain)
    {
      nBound = nLength;
      return true;
    }
    return CellsBound(pBytes, nLength, nTabSize, nBound);
  };
  // The line that may be the widest first: after it, few lines can pass.
  int nLongest = -1;
  size_t nLongestBound = 0;
  for (int nLine = 0; nLine < nLines; ++nLine)
  {
    size_t nLength = 0;
    file.GetLineData(nLine, nLength);
    if (nLength > nLongestBound || nLongest < 0)
    {
      size_t nBound = 0;
      if (fnBound(nLine, nLength, nBound) && (nBound > nLongestBound || nLongest < 0))
      {
        nLongest = nLine;
        nLongestBound = nBound;
      }
    }
  }
  if (nLongest >= 0)
    nWidest = std::max(nWidest, fnWidth(nLongest));
  for (int nLine = 0; nLine < nLines; ++nLine)
  {
    if (nLine == nLongest)
      continue;
    size_t nLength = 0;
    size_t nBound = 0;
    if (!fnBound(nLine, nLength, nBound) ||
        static_cast<unsigned long long>(nBound) * static_cast<unsigned long long>(nCell) >
          static_cast<unsigned long long>(nWidest))
      nWidest = std::max(nWidest, fnWidth(nLine));
  }
  return nWidest;
}

} // namespace VWX
} // namespace KOLVEX
