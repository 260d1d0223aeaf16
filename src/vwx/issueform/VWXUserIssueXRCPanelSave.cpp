// Saving the form: the values collected field by field, an existing
// issue's changes sent, a new issue created through its type's creation
// action and linked under its parent.

#include "VWXUserIssueXRCPanel.h"

#include "VCMPropertyValue.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueEnum.h"
#include "VROIssueField.h"
#include "VROIssueFieldEnum.h"
#include "VROIssueType.h"
#include "VROIssueTypeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXIssueDlgFunctor.h"
#include "VWXReposNodeFactory.h"
#include "VWXRichTextCtrl.h"
#include "VWXUserIssueActionMgr.h"
#include "VWXUserIssueFilesCtrl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <optional>

namespace KOLVEX {
namespace VWX {

namespace {

// A static inside the function is built at its first use, so the observer can be set before other
// globals are ready. There is one for all panels; setting another replaces it, and an empty one
// switches it off.
CUserIssueXRCPanel::TModifyObserver& ModifyObserver()
{
  static CUserIssueXRCPanel::TModifyObserver fnObserver;
  return fnObserver;
}

// Without an application object there is nowhere to show the text, and it is dropped.
void Tell(const wxString& strText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(strText), wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

void CUserIssueXRCPanel::SetModifyObserver(TModifyObserver fnObserver)
{
  ModifyObserver() = std::move(fnObserver);
}

// Tells whether a control can be read back for its field. A button counts only once a value was
// stored for it, so one that was never bound adds no empty value to a save.
bool CUserIssueXRCPanel::GivesValue(wxWindow* pCtrl) const
{
  if (dynamic_cast<wxButton*>(pCtrl) != nullptr)
  {
    VCM::CString strStored;
    return m_mapButtonValues.GetAt(pCtrl->GetId(), strStored);
  }
  return dynamic_cast<wxTextCtrl*>(pCtrl) != nullptr || dynamic_cast<CRichTextCtrl*>(pCtrl) != nullptr ||
         dynamic_cast<wxComboBox*>(pCtrl) != nullptr || dynamic_cast<wxListCtrl*>(pCtrl) != nullptr ||
         dynamic_cast<wxCheckBox*>(pCtrl) != nullptr || dynamic_cast<wxDatePickerCtrl*>(pCtrl) != nullptr;
}

// Reads the first control of each field of the issue's type. The first refused value ends the
// collection, and values may by then hold the fields before it, so the caller must not use them
// after false.
bool CUserIssueXRCPanel::GetFieldValues(VCM::CProperties& values)
{
  VRM::CConnectionProxy* pProxy = GetConnectionProxy();
  TConnection connection = pProxy != nullptr ? pProxy->GetConnectionOnline() : TConnection();
  VRO::CIssueFieldEnum* pFields = connection.IsOk() ? connection->GetIssueFieldEnum() : nullptr;
  if (pFields == nullptr)
    return false;
  VRO::TIssueField field;
  unsigned int nPosition = 0;
  for (bool bMore = pFields->GetFirst(m_tIssue.nTypeId, field, nPosition); bMore;
       bMore = pFields->GetNext(m_tIssue.nTypeId, field, nPosition))
  {
    VCM::CArray<wxWindow*> aCtrls;
    GetWindowsForField(this, field.strName, aCtrls);
    // A link shows a value and gives none back.
    if (aCtrls.GetCount() == 0 || !GivesValue(aCtrls[0]))
      continue;
    VCM::CString strValue;
    if (!GetFieldValue(aCtrls[0], field, strValue))
      return false;
    // Larger IDs do not fit the 16-bit key and are not collected, though their text has been
    // checked above.
    if (field.nID <= 0xFFFF)
      values.SetString(static_cast<uint16_t>(field.nID), strValue);
  }
  return true;
}

// Nothing is sent until the connection, the view and all values have passed. The checks on
// m_pFactory and its view here are what SaveExisting and SaveNew rely on when they use both
// without testing them.
bool CUserIssueXRCPanel::SaveIssue()
{
  // Without the server nothing can be sent: the user is told, and keeps
  // what was typed.
  VRM::CConnectionProxy* pProxy = GetConnectionProxy();
  TConnection connection = pProxy != nullptr ? pProxy->GetConnectionOnline() : TConnection();
  VRO::CReposViewProxy* pView = m_pFactory != nullptr ? m_pFactory->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    connection.IsOk() && pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!connection.IsOk() || !view.IsOk())
  {
    Tell(L"The issue was not saved: the server is not connected.");
    return false;
  }
  VCM::CProperties values;
  if (!GetFieldValues(values))
    return false;
  // The issue ID decides, and SaveNew fills it in from the created issue. If the attachments then
  // fail, the next OK finds an ID and goes through SaveExisting, so no second issue is created.
  bool bSaved = m_tIssue.nId != 0 ? SaveExisting(connection, values) : SaveNew(connection, values);
  // The attachments go once the issue is saved, under its ID; a refusal
  // keeps them waiting and the window open for another OK.
  if (bSaved && m_pFilesCtrl != nullptr && !m_pFilesCtrl->CommitPending(m_tIssue.nId))
  {
    Tell(L"Failed to commit issue file changes");
    bSaved = false;
  }
  // Told last, with m_tIssue up to date, and only when both the values and the attachments went
  // through.
  if (bSaved && m_pFunctor != nullptr)
    m_pFunctor->Implement(m_tIssue);
  return bSaved;
}

// Only what the user changed goes to the server: a field changed by someone
// else meanwhile keeps that change.
bool CUserIssueXRCPanel::SaveExisting(TConnection, const VCM::CProperties& values)
{
  // The copy keeps the issue's ID and other data for the server, while its fields are emptied to
  // take just the differences.
  VRO::TIssue changed = m_tIssue;
  changed.propFields.Clear();
  for (const auto& entry : values.GetValues())
  {
    // m_propFilled is the baseline to compare with. If it holds Status "Open" and Priority "Low"
    // and the form now gives "Open" and "High", only Priority is sent. A field missing from the
    // baseline counts as changed.
    const std::optional<VCM::CPropertyValue> pFilled = m_propFilled.GetRaw(entry.first);
    if (!pFilled || *pFilled != entry.second)
      changed.propFields.SetRaw(entry.first, entry.second);
  }
  // Nothing to send still counts as saved, so SaveIssue goes on to the attachments.
  if (changed.propFields.GetCount() == 0)
    return true;
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pFactory->GetReposView()->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues =
    view.IsOk() ? view->GetIssueEnum() : VRW::TObjectInvokeRef<VRO::CIssueEnum>();
  // The observer sees the reduced issue, and sees it before the server has accepted anything.
  if (ModifyObserver())
    ModifyObserver()(changed);
  const bool bSaved = issues.IsOk() && issues->ModifyIssueFieldValues(changed) == 0;
  if (issues.IsOk())
    issues->Release();
  if (!bSaved)
  {
    Tell(wxString::Format(
      L"An unexpected error occurred when attempting to update issue %d.\nPlease consult your issue setup manager.",
      static_cast<int>(m_tIssue.nId)));
    return false;
  }
  // The accepted values become the new baseline, so another save does not send them again. After a
  // failure the baseline stays, and the same differences are found at the next try.
  for (const auto& entry : changed.propFields.GetValues())
  {
    m_tIssue.propFields.SetRaw(entry.first, entry.second);
    m_propFilled.SetRaw(entry.first, entry.second);
  }
  return true;
}

// Creation runs through the type's creation action, which receives the collected values. The issue
// is then read back, so the panel holds what the server made of it and not just what was typed.
bool CUserIssueXRCPanel::SaveNew(TConnection connection, const VCM::CProperties& values)
{
  VRO::CIssueTypeEnum* pTypes = connection->GetIssueTypeEnum();
  VRO::TIssueType type;
  if (pTypes == nullptr || !pTypes->GetByID(m_nIssueTypeID, type))
  {
    Tell(L"Failed to create new issue. Unable to enumerate issue type.");
    return false;
  }
  CUserIssueActionMgr manager(this, m_pFactory);
  // Starts at 0, since SaveIssue comes here only for an issue without an ID. What it holds after
  // DoAction picks the issue to read back.
  unsigned int nIssueID = m_tIssue.nId;
  if (!manager.DoAction(m_nUserID, m_nIssueTypeID, type.nCreationAction, nIssueID, CUserIssueActionMgr::ACTION_ALONE,
                        &values))
    return false;
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pFactory->GetReposView()->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues =
    view.IsOk() ? view->GetIssueEnum(nIssueID) : VRW::TObjectInvokeRef<VRO::CIssueEnum>();
  if (!issues.IsOk())
    return true;
  VRO::TIssue created;
  unsigned int nPosition = 0;
  if (issues->GetFirst(created, nPosition))
  {
    // Issue and baseline are both replaced by the created issue, so a later save compares with the
    // values the server holds.
    m_tIssue = created;
    m_propFilled = created.propFields;
    CApplication* pApp = CApplication::GetInstance();
    if (CFrame* pFrame = pApp != nullptr ? pApp->GetFrame() : nullptr)
      pFrame->DisplayInfoMsg(
        wxString::Format(L"The %s '%s' was created", type.strName.wc_str(), created.strRef.ToString().wc_str()));
  }
  // Uses the enumeration just opened, so it has to come before the Release, and after m_tIssue has
  // received its new ID.
  LinkToParent(*issues.GetObject());
  issues->Release();
  return true;
}

// A refused link leaves the new issue where it is: it was created all the
// same.
void CUserIssueXRCPanel::LinkToParent(VRO::CIssueEnum& issues)
{
  // A parent ID of 0 means there is no parent to link to, and an issue ID of 0 means the new issue
  // was not read back.
  if (m_tIssue.nId == 0 || m_nParentIssueID == 0)
    return;
  VCM::CArray<unsigned int> aChildren;
  aChildren.Add(m_tIssue.nId);
  const uint8_t nResult = issues.AddIssueChildren(m_nParentIssueID, aChildren);
  // Result 0 is success and 4 is a missing permission, which gets its own message; any other
  // result sends the user to the event log.
  if (nResult == 4)
    Tell(L"Failed to make new issue a child. You do not have permission to create child issues for the parent issue.");
  else if (nResult != 0)
    Tell(L"Failed to make new issue a child. Check the event log.");
}

} // namespace VWX
} // namespace KOLVEX
