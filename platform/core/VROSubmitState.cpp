#include "VROSubmitState.h"

#include "VRORemoteCall.h"
#include "VRWWorkspaceSubmitter.h"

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

} // namespace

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
  if (m_tWorkspace.IsOk())
    nStatus = VRW::CWorkspaceSubmitter(*m_tWorkspace.GetObject(), *this)
                .Submit(strDescription, pItems, bKeepCheckedOut, nChangesetID);
  if (nStatus == CRemoteCall::STATUS_OK)
    m_tWorkspace.GetObject()->NoteSubmitted(nChangesetID);
  if (pChangesetID != nullptr)
    *pChangesetID = nChangesetID;
  if (pStatus != nullptr)
    *pStatus = nStatus;
  return nStatus != CRemoteCall::STATUS_OK;
}

void CSubmitState::Release()
{
  CRemoteCall::Release(*this);
}

} // namespace VRO
} // namespace KOLVEX
