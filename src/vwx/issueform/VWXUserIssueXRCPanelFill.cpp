// Filling the form: each bound control from its field's value, by the
// field's value type, then locked where the issue may not change it.

#include "VWXUserIssueXRCPanel.h"

#include "VCMBriefDescription.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROGroupEnum.h"
#include "VROIssueField.h"
#include "VROIssueFieldEnum.h"
#include "VROUserEnum.h"
#include "VWXChoiceFill.h"
#include "VWXRichTextCtrl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWX {

namespace {

// The field's custom values in field order.
VCM::CArray<VCM::CString> EnumValues(const VRO::TIssueField& field)
{
  VCM::CArray<VCM::CString> astrValues;
  VCM::CString strValue;
  int nPosition = 0;
  for (bool bMore = field.GetFirstEnumValue(strValue, nPosition); bMore;
       bMore = field.GetNextEnumValue(strValue, nPosition))
    astrValues.Add(strValue);
  return astrValues;
}

// Splits at each bar and keeps empty parts: "Low|High" gives "Low" and "High", "a||b" gives three
// tokens, and an empty text gives one empty token. The result therefore holds at least one entry.
VCM::CArray<VCM::CString> Tokens(const VCM::CString& strValue)
{
  VCM::CArray<VCM::CString> astrTokens;
  size_t nStart = 0;
  for (;;)
  {
    const size_t nBar = strValue.find(L'|', nStart);
    astrTokens.Add(strValue.Mid(nStart, nBar == VCM::CString::npos ? VCM::CString::npos : nBar - nStart));
    if (nBar == VCM::CString::npos)
      return astrTokens;
    // For "Low|High" the bar is at 3, so the first token is the three characters from 0 and the
    // next search starts at 4.
    nStart = nBar + 1;
  }
}

} // namespace

// Binds and fills in one pass. The four containers are emptied before the early return, so a form
// that failed to load keeps no bindings from an earlier fill. InitConditions and
// HandleFieldCondition later work from the lists built here.
void CUserIssueXRCPanel::PopulateIssueFields(TConnection connection)
{
  m_anBoundFieldIDs.RemoveAll(false);
  m_astrBoundFieldNames.RemoveAll(false);
  m_mapButtonFields.RemoveAll(false);
  m_mapButtonValues.RemoveAll(false);
  VRO::CIssueFieldEnum* pFields = connection->GetIssueFieldEnum();
  if (!m_bFormLoaded || pFields == nullptr)
    return;
  // The fields are copied out first, so the walk through the enumeration is over before any
  // control is filled.
  VCM::CArray<VRO::TIssueField> aFields;
  VRO::TIssueField field;
  unsigned int nPosition = 0;
  for (bool bMore = pFields->GetFirst(m_nIssueTypeID, field, nPosition); bMore;
       bMore = pFields->GetNext(m_nIssueTypeID, field, nPosition))
    aFields.Add(field);
  for (int i = 0; i < aFields.GetCount(); ++i)
  {
    VRO::TIssueField& current = aFields[i];
    VCM::CString strValue;
    // A field with ID 0 has no stored value and stays empty. For the rest, an issue that exists
    // shows what it holds, while a new one, with issue ID 0, starts from the field's default.
    if (current.nID != 0)
    {
      if (m_tIssue.nId != 0)
        m_tIssue.GetFieldValue(current.nID, strValue, true);
      else
        strValue = current.strDefault;
    }
    VCM::CArray<wxWindow*> aCtrls;
    GetWindowsForField(this, current.strName, aCtrls);
    for (int c = 0; c < aCtrls.GetCount(); ++c)
    {
      // The two arrays run in parallel, one entry for each control, and are filled even for a
      // value type the switch does not handle. HandleFieldCondition relies on equal indexes, so
      // both have to grow together.
      m_anBoundFieldIDs.Add(current.nID);
      m_astrBoundFieldNames.Add(current.strName);
      switch (current.eValueType)
      {
      case VDB::issueValueString:
      case VDB::issueValueInteger:
        PopulateTextField(current, aCtrls[c], strValue);
        break;
      case VDB::issueValueBool:
        PopulateBoolField(current, aCtrls[c], strValue);
        break;
      case VDB::issueValueEnumeration:
        PopulateCustomField(current, aCtrls[c], strValue);
        break;
      case VDB::issueValueDate:
        PopulateDateField(current, aCtrls[c], strValue);
        break;
      case VDB::issueValueUsers:
        PopulateUsersField(current, aCtrls[c], strValue);
        break;
      default:
        break;
      }
      // Comes after the fill, when the control already holds its value.
      if (m_astrMandatory.Find(current.strName))
        UpdateControlLabel(aCtrls[c]);
    }
  }
}

