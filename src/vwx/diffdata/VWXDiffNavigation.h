#pragma once
// Where the previous and next change of a text comparison lie, as the
// right pane sees the rows. A change is a run of rows of one status other
// than unchanged; two runs of different kinds that touch are two stops.
// The runs are found once per comparison, so asking (as every update-UI
// pass of the Previous and Next tools does) costs a binary search, not a
// walk over the rows.

#include "VWXLineStatus.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace KOLVEX {
namespace VWX {

class CDiffData;

class CDiffNavigation
{
public:
  // A run of rows, first and last inclusive.
  struct TRun
  {
    uint32_t nFirst;
    uint32_t nLast;
  };

  // The right pane's status of each row of the data.
  void Build(const CDiffData& data);
  // From statuses given row by row.
  void Build(const std::vector<TLineStatus>& aStatuses);
  // From the status of each of that many rows as asked, none held.
  void Build(unsigned int nRows, const std::function<TLineStatus(uint32_t)>& fnStatus);
  void Clear();

  // The change after the reference row (the last selected one), or the
  // first change when nothing is selected.
  bool FindNext(bool bSelected, unsigned int nLastSelected, TRun& tRun) const;
  // The change before the first selected row; none when nothing is
  // selected.
  bool FindPrev(bool bSelected, unsigned int nFirstSelected, TRun& tRun) const;

  unsigned int GetRowCount() const { return m_nRows; }
  const std::vector<TRun>& GetRuns() const { return m_aRuns; }

private:
  void AddRow(uint32_t nRow, TLineStatus eStatus, TLineStatus& eRun);
  // The index of the first run that ends at or after the row.
  size_t RunAtOrAfter(unsigned int nRow) const;

  std::vector<TRun> m_aRuns;
  unsigned int m_nRows = 0;
};

} // namespace VWX
} // namespace KOLVEX
