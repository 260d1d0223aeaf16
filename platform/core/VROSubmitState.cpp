/*
 * Sends a workspace's local changes, or the clobber of a stream folder, to the server and turns
 * the outcome into a status or a bool. Both SubmitToServer overloads lead to Submit, which runs a
 * CWorkspaceSubmitter over the workspace from SetWorkspace, tells the user which issue action was
 * refused and notes the new changeset in the workspace. The longer overload shows the call to the
 * test hook first, whose answer can end it there or make a later Release throw. A clobber needs no
 * workspace and goes out as one remote call.
 */
#include "VROSubmitState.h"

#include "VRMIConnectionProxyBase.h"
#include "VRMServerDisconnected.h"
#include "VROIssueRecordCodec.h"
#include "VRORemoteCall.h"
#include "VRWLocalChanges.h"
#include "VRWWorkspaceSubmitter.h"
#include "kolvex/wire/WIREEncodeError.h"
#include "kolvex/wire/WIRERecordCodec.h"

#include <mutex>

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CSubmitState, VRM::CMsgTarget);

namespace {

// The server reads a stream folder from the stream's root down, without a
// leading separator.
VCM::CString StreamFolder(const VCM::CFilePath& path)
{
  VCM::CString strPath = path.GeneratePath(L'/');
  return strPath.StartsWith(L"/") ? VCM::CString(strPath.Mid(1)) : strPath;
}

// The issue arrays as the submit sends them: false when they do not pair
// up or an issue does not encode, and nothing is sent.
bool IssueActions(const VCM::CArray<TIssue>& aIssues, const VCM::CArray<unsigned int>* pActions,
                  const VCM::CArray<unsigned int>* pOwners, const VCM::CString& strIssueText,
                  const VCM::CString& strHours, VRW::CWorkspaceSubmitter::TIssueActions& actions)
{
  // A missing action array fails like one of the wrong length: two issues with one action are
  // refused. A missing owner array passes, and each issue then gets owner 0 below.
  if (pActions == nullptr || pActions->GetCount() != aIssues.GetCount() ||
      (pOwners != nullptr && pOwners->GetCount() != aIssues.GetCount()))
    return false;
  try
  {
    for (int i = 0; i < aIssues.GetCount(); ++i)
    {
      WIRE::TIssueRecord record = CIssueRecordCodec::ToWire(aIssues[i]);
      // The encoding is a trial: aBytes is thrown away and the record itself is kept. An issue
      // that does not encode is thus found before any request goes out.
      std::vector<uint8_t> aBytes;
      WIRE::CWriter out(aBytes);
      if (!WIRE::CRecordCodec::Put(out, record))
        return false;
      // The three arrays stay parallel: entry i of each belongs to issue i. After a failure they
      // may hold the issues before the bad one, so the caller must not send them.
      actions.aIssues.push_back(std::move(record));
      actions.aActions.push_back((*pActions)[i]);
      actions.aOwners.push_back(pOwners != nullptr ? (*pOwners)[i] : 0);
    }
    actions.strDescription = strIssueText.ToUTF8String();
    actions.strHours = strHours.ToUTF8String();
  }
  catch (const WIRE::EEncodeError&)
  {
    return false;
  }
  return true;
}

// Guards s_fnHook, which all submit states share and any thread may set or read.
std::mutex s_hookMutex;
CSubmitState::THook s_fnHook;

// Returns a copy, so the hook runs with the mutex free: it may call SetHook itself without a
// deadlock, and a submit that has taken its copy is not disturbed by a change.
CSubmitState::THook Hook()
{
  std::lock_guard<std::mutex> lock(s_hookMutex);
  return s_fnHook;
}

} // namespace

void CSubmitState::SetHook(THook fnHook)
{
  std::lock_guard<std::mutex> lock(s_hookMutex);
  s_fnHook = std::move(fnHook);
}

CSubmitState::CSubmitState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

