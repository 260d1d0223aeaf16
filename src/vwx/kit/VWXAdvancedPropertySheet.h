#pragma once
// A property sheet whose first page stays fixed at the top of the dialog,
// with every later page on a tab of a notebook below it: list index i is
// notebook position i - 1.

#include "VWXPropertySheetBase.h"

class wxBookCtrlEvent;

namespace KOLVEX {
namespace VWX {

class CAdvancedPropertySheet : public CPropertySheetBase
{
public:
  CAdvancedPropertySheet(wxWindow* pParent, const wchar_t* pszTitle, const wchar_t* pszHelpLocation,
                         const VCM::CString& strConfigName, EImageId nIcon, CDlgConfig::TSize nSize);
  ~CAdvancedPropertySheet() override;

  // The first page's tab text and select flag are not used.
  bool AddPage(CPropertySheetPageBase* pPage, const wxString& strText, bool bSelect) override;
  // The dialog for the fixed page, the notebook for the others.
  wxWindow* GetPageParent() override;
  void CreateNotebook() override;
  wxSizer* CreateDisplay() override;
  CPropertySheetPageBase* GetNotebookPg(int nPos) override;
  int GetNotebookPosForPg(int nIndex) override;

protected:
  void OnNotebookPageChanged(wxBookCtrlEvent& event);

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
