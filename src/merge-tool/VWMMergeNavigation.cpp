#include "VWMMergeNavigation.h"

namespace KOLVEX {
namespace VWM {

// A row that stepping passes over reads as unchanged, so that runs of the
// kinds that stop it are what is left.
void CMergeNavigation::Build(const std::vector<VWX::TLineStatus>& aStatuses)
{
  std::vector<VWX::TLineStatus> aChanges(aStatuses.size());
  std::vector<VWX::TLineStatus> aConflicts(aStatuses.size());
  for (size_t nRow = 0; nRow < aStatuses.size(); ++nRow)
  {
    const VWX::TLineStatus eStatus = aStatuses[nRow];
    aChanges[nRow] = eStatus == VWX::eLineModifiedMerge ? VWX::eLineSame : eStatus;
    aConflicts[nRow] = eStatus == VWX::eLineConflict ? eStatus : VWX::eLineSame;
  }
  m_tChanges.Build(aChanges);
  m_tConflicts.Build(aConflicts);
}

void CMergeNavigation::Clear()
{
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
