#include "VWXUnshelveList.h"

#include "VWXUnshelveRules.h"

namespace KOLVEX {
namespace VWX {

CUnshelveList::CUnshelveList(wxWindow* pParent, wxWindowID nId)
  : wxListCtrl(pParent, nId, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL)
{
  InsertColumn(0, L"Ref No", wxLIST_FORMAT_LEFT, 110);
  InsertColumn(1, L"Description", wxLIST_FORMAT_LEFT, 300);
  InsertColumn(2, L"Client", wxLIST_FORMAT_LEFT, 160);
}

void CUnshelveList::SetRows(const std::vector<VRO::TChange>* pRows)
{
  for (long nRow = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); nRow >= 0;
       nRow = GetNextItem(nRow, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    SetItemState(nRow, 0, wxLIST_STATE_SELECTED);
  m_pRows = pRows;
  SetItemCount(m_pRows != nullptr ? static_cast<long>(m_pRows->size()) : 0);
  Refresh();
}

wxString CUnshelveList::OnGetItemText(long nItem, long nColumn) const
{
  if (m_pRows == nullptr || nItem < 0 || static_cast<size_t>(nItem) >= m_pRows->size())
    return wxString();
  const VRO::TChange& change = (*m_pRows)[static_cast<size_t>(nItem)];
  switch (nColumn)
  {
  case 0:
    return wxString(CUnshelveRules::RefText(change));
  case 1:
    return wxString(change.pszDescription);
  default:
    return wxString(change.pszClientName);
  }
}

} // namespace VWX
} // namespace KOLVEX
