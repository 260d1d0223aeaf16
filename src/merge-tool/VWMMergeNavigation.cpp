/*
 * Splits the rows' statuses into two independent sets of runs, one for changes and one for
 * conflicts, and answers each search from the matching set. Both sets are built from the same
 * status source through different filters, so that source may be asked for a row more than once
 * and must answer alike each time.
 */
#include "VWMMergeNavigation.h"

namespace KOLVEX {
namespace VWM {

void CMergeNavigation::Build(const std::vector<VWX::TLineStatus>& aStatuses)
{
  Build(static_cast<unsigned int>(aStatuses.size()), [&aStatuses](uint32_t nRow) { return aStatuses[nRow]; });
}

// A row that stepping passes over reads as unchanged, so that runs of the
// kinds that stop it are what is left.
void CMergeNavigation::Build(unsigned int nRows, const std::function<VWX::TLineStatus(uint32_t)>& fnStatus)
{
  // Conflicts stay in this set, so stepping through changes stops at them too. Rows of conflict,
  // modified in merge, conflict read as conflict, same, conflict.
  m_tChanges.Build(nRows, [&fnStatus](uint32_t nRow) {
    const VWX::TLineStatus eStatus = fnStatus(nRow);
    return eStatus == VWX::eLineModifiedMerge ? VWX::eLineSame : eStatus;
  });
  m_tConflicts.Build(nRows, [&fnStatus](uint32_t nRow) {
    const VWX::TLineStatus eStatus = fnStatus(nRow);
    return eStatus == VWX::eLineConflict ? eStatus : VWX::eLineSame;
  });
}

void CMergeNavigation::Clear()
{
  // Both sets go together, so that neither keeps rows of an earlier comparison.
  m_tChanges.Clear();
  m_tConflicts.Clear();
}

bool CMergeNavigation::FindNextChange(bool bSelected, unsigned int nLastSelected, TRun& tRun) const
{
  return m_tChanges.FindNext(bSelected, nLastSelected, tRun);
}

bool CMergeNavigation::FindPrevChange(bool bSelected, unsigned int nFirstSelected, TRun& tRun) const
{
  return m_tChanges.FindPrev(bSelected, nFirstSelected, tRun);
}

bool CMergeNavigation::FindNextConflict(bool bSelected, unsigned int nLastSelected, TRun& tRun) const
{
  return m_tConflicts.FindNext(bSelected, nLastSelected, tRun);
}

bool CMergeNavigation::FindPrevConflict(bool bSelected, unsigned int nFirstSelected, TRun& tRun) const
{
  return m_tConflicts.FindPrev(bSelected, nFirstSelected, tRun);
}

} // namespace VWM
} // namespace KOLVEX
