#pragma once
// The page of "Add Filter": three radio buttons, each with its field, for
// an extension ("**/*.ext"), a folder ("**/folder/**") or a pattern as
// typed. OK refuses an extension of anything but letters and a folder
// name holding a delimiter of the filter rows.

#include "VCMString.h"
#include "VWXPropertySheetPageBase.h"

class wxRadioButton;
class wxTextCtrl;

namespace KOLVEX {
namespace VWX {

class CConsistencyFilterAddDlg;

class CConsistencyFilterAddGenPg : public CPropertySheetPageBase
{
public:
  CConsistencyFilterAddGenPg(CConsistencyFilterAddDlg* pSheet, bool bInclude);

  bool OnOk() override;
  // Empty when the chosen field is empty or no choice applies.
  VCM::CString GetFilter() const;
  // Each field enabled exactly while its radio button is selected.
  void EnableDisableFields();

  wxRadioButton* GetExtensionButton() const { return m_pExtension; }
  wxRadioButton* GetFolderButton() const { return m_pFolder; }
  wxRadioButton* GetExpressionButton() const { return m_pExpression; }
  wxTextCtrl* GetField(const char* pszName) const;

private:
  void OnRadioBtn(wxCommandEvent& event);
  static bool IsChosen(const wxRadioButton* pButton);

  bool m_bInclude;
  wxRadioButton* m_pExtension;
  wxRadioButton* m_pFolder;
  wxRadioButton* m_pExpression;
};

} // namespace VWX
} // namespace KOLVEX
