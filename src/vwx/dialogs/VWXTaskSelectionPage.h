#pragma once
// The page of the task selection sheet: the number of the task to work on,
// and the name of the task the sheet found for it.

#include "VWXPropertySheetPageBase.h"

class wxStaticText;
class wxTextCtrl;

namespace KOLVEX {
namespace VWX {

class CTaskSelectionPage : public CPropertySheetPageBase
{
public:
  explicit CTaskSelectionPage(CPropertySheetBase* pSheet);

  void OnCreateControls(wxSizer* pSizer) override;
  // The typed number; 0 when the text is no task number.
  unsigned int GetTaskNumber() const;
  void ShowTaskName(const wxString& strName);
  wxTextCtrl* GetNumberText() const { return m_pNumber; }
  wxStaticText* GetNameText() const { return m_pName; }

private:
  wxTextCtrl* m_pNumber;
  wxStaticText* m_pName;
};

} // namespace VWX
} // namespace KOLVEX