// The same rule as IsFieldIDLocked, used while filling; HandleFieldCondition applies the other one
// when conditions change.
bool CUserIssueXRCPanel::IsFieldLocked(const VRO::TIssueField& field) const
{
  return m_bReadOnly || (m_tIssueState.nId != 0 && !m_tIssueState.anModifiableFields.Find(field.nID));
}

// A list stays enabled so it scrolls; a locked one undoes selection
// changes instead.
void CUserIssueXRCPanel::Lock(const VRO::TIssueField& field, wxWindow* pCtrl)
{
  const bool bLocked = IsFieldLocked(field);
  if (dynamic_cast<wxListCtrl*>(pCtrl) != nullptr)
  {
    // The list is remembered by window ID instead of being disabled. The early return keeps it
    // away from the Enable call below.
    if (bLocked)
      m_mapLockedLists.SetAt(pCtrl->GetId(), true);
    return;
  }
  pCtrl->Enable(!bLocked);
}

// The control's kind is checked before anything is written, so a mismatch is reported and leaves
// both the control and m_tIssue as they were. Links are accepted here because they can show a
// text, although they give none back when the form is read.
void CUserIssueXRCPanel::PopulateTextField(VRO::TIssueField field, wxWindow* pCtrl, VCM::CString strValue)
{
  if (dynamic_cast<wxTextCtrl*>(pCtrl) == nullptr && dynamic_cast<CRichTextCtrl*>(pCtrl) == nullptr &&
      dynamic_cast<wxHyperlinkCtrl*>(pCtrl) == nullptr)
  {
    ReportError(VCM::CString(wxString::Format(L"Unable to identify form control : %s.", field.strName.wc_str())));
    return;
  }
  SetFieldValue(pCtrl, field, strValue);
  Lock(field, pCtrl);
}

void CUserIssueXRCPanel::PopulateBoolField(VRO::TIssueField field, wxWindow* pCtrl, VCM::CString strValue)
{
  if (dynamic_cast<wxCheckBox*>(pCtrl) == nullptr)
  {
    ReportError(VCM::CString(wxString::Format(L"Unable to identify form control : %s.", field.strName.wc_str())));
    return;
  }
  // A check box whose field has ID 0 is left as the form made it: neither set nor locked.
  if (field.nID == 0)
    return;
  SetFieldValue(pCtrl, field, strValue);
  Lock(field, pCtrl);
}

// Every picker allows no date: an empty value shows none, and a locked
// field's picker is disabled like any other control.
void CUserIssueXRCPanel::PopulateDateField(VRO::TIssueField field, wxWindow* pCtrl, VCM::CString strValue)
{
  if (dynamic_cast<wxDatePickerCtrl*>(pCtrl) == nullptr)
  {
    ReportError(VCM::CString(wxString::Format(L"Unable to identify form control : %s.", field.strName.wc_str())));
    return;
  }
  SetFieldValue(pCtrl, field, strValue);
  Lock(field, pCtrl);
}

