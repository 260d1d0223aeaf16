// The access tables the server sends after login and the permission
// questions answered from them.

#include "VRMConnectionImpl.h"

#include "VDBPermission.h"
#include "VROGroupEnum.h"
#include "VROStreamDataUser.h"

namespace KOLVEX {
namespace VRM {

void CConnectionImpl::OnUserAccess(VCM::CBuffer& msg)
{
  uint32_t nUserAccess = 0, nConnectionAccess = 0;
  msg.Get(m_nUserID);
  msg.Get(nUserAccess);
  msg.Get(nConnectionAccess);
  if (m_pProxy != nullptr && !m_pProxy->IsServerVersionAtLeast(2005, 4, true))
  {
    ShowWarning(L"You must upgrade the server for issue support");
    nConnectionAccess &= ~CONNECTION_ACCESS_ISSUES;
  }
  m_nUserAccess = nUserAccess;
  m_nConnectionAccess = nConnectionAccess;
}

void CConnectionImpl::OnFileAccessTable(VCM::CBuffer& msg)
{
  ReadAccessTable(msg, m_aFileAccessUsers, m_aFileAccessPermissions);
}

void CConnectionImpl::OnStreamAccessTable(VCM::CBuffer& msg)
{
  ReadAccessTable(msg, m_aStreamAccessUsers, m_aStreamAccessPermissions);
}

// The count is the peer's: entries are read one by one into temporaries, so
// a count beyond the message ends in a decode error with the old table kept
// and nothing sized from it.
void CConnectionImpl::ReadAccessTable(VCM::CBuffer& msg, VCM::CArray<unsigned int>& aUsers,
                                      VCM::CArray<unsigned int>& aPermissions)
{
  uint32_t nCount = 0;
  msg.Get(nCount);
  VCM::CArray<unsigned int> aNewUsers(0);
  VCM::CArray<unsigned int> aNewPermissions(0);
  for (uint32_t i = 0; i < nCount; ++i)
  {
    uint32_t nUser = 0, nPermission = 0;
    msg.Get(nUser);
    msg.Get(nPermission);
    aNewUsers.Add(nUser);
    aNewPermissions.Add(nPermission);
  }
  aUsers.RemoveAll(false);
  aPermissions.RemoveAll(false);
  for (int i = 0; i < aNewUsers.GetCount(); ++i)
  {
    aUsers.Add(aNewUsers[i]);
    aPermissions.Add(aNewPermissions[i]);
  }
}

bool CConnectionImpl::HaveFolderPermission(VDB::TPermission permission)
{
  return HavePermission(m_aFileAccessUsers, m_aFileAccessPermissions, permission);
}

bool CConnectionImpl::HaveStreamPermission(VDB::TPermission permission)
{
  return HavePermission(m_aStreamAccessUsers, m_aStreamAccessPermissions, permission);
}

bool CConnectionImpl::HavePermission(const VCM::CArray<unsigned int>& aUsers,
                                     const VCM::CArray<unsigned int>& aPermissions, uint32_t nPermission)
{
  for (int i = 0; i < aUsers.GetCount() && i < aPermissions.GetCount(); ++i)
  {
    if ((aPermissions[i] & nPermission) != 0 && EntryApplies(aUsers[i]))
      return true;
  }
  return false;
}

bool CConnectionImpl::EntryApplies(unsigned int nEntryUser)
{
  if (nEntryUser == 0 || nEntryUser == m_nUserID)
    return true;
  // Held while it is asked: the fetch pumps the connection, and a release
  // of its handle must not free it under us.
  VRW::TObjectInvokeRef<CMsgTarget> groups = m_tGroupEnum;
  VRO::CGroupEnum* pGroups = wxDynamicCast(groups.GetObject(), VRO::CGroupEnum);
  VRO::TGroup group;
  return pGroups != nullptr && pGroups->GetByID(nEntryUser, group) && group.aMemberIDs.Find(m_nUserID);
}

VRO::TStreamDataUser CConnectionImpl::GetStreamDataUser(const unsigned int& nPermissions)
{
  struct TRight
  {
    uint32_t nBit;
    void (VRO::TStreamDataUser::*pfnSet)(bool);
  };
  static const TRight s_aRights[] = {
    {0x100000, &VRO::TStreamDataUser::SetProjectUser},   {0x800000, &VRO::TStreamDataUser::SetTaskAdmin},
    {0x1000000, &VRO::TStreamDataUser::SetProjectAdmin}, {0x4000000, &VRO::TStreamDataUser::SetTaskUser},
    {0x10000000, &VRO::TStreamDataUser::SetTaskCreator},
  };
  VRO::TStreamDataUser user(m_nUserID, m_aUserGroupMap);
  for (const TRight& right : s_aRights)
    (user.*right.pfnSet)((nPermissions & right.nBit) != 0);
  return user;
}

} // namespace VRM
} // namespace KOLVEX
