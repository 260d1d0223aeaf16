/*
 * Answers from two sources: CLocalChanges for this workspace's own changes and the workspace's
 * server file status for other users. Without a workspace each question is answered with false.
 */
#include "VRWLockProxy.h"

#include "VRWLocalChanges.h"
#include "VRWServerFileStatus.h"
#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VRW {

CLockProxy::CLockProxy(CWorkspace* pWorkspace) : m_tWorkspace(pWorkspace) {}

CLockProxy::~CLockProxy() {}

bool CLockProxy::IsFileBeingChanged(uint32_t nFileID, const VCM::CIdentity& /*identity*/, VCM::CString* pUsedBy,
                                    uint32_t* pChangeID, bool* pCheckedOut)
{
  // This return leaves the output parameters untouched, so a caller that reads them must set them
  // beforehand, as IsFileCheckedOut does.
  if (!m_tWorkspace.IsOk())
    return false;
  CServerFileStatus::TStatus status;
  // Filled independently of the return value: other users can be named while the file is in no
  // local changeset.
  if (pUsedBy != nullptr)
    *pUsedBy = m_tWorkspace.GetObject()->GetServerFileStatus().Get(nFileID, status) ? status.strUsedBy : VCM::CString();
  VDB::TChangeItemRecord item;
  const bool bChanged = CLocalChanges(*m_tWorkspace.GetObject()).FindItem(nFileID, item);
  if (pChangeID != nullptr)
    *pChangeID = bChanged ? item.nChangeID : 0;
  if (pCheckedOut != nullptr)
    *pCheckedOut = bChanged && item.bCheckedOut;
  return bChanged;
}

bool CLockProxy::IsFileCheckedOut(uint32_t nFileID)
{
  bool bCheckedOut = false;
  IsFileBeingChanged(nFileID, VCM::CIdentity(), nullptr, nullptr, &bCheckedOut);
  return bCheckedOut;
}

bool CLockProxy::IsFileLockedByOther(uint32_t nFileID, VCM::CString* pUser)
{
  CServerFileStatus::TStatus status;
  // A lock counts only when a user is named and it is not this user's own; otherwise pUser is
  // emptied.
  const bool bLocked = m_tWorkspace.IsOk() && m_tWorkspace.GetObject()->GetServerFileStatus().Get(nFileID, status) &&
                       !status.strLockUser.empty() && !status.bLockedByMe;
  if (pUser != nullptr)
    *pUser = bLocked ? status.strLockUser : VCM::CString();
  return bLocked;
}

} // namespace VRW
} // namespace KOLVEX
