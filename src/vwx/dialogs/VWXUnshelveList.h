#pragma once
// The changesets list of the unshelve dialog: a virtual report list that
// reads its rows from the dialog's records, so that thousands of rows
// cost nothing to show.

#include "VROChange.h"
#include "VWXNodePtr.h"

#include <wx/listctrl.h>

#include <vector>

namespace KOLVEX {
namespace VWX {

class CUnshelveList : public wxListCtrl
{
public:
  CUnshelveList(wxWindow* pParent, wxWindowID nId);

  // The rows shown from now on, nothing selected, under "Ref No",
  // "Description" and "Client".
  void SetRows(const std::vector<VRO::TChange>* pRows);
  // The children of a node as the rows, under the node's own columns;
  // those its filter keeps out are not shown.
  void SetNode(CNodePtr node);
  CNodePtr GetNode() const { return m_node; }
  // The child of the node on that row; empty for the records' rows.
  CNodePtr GetRowNode(long nRow) const;

protected:
  wxString OnGetItemText(long nItem, long nColumn) const override;

private:
  void SetColumns(const std::vector<wxString>& aHeaders);
  void Unselect();

  const std::vector<VRO::TChange>* m_pRows = nullptr;
  CNodePtr m_node;
  std::vector<CNodePtr> m_aShown;
  std::vector<wxString> m_aHeaders;
};

} // namespace VWX
} // namespace KOLVEX
