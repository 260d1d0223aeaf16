/*
 * Feeds a virtual report list from one of two sources: change records borrowed from the caller, or
 * the child nodes of a tree node. SetRows and SetNode each drop the other's source, so the setter
 * called last decides what is shown. Both also clear the selection, set the columns and give the
 * control a row count. The control then calls OnGetItemText for the cells it draws, which reads
 * m_node first and the records otherwise.
 */
#include "VWXUnshelveList.h"

#include "VWXFilterObject.h"
#include "VWXNode.h"
#include "VWXUnshelveRules.h"

namespace KOLVEX {
namespace VWX {

CUnshelveList::CUnshelveList(wxWindow* pParent, wxWindowID nId)
  : wxListCtrl(pParent, nId, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL)
{
  SetColumns({L"Ref No", L"Description", L"Client"});
}

void CUnshelveList::SetColumns(const std::vector<wxString>& aHeaders)
{
  // Equal headers leave the columns alone, so widths the user has dragged survive a move between
  // entries with the same columns.
  if (aHeaders == m_aHeaders)
    return;
  m_aHeaders = aHeaders;
  DeleteAllColumns();
  for (size_t i = 0; i < aHeaders.size(); ++i)
    InsertColumn(static_cast<long>(i), aHeaders[i], wxLIST_FORMAT_LEFT, i == 1 ? 300 : 130);
}

void CUnshelveList::Unselect()
{
  for (long nRow = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); nRow >= 0;
       nRow = GetNextItem(nRow, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    SetItemState(nRow, 0, wxLIST_STATE_SELECTED);
}

void CUnshelveList::SetRows(const std::vector<VRO::TChange>* pRows)
{
  // A virtual list keeps its selection by row index, so without this a selected row 3 would stay
  // selected over the new source's row 3.
  Unselect();
  m_node = CNodePtr();
  m_aShown.clear();
  // Only the pointer is kept: the vector must outlive its use here, and SetRows must be called
  // again when its size changes, since the row count is taken just below.
  m_pRows = pRows;
  SetColumns({L"Ref No", L"Description", L"Client"});
  SetItemCount(m_pRows != nullptr ? static_cast<long>(m_pRows->size()) : 0);
  Refresh();
}

void CUnshelveList::SetNode(CNodePtr node)
{
  Unselect();
  m_pRows = nullptr;
  m_node = node;
  std::vector<wxString> aHeaders;
  for (int i = 0; node && i < node->GetListColCount(); ++i)
    aHeaders.push_back(wxString(node->GetListColHeader(i)));
  SetColumns(aHeaders);
  m_aShown.clear();
  CFilterObject* pFilter = node ? node->GetRawFilterObject() : nullptr;
  const int nFilterWindow = pFilter != nullptr ? pFilter->GetFilterWndID() : 0;
  unsigned int nCursor = 0;
  CNodePtr child;
  // Handles are collected in walk order, so row n is the n-th child that passed the filter, not
  // the node's n-th child.
  for (bool bMore = node && node->GetFirstFilteredListChildItem(child, nCursor, nFilterWindow); bMore;
       bMore = node->GetNextFilteredListChildItem(child, nCursor, nFilterWindow))
    m_aShown.push_back(child);
  SetItemCount(static_cast<long>(m_aShown.size()));
  Refresh();
}

CNodePtr CUnshelveList::GetRowNode(long nRow) const
{
  if (!m_node || nRow < 0 || static_cast<size_t>(nRow) >= m_aShown.size())
    return CNodePtr();
  return m_aShown[static_cast<size_t>(nRow)];
}

wxString CUnshelveList::OnGetItemText(long nItem, long nColumn) const
{
  if (m_node)
  {
    CNodePtr child = GetRowNode(nItem);
    return child ? wxString(m_node->GetChildListColTxt(child, static_cast<int>(nColumn))) : wxString();
  }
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
