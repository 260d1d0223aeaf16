/*
 * Sorts the files an update brings into those the workspace is changing and those it is free to
 * write. The constructor loads the change items, Holds is asked per server file and notes
 * conflicts and heads in memory, and Save writes them in one transaction. Without Save the
 * database learns nothing of them.
 */
#include "VRWUpdateConflicts.h"

#include "VDBTransaction.h"
#include "VRWLocalChanges.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VRW {

CUpdateConflicts::CUpdateConflicts(CWorkspace& workspace) : m_workspace(workspace)
{
  for (const VDB::TChangeItemRecord& item : CLocalChanges(workspace).Items(0))
    m_mapItems[item.nItemID] = item;
}

bool CUpdateConflicts::Holds(const WIRE::TFileItemRecord& item)
{
  auto it = m_mapItems.find(item.id);
  if (it == m_mapItems.end())
    return false;
  VDB::TChangeItemRecord& change = it->second;
  m_mapHeads[item.id] = item.revision;
  // A change based on revision 4 conflicts with server revision 6, but not with 4. An added file
  // is held too, yet never put in conflict here.
  if (item.revision > change.nBaseRevision && change.nType != VDB::TChangeItemRecord::TYPE_ADD)
  {
    // A conflict already noted for the same changeset is not named again; a different changeset
    // names the file once more.
    if (!change.bConflict || change.nPendingChangeID != item.changesetId)
      m_aConflicts.Add(change.strMovePath.empty() ? change.strName : change.strMovePath);
    change.bConflict = true;
    change.nPendingChangeID = item.changesetId;
  }
  return true;
}

void CUpdateConflicts::Save()
{
  if (m_mapHeads.empty())
    return;
  CWSDatabase& db = *m_workspace.GetDB();
  CLocalChanges changes(m_workspace);
  VDB::CTransaction transaction(&db, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  for (const auto& one : m_mapHeads)
  {
    // Holds adds a head only for an item it found, so this look-up creates no empty entry.
    VDB::TChangeItemRecord item = m_mapItems[one.first];
    db.Update(db.GetChangeItemTable(), item);
    // The listing shows the newer head against the revision held.
    VDB::TFileRecord file;
    if (changes.FindFileByID(one.first, file) && file.HeadRevision != one.second)
    {
      file.HeadRevision = one.second;
      db.Update(db.GetFileTable(), file);
    }
  }
  transaction.Commit();
}

} // namespace VRW
} // namespace KOLVEX