// A button shows no value itself, so two maps keyed by its window ID stand in: m_mapButtonFields
// tells OnButton which field to open, and m_mapButtonValues, written through SetFieldValue, holds
// the text that GetFieldValue later returns.
void CUserIssueXRCPanel::BindValueButton(const VRO::TIssueField& field, wxButton* pButton, const VCM::CString& strValue)
{
  if (field.nID == 0)
    return;
  m_mapButtonFields.SetAt(pButton->GetId(), field.nID);
  // SetFieldValue takes the field by non-const reference, so the const one is copied.
  VRO::TIssueField copy = field;
  SetFieldValue(pButton, copy, strValue);
  Lock(field, pButton);
  UnbindWindow(pButton);
}

void CUserIssueXRCPanel::PrepareValueList(wxListCtrl* pList)
{
  // Columns exist only in the report layout.
  if (!pList->InReportView())
    return;
  // A list can be prepared again when OnButton refills it. Removing the old columns first keeps it
  // at a single one.
  pList->DeleteAllColumns();
  pList->InsertColumn(0, L"Value", wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);
}

// A stored number names the n-th custom value in field order, from 0, in a
// combo box and a list alike; any other unknown value becomes empty.
void CUserIssueXRCPanel::PopulateCustomField(VRO::TIssueField field, wxWindow* pCtrl, VCM::CString strValue)
{
  // The values are read once and serve three purposes below: the rows offered, the test of the
  // stored text, and the lookup of a stored number.
  const VCM::CArray<VCM::CString> astrValues = EnumValues(field);
  wxComboBox* pCombo = dynamic_cast<wxComboBox*>(pCtrl);
  wxListCtrl* pList = dynamic_cast<wxListCtrl*>(pCtrl);
  if (pCombo == nullptr && pList == nullptr)
  {
    if (wxButton* pButton = dynamic_cast<wxButton*>(pCtrl))
      BindValueButton(field, pButton, strValue);
    else if (dynamic_cast<wxTextCtrl*>(pCtrl) != nullptr)
    {
      if (field.nID != 0)
      {
        SetFieldValue(pCtrl, field, strValue);
        Lock(field, pCtrl);
      }
    }
    else
      ReportError(VCM::CString(wxString::Format(L"Unable to identify form control : %s.", field.strName.wc_str())));
    return;
  }
  // Done before the ID test, so even a list whose field has ID 0 gets its column, though no rows.
  if (pList != nullptr)
    PrepareValueList(pList);
  if (field.nID == 0)
    return;
  if (pCombo != nullptr)
  {
    pCombo->Clear();
    // The empty first row lets SetStringSelection show an empty value; without it there would be
    // no row to select for "no choice".
    pCombo->Append(wxString());
    for (int i = 0; i < astrValues.GetCount(); ++i)
      pCombo->Append(astrValues[i]);
  }
  else
  {
    long nAt = 0;
    for (int i = 0; i < astrValues.GetCount(); ++i)
      nAt = pList->InsertItem(nAt, astrValues[i]);
  }
  bool bKnown = strValue.empty();
  const VCM::CArray<VCM::CString> astrTokens = Tokens(strValue);
  // In a list one known token is enough to keep the whole text, and SetFieldValue then reports the
  // unknown ones. A combo box shows a single choice, so its text has to be exactly one known
  // value; "Low|High" fails there.
  for (int i = 0; !bKnown && i < astrTokens.GetCount(); ++i)
    bKnown = astrValues.Find(astrTokens[i]) && (pList != nullptr || astrTokens.GetCount() == 1);
  if (!bKnown)
  {
    const VCM::CString strStored = strValue;
    strValue.clear();
    // Reached only when the text is not itself a custom value, so a value spelled "2" is taken as
    // that value and not as a position.
    if (strStored.IsNumber(false))
    {
      // With the values Low, Medium and High, a stored "2" becomes "High", while "3" is out of
      // range and leaves the text empty. A number too large for long is clamped by wcstol and
      // fails the same range test.
      const long nIndex = std::wcstol(strStored.wc_str(), nullptr, 10);
      if (nIndex >= 0 && nIndex < astrValues.GetCount())
        strValue = astrValues[static_cast<int>(nIndex)];
    }
    if (strValue.empty())
      ReportError(VCM::CString(wxString::Format(L"'%s' is not a valid custom value for field '%s'", strStored.wc_str(),
                                                field.strName.wc_str())));
  }
  // By now the text is the stored one, the value its number named, or empty. This is what goes
  // into m_tIssue, so a translated number is kept as the value's text.
  SetFieldValue(pCtrl, field, strValue);
  Lock(field, pCtrl);
}

