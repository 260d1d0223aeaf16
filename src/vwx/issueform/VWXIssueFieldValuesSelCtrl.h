#pragma once
// The custom values of one issue field, edited in place: the values in a
// list (with check boxes when asked, so that an owner may tick rows), a
// text box with New, Update and Delete, and the default value. The owner
// reads the result back as texts: the values joined by ";" and the default.

#include "VCMString.h"
#include "VROIssueField.h"

#include <wx/panel.h>

class wxCheckListBox;
class wxComboBox;
class wxTextCtrl;

namespace KOLVEX {
namespace VWX {

class CIssueFieldValuesSelCtrl : public wxPanel
{
public:
  CIssueFieldValuesSelCtrl(wxWindow* pParent, const VRO::TIssueField& field, bool bCheckable);

  // Every value in list order, ";" between them.
  VCM::CString GetValuesString() const;
  // The default box's text.
  VCM::CString GetDefault() const;
  wxCheckListBox* GetList() const { return m_pList; }
  wxTextCtrl* GetValueText() const { return m_pValue; }

  // The buttons' work, also for a caller that drives the control.
  void AddValue();
  void UpdateValue();
  void DeleteValue();

private:
  void OnSelect(wxCommandEvent& event);
  void OnNew(wxCommandEvent& event);
  void OnUpdate(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  // The default box lists the values as they are now, keeping its text.
  void RefillDefaults();
  // A value may hold neither ";" (it separates values) nor "|" (it
  // separates chosen values), and is not empty or already listed.
  bool IsUsable(const wxString& strValue, int nExcept) const;

  wxCheckListBox* m_pList;
  wxTextCtrl* m_pValue;
  wxComboBox* m_pDefault;
};

} // namespace VWX
} // namespace KOLVEX
