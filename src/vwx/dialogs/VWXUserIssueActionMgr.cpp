/*
 * Carries an issue action from the permission question to the server's answer. DoAction looks up
 * the type, the action and the issue, puts the issue in m_tIssue and hands over to Perform, which
 * runs the sheet and sends the result. That member is the shared working copy: the sheet gets a
 * copy of it, the sheet's version replaces it, and ReadBack refreshes it after success.
 * CanDoAction and CheckMandatoryFields stand apart from this path; the sheet calls the latter
 * through its manager pointer. Enumerators opened from the repository view are released by the
 * method that opened them.
 */
#include "VWXUserIssueActionMgr.h"

#include "VRMIConnectionProxyBase.h"
#include "VROIssueAction.h"
#include "VROIssueActionEnum.h"
#include "VROIssueEnum.h"
#include "VROIssueField.h"
#include "VROIssueFieldEnum.h"
#include "VROIssueHistory.h"
#include "VROIssueHistoryEnum.h"
#include "VROIssueType.h"
#include "VROIssueTypeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROUser.h"
#include "VROUserEnum.h"
#include "VWXApplication.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssueActionPropSheet.h"

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t UNKNOWN_NAME[] = L"[UNKNOWN]";
const wchar_t CONSULT[] = L"\nPlease consult your issue setup manager.";
const wchar_t UNEXPECTED[] = L"An unexpected error occurred when attempting to add/modify the issue.";

// User 12, action 3, as owner gives "12:3:1". The colons keep user 1 with action 23 apart from
// user 12 with action 3, and the last part is needed because ownership can change the answer.
VCM::CString AnswerKey(unsigned int nUserID, unsigned int nActionID, bool bIsOwner)
{
  return VCM::CString(wxString::Format(L"%u:%u:%d", nUserID, nActionID, bIsOwner ? 1 : 0));
}

// Whether the operator entry grants the action to the user.
bool Grants(unsigned int nOperator, const VRO::TUser& user, bool bIsOwner)
{
  if (nOperator == VRO::N_EVERYONE_USER_ID)
    return true;
  if (nOperator == VRO::N_ISSUE_OWNER_USER_ID)
    return bIsOwner;
  // The same operator number is tried as a user ID and then as one of the user's group IDs.
  return nOperator == user.nID || user.aGroupIDs.Find(nOperator);
}

} // namespace

CUserIssueActionMgr::CUserIssueActionMgr(wxWindow* pParent, CReposNodeFactory* pFactory)
  : m_pParent(pParent), m_pFactory(pFactory)
{
}

CUserIssueActionMgr::~CUserIssueActionMgr() = default;

VRW::TObjectInvokeRef<VRM::CConnection> CUserIssueActionMgr::GetConnection() const
{
  // Each link of the chain may be null, and a break gives an empty reference, so callers test IsOk
  // before using it.
  VRO::CReposViewProxy* pRepos = m_pFactory != nullptr ? m_pFactory->GetReposView() : nullptr;
  VRM::IConnectionProxyBase* pProxy = pRepos != nullptr ? pRepos->GetProxy() : nullptr;
  return pProxy != nullptr ? pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
}

VRW::TObjectInvokeRef<VRO::CReposView> CUserIssueActionMgr::GetReposView() const
{
  VRO::CReposViewProxy* pRepos = m_pFactory != nullptr ? m_pFactory->GetReposView() : nullptr;
  return pRepos != nullptr ? pRepos->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
}

void CUserIssueActionMgr::Tell(const wxString& strText) const
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(strText), wxOK | wxICON_EXCLAMATION, m_pParent, VCM::CString(), VCM::CString());
}

bool CUserIssueActionMgr::CanDoAction(unsigned int nUserID, unsigned int nActionID, bool bIsOwner) const
{
  // The connection is tested before the cache, so without one the answer is false even when a true
  // answer is stored.
  VRW::TObjectInvokeRef<VRM::CConnection> connection = GetConnection();
  if (!connection.IsOk())
    return false;
  const VCM::CString strKey = AnswerKey(nUserID, nActionID, bIsOwner);
  bool bAnswer = false;
  if (m_mapAnswers.Lookup(strKey, bAnswer))
    return bAnswer;
  VRO::CIssueActionEnum* pActions = connection->GetIssueActionEnum();
  VRO::TIssueAction action;
  // This return and the one for an unknown user come before SetAt, so a failed lookup is tried
  // again on the next call.
  if (pActions == nullptr || !pActions->GetByID(nActionID, action))
    return false;
  VRO::CUserEnum* pUsers = connection->GetUserEnum();
  VRO::TUser user;
  if (pUsers == nullptr || !pUsers->GetByID(nUserID, user))
    return false;
  // The loop ends at the first operator that grants the action. An action with an empty operator
  // list is granted to nobody.
  for (int i = 0; i < action.anValidOperators.GetCount() && !bAnswer; ++i)
    bAnswer = Grants(action.anValidOperators[i], user, bIsOwner);
  // Refusals are stored as well as grants. A later change to the action or the user's groups is
  // not seen by this object for a key it has already answered.
  m_mapAnswers.SetAt(strKey, bAnswer);
  return bAnswer;
}

