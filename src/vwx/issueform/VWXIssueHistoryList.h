#pragma once
// The rows of an issue's history list, held by the list and drawn from
// there: a history of hundreds of entries fills at once, where a list
// holding its own texts measures every cell as it is set.

#include "VCMString.h"

#include <wx/listctrl.h>

#include <array>
#include <vector>

namespace KOLVEX {
namespace VWX {

class CIssueHistoryList : public wxListCtrl
{
public:
  enum : int
  {
    COLUMNS = 4
  };
  struct TRow
  {
    std::array<VCM::CString, COLUMNS> aTexts;
    unsigned int nEntryID = 0;
  };

  // Report view and single selection.
  explicit CIssueHistoryList(wxWindow* pParent);

  void SetRows(std::vector<TRow> aRows);
  // The history entry of the row; 0 for a row that is not there.
  unsigned int GetEntryID(long nRow) const;

protected:
  wxString OnGetItemText(long nRow, long nColumn) const override;

private:
  std::vector<TRow> m_aRows;
};

} // namespace VWX
} // namespace KOLVEX
