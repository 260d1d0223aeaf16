#pragma once
// The frame of the client's small pickers: a report list over OK and
// Cancel, OK enabled while a row is selected, a double click on a row
// taken as OK. A derived picker adds its columns and rows.

#include "VCMString.h"
#include "VWXDialog.h"

class wxButton;
class wxListCtrl;
class wxSizer;

namespace KOLVEX {
namespace VWX {

class CListPickerDlg : public CDialog
{
public:
  // pszText: a line above the list, none for null.
  CListPickerDlg(wxWindow* pParent, const VCM::CString& strTitle, const wchar_t* pszText, const wxSize& tListSize,
                 bool bSingleSelection);

  wxListCtrl* GetList() const { return m_pList; }
  wxButton* GetOKButton() const { return m_pOK; }

protected:
  // The first selected row, -1 for none.
  long FirstSelectedRow() const;

private:
  wxListCtrl* m_pList;
  wxButton* m_pOK;
};

} // namespace VWX
} // namespace KOLVEX
