// What the server tells the connection about the signed-in user after
// login: the access words, the repositories the user may see and the
// global access tables, with the permission questions answered from them
// and the changes of those tables.

#include "VRMConnectionImpl.h"

#include "TDBDatabaseError.h"
#include "VDBIterator.h"
#include "VDBPermission.h"
#include "VDBTransaction.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMServerInfo.h"
#include "VROGroupEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamDataUser.h"
#include "VROStreamEnum.h"

namespace KOLVEX {
namespace VRM {

namespace {

const uint16_t METHOD_SET_FILE_PERMISSIONS = 33;
const uint16_t METHOD_SET_STREAM_PERMISSIONS = 34;
const int REPOS_TRANSACTION_TIMEOUT_MS = 60000;
// Bit of a repository's flags: its issues may be used.
const uint32_t REPOS_FLAG_ISSUES = 0x2;

int IndexOfRepos(const VCM::CArray<VDB::TUserReposRecord>& aRepos, uint32_t nReposID)
{
  for (int i = 0; i < aRepos.GetCount(); ++i)
  {
    if (aRepos[i].ReposID == nReposID)
      return i;
  }
  return -1;
}

} // namespace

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
  if (m_pProxy != nullptr)
  {
    m_pProxy->SetUserAccess(nUserAccess);
    m_pProxy->SetConnectionAccess(nConnectionAccess);
  }
}

// The whole message is read before anything changes: a count the message
// cannot hold ends in a decode error with the old list kept.
void CConnectionImpl::SyncUserReposTbl(VCM::CBuffer& msg)
{
  uint32_t nConnectionID = 0;
  if (m_pProxy != nullptr)
  {
    CServerInfo registration = GetServerInfo();
    nConnectionID = registration.GetConnectionID();
  }
  VCM::CArray<VDB::TUserReposRecord> aReceived(0);
  ReadUserRepos(msg, nConnectionID, aReceived);
  if (!m_bRegistered)
  {
    // Emptied first: a repeated message would list every view twice.
    m_aUserRepos = aReceived;
    if (m_pProxy != nullptr)
      m_pProxy->NtfReposChange();
    return;
  }
  if (StoreUserRepos(nConnectionID, aReceived) && m_pProxy != nullptr)
    m_pProxy->NtfReposChange();
}

void CConnectionImpl::ReadUserRepos(VCM::CBuffer& msg, uint32_t nConnectionID,
                                    VCM::CArray<VDB::TUserReposRecord>& aRepos)
{
  uint16_t nCount = 0;
  msg.Get(nCount);
  for (uint16_t i = 0; i < nCount; ++i)
  {
    VDB::TUserReposRecord record;
    record.ConnectionID = nConnectionID;
    msg.Get(record.ReposID);
    msg.Get(record.ReposName);
    msg.Get(record.ReposFlags);
    if (m_bRegistered && m_pProxy != nullptr && !m_pProxy->IsServerVersionAtLeast(2005, 4, true))
    {
      ShowWarning(L"You must upgrade the server for issue support");
      record.ReposFlags &= ~REPOS_FLAG_ISSUES;
    }
    aRepos.Add(record);
  }
}

// True when the table changed and the change is committed. On a database
// error nothing is committed: the transaction aborts as it goes.
bool CConnectionImpl::StoreUserRepos(uint32_t nConnectionID, VCM::CArray<VDB::TUserReposRecord>& aReceived)
{
  CConnectDB* pDB = CConnectDB::GetDB();
  if (pDB == nullptr)
    return false;
  try
  {
    CConnectDBAutoAttach attach(pDB);
    VDB::CTransaction transaction(pDB, REPOS_TRANSACTION_TIMEOUT_MS);
    VDB::CIterator<VDB::TUserReposRecord> rows(pDB->GetUserReposTable(), 0, &transaction);
    bool bChanged = false;
    VDB::TUserReposRecord stored;
    stored.ConnectionID = nConnectionID;
    stored.ReposID = 0;
    for (bool bFound = rows.GetGTE(&stored, true); bFound && stored.ConnectionID == nConnectionID;
         bFound = rows.GetNext(&stored, true))
    {
      int nIndex = IndexOfRepos(aReceived, stored.ReposID);
      if (nIndex < 0)
      {
        rows.Delete(&stored);
        bChanged = true;
        continue;
      }
      VDB::TUserReposRecord received = aReceived[nIndex];
      if (received.ReposName != stored.ReposName || received.ReposFlags != stored.ReposFlags)
      {
        rows.Update(&received, false);
        bChanged = true;
      }
      aReceived.RemoveAt(nIndex, 1);
    }
    for (int i = 0; i < aReceived.GetCount(); ++i)
    {
      VDB::TUserReposRecord added = aReceived[i];
      rows.Add(&added, false);
      bChanged = true;
    }
    rows.Close();
    if (bChanged)
      transaction.Commit();
    else
      transaction.Abort();
    return bChanged;
  }
  catch (const TDB::EDatabaseError& error)
  {
    VCM::CString strError = error.GetErrorMessage();
    if (m_pProxy != nullptr)
      m_pProxy->DoDisplayWarningMsg(L"Handled exception when synchronising repository table (%s).", strError.wc_str());
    return false;
  }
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

unsigned char CConnectionImpl::SetFilePermissions(const VCM::CArray<unsigned int>& aUsers,
                                                  const VCM::CArray<unsigned int>& aPermissions)
{
  return SetAccessTable(false, aUsers, aPermissions);
}

unsigned char CConnectionImpl::SetStreamPermissions(const VCM::CArray<unsigned int>& aUsers,
                                                    const VCM::CArray<unsigned int>& aPermissions)
{
  return SetAccessTable(true, aUsers, aPermissions);
}

// The lists are copied first: the caller may pass the tables themselves,
// and a message 20 or 21 dispatched during the call replaces them.
unsigned char CConnectionImpl::SetAccessTable(bool bStreams, const VCM::CArray<unsigned int>& aUsers,
                                              const VCM::CArray<unsigned int>& aPermissions)
{
  const wchar_t* pszTable = bStreams ? L"stream" : L"file";
  VCM::CString strText;
  if (m_pProxy == nullptr || !m_pProxy->IsServerVersionAtLeast(2006, 2, true))
  {
    ShowWarning(strText.DoFormatUnicode(L"You must upgrade the server for global %s permissions", pszTable));
    return 1;
  }
  if (aUsers.GetCount() != aPermissions.GetCount())
  {
    ShowWarning(strText.DoFormatUnicode(L"Failed to update global %s permissions. Inconsistent users and permissions.",
                                        pszTable));
    return 1;
  }
  VCM::CArray<unsigned int> aNewUsers(aUsers);
  VCM::CArray<unsigned int> aNewPermissions(aPermissions);
  VCM::CBuffer payload;
  payload.Add(static_cast<uint32_t>(aNewUsers.GetCount()));
  for (int i = 0; i < aNewUsers.GetCount(); ++i)
  {
    payload.Add(static_cast<uint32_t>(aNewUsers[i]));
    payload.Add(static_cast<uint32_t>(aNewPermissions[i]));
  }
  VCM::CBuffer reply =
    MethodCall(bStreams ? METHOD_SET_STREAM_PERMISSIONS : METHOD_SET_FILE_PERMISSIONS, payload, false);
  uint8_t nStatus = 1;
  if (reply.GetUnreadSize() >= 1)
    reply.Get(nStatus);
  if (nStatus != 0)
    return nStatus;
  (bStreams ? m_aStreamAccessUsers : m_aFileAccessUsers) = aNewUsers;
  (bStreams ? m_aStreamAccessPermissions : m_aFileAccessPermissions) = aNewPermissions;
  ResetOnlineStreamEnums();
  return nStatus;
}

// Streams are fetched again with the new rights.
void CConnectionImpl::ResetOnlineStreamEnums()
{
  VRO::CReposViewProxy* pView = nullptr;
  unsigned int nPosition = 0;
  for (bool bFound = m_pProxy->GetFirstRepos(pView, nPosition); bFound;
       bFound = m_pProxy->GetNextRepos(pView, nPosition))
  {
    if (pView == nullptr)
      continue;
    VRW::TObjectInvokeRef<VRO::CReposView> view = pView->GetReposViewOnline();
    if (view.IsOk() && view->GetCachedStreamEnum() != nullptr)
      view->GetCachedStreamEnum()->Reset();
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
    if ((aPermissions[i] & nPermission) != 0 && EntryApplies(aUsers[i], aPermissions[i]))
      return true;
  }
  return false;
}

bool CConnectionImpl::EntryApplies(unsigned int nEntryID, unsigned int nMask)
{
  if (nEntryID == 0)
    return true;
  if ((nMask & VDB::permGroup) == 0)
    return nEntryID == m_nUserID;
  // Held while it is asked: the fetch pumps the connection, and a release
  // of its handle must not free it under us.
  VRW::TObjectInvokeRef<CMsgTarget> groups = m_tGroupEnum;
  VRO::CGroupEnum* pGroups = wxDynamicCast(groups.GetObject(), VRO::CGroupEnum);
  VRO::TGroup group;
  return pGroups != nullptr && pGroups->GetByID(nEntryID, group) && group.aMemberIDs.Find(m_nUserID);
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
