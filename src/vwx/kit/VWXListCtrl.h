#pragma once
// A list that sorts its rows when a column heading is clicked. Subclasses
// compare two rows' item data in Sort, following m_cSortCol and
// m_bSortDescending themselves: the control applies no direction.

#include "VWXListCtrlBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CListCtrl : public CListCtrlBase
{
public:
  CListCtrl(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize, long nStyle, bool bSortable);

  // Negative, zero or positive for the order asked; the base keeps every
  // pair equal.
  virtual int Sort(wxIntPtr nFirst, wxIntPtr nSecond);
  // Sorts whatever the sortable flag says: the same column again turns the
  // direction round, another column starts ascending.
  void SortByCol(char cCol);

  void OnColClick(wxListEvent& event);

protected:
  bool m_bSortable;
  int8_t m_cSortCol;
  bool m_bSortDescending;

private:
  wxDECLARE_EVENT_TABLE();
};

// The comparison handed to the toolkit; the data is the CListCtrl sorted.
int wxCALLBACK ListCtrlSortFunction(wxIntPtr nFirst, wxIntPtr nSecond, wxIntPtr nData);

} // namespace VWX
} // namespace KOLVEX