bool CUserIssueActionMgr::CheckMandatoryFields(const VRO::TIssueAction& action, const VRO::TIssue& issue) const
{
  VRW::TObjectInvokeRef<VRM::CConnection> connection = GetConnection();
  VRO::CIssueFieldEnum* pFields = connection.IsOk() ? connection->GetIssueFieldEnum() : nullptr;
  if (pFields == nullptr)
    return false;
  VRO::TIssueField field;
  unsigned int nPosition = 0;
  bool bMissing = false;
  // Leaving the loop at the first missing field keeps that field's data in the variable, and the
  // message below takes its name from there.
  for (bool b = pFields->GetFirst(action.nType, field, nPosition); b; b = pFields->GetNext(action.nType, field, nPosition))
  {
    VCM::CString strValue;
    // A field counts as missing when it is on the action's mandatory list and the issue either
    // gives no value for it or gives an empty one.
    bMissing = action.anMandatoryFields.Find(field.nID) &&
               (!issue.GetFieldValue(field.nID, strValue, true) || strValue.IsEmpty());
    if (bMissing)
      break;
  }
  if (!bMissing)
    return true;
  VRO::CIssueTypeEnum* pTypes = connection->GetIssueTypeEnum();
  VRO::TIssueType type;
  const bool bTypeFound = pTypes != nullptr && pTypes->GetByID(action.nType, type);
  const wxString strAction = action.nId == 0 ? wxString(UNKNOWN_NAME) : wxString(action.strName);
  const wxString strType = bTypeFound ? wxString(type.strName) : wxString(UNKNOWN_NAME);
  Tell(wxString::Format(L"The '%s' must be specified before you can %s the %s.", wxString(field.strName), strAction,
                        strType));
  return false;
}

unsigned int CUserIssueActionMgr::LastHistoryUser(VRO::CReposView& view, unsigned int nIssueID,
                                                  unsigned int nUserID) const
{
  VRW::TObjectInvokeRef<VRO::CIssueHistoryEnum> history = view.GetIssueHistoryEnum();
  if (!history.IsOk())
    return nUserID;
  VRO::TIssueHistory entry;
  // The parameter serves as the fallback and is overwritten by each entry, so the last one wins:
  // entries by users 4 and then 9 give 9. The ID test stops the walk if the enumerator moves on to
  // another issue.
  for (bool b = history->GetFirst(nIssueID, entry); b && entry.nIssueId == nIssueID; b = history->GetNext(entry))
    nUserID = entry.nUserId;
  history->Release();
  return nUserID;
}

void CUserIssueActionMgr::ReadBack(VRO::CReposView& view)
{
  VRW::TObjectInvokeRef<VRO::CIssueEnum> stored = view.GetIssueEnum(m_tIssue.nId);
  VRO::TIssue issue;
  if (!stored.IsOk())
    return;
  // The working issue is replaced only when the lookup succeeds; otherwise it stays as it was
  // sent.
  if (stored->GetByID(m_tIssue.nId, issue))
    m_tIssue = issue;
  stored->Release();
}

void CUserIssueActionMgr::UpdateMyIssues(VRO::CReposView& view) const
{
  // The factory is used without a null test because DoAction gets here only after obtaining a view
  // through it.
  CConnectionNodeFactory* pConnection = m_pFactory->GetConnectionFactory();
  const VCM::CString strFilter = pConnection != nullptr ? pConnection->GetMyIssuesFilter(false) : VCM::CString();
  if (!strFilter.IsEmpty())
    view.UpdateUserIssueTbl(strFilter);
}

