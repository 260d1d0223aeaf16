/*
 * Feeds a virtual list control from a vector of rows: SetRows takes over the data and sets the row
 * count, and the control asks OnGetItemText for each cell it draws.
 */
#include "VWXIssueHistoryList.h"

namespace KOLVEX {
namespace VWX {

CIssueHistoryList::CIssueHistoryList(wxWindow* pParent)
  : wxListCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_VIRTUAL)
{
}

void CIssueHistoryList::SetRows(std::vector<TRow> aRows)
{
  m_aRows = std::move(aRows);
  SetItemCount(static_cast<long>(m_aRows.size()));
  // A refill with the same number of rows still needs its new texts drawn.
  Refresh();
}

unsigned int CIssueHistoryList::GetEntryID(long nRow) const
{
  return nRow >= 0 && nRow < static_cast<long>(m_aRows.size()) ? m_aRows[static_cast<size_t>(nRow)].nEntryID : 0;
}

wxString CIssueHistoryList::OnGetItemText(long nRow, long nColumn) const
{
  if (nRow < 0 || nRow >= static_cast<long>(m_aRows.size()) || nColumn < 0 || nColumn >= COLUMNS)
    return wxString();
  return m_aRows[static_cast<size_t>(nRow)].aTexts[static_cast<size_t>(nColumn)];
}

} // namespace VWX
} // namespace KOLVEX
