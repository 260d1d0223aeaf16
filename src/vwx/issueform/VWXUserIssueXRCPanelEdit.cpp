// While the user edits: the type's field conditions follow the values on
// screen, the mandatory marks follow the typing, and the value buttons
// open "Select Values".

#include "VWXUserIssueXRCPanel.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueField.h"
#include "VROIssueFieldEnum.h"
#include "VWXXRCIssueFieldSelDlg.h"

#include <wx/calctrl.h>
#include <wx/combobox.h>
#include <wx/dateevt.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

// Two locks are tested: a read-only form, and the issue's state. With a state ID of 0 the state
// locks nothing; with state 3 and modifiable fields 5 and 9, field 7 is locked and field 5 is
// open. IsFieldLocked makes the same test from a whole field, so the two have to change together.
bool CUserIssueXRCPanel::IsFieldIDLocked(unsigned int nFieldID) const
{
  return m_bReadOnly || (m_tIssueState.nId != 0 && !m_tIssueState.anModifiableFields.Find(nFieldID));
}

// The conditions start from the values the form was filled with.
void CUserIssueXRCPanel::InitConditions(TConnection connection)
{
  // Has to follow PopulateIssueFields: by then SetFieldValue has written the filled values into
  // m_tIssue, and m_anBoundFieldIDs lists the fields to ask about. The connection is used
  // unchecked, so the caller passes a live one.
  m_tConditions.SetFieldEnum(connection->GetIssueFieldEnum());
  m_tConditions.SetFieldValues(m_tIssue.propFields);
  if (!m_tConditions.PopulateIssueExpressions(m_tIssue.nTypeId))
    return;
  if (m_tConditions.GetChangedModifyFields(m_anBoundFieldIDs, m_abModifiable) &&
      m_tConditions.GetChangedVisibleFields(m_anBoundFieldIDs, m_abVisible))
    HandleFieldCondition();
}

// Entry i of m_abModifiable and m_abVisible belongs to entry i of m_anBoundFieldIDs. That list has
// one entry per bound control, so a field with two controls comes up twice and its windows are
// visited twice.
bool CUserIssueXRCPanel::HandleFieldCondition()
{
  bool bShownChanged = false;
  for (int i = 0; i < m_anBoundFieldIDs.GetCount(); ++i)
  {
    VCM::CArray<wxWindow*> aCtrls;
    GetWindowsForField(this, m_astrBoundFieldNames[i], aCtrls);
    // The form's locks win: a condition never opens what the state or a
    // read-only window closed. A locked list stays enabled to scroll.
    const bool bLocked = IsFieldIDLocked(m_anBoundFieldIDs[i]);
    for (int c = 0; c < aCtrls.GetCount(); ++c)
    {
      wxWindow* pCtrl = aCtrls[c];
      if (i < m_abModifiable.GetCount() && !bLocked)
        pCtrl->Enable(m_abModifiable[i]);
      // IsShown gives the window's own flag, whatever its parents do, so a new layout follows only
      // when some control's own state changed.
      if (i < m_abVisible.GetCount() && pCtrl->IsShown() != m_abVisible[i])
      {
        pCtrl->Show(m_abVisible[i]);
        bShownChanged = true;
      }
    }
  }
  if (bShownChanged)
  {
    Layout();
    // The window's view scrolls over the form: it follows the new extent.
    if (wxScrolledWindow* pView = dynamic_cast<wxScrolledWindow*>(GetParent()))
      pView->FitInside();
  }
  return true;
}

// Starts from the issue's own values, so a field with no control, or whose text fails its check,
// keeps the value last set. Without a connection those values are returned unchanged.
VCM::CProperties CUserIssueXRCPanel::GetScreenValues()
{
  VCM::CProperties values = m_tIssue.propFields;
  VRM::CConnectionProxy* pProxy = GetConnectionProxy();
  TConnection connection = pProxy != nullptr ? pProxy->GetConnectionOnline() : TConnection();
  VRO::CIssueFieldEnum* pFields = connection.IsOk() ? connection->GetIssueFieldEnum() : nullptr;
  if (pFields == nullptr)
    return values;
  // These reads run while the user types, when a number may be half entered. m_bQuiet marks them
  // as such and has to drop again before the method returns.
  m_bQuiet = true;
  VRO::TIssueField field;
  unsigned int nPosition = 0;
  for (bool bMore = pFields->GetFirst(m_tIssue.nTypeId, field, nPosition); bMore;
       bMore = pFields->GetNext(m_tIssue.nTypeId, field, nPosition))
  {
    VCM::CArray<wxWindow*> aCtrls;
    GetWindowsForField(this, field.strName, aCtrls);
    VCM::CString strValue;
    // A property key has 16 bits: the cast would turn ID 0x10005 into 5, the key of another field.
    if (field.nID <= 0xFFFF && aCtrls.GetCount() != 0 && GivesValue(aCtrls[0]) &&
        GetFieldValue(aCtrls[0], field, strValue))
      values.SetString(static_cast<uint16_t>(field.nID), strValue);
  }
  m_bQuiet = false;
  return values;
}

