/*
 * Combines what the local change items and the server's lock status say of a file into state bits.
 * The constructor copies the items into a map once, so an object shows the changesets as they were
 * when it was made, while the server status is looked up at each call. Bits joins both sources,
 * and Snapshot uses the items to choose what a file is compared with.
 */
#include "VRWChangeStates.h"

#include "VROFileEnum.h"
#include "VRWLocalChanges.h"
#include "VRWServerFileStatus.h"
#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VRW {

CChangeStates::CChangeStates(CWorkspace& workspace) : m_workspace(workspace)
{
  for (const VDB::TChangeItemRecord& item : CLocalChanges(workspace).Items(0))
    m_mapItems[item.nItemID] = item;
}

const VDB::TChangeItemRecord* CChangeStates::Find(uint32_t nFileID) const
{
  const auto it = m_mapItems.find(nFileID);
  return it == m_mapItems.end() ? nullptr : &it->second;
}

uint32_t CChangeStates::Bits(uint32_t nFileID, VCM::CString* pUsedBy) const
{
  const VDB::TChangeItemRecord* pItem = Find(nFileID);
  return (pItem != nullptr ? ItemBits(*pItem) : 0) | ServerBits(m_workspace, nFileID, pUsedBy);
}

// Having an item at all gives 32. A checked-out edit thus yields 32 + 1 = 33, and an added file
// not checked out 32 + 16 = 48.
uint32_t CChangeStates::ItemBits(const VDB::TChangeItemRecord& item)
{
  uint32_t nBits = VRO::CFileEnum::STATE_BEING_CHANGED;
  if (item.bCheckedOut)
    nBits |= VRO::CFileEnum::STATE_CHECKED_OUT;
  if (item.nType == VDB::TChangeItemRecord::TYPE_ADD)
    nBits |= VRO::CFileEnum::STATE_BEING_ADDED;
  return nBits;
}

// My own lock is tested first, so the two lock bits are never set together. Without a status from
// the server the result is 0 and *pUsedBy keeps its old value.
uint32_t CChangeStates::ServerBits(CWorkspace& workspace, uint32_t nFileID, VCM::CString* pUsedBy)
{
  uint32_t nBits = 0;
  CServerFileStatus::TStatus status;
  if (workspace.GetServerFileStatus().Get(nFileID, status))
  {
    if (status.bLockedByMe)
      nBits |= VRO::CFileEnum::STATE_LOCKED_BY_ME;
    else if (!status.strLockUser.empty())
      nBits |= VRO::CFileEnum::STATE_LOCKED_BY_OTHER;
    if (pUsedBy != nullptr)
      *pUsedBy = status.strUsedBy;
  }
  return nBits;
}

bool CChangeStates::Snapshot(const VDB::TFileRecord& file, CModifiedScan::TSnapshot& snapshot) const
{
  const VDB::TChangeItemRecord* pItem = Find(file.FileID);
  if (pItem != nullptr && (pItem->bCheckedOut || pItem->nType == VDB::TChangeItemRecord::TYPE_ADD))
    return false;
  snapshot.row.nFileID = file.FileID;
  // After a local check-in the file on disk matches that revision and no longer the downloaded
  // one, so hash and stamp must both come from the item.
  snapshot.row.bLocalRevision = pItem != nullptr && pItem->nLocalRevision > 0;
  if (snapshot.row.bLocalRevision)
  {
    snapshot.strSHA1 = pItem->strLocalSHA1.ToUTF8String();
    snapshot.stamp = CFileStamp::Decode(pItem->strLocalStamp);
  }
  else
  {
    snapshot.strSHA1 = file.SHA1.ToUTF8String();
    snapshot.stamp = CFileStamp::Decode(file.Stamp);
  }
  return true;
}

} // namespace VRW
} // namespace KOLVEX
