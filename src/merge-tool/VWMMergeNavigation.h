#pragma once
// Where the merge view's previous and next change and conflict lie, from
// the rows' statuses as the right pane shows them. Stepping through
// changes passes over unchanged rows and over lines modified within a
// chunk taken from file 2; stepping through conflicts stops only at
// conflict rows. The runs are found once per comparison, so the tool bar's
// update-UI passes cost a binary search each, not a walk over the rows.

#include "VWXDiffNavigation.h"
#include "VWXLineStatus.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace KOLVEX {
namespace VWM {

class CMergeNavigation
{
public:
  typedef VWX::CDiffNavigation::TRun TRun;

  void Build(const std::vector<VWX::TLineStatus>& aStatuses);
  // From the status of each of that many rows as asked, none held: a
  // million rows' statuses cost megabytes the view keeps no use for.
  void Build(unsigned int nRows, const std::function<VWX::TLineStatus(uint32_t)>& fnStatus);
  void Clear();

  // From the last selected row, or from the top without a selection.
  bool FindNextChange(bool bSelected, unsigned int nLastSelected, TRun& tRun) const;
  // From the first selected row; nothing without a selection.
  bool FindPrevChange(bool bSelected, unsigned int nFirstSelected, TRun& tRun) const;
  bool FindNextConflict(bool bSelected, unsigned int nLastSelected, TRun& tRun) const;
  bool FindPrevConflict(bool bSelected, unsigned int nFirstSelected, TRun& tRun) const;

private:
  VWX::CDiffNavigation m_tChanges;
  VWX::CDiffNavigation m_tConflicts;
};

} // namespace VWM
} // namespace KOLVEX
