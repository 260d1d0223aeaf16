/*
 * Sorts the list on a heading click: OnColClick passes the column to SortByCol, which starts
 * SortItems, whose comparisons come back through ListCtrlSortFunction to the virtual Sort.
 */
#include "VWXListCtrl.h"

#include "VWXKitHost.h"

namespace KOLVEX {
namespace VWX {

// clang-format off
wxBEGIN_EVENT_TABLE(CListCtrl, CListCtrlBase)
  EVT_LIST_COL_CLICK(wxID_ANY, CListCtrl::OnColClick)
wxEND_EVENT_TABLE()
// clang-format on

CListCtrl::CListCtrl(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize, long nStyle,
                     bool bSortable)
  : CListCtrlBase(pParent, nId, tPosition, tSize, nStyle, bSortable), m_bSortable(bSortable), m_cSortCol(-1),
    m_bSortDescending(false)
{
}

int CListCtrl::Sort(wxIntPtr, wxIntPtr)
{
  return 0;
}

// The busy cursor ends at the application's next idle pass outside a wait.
void CListCtrl::SortByCol(char cCol)
{
  const int8_t nCol = static_cast<int8_t>(cCol);
  // Column and direction must be set before SortItems, because overrides of Sort read them while
  // it runs. Clicks on columns 2, 2 and 0 sort ascending, descending and ascending; the initial -1
  // matches no heading.
  m_bSortDescending = nCol == m_cSortCol ? !m_bSortDescending : false;
  m_cSortCol = nCol;
  CKitHost::BeginBusyCursor();
  SortItems(ListCtrlSortFunction, reinterpret_cast<wxIntPtr>(this));
}

void CListCtrl::OnColClick(wxListEvent& event)
{
  if (m_bSortable)
    SortByCol(static_cast<char>(event.GetColumn()));
}

int wxCALLBACK ListCtrlSortFunction(wxIntPtr nFirst, wxIntPtr nSecond, wxIntPtr nData)
{
  return reinterpret_cast<CListCtrl*>(nData)->Sort(nFirst, nSecond);
}

} // namespace VWX
} // namespace KOLVEX
