#include "VROSubmitState.h"

#include "VRMServerDisconnected.h"
#include "VRORemoteCall.h"
#include "VRWLocalChanges.h"
#include "VRWWorkspaceSubmitter.h"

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

std::mutex s_hookMutex;
CSubmitState::THook s_fnHook;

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
  arguments.Add(static_cast<uint32_t>(aNumbers.GetCount()));
  for (int i = 0; i < aNumbers.GetCount(); ++i)
    arguments.Add(static_cast<uint32_t>(aNumbers[i]));
  VCM::CBuffer reply;
  const uint8_t nStatus = CRemoteCall::Status(*this, METHOD_CLOBBER_STREAM_FOLDER, arguments, reply);
  uint32_t nNew = 0;
  if (nStatus == CLOBBER_OK && reply.GetUnreadSize() >= 4)
    reply.Get(nNew);
  nChangesetID = nNew;
  return nStatus;
}

bool CSubmitState::SubmitToServer(const VCM::CString& strDescription, const VCM::CArray<unsigned int>* pItems,
                                  bool bKeepCheckedOut, unsigned int* pChangesetID, uint8_t* pStatus)
{
  uint32_t nChangesetID = 0;
  uint8_t nStatus = CRemoteCall::STATUS_NO_REPLY;
  VDB::TChangeRecord change;
  const bool bKnown = m_strChange.empty() || (m_tWorkspace.IsOk() && VRW::CLocalChanges(*m_tWorkspace.GetObject())
                                                                       .FindChange(m_strChange, change));
  if (m_tWorkspace.IsOk() && bKnown)
    nStatus = VRW::CWorkspaceSubmitter(*m_tWorkspace.GetObject(), *this)
                .Submit(strDescription, m_strChange.empty() ? 0 : change.ChangeID, pItems, bKeepCheckedOut,
                        nChangesetID);
  if (nStatus == CRemoteCall::STATUS_OK)
    m_tWorkspace.GetObject()->NoteSubmitted(nChangesetID);
  if (pChangesetID != nullptr)
    *pChangesetID = nChangesetID;
  if (pStatus != nullptr)
    *pStatus = nStatus;
  return nStatus != CRemoteCall::STATUS_OK;
}

bool CSubmitState::SubmitToServer(const VCM::CString& strDescription, const VCM::CArray<unsigned int>* pItems,
                                  VCM::CArray<TIssue>* pIssues, VCM::CArray<unsigned int>* pActions,
                                  VCM::CArray<unsigned int>* pOwners, const VCM::CString& strIssueText,
                                  const VCM::CString& strHours)
{
  if (const THook fnHook = Hook())
  {
    TSubmitCall call;
    call.strDescription = strDescription;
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
    m_bDropOnRelease = nAnswer == HOOK_GO_ON_THEN_DROP;
    if (nAnswer != HOOK_GO_ON && !m_bDropOnRelease)
      return nAnswer == HOOK_REFUSED;
  }
  if (pIssues != nullptr && pIssues->GetCount() > 0)
    return true;
  return SubmitToServer(strDescription, pItems);
}

void CSubmitState::Release()
{
  if (m_bDropOnRelease)
  {
    m_bDropOnRelease = false;
    throw VRM::EServerDisconnected();
  }
  CRemoteCall::Release(*this);
}

} // namespace VRO
} // namespace KOLVEX