void CUserIssueXRCPanel::ApplyConditions()
{
  // A fill can raise the same events as an edit, and conditions judged then would see a
  // half-filled form.
  if (m_bPopulating || !m_bFormLoaded)
    return;
  m_tConditions.SetFieldValues(GetScreenValues());
  if (!m_tConditions.UpdateConditions(m_tIssue.nTypeId))
    return;
  if (m_tConditions.GetChangedModifyFields(m_anBoundFieldIDs, m_abModifiable) &&
      m_tConditions.GetChangedVisibleFields(m_anBoundFieldIDs, m_abVisible))
    HandleFieldCondition();
}

// The event carries only a window ID, so each mandatory name is turned into its XRC ID until one
// matches. All controls of that field get their mark updated.
void CUserIssueXRCPanel::UpdateMandatoryLabels(int nWindowID)
{
  for (int i = 0; i < m_astrMandatory.GetCount(); ++i)
  {
    if (wxXmlResource::GetXRCID(m_astrMandatory[i]) != nWindowID)
      continue;
    VCM::CArray<wxWindow*> aCtrls;
    GetWindowsForField(this, m_astrMandatory[i], aCtrls);
    for (int c = 0; c < aCtrls.GetCount(); ++c)
      UpdateControlLabel(aCtrls[c]);
    return;
  }
}

void CUserIssueXRCPanel::OnText(wxCommandEvent& event)
{
  event.Skip();
  // Tested here as well as in ApplyConditions, since the mandatory marks below have no guard of
  // their own.
  if (m_bPopulating)
    return;
  ApplyConditions();
  UpdateMandatoryLabels(event.GetId());
}

void CUserIssueXRCPanel::OnComboChanged(wxCommandEvent& event)
{
  event.Skip();
  ApplyConditions();
}

void CUserIssueXRCPanel::OnDatePickerChanged(wxDateEvent& event)
{
  event.Skip();
  ApplyConditions();
}

void CUserIssueXRCPanel::OnCalendarChanged(wxCalendarEvent& event)
{
  event.Skip();
  ApplyConditions();
}

// Fills the field's other controls with the chosen values, each by its
// field's value type.
void CUserIssueXRCPanel::RefillField(const VRO::TIssueField& field, const VCM::CString& strValue)
{
  VCM::CArray<wxWindow*> aCtrls;
  GetWindowsForField(this, field.strName, aCtrls);
  for (int c = 0; c < aCtrls.GetCount(); ++c)
  {
    // The fills append rows: cleared first, a list or combo box is not
    // doubled.
    if (wxListCtrl* pList = dynamic_cast<wxListCtrl*>(aCtrls[c]))
      pList->DeleteAllItems();
    else if (wxComboBox* pCombo = dynamic_cast<wxComboBox*>(aCtrls[c]))
      pCombo->Clear();
    if (field.eValueType == VDB::issueValueEnumeration)
      PopulateCustomField(field, aCtrls[c], strValue);
    else if (field.eValueType == VDB::issueValueUsers)
      PopulateUsersField(field, aCtrls[c], strValue);
  }
}

void CUserIssueXRCPanel::OnButton(wxCommandEvent& event)
{
  unsigned int nFieldID = 0;
  if (!m_mapButtonFields.GetAt(event.GetId(), nFieldID))
  {
    event.Skip();
    return;
  }
  VRM::CConnectionProxy* pProxy = GetConnectionProxy();
  TConnection connection = pProxy != nullptr ? pProxy->GetConnectionOnline() : TConnection();
  VRO::CIssueFieldEnum* pFields = connection.IsOk() ? connection->GetIssueFieldEnum() : nullptr;
  VRO::TIssueField field;
  wxWindow* pButton = FindWindow(event.GetId());
  if (pFields == nullptr || !pFields->GetByID(nFieldID, field) || pButton == nullptr)
    return;
  VCM::CArray<wxWindow*> aCtrls;
  GetWindowsForField(this, field.strName, aCtrls);
  VCM::CString strCurrent;
  // With no control found for the field, the button's stored text is the current value. Otherwise
  // the first control is read, and the button's store is brought in line with it before the dialog
  // opens.
  if (aCtrls.GetCount() == 0)
    m_mapButtonValues.GetAt(event.GetId(), strCurrent);
  else if (GetFieldValue(aCtrls[0], field, strCurrent))
    SetFieldValue(pButton, field, strCurrent);
  CXRCIssueFieldSelDlg dialog(this, m_pFactory, field, strCurrent);
  if (dialog.ShowModal() != wxID_OK)
    return;
  const VCM::CString strChosen = dialog.GetValues();
  SetFieldValue(pButton, field, strChosen);
  // The field as the server holds it now, with any values just edited.
  if (!pFields->GetByID(nFieldID, field))
    return;
  // With the flag up, events raised by the refill do not reach the conditions; they are judged
  // once afterwards, on the finished form.
  m_bPopulating = true;
  RefillField(field, dialog.GetValues());
  m_bPopulating = false;
  ApplyConditions();
}

} // namespace VWX
} // namespace KOLVEX
