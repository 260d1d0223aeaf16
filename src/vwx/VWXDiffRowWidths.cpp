#include "VWXDiffRowWidths.h"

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

} // namespace VWX
} // namespace KOLVEX
