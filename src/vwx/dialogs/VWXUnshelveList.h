#pragma once
// The changesets list of the unshelve dialog: a virtual report list that
// reads its rows from the dialog's records, so that thousands of rows
// cost nothing to show.

#include "VROChange.h"

#include <wx/listctrl.h>

#include <vector>

namespace KOLVEX {
namespace VWX {

class CUnshelveList : public wxListCtrl
{
public:
  CUnshelveList(wxWindow* pParent, wxWindowID nId);

  // The rows shown from now on, nothing selected.
  void SetRows(const std::vector<VRO::TChange>* pRows);

protected:
  wxString OnGetItemText(long nItem, long nColumn) const override;

private:
  const std::vector<VRO::TChange>* m_pRows = nullptr;
};

} // namespace VWX
} // namespace KOLVEX
