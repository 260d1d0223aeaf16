#include "VWXDiffNavigation.h"

#include "VWXDiffData.h"

#include <algorithm>

namespace KOLVEX {
namespace VWX {

void CDiffNavigation::Clear()
{
  m_aRuns.clear();
  m_nRows = 0;
}

void CDiffNavigation::AddRow(uint32_t nRow, TLineStatus eStatus, TLineStatus& eRun)
{
  if (eStatus == eLineSame)
  {
    eRun = eLineSame;
    return;
  }
  if (eStatus == eRun && !m_aRuns.empty())
    m_aRuns.back().nLast = nRow;
  else
    m_aRuns.push_back(TRun{nRow, nRow});
  eRun = eStatus;
}

void CDiffNavigation::Build(const CDiffData& data)
{
  Clear();
  m_nRows = static_cast<unsigned int>(data.m_arrLinePairs.GetCount());
  TLineStatus eRun = eLineSame;
  for (uint32_t nRow = 0; nRow < m_nRows; ++nRow)
    AddRow(nRow, data.GetStatus1(nRow), eRun);
}

void CDiffNavigation::Build(const std::vector<TLineStatus>& aStatuses)
{
  Build(static_cast<unsigned int>(aStatuses.size()), [&aStatuses](uint32_t nRow) { return aStatuses[nRow]; });
}

void CDiffNavigation::Build(unsigned int nRows, const std::function<TLineStatus(uint32_t)>& fnStatus)
{
  Clear();
  m_nRows = nRows;
  TLineStatus eRun = eLineSame;
  for (uint32_t nRow = 0; nRow < m_nRows; ++nRow)
    AddRow(nRow, fnStatus(nRow), eRun);
}

size_t CDiffNavigation::RunAtOrAfter(unsigned int nRow) const
{
  return static_cast<size_t>(std::lower_bound(m_aRuns.begin(), m_aRuns.end(), nRow,
                                              [](const TRun& tRun, unsigned int n) { return tRun.nLast < n; }) -
                             m_aRuns.begin());
}

// Runs are maximal, so the rest of the reference row's own run is skipped
// and the next run, touching or not, is the next stop.
bool CDiffNavigation::FindNext(bool bSelected, unsigned int nLastSelected, TRun& tRun) const
{
  size_t nIndex = 0;
  if (bSelected)
  {
    if (m_nRows == 0 || nLastSelected >= m_nRows - 1)
      return false;
    nIndex = RunAtOrAfter(nLastSelected);
    if (nIndex < m_aRuns.size() && m_aRuns[nIndex].nFirst <= nLastSelected)
      ++nIndex;
  }
  if (nIndex >= m_aRuns.size())
    return false;
  tRun = m_aRuns[nIndex];
  return true;
}

bool CDiffNavigation::FindPrev(bool bSelected, unsigned int nFirstSelected, TRun& tRun) const
{
  if (!bSelected || nFirstSelected == 0)
    return false;
  // A row past the end (a selection older than the rows) looks back from
  // the end.
  const unsigned int nRow = std::min(nFirstSelected, m_nRows);
  const size_t nIndex = RunAtOrAfter(nRow);
  // The run before the one holding the row, or before the first run after
  // it.
  if (nIndex == 0)
    return false;
  tRun = m_aRuns[nIndex - 1];
  return true;
}

} // namespace VWX
} // namespace KOLVEX
