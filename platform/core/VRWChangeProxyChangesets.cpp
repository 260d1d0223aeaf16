// The change proxy's local changesets: making one, moving items between
// them and deleting one, each checked when recorded against what the
// proxy sees (the database with the proxy's own records) and carried out
// at Commit in one transaction of its own.

#include "VRWChangeProxy.h"

#include "VDBTransaction.h"
#include "VRWLocalChanges.h"
#include "VRWMergeItems.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <ctime>
#include <map>
#include <mutex>
#include <string>

namespace KOLVEX {
namespace VRW {

namespace {

// Guards s_mapForcedChangeset, which is shared by all proxies of the process: both functions that
// touch the map take this lock first.
std::mutex s_forcedChangesetMutex;
// One pending result per operation name. Forcing the same name again before it is taken replaces
// the earlier result.
std::map<VCM::CString, int> s_mapForcedChangeset;

const wchar_t NEW_CHANGESET_PREFIX[] = L"Changeset ";

} // namespace

// The name must match the literal that the operation passes to TakeForcedChangeset, such as
// "MoveChangeItems". The result then waits for the next call of that operation, on whichever proxy
// it comes.
void CChangeProxy::ForceChangesetResult(const wchar_t* pszOperation, int nResult)
{
  std::lock_guard<std::mutex> lock(s_forcedChangesetMutex);
  s_mapForcedChangeset[VCM::CString(pszOperation)] = nResult;
}

// Hands out a forced result once: the entry is erased as it is read, so the call after it runs
// normally. A forced 0 also counts, and makes the operation report success without recording
// anything. nResult is left alone when nothing was forced.
bool CChangeProxy::TakeForcedChangeset(const wchar_t* pszOperation, int& nResult)
{
  std::lock_guard<std::mutex> lock(s_forcedChangesetMutex);
  const auto it = s_mapForcedChangeset.find(VCM::CString(pszOperation));
  if (it == s_mapForcedChangeset.end())
    return false;
  nResult = it->second;
  s_mapForcedChangeset.erase(it);
  return true;
}

// The proxy's own new changesets are searched before the database, because until Commit they have
// no row there. On false, no changeset of that text is known to either.
bool CChangeProxy::FindProxyChange(const VCM::CString& strIDText, VDB::TChangeRecord& change)
{
  for (const VDB::TChangeRecord& made : m_aCreatedChanges)
    if (made.IDText == strIDText)
    {
      change = made;
      return true;
    }
  return CLocalChanges(*m_tWorkspace.GetObject()).FindChange(strIDText, change);
}

// Lays the proxy's records over the stored items: a reverted item is left out, and a moved one
// counts for its target. An unknown changeset gives the same empty list as one without items.
std::vector<VDB::TChangeItemRecord> CChangeProxy::GetChangesetItems(const VCM::CString& strIDText)
{
  std::vector<VDB::TChangeItemRecord> aItems;
  VDB::TChangeRecord change;
  if (!m_tWorkspace.IsOk() || !FindProxyChange(strIDText, change))
    return aItems;
  for (const VDB::TChangeItemRecord& item : CLocalChanges(*m_tWorkspace.GetObject()).Items(0))
  {
    if (m_setRevertedItems.count(item.nID) != 0)
      continue;
    const auto moved = m_mapMovedItems.find(item.nID);
    // A moved item is matched by its target's text, since its row keeps the old changeset until
    // Commit. With a row naming changeset 3 and a recorded move to "Changeset 9", the item is
    // listed under the latter and no longer under 3.
    const bool bHere = moved != m_mapMovedItems.end() ? moved->second == change.IDText : item.nChangeID == change.ChangeID;
    if (bHere)
      aItems.push_back(item);
  }
  return aItems;
}

// Records a new changeset and returns its generated text in strNewID; 0 is success. The row itself
// is added by CreateRecordedChangesets at Commit.
int CChangeProxy::CreateLocalChangeset(const VCM::CString& strDescription, VCM::CString& strNewID,
                                       const VCM::CIdentity& /*identity*/)
{
  int nForced = 0;
  if (TakeForcedChangeset(L"CreateLocalChangeset", nForced))
    return nForced;
  if (!m_tWorkspace.IsOk() || m_bCommitted)
    return 1;
  CLocalChanges local(*m_tWorkspace.GetObject());
  VDB::TChangeRecord change;
  // Changesets recorded earlier are not in the database yet, so their count is added to keep the
  // IDs apart. With 5 as the next stored ID and two recorded, this one gets 7.
  change.ChangeID = local.NextChangeID() + static_cast<uint32_t>(m_aCreatedChanges.size());
  // A number no changeset's text holds yet: the texts name the changesets.
  VDB::TChangeRecord other;
  // Only the text counts on; the ID stays. If ID 7 finds "Changeset 7" already in use, the text
  // becomes "Changeset 8" while ChangeID remains 7.
  for (uint32_t n = change.ChangeID;; ++n)
  {
    change.IDText = VCM::CString(NEW_CHANGESET_PREFIX) + VCM::CString(std::to_wstring(n));
    if (!FindProxyChange(change.IDText, other))
      break;
  }
  change.Description = strDescription;
  change.Time = static_cast<uint32_t>(time(nullptr));
  m_aCreatedChanges.push_back(change);
  strNewID = change.IDText;
  return 0;
}

// All or nothing: the whole list is checked before the first move is recorded, so one item that is
// not in strFrom leaves the records as they were.
int CChangeProxy::MoveChangeItems(const VCM::CString& strTo, const VCM::CString& strFrom,
                                  const VCM::CArray<unsigned int>& aItems)
{
  int nForced = 0;
  if (TakeForcedChangeset(L"MoveChangeItems", nForced))
    return nForced;
  VDB::TChangeRecord to;
  VDB::TChangeRecord from;
  if (!m_tWorkspace.IsOk() || m_bCommitted || !FindProxyChange(strTo, to) || !FindProxyChange(strFrom, from))
    return 1;
  std::set<uint32_t> setThere;
  // Asks for the items as the proxy sees them, so an item moved earlier in this proxy can be moved
  // on from its new changeset.
  for (const VDB::TChangeItemRecord& item : GetChangesetItems(from.IDText))
    setThere.insert(item.nID);
  for (int i = 0; i < aItems.GetCount(); ++i)
    if (setThere.count(aItems[i]) == 0)
      return 1;
  // A later move of the same item replaces its entry, so a chain of moves is written as a single
  // one to the last target.
  for (int i = 0; i < aItems.GetCount(); ++i)
    m_mapMovedItems[aItems[i]] = to.IDText;
  return 0;
}

// Items the proxy reverts or moves out do not hold the default changeset.
int CChangeProxy::DeleteLocalChangeset(const VCM::CString& strIDText)
{
  // An empty text is refused because FindChange takes it to mean the default changeset, which a
  // caller has to name explicitly here.
  if (!m_tWorkspace.IsOk() || m_bCommitted || strIDText.empty())
    return 1;
  CLocalChanges local(*m_tWorkspace.GetObject());
  VDB::TChangeRecord change;
  // Looks in the database alone: a changeset created in this proxy and not yet committed is not
  // found, and deleting it returns 1.
  if (!local.FindChange(strIDText, change))
    return 1;
  // The default changeset is where another one's items go: while it holds
  // some of its own, they would have none.
  if (change.IsDefault && !GetChangesetItems(strIDText).empty())
    return 1;
  m_aDeletedChanges.push_back(strIDText);
  return 0;
}

// The ID must carry PENDING_BIT, which marks a merge's pending changeset. The bit is stripped for
// the lookup and the record, as CMergeItems knows the merge by the bare ID.
int CChangeProxy::DeletePendingChangeset(uint32_t nChangeID)
{
  if (!m_tWorkspace.IsOk() || m_bCommitted || (nChangeID & CMergeItems::PENDING_BIT) == 0)
    return 1;
  CMergeItems::TMerge merge;
  if (!CMergeItems(*m_tWorkspace.GetObject()->GetDB()).FindMerge(nChangeID & ~CMergeItems::PENDING_BIT, merge))
    return 1;
  m_aDeletedPending.push_back(nChangeID & ~CMergeItems::PENDING_BIT);
  return 0;
}

// The order matters: moves look up their target by text in the database, so new changesets are
// added first, and deletions come last so that they see the items where the moves left them. The
// records are cleared after the transaction's Commit; an exception before that leaves them in
// place.
void CChangeProxy::WriteChangesetRecords()
{
  if (m_aCreatedChanges.empty() && m_mapMovedItems.empty() && m_aDeletedChanges.empty() && m_aDeletedPending.empty())
    return;
  VDB::CTransaction transaction(m_tWorkspace.GetObject()->GetDB(), VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  CreateRecordedChangesets();
  MoveRecordedItems();
  DeleteRecordedChangesets();
  CMergeItems merges(*m_tWorkspace.GetObject()->GetDB());
  for (uint32_t nChangeID : m_aDeletedPending)
    merges.Remove(nChangeID);
  transaction.Commit();
  m_aCreatedChanges.clear();
  m_mapMovedItems.clear();
  m_aDeletedChanges.clear();
  m_aDeletedPending.clear();
}

void CChangeProxy::CreateRecordedChangesets()
{
  CWSDatabase& db = *m_tWorkspace.GetObject()->GetDB();
  for (VDB::TChangeRecord& change : m_aCreatedChanges)
    db.Add(db.GetChangeTable(), change);
}

// An item the plan reverted is gone: nothing of it is moved.
void CChangeProxy::MoveRecordedItems()
{
  CWSDatabase& db = *m_tWorkspace.GetObject()->GetDB();
  CLocalChanges local(*m_tWorkspace.GetObject());
  for (VDB::TChangeItemRecord& item : local.Items(0))
  {
    const auto moved = m_mapMovedItems.find(item.nID);
    VDB::TChangeRecord target;
    // An item whose target is not in the database keeps its present changeset.
    if (moved == m_mapMovedItems.end() || !local.FindChange(moved->second, target))
      continue;
    item.nChangeID = target.ChangeID;
    db.Update(db.GetChangeItemTable(), item);
  }
}

void CChangeProxy::DeleteRecordedChangesets()
{
  CWorkspace& workspace = *m_tWorkspace.GetObject();
  CWSDatabase& db = *workspace.GetDB();
  CLocalChanges local(workspace);
  for (const VCM::CString& strIDText : m_aDeletedChanges)
  {
    VDB::TChangeRecord change;
    // Finds nothing when the same changeset was recorded for deletion twice: the first round has
    // already removed its row.
    if (!local.FindChange(strIDText, change))
      continue;
    std::vector<VDB::TChangeItemRecord> aItems = local.Items(change.ChangeID);
    if (!aItems.empty())
    {
      VDB::TChangeRecord target;
      // Checked again against the rows as they are now, since DeleteLocalChangeset judged by the
      // proxy's view. A default changeset that still holds items stays.
      if (change.IsDefault)
        continue;
      // The empty text finds the default changeset. It is made here when the workspace has none,
      // so that the items have somewhere to go before their own changeset's row is removed.
      if (!local.FindChange(VCM::CString(), target))
      {
        target.ChangeID = local.NextChangeID();
        target.IDText = CLocalChanges::DEFAULT_CHANGESET;
        target.IsDefault = true;
        target.Time = static_cast<uint32_t>(time(nullptr));
        db.Add(db.GetChangeTable(), target);
      }
      for (VDB::TChangeItemRecord& item : aItems)
      {
        item.nChangeID = target.ChangeID;
        db.Update(db.GetChangeItemTable(), item);
      }
    }
    db.Remove(db.GetChangeTable(), change);
  }
}

} // namespace VRW
} // namespace KOLVEX