// The choices come from the server, so the control is left unfilled and unlocked when the
// connection or either enumeration cannot be had. Combo boxes and lists get rows; buttons and text
// controls take the stored names directly.
void CUserIssueXRCPanel::PopulateUsersField(VRO::TIssueField field, wxWindow* pCtrl, VCM::CString strValue)
{
  VRM::CConnectionProxy* pProxy = GetConnectionProxy();
  TConnection connection = pProxy != nullptr ? pProxy->GetConnectionOnline() : TConnection();
  if (!connection.IsOk())
  {
    ReportError(L"Failed to go online");
    return;
  }
  VRO::CUserEnum* pUsers = connection->GetUserEnum();
  VRO::CGroupEnum* pGroups = connection->GetGroupEnum();
  if (pUsers == nullptr || pGroups == nullptr)
  {
    ReportError(L"Failed to enumerate users and groups");
    return;
  }
  wxComboBox* pCombo = dynamic_cast<wxComboBox*>(pCtrl);
  wxListCtrl* pList = dynamic_cast<wxListCtrl*>(pCtrl);
  if (pCombo == nullptr && pList == nullptr)
  {
    if (wxButton* pButton = dynamic_cast<wxButton*>(pCtrl))
      BindValueButton(field, pButton, strValue);
    else if (dynamic_cast<wxTextCtrl*>(pCtrl) != nullptr)
    {
      if (field.nID != 0)
      {
        SetFieldValue(pCtrl, field, strValue);
        Lock(field, pCtrl);
      }
    }
    else
      ReportError(VCM::CString(wxString::Format(L"Unable to identify form control : %s.", field.strName.wc_str())));
    return;
  }
  VRO::TUser user;
  VRO::TGroup group;
  unsigned int nPosition = 0;
  if (pCombo != nullptr)
  {
    // Every user and group of the server, gathered first and appended at
    // once: the box's menu is then made once, not followed row by row.
    wxArrayString aNames;
    aNames.Add(wxString());
    // A combo box row is the bare name, because GetComboValue returns the box's text as it stands
    // and does not cut a suffix off.
    for (bool bMore = pUsers->GetFirst(user, nPosition); bMore; bMore = pUsers->GetNext(user, nPosition))
      aNames.Add(user.strName);
    for (bool bMore = pGroups->GetFirst(group, nPosition); bMore; bMore = pGroups->GetNext(group, nPosition))
      aNames.Add(group.strName);
    CChoiceFill(*pCombo).Append(aNames);
  }
  else
  {
    // List rows may carry more than the name. SelectRows and GetListValue both pass them through
    // GetRowValue, so whatever is added here has to be something that method removes.
    PrepareValueList(pList);
    long nAt = 0;
    for (bool bMore = pUsers->GetFirst(user, nPosition); bMore; bMore = pUsers->GetNext(user, nPosition))
    {
      const wxString strRow =
        user.strDescription.empty()
          ? wxString(user.strName)
          : wxString::Format(L"%s%s", user.strName.wc_str(), VCM::GetBriefDescription(user.strDescription, true).wc_str());
      nAt = pList->InsertItem(nAt, strRow);
    }
    // The suffix starts with a blank and a bracket, the mark at which GetRowValue cuts: "Testers
    // [Group]" is stored as "Testers".
    for (bool bMore = pGroups->GetFirst(group, nPosition); bMore; bMore = pGroups->GetNext(group, nPosition))
      nAt = pList->InsertItem(nAt, wxString::Format(L"%s [Group]", group.strName.wc_str()));
  }
  SetFieldValue(pCtrl, field, strValue);
  Lock(field, pCtrl);
}