uint8_t CSubmitState::ClobberStreamFolder(unsigned int& nChangesetID, const VCM::CString& strDescription,
                                          unsigned int nSourceStreamID, unsigned int nSourceChangesetID,
                                          const VCM::CFilePath& sourcePath, unsigned int nTargetStreamID,
                                          const VCM::CFilePath& targetPath, bool bFlag,
                                          const VCM::CString& strDisplayText,
                                          const VCM::CArray<unsigned int>& aNumbers)
{
  VCM::CBuffer arguments;
  arguments.Add(strDescription);
  arguments.Add(static_cast<uint32_t>(nSourceStreamID));
  arguments.Add(static_cast<uint32_t>(nSourceChangesetID));
  arguments.Add(StreamFolder(sourcePath));
  arguments.Add(static_cast<uint32_t>(nTargetStreamID));
  arguments.Add(StreamFolder(targetPath));
  arguments.Add(bFlag);
  arguments.Add(strDisplayText);
  // The count goes ahead of the numbers: 7 and 9 travel as 2, 7, 9, and an empty array as a lone
  // 0.
  arguments.Add(static_cast<uint32_t>(aNumbers.GetCount()));
  for (int i = 0; i < aNumbers.GetCount(); ++i)
    arguments.Add(static_cast<uint32_t>(aNumbers[i]));
  VCM::CBuffer reply;
  const uint8_t nStatus = CRemoteCall::Status(*this, METHOD_CLOBBER_STREAM_FOLDER, arguments, reply);
  uint32_t nNew = 0;
  // An ID is read only after success and only when its four bytes are there. In every other case
  // the caller's nChangesetID is overwritten with 0.
  if (nStatus == CLOBBER_OK && reply.GetUnreadSize() >= 4)
    reply.Get(nNew);
  nChangesetID = nNew;
  return nStatus;
}

bool CSubmitState::SubmitToServer(const VCM::CString& strDescription, const VCM::CArray<unsigned int>* pItems,
                                  bool bKeepCheckedOut, unsigned int* pChangesetID, uint8_t* pStatus)
{
  uint32_t nChangesetID = 0;
  const uint8_t nStatus = Submit(strDescription, pItems, nullptr, bKeepCheckedOut, &nChangesetID);
  if (pChangesetID != nullptr)
    *pChangesetID = nChangesetID;
  if (pStatus != nullptr)
    *pStatus = nStatus;
  // The bool says "not submitted": status 0 gives false, while 6 for a locked file gives true,
  // with the 6 in *pStatus.
  return nStatus != CRemoteCall::STATUS_OK;
}

uint8_t CSubmitState::Submit(const VCM::CString& strDescription, const VCM::CArray<unsigned int>* pItems,
                             const VRW::CWorkspaceSubmitter::TIssueActions* pIssues, bool bKeepCheckedOut,
                             uint32_t* pChangesetID)
{
  uint32_t nChangesetID = 0;
  uint8_t nStatus = CRemoteCall::STATUS_NO_REPLY;
  VDB::TChangeRecord change;
  // IsOk is tested before the lookup, which dereferences the workspace. A changeset text that is
  // not found leaves bKnown false: no submitter runs and the status stays STATUS_NO_REPLY.
  const bool bKnown = m_strChange.empty() || (m_tWorkspace.IsOk() && VRW::CLocalChanges(*m_tWorkspace.GetObject())
                                                                       .FindChange(m_strChange, change));
  if (m_tWorkspace.IsOk() && bKnown)
  {
    VRW::CWorkspaceSubmitter submitter(*m_tWorkspace.GetObject(), *this);
    // Without a changeset text, change was never filled in, so 0 is passed in place of its
    // ChangeID.
    nStatus = submitter.Submit(strDescription, m_strChange.empty() ? 0 : change.ChangeID, pItems, bKeepCheckedOut,
                               nChangesetID, pIssues);
    VRW::CWorkspaceSubmitter::TRefusedAction refused;
    const bool bRefused = nStatus != CRemoteCall::STATUS_OK && submitter.GetRefusedAction(refused);
    // The first case that fits gives the message: an issue not fully merged, then a required issue
    // type, then the general text. Without a proxy nothing is shown and the status alone tells of
    // the refusal.
    if (bRefused && GetProxy() != nullptr && nStatus == VRW::CWorkspaceSubmitter::STATUS_NOT_FULLY_MERGED)
      GetProxy()->DoDisplayErrorMsg(L"The changeset was not submitted: issue '%s' still has changesets that are not "
                                    L"merged into the stream.",
                                    wxString::FromUTF8(refused.strRef.c_str()).wc_str());
    else if (bRefused && GetProxy() != nullptr && !refused.strRequiredType.empty())
      GetProxy()->DoDisplayErrorMsg(L"The changeset was not submitted: it must be submitted with an active issue of "
                                    L"type %s.",
                                    wxString::FromUTF8(refused.strRequiredType.c_str()).wc_str());
    else if (bRefused && GetProxy() != nullptr)
      GetProxy()->DoDisplayErrorMsg(L"The changeset was not submitted: the action '%s' on issue '%s' was refused.",
                                    wxString::FromUTF8(refused.strAction.c_str()).wc_str(),
                                    wxString::FromUTF8(refused.strRef.c_str()).wc_str());
  }
  // The workspace is used untested because a success status comes only from the submitter, which
  // ran with a workspace present. That rests on nStatus starting as something other than
  // STATUS_OK.
  if (nStatus == CRemoteCall::STATUS_OK)
    m_tWorkspace.GetObject()->NoteSubmitted(nChangesetID);
  if (pChangesetID != nullptr)
    *pChangesetID = nChangesetID;
  return nStatus;
}

