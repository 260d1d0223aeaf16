// Reading a form page back at OK time: each bound control's value as text,
// checked against its field's limits unless the issue's state leaves the
// field unchanged.

#include "VWXUserIssuePropSheetPg.h"

#include "VRMConnection.h"
#include "VROIssueField.h"
#include "VROIssueFieldEnum.h"
#include "VROIssueStateEnum.h"
#include "VWXApplication.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWX {

namespace {

void Tell(const wxString& strText)
{
  // Without an application instance the message is dropped, yet the caller still refuses the OK.
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(strText), wxOK | wxCENTRE | wxICON_EXCLAMATION, nullptr, VCM::CString(),
                         VCM::CString());
}

// Linear search of the state's modifiable fields; an empty list makes every field count as kept by
// the state.
bool Lists(const VRO::TIssueState& state, unsigned int nFieldID)
{
  for (int i = 0; i < state.anModifiableFields.GetCount(); ++i)
  {
    if (state.anModifiableFields[i] == nFieldID)
      return true;
  }
  return false;
}

} // namespace

// The casts below are unchecked, so the stored kind must match the class of the control that was
// made for it.
wxString CUserIssuePropSheetPg::ReadValue(const TCtrlData& data)
{
  switch (data.nKind)
  {
  case 2:
    return static_cast<wxTextCtrl*>(data.pCtrl)->GetValue();
  case 4:
    return static_cast<wxCheckBox*>(data.pCtrl)->GetValue() ? L"1" : L"0";
  case 5:
  {
    const int nSelection = static_cast<wxChoice*>(data.pCtrl)->GetSelection();
    // Entry 0 reads as no value, the same as no selection (-1); only entries from 1 on give their
    // text.
    return nSelection > 0 ? static_cast<wxChoice*>(data.pCtrl)->GetString(static_cast<unsigned int>(nSelection))
                          : wxString();
  }
  case 6:
  {
    const long nRow = static_cast<wxListCtrl*>(data.pCtrl)->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // Row 0 and no selection (-1) both give an empty text. Later rows give their index less one,
    // so row 3 reads as "2".
    return nRow > 0 ? wxString::Format(L"%d", static_cast<int>(nRow - 1)) : wxString();
  }
  case 7:
  {
    const wxDateTime date = static_cast<wxDatePickerCtrl*>(data.pCtrl)->GetValue();
    // Year first with fixed digits, so the text does not depend on the user's locale.
    return date.IsValid() ? date.Format(L"%Y-%m-%d") : wxString();
  }
  default:
    return wxString();
  }
}

// An integer must read as one before its range is tested: a text such as
// "abc" would otherwise be stored in a number field.
wxString CUserIssuePropSheetPg::CheckValue(const VRO::TIssueField& field, const wxString& strValue)
{
  const wxString strName = field.strName;
  if (field.eValueType == VDB::issueValueString)
  {
    // A limit of 0 means unlimited; with a limit of 10, ten characters pass and eleven are
    // refused.
    if (field.nMaxChars != 0 && strValue.length() > field.nMaxChars)
      return wxString::Format(L"The %s value may contain no more than %d characters.", strName,
                              static_cast<int>(field.nMaxChars));
    return wxString();
  }
  // Values of the remaining types pass unchecked.
  if (field.eValueType != VDB::issueValueInteger)
    return wxString();
  // An empty text skips the parse and is tested as 0, so a field with a minimum of 1 refuses it.
  long long nValue = 0;
  if (!strValue.empty() && (!VCM::CString(strValue).IsNumber(true) || !strValue.ToLongLong(&nValue)))
    return wxString::Format(L"The %s value is not a valid number.", strName);
  if (nValue < field.nMinValue)
    return wxString::Format(L"The %s value must be more than or equal to '%d'.", strName,
                            static_cast<int>(field.nMinValue));
  if (nValue > field.nMaxValue)
    return wxString::Format(L"The %s value must be less than or equal to '%d'.", strName,
                            static_cast<int>(field.nMaxValue));
  return wxString();
}

bool CUserIssuePropSheetPg::OnOk()
{
  // Emptied first, so a second OK after a refusal keeps nothing of the earlier attempt. After a
  // refusal the map holds just the fields read before the failing one.
  m_mapValues.RemoveAll(false);
  TConnection connection = Connection();
  VRO::CIssueFieldEnum* pFields = connection.IsOk() ? connection->GetIssueFieldEnum() : nullptr;
  VRO::CIssueStateEnum* pStates = connection.IsOk() ? connection->GetIssueStateEnum() : nullptr;
  if (pFields == nullptr || pStates == nullptr)
    return false;
  VRO::TIssueState state;
  // State ID 0 or an unknown state leaves this false, and then every field is checked.
  const bool bState = m_tIssue.nStateId != 0 && pStates->GetByID(m_tIssue.nStateId, state);
  for (int i = 0; i < m_mapControls.GetCount(); ++i)
  {
    const unsigned int nFieldID = m_mapControls.GetKeyAt(i);
    VRO::TIssueField field;
    if (!pFields->GetByID(nFieldID, field))
    {
      Tell(wxString::Format(L"An issue field with id '%d' does not exist.", static_cast<int>(nFieldID)));
      return false;
    }
    const wxString strValue = ReadValue(m_mapControls.GetValueAt(i));
    // The server refuses only a changed value of a field the state keeps.
    const wxString strProblem = bState && !Lists(state, nFieldID) ? wxString() : CheckValue(field, strValue);
    if (!strProblem.empty())
    {
      Tell(strProblem);
      return false;
    }
    // Fields the state keeps are stored too, with their limits untested.
    m_mapValues.SetAt(nFieldID, strValue);
  }
  // The base page gets its turn only once every control has passed.
  return CPropertySheetPageBase::OnOk();
}

} // namespace VWX
} // namespace KOLVEX