// Adds to the selection and clears none, which suits rows that were just inserted. Rows are
// compared by their stored value, so "Anna|Testers" also selects the row "Testers [Group]".
void CUserIssueXRCPanel::SelectRows(wxListCtrl* pList, const VCM::CString& strValue)
{
  const VCM::CArray<VCM::CString> astrTokens = Tokens(strValue);
  // Marks the selection changes below as made by the code and not by the user; it has to drop
  // again once the loop is done.
  m_bSelectionGuard = true;
  for (long i = 0; i < pList->GetItemCount(); ++i)
    if (astrTokens.Find(GetRowValue(pList->GetItemText(i))))
      pList->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  m_bSelectionGuard = false;
}

// Turns a row's text back into the stored value by cutting at the first blank followed by a
// bracket. A row that begins with that mark is kept whole, since cutting there would leave
// nothing.
VCM::CString CUserIssueXRCPanel::GetRowValue(const wxString& strRow)
{
  const size_t nBracket = strRow.find(L" [");
  return VCM::CString(nBracket != wxString::npos && nBracket > 0 ? strRow.Left(nBracket) : strRow);
}

// The single place where a value enters a control, and the issue with it. Unknown custom values
// are reported token by token but do not stop the write. The button branch stores the text in
// m_mapButtonValues, where OnButton and the reading code look for it.
bool CUserIssueXRCPanel::SetFieldValue(wxWindow* pCtrl, VRO::TIssueField& field, const VCM::CString& strValue)
{
  if (field.eValueType == VDB::issueValueEnumeration && !strValue.empty())
  {
    const VCM::CArray<VCM::CString> astrValues = EnumValues(field);
    const VCM::CArray<VCM::CString> astrTokens = Tokens(strValue);
    for (int i = 0; i < astrTokens.GetCount(); ++i)
      if (!astrValues.Find(astrTokens[i]))
        ReportError(VCM::CString(wxString::Format(L"'%s' is not a valid custom value for field '%s'", astrTokens[i].wc_str(),
                                                  field.strName.wc_str())));
  }
  // ChangeValue, unlike SetValue, sends no text event, so filling a text control does not come
  // back through OnText.
  if (wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(pCtrl))
    pText->ChangeValue(strValue);
  else if (CRichTextCtrl* pRich = dynamic_cast<CRichTextCtrl*>(pCtrl))
    pRich->SetFormattedText(strValue);
  else if (wxComboBox* pCombo = dynamic_cast<wxComboBox*>(pCtrl))
    pCombo->SetStringSelection(strValue);
  else if (wxListCtrl* pList = dynamic_cast<wxListCtrl*>(pCtrl))
    SelectRows(pList, strValue);
  else if (wxCheckBox* pCheck = dynamic_cast<wxCheckBox*>(pCtrl))
    pCheck->SetValue(strValue != L"0");
  else if (wxDatePickerCtrl* pPicker = dynamic_cast<wxDatePickerCtrl*>(pCtrl))
  {
    wxDateTime tDate;
    wxString::const_iterator itEnd;
    // An empty or unreadable date is passed on as the invalid date, which a picker that allows
    // none shows as no date.
    if (strValue.empty() || !tDate.ParseDate(strValue, &itEnd))
      tDate = wxDefaultDateTime;
    pPicker->SetValue(tDate);
  }
  else if (dynamic_cast<wxButton*>(pCtrl) != nullptr)
    m_mapButtonValues.SetAt(pCtrl->GetId(), strValue);
  else if (wxHyperlinkCtrl* pLink = dynamic_cast<wxHyperlinkCtrl*>(pCtrl))
  {
    pLink->SetURL(strValue);
    pLink->SetLabel(strValue);
  }
  else
    ReportError(VCM::CString(wxString::Format(L"Unable to identify form control : %s.", field.strName.wc_str())));
  // Keeps m_tIssue in step with the screen. GetScreenValues starts from these values, so a field
  // it cannot read falls back to the text written here.
  m_tIssue.SetFieldValue(field.nID, strValue);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