bool CUserIssueActionMgr::DoAction(unsigned int nUserID, unsigned int nIssueTypeID, unsigned int nActionID,
                                   unsigned int& nIssueID, TActionType nType, const VCM::CProperties* pFieldValues)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetReposView();
  VRW::TObjectInvokeRef<VRM::CConnection> connection = GetConnection();
  if (!view.IsOk() || !connection.IsOk())
    return false;
  VRO::CReposView& tView = *view.operator->();
  VRO::CIssueTypeEnum* pTypes = connection->GetIssueTypeEnum();
  VRO::TIssueType type;
  if (pTypes == nullptr || !pTypes->GetByID(nIssueTypeID, type))
  {
    Tell(wxString(L"Unable to create/modify the issue because the issue type does not exist.") + CONSULT);
    return false;
  }
  VRO::CIssueActionEnum* pActions = connection->GetIssueActionEnum();
  VRO::TIssueAction action;
  if (pActions == nullptr || !pActions->GetByID(nActionID, action))
  {
    Tell(wxString(L"Unable to create/modify the issue because the issue action does not exist.") + CONSULT);
    return false;
  }
  // This is the user the sheet preselects as owner. If user 5 reviews a rejecting action and the
  // last history entry is by user 9, the sheet starts with user 9.
  unsigned int nSheetUserID = nUserID;
  if (nType == ACTION_REVIEW && action.bRejectChanges)
    nSheetUserID = LastHistoryUser(tView, nIssueID, nUserID);

  // The enumerator is also opened for ID 0, because a new issue is sent through it too.
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = tView.GetIssueEnum(nIssueID);
  if (nIssueID != 0)
  {
    VRO::TIssue issue;
    if (!issues.IsOk() || !issues->GetByID(nIssueID, issue))
    {
      // This early return bypasses the shared release below, so an open enumerator has to be
      // released here.
      if (issues.IsOk())
        issues->Release();
      Tell(wxString::Format(L"Unable to %s the issue because the issue does not exist.", wxString(action.strName)) +
           CONSULT);
      return false;
    }
    m_tIssue = issue;
  }
  else if (!issues.IsOk())
  {
    // Nothing to send the creation through: told as a refusal would be.
    Tell(wxString(UNEXPECTED) + CONSULT);
    return false;
  }
  else
  {
    m_tIssue = VRO::TIssue();
    m_tIssue.nTypeId = nIssueTypeID;
  }
  // The result is kept until the enumerator is released, so success, refusal and cancelling all
  // pass through the same release.
  const bool bDone = Perform(tView, issues, nSheetUserID, type, action, nType, pFieldValues);
  if (issues.IsOk())
    issues->Release();
  if (!bDone)
    return false;
  // The caller's ID is written only after success; a failed or cancelled action leaves it
  // untouched.
  nIssueID = m_tIssue.nId;
  UpdateMyIssues(tView);
  return true;
}

bool CUserIssueActionMgr::Perform(VRO::CReposView& view, VRW::TObjectInvokeRef<VRO::CIssueEnum>& issues,
                                  unsigned int nSheetUserID, const VRO::TIssueType& type,
                                  const VRO::TIssueAction& action, TActionType nType,
                                  const VCM::CProperties* pFieldValues)
{
  // Both ACTION_ALONE and ACTION_REVIEW are refused here, before the sheet is built.
  if (action.bRequiresChange && nType != ACTION_SUBMIT)
  {
    Tell(wxString::Format(L"Unable to %s '%s' because this action can only be performed when submitting a "
                          L"changeset.",
                          wxString(action.strName), wxString(m_tIssue.strRef)) +
         CONSULT);
    return false;
  }
  // The property set is replaced as a whole, not merged. It has to happen before the sheet copies
  // the issue, so that the check on a new issue sees these values.
  if (pFieldValues != nullptr)
    m_tIssue.propFields = *pFieldValues;

  CUserIssueActionPropSheet sheet(m_pParent, this, nSheetUserID, type, m_tIssue, action);
  // Cancelling and a refusal before showing end here alike, without a further message.
  if (sheet.RunPropertySheet() != wxID_OK)
    return false;
  // The sheet may have read the issue from the server again on OK, so its copy is the one to send.
  m_tIssue = sheet.GetIssue();
  if (issues->DoAction(m_tIssue, action.nId, sheet.GetEndUserID(), sheet.GetDescription(), sheet.GetTime()) != 0)
  {
    Tell(wxString(UNEXPECTED) + CONSULT);
    return false;
  }
  ReadBack(view);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
