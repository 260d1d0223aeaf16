#pragma once
// The page of "Load Filters": a row per saved set, its name and its
// filters. OK needs exactly one row; activating a row is OK. A rename
// never loses a set: an empty name or another set's name is refused.

#include "VCMString.h"
#include "VWXPropertySheetPageBase.h"

class wxListCtrl;
class wxListEvent;

namespace KOLVEX {
namespace VWX {

class CConsistencyFilterSetSelectionDlg;

class CConsistencyFilterSetSelectionGenPg : public CPropertySheetPageBase
{
public:
  CConsistencyFilterSetSelectionGenPg(CConsistencyFilterSetSelectionDlg* pSheet, bool bInclude);

  bool OnOk() override;
  void OnCreateControls() override;
  // Column 0 of the first selected row; empty without one.
  VCM::CString GetSelectedFilterName() const;
  wxListCtrl* GetList() const;

  static const wchar_t PROMPT_FILTERS[];

private:
  void OnDelete(wxCommandEvent& event);
  void OnRename(wxCommandEvent& event);
  void OnEditFilters(wxCommandEvent& event);
  void OnUpdateSingleSelection(wxUpdateUIEvent& event);
  void OnItemActivated(wxListEvent& event);
  long GetFirstSelected() const;

  CConsistencyFilterSetSelectionDlg* m_pSheet;
  bool m_bInclude;
};

} // namespace VWX
} // namespace KOLVEX