bool CSubmitState::SubmitToServer(const VCM::CString& strDescription, const VCM::CArray<unsigned int>* pItems,
                                  VCM::CArray<TIssue>* pIssues, VCM::CArray<unsigned int>* pActions,
                                  VCM::CArray<unsigned int>* pOwners, const VCM::CString& strIssueText,
                                  const VCM::CString& strHours)
{
  // The copy is tested and called in one scope; with no hook set it is empty and the real submit
  // follows directly.
  if (const THook fnHook = Hook())
  {
    TSubmitCall call;
    call.strDescription = strDescription;
    // The flags keep null apart from empty: a null pItems submits every item, an array without
    // entries names none, and aItems is empty for both.
    call.bHasItems = pItems != nullptr;
    if (pItems != nullptr)
      call.aItems = *pItems;
    call.bHasIssues = pIssues != nullptr;
    call.nIssues = pIssues != nullptr ? pIssues->GetCount() : 0;
    call.bHasActions = pActions != nullptr;
    call.bHasOwners = pOwners != nullptr;
    call.strIssueText = strIssueText;
    call.strHours = strHours;
    const THookAnswer nAnswer = fnHook(call);
    // Each hooked call sets this afresh, so an earlier HOOK_GO_ON_THEN_DROP does not outlast a
    // later answer. The submit below still runs for real; the throw waits for Release.
    m_bDropOnRelease = nAnswer == HOOK_GO_ON_THEN_DROP;
    // HOOK_COMPLETED returns false and HOOK_REFUSED true, matching the real submit's results, and
    // nothing is sent.
    if (nAnswer != HOOK_GO_ON && !m_bDropOnRelease)
      return nAnswer == HOOK_REFUSED;
  }
  // Without issues the plain submit is enough; actions, owners, issue text and hours are then not
  // looked at.
  if (pIssues == nullptr || pIssues->GetCount() == 0)
    return SubmitToServer(strDescription, pItems);
  VRW::CWorkspaceSubmitter::TIssueActions actions;
  if (!IssueActions(*pIssues, pActions, pOwners, strIssueText, strHours, actions))
    return true;
  return Submit(strDescription, pItems, &actions, false, nullptr) != CRemoteCall::STATUS_OK;
}

void CSubmitState::Release()
{
  if (m_bDropOnRelease)
  {
    // Cleared before the throw, so the lost connection is raised once and a second Release goes
    // through to the remote call.
    m_bDropOnRelease = false;
    throw VRM::EServerDisconnected();
  }
  CRemoteCall::Release(*this);
}

} // namespace VRO
} // namespace KOLVEX
