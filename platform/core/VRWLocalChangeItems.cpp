#include "VRWLocalChangeItems.h"

#include "VRWMergeItems.h"
#include "VRWServerFileStatus.h"
#include "VRWWorkspace.h"

#include <algorithm>

namespace KOLVEX {
namespace VRW {

namespace {

const size_t MAX_RESERVED_ITEMS = 200000;

// A workspace path's items are joined by '/' alone: a '\' is part of a name.
// A path that climbs (a ".." item) keeps its items as written: parsed, it
// would come back empty, and an empty move path reads as no move at all,
// so the item would stand for the file at its old path. Kept, it stays
// visibly unsafe for whoever checks it against the workspace's rules.
VCM::CFilePath PathOf(const VCM::CString& strPath)
{
  VCM::CFilePath path;
  if (strPath.empty() || path.Parse(strPath, L'/', false))
    return path;
  VCM::CString strItem;
  for (wxUniChar c : strPath + L"/")
  {
    if (c != L'/')
      strItem += c;
    else if (!strItem.empty())
    {
      path.Add(strItem);
      strItem.clear();
    }
  }
  return path;
}

} // namespace

CLocalChangeItems::CLocalChangeItems(CWorkspace& workspace) : m_workspace(workspace), m_changes(workspace) {}

std::vector<VRO::TChangeItem> CLocalChangeItems::OfLocal(const VRO::TChange& change)
{
  // A changeset of many thousand items would otherwise be copied each
  // time the list grows; the count the caller holds may be stale, so it
  // only guides the first allocation.
  std::vector<VRO::TChangeItem> aItems;
  aItems.reserve(std::min<size_t>(change.nItemCount, MAX_RESERVED_ITEMS));
  // Each item's file or folder is read while the walk is open.
  m_changes.ForEachItem(change.nID,
                        [&](const VDB::TChangeItemRecord& record) { aItems.push_back(Item(record, change)); });
  return aItems;
}

std::vector<VRO::TChangeItem> CLocalChangeItems::OfPending(const VRO::TChange& change)
{
  if ((change.nID & CMergeItems::PENDING_BIT) != 0)
    return OfMerge(change);
  std::vector<VRO::TChangeItem> aItems;
  for (const VDB::TChangeItemRecord& record : m_changes.Items(0))
    if (record.bConflict && record.nPendingChangeID == change.nID)
      aItems.push_back(Item(record, change));
  return aItems;
}

// A merge's pending changeset holds the files it still has to integrate
// and those it left in conflict, as many as its item count says.
std::vector<VRO::TChangeItem> CLocalChangeItems::OfMerge(const VRO::TChange& change)
{
  std::vector<VRO::TChangeItem> aItems;
  CWSDatabase* pDB = m_workspace.GetDB();
  if (pDB == nullptr)
    return aItems;
  uint32_t nItem = 0;
  for (const CMergeItems::TItem& merged : CMergeItems(*pDB).Items(change.nID & ~CMergeItems::PENDING_BIT))
  {
    if (merged.nState != CMergeItems::STATE_WAITING && merged.nState != CMergeItems::STATE_CONFLICT)
      continue;
    VRO::TChangeItem item;
    item.nChangeID = change.nID;
    item.pszChangeID = change.pszID;
    item.nItem = ++nItem;
    item.nType = merged.nAction == CMergeItems::ACTION_ADD      ? VDB::TChangeItemRecord::TYPE_ADD
                 : merged.nAction == CMergeItems::ACTION_DELETE ? VDB::TChangeItemRecord::TYPE_DELETE
                                                                : VDB::TChangeItemRecord::TYPE_EDIT;
    item.tFileID = merged.nDestFileID != 0 ? merged.nDestFileID : merged.nSourceFileID;
    item.pszPath = PathOf(merged.strPath);
    item.nServerBaseRevision = merged.nDestRevision;
    item.nLocalBaseRevision = merged.nDestRevision;
    item.pszMIMEType = merged.strMimeType;
    aItems.push_back(item);
  }
  return aItems;
}

VRO::TChangeItem CLocalChangeItems::Item(const VDB::TChangeItemRecord& record, const VRO::TChange& change)
{
  VRO::TChangeItem item;
  item.nChangeID = change.nID;
  item.pszChangeID = change.pszID;
  item.nItem = record.nID;
  item.nType = static_cast<uint16_t>(record.nType);
  item.tFileID = record.nItemID;
  item.pszPath = PathOf(record.strName);
  item.pszRenamePath = PathOf(record.strMovePath);
  // The base is the server revision the change starts from.
  item.nServerBaseRevision = record.nBaseRevision;
  item.nLocalBaseRevision = record.nBaseRevision;
  item.nLocalNewRevision = record.nLocalRevision;
  // An add of a file the server knows (a server ID, not a local one)
  // brings a deleted file back.
  item.bReinstate = record.nType == VDB::TChangeItemRecord::TYPE_ADD && record.nItemID < CLocalChanges::FIRST_LOCAL_ID;
  item.dwLockFlags = VRO::TChangeItem::LOCK_CURRENT_CHANGE;
  if (record.bCheckedOut)
    item.dwLockFlags |= VRO::TChangeItem::LOCK_CHECKED_OUT;
  CServerFileStatus::TStatus status;
  if (item.IsFileType() && m_workspace.GetServerFileStatus().Get(record.nItemID, status) && status.bLockedByMe)
    item.dwLockFlags |= VRO::TChangeItem::LOCK_EXCLUSIVE;
  PlaceOf(record, item);
  return item;
}

void CLocalChangeItems::PlaceOf(const VDB::TChangeItemRecord& record, VRO::TChangeItem& item)
{
  if (item.IsFileType())
  {
    VDB::TFileRecord file;
    if (m_changes.FindFileByID(record.nItemID, file))
    {
      item.tFolderID = file.FolderID;
      item.pszMIMEType = file.MIMEType;
    }
    return;
  }
  VDB::TFolderRecord folder;
  if (m_changes.FindFolderByID(record.nItemID, folder))
    item.tFolderID = folder.nParentID;
}

} // namespace VRW
} // namespace KOLVEX
