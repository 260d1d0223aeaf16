// Reading the form: one control back into the text the server stores, by
// the control's kind, with the field's bounds checked.

#include "VWXUserIssueXRCPanel.h"

#include "VROIssueField.h"
#include "VWXRichTextCtrl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <cwchar>

namespace KOLVEX {
namespace VWX {

// Returns false so that a reader can report the mismatch and fail in one statement.
bool CUserIssueXRCPanel::InvalidControl(const VRO::TIssueField& field)
{
  ShowReadMessage(VCM::CString(wxString::Format(L"The %s value is using an invalid control.", field.strName.wc_str())));
  return false;
}

// Checks the text by the field's value type and writes strValue only after all checks pass, so a
// refused text leaves the caller's value alone.
bool CUserIssueXRCPanel::GetTextValue(wxTextCtrl* pText, const VRO::TIssueField& field, VCM::CString& strValue)
{
  const VCM::CString strText(pText->GetValue());
  switch (field.eValueType)
  {
  case VDB::issueValueString:
    // A limit of 0 means no limit; with a limit of 10, ten characters pass and eleven are refused.
    if (field.nMaxChars != 0 && strText.length() > field.nMaxChars)
    {
      ShowReadMessage(VCM::CString(wxString::Format(L"The %s value may contain no more than %d characters.",
                                                    field.strName.wc_str(), static_cast<int>(field.nMaxChars))));
      return false;
    }
    break;
  case VDB::issueValueInteger:
  {
    if (!strText.IsNumber(true))
    {
      ShowReadMessage(VCM::CString(wxString::Format(L"The %s value is not a valid number.", field.strName.wc_str())));
      return false;
    }
    // A number beyond the range of long long is clamped by wcstoll, and the bounds are then tested
    // on the clamped value. Both bounds are inclusive.
    const long long nNumber = std::wcstoll(strText.wc_str(), nullptr, 10);
    if (nNumber < field.nMinValue)
    {
      ShowReadMessage(VCM::CString(wxString::Format(L"The %s value must be more than or equal to '%d'.", field.strName.wc_str(),
                                                    static_cast<int>(field.nMinValue))));
      return false;
    }
    if (nNumber > field.nMaxValue)
    {
      ShowReadMessage(VCM::CString(wxString::Format(L"The %s value must be less than or equal to '%d'.", field.strName.wc_str(),
                                                    static_cast<int>(field.nMaxValue))));
      return false;
    }
    break;
  }
  // Names typed into a plain text control are taken as they are, with no check against the known
  // values or users.
  case VDB::issueValueEnumeration:
  case VDB::issueValueUsers:
    break;
  default:
    return InvalidControl(field);
  }
  strValue = strText;
  return true;
}

bool CUserIssueXRCPanel::GetRichTextValue(CRichTextCtrl* pText, const VRO::TIssueField& field, VCM::CString& strValue)
{
  if (field.eValueType != VDB::issueValueString)
    return InvalidControl(field);
  if (!pText->GetFormattedText(strValue))
  {
    ShowReadMessage(
      VCM::CString(wxString::Format(L"Failed to get formatted text for rich text ctrl '%s'.", field.strName.wc_str())));
    return false;
  }
  return true;
}

// Takes the box's text and not its selected row, so it matches the bare names the fill appended.
bool CUserIssueXRCPanel::GetComboValue(wxComboBox* pCombo, const VRO::TIssueField& field, VCM::CString& strValue)
{
  if (field.eValueType != VDB::issueValueEnumeration && field.eValueType != VDB::issueValueUsers)
    return InvalidControl(field);
  strValue = pCombo->GetValue();
  return true;
}

// The reverse of SelectRows: the selected rows are joined with bars in row order, each cut back to
// its stored value. With "Anna" and "Testers [Group]" selected the result is "Anna|Testers"; with
// no selection it is empty.
bool CUserIssueXRCPanel::GetListValue(wxListCtrl* pList, const VRO::TIssueField& field, VCM::CString& strValue)
{
  if (field.eValueType != VDB::issueValueEnumeration && field.eValueType != VDB::issueValueUsers)
    return InvalidControl(field);
  VCM::CString strJoined;
  for (long i = pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
       i = pList->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
  {
    const VCM::CString strRow = GetRowValue(pList->GetItemText(i));
    // The bar goes in only when something has already been collected, so the result does not start
    // with one.
    strJoined = strJoined.empty() ? strRow : VCM::CString(wxString::Format(L"%s|%s", strJoined.wc_str(), strRow.wc_str()));
  }
  strValue = strJoined;
  return true;
}

// The control's kind picks the reader. Text, rich text, combo box and list readers also check the
// field's value type, and false means the value was refused. GivesValue accepts these same seven
// kinds, so a kind added here has to be added there before a save picks it up.
bool CUserIssueXRCPanel::GetFieldValue(wxWindow* pCtrl, const VRO::TIssueField& field, VCM::CString& strValue)
{
  if (wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(pCtrl))
    return GetTextValue(pText, field, strValue);
  if (CRichTextCtrl* pRich = dynamic_cast<CRichTextCtrl*>(pCtrl))
    return GetRichTextValue(pRich, field, strValue);
  if (wxComboBox* pCombo = dynamic_cast<wxComboBox*>(pCtrl))
    return GetComboValue(pCombo, field, strValue);
  if (wxListCtrl* pList = dynamic_cast<wxListCtrl*>(pCtrl))
    return GetListValue(pList, field, strValue);
  if (wxCheckBox* pCheck = dynamic_cast<wxCheckBox*>(pCtrl))
  {
    // The same "0" that SetFieldValue tests for stands for an unchecked box.
    strValue = pCheck->GetValue() ? L"1" : L"0";
    return true;
  }
  if (wxDatePickerCtrl* pPicker = dynamic_cast<wxDatePickerCtrl*>(pCtrl))
  {
    const wxDateTime tDate = pPicker->GetValue();
    // A picker with no date chosen gives an invalid date, which is stored as an empty text.
    strValue = tDate.IsValid() ? VCM::CString(tDate.Format(L"%Y-%m-%d")) : VCM::CString();
    return true;
  }
  if (dynamic_cast<wxButton*>(pCtrl) != nullptr)
  {
    VCM::CString strStored;
    // A button with nothing stored leaves the caller's text untouched and still counts as read.
    if (m_mapButtonValues.GetAt(pCtrl->GetId(), strStored))
      strValue = strStored;
    return true;
  }
  ReportError(VCM::CString(wxString::Format(L"Unable to identify form control : %s.", field.strName.wc_str())));
  return true;
}

} // namespace VWX
} // namespace KOLVEX
