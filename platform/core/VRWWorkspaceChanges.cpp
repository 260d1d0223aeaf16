// The workspace's local changes: its proxies, its changeset lists and what
// the server says of locks.

#include "VRWWorkspace.h"

#include "VRWTakenInChanges.h"

#include "KVXBaseException.h"
#include "VROChangeCalls.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamCalls.h"
#include "VROStreamDataEnum.h"
#include "VRWChangeEnum.h"
#include "VRWChangeItemProxy.h"
#include "VRWChangeProxy.h"
#include "VRWLocalChanges.h"
#include "VRWLockProxy.h"
#include "VRWMergeData.h"
#include "VRWMergeItems.h"
#include "VRWServerFileStatus.h"
#include "VRWTakenInChanges.h"

#include <atomic>
#include <map>

namespace KOLVEX {
namespace VRW {

namespace {

// Builds the change lists a client sees from two sources: the workspace database for local and
// pending changesets, and the server's summaries for submitted ones. Submitted changes all pass
// through SubmittedChange, whether their summary came from the server by StreamChangesets or from
// the kept copies in CTakenInChanges. Those copies let GetIntegChanges answer when the server
// cannot. An EBaseException from a server query becomes false, 0 or an empty reference.
// RefreshLockStatus works the other way, moving the server's lock state into m_pServerStatus and
// m_bStreamLocked.
std::atomic<bool> s_bNoChangeProxy(false);

// Text that is not valid UTF-8 comes back empty, so one bad description blanks its own field
// instead of failing the whole list.
VCM::CString Text(const std::string& strUTF8)
{
  try
  {
    return VCM::CString::FromUTF8Strict(strUTF8);
  }
  catch (const EBaseException&)
  {
    return VCM::CString();
  }
}

} // namespace

void CWorkspace::GiveNoChangeProxyOnce()
{
  s_bNoChangeProxy = true;
}

TObjectInvokeRef<CChangeProxy> CWorkspace::GetChangeProxy(VDB::CTransaction* /*pTransaction*/, bool /*bCreate*/)
{
  // The exchange reads and clears the flag in one atomic step, so a single request uses it up even
  // when several threads ask. The flag belongs to the process, so the next call on any workspace
  // takes it, and because it is tested first it is spent even when m_strDBName is empty.
  if (s_bNoChangeProxy.exchange(false) || m_strDBName.empty())
    return TObjectInvokeRef<CChangeProxy>();
  return TObjectInvokeRef<CChangeProxy>(new CChangeProxy(this));
}

TObjectInvokeRef<CLockProxy> CWorkspace::GetLockProxy(VDB::CTransaction* /*pTransaction*/)
{
  return TObjectInvokeRef<CLockProxy>(new CLockProxy(this));
}

TObjectInvokeRef<CChangeItemProxy> CWorkspace::GetChangeItemProxy()
{
  return TObjectInvokeRef<CChangeItemProxy>(new CChangeItemProxy(this));
}

CServerFileStatus& CWorkspace::GetServerFileStatus()
{
  return *m_pServerStatus;
}

TObjectInvokeRef<CChangeEnum> CWorkspace::GetLocalChanges()
{
  TObjectInvokeRef<CChangeEnum> changes(new CChangeEnum(this, CChangeEnum::ITEMS_LOCAL));
  CLocalChanges local(*this);
  std::map<uint32_t, uint32_t> mapCounts = local.ItemCounts();
  for (const VDB::TChangeRecord& record : local.Changes())
  {
    VRO::TChange change;
    change.nID = record.ChangeID;
    change.pszID = record.IDText;
    change.strDisplayID = record.IDText;
    change.pszDescription = record.Description;
    change.bIsDefault = record.IsDefault;
    change.bIsMergeChange = record.IsMerge;
    change.bIsOurChange = true;
    change.bHasMergeData = CMergeData(*GetDB()).Holds(record.ChangeID);
    // A changeset without items has no entry in the map, and operator[] then gives 0.
    change.nItemCount = mapCounts[record.ChangeID];
    change.nStreamID = m_nStreamID;
    change.nMappingID = m_nWorkspaceID;
    if (record.Time != 0)
      change.oTimestamp = VCM::CTimestamp(static_cast<int64_t>(record.Time));
    VCM::CProperties properties;
    properties.SetU32(CChangeEnum::PROPERTY_ITEM_COUNT, change.nItemCount);
    changes->Add(change, properties);
  }
  return changes;
}

TObjectInvokeRef<CChangeEnum> CWorkspace::GetLocalChange(uint32_t nChangeID)
{
  // The whole local list is built for one lookup, so the cost grows with the number of local
  // changesets.
  TObjectInvokeRef<CChangeEnum> changes = GetLocalChanges();
  if (!changes.IsOk() || !changes->Find(nChangeID))
    return TObjectInvokeRef<CChangeEnum>();
  return changes;
}

TObjectInvokeRef<CChangeEnum> CWorkspace::GetPendingChanges()
{
  TObjectInvokeRef<CChangeEnum> changes(new CChangeEnum(this, CChangeEnum::ITEMS_PENDING));
  CLocalChanges local(*this);
  // Per pending changeset: its items, and those in conflict.
  std::map<uint32_t, std::pair<uint32_t, uint32_t>> mapCounts;
  // Only conflicted items count here, so both numbers rise together: three of them under pending
  // changeset 12 give {3, 3}.
  for (const VDB::TChangeItemRecord& item : local.Items(0))
    if (item.bConflict)
    {
      ++mapCounts[item.nPendingChangeID].first;
      ++mapCounts[item.nPendingChangeID].second;
    }
  // A merge's files still to integrate.
  CMergeItems merges(*GetDB());
  // PENDING_BIT keeps a local merge ID apart from a submitted ID of the same number, so merge 5
  // and submitted changeset 5 have separate entries. Only waiting items add to the count; a merge
  // with none left gets no entry from this loop.
  for (const CMergeItems::TMerge& merge : merges.Merges())
    for (const CMergeItems::TItem& item : merges.Items(merge.nChangeID))
      if (item.nState == CMergeItems::STATE_WAITING)
        ++mapCounts[merge.nChangeID | CMergeItems::PENDING_BIT].first;
  for (const auto& one : mapCounts)
  {
    VRO::TChange change;
    change.nID = one.first;
    // The submitted changeset it brings, by which the list sorts.
    change.nRefNo = one.first;
    change.pszID = VCM::CString(std::to_wstring(one.first));
    change.strDisplayID = change.pszID;
    change.bPending = true;
    // Waiting merge items raise only the first number, so a merge shows conflicts only if a
    // conflicted item carries the same key, bit included.
    change.bHasConflicts = one.second.second > 0;
    change.nItemCount = one.second.first;
    change.nStreamID = m_nStreamID;
    change.nMappingID = m_nWorkspaceID;
    VDB::TChangeRecord record;
    // Clearing the bit gives back the local ID under which the merge changeset is stored. A merge
    // whose record cannot be found is left out of the list.
    if ((one.first & CMergeItems::PENDING_BIT) != 0)
    {
      // The merge changeset it integrates into names and describes it.
      if (!local.FindChangeByID(one.first & ~CMergeItems::PENDING_BIT, record))
        continue;
      change.pszID = record.IDText;
      change.strDisplayID = record.IDText;
      change.pszDescription = record.Description;
      change.bPendingMerge = true;
    }
    else
      change.bHasConflicts = true;
    VCM::CProperties properties;
    properties.SetU32(CChangeEnum::PROPERTY_ITEM_COUNT, change.nItemCount);
    // An update's conflicts are resolved where they stand; only a merge's
    // changeset waits for an integration of its own.
    properties.SetBool(CChangeEnum::PROPERTY_NEEDS_INTEGRATION, change.bPendingMerge);
    changes->Add(change, properties);
  }
  return changes;
}

// False means the server gave no answer: no view, a status other than OK, or an exception. True
// with an empty list is a real answer, so callers must test the result and not the list.
bool CWorkspace::StreamChangesets(std::vector<WIRE::TChangesetSummaryRecord>& aRecords, uint32_t nAfter)
{
  if (m_pReposView == nullptr)
    return false;
  try
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pReposView->GetReposViewOnline();
    return view.IsOk() && VRO::CChangeCalls(*view.GetObject()).Changesets(m_nStreamID, nAfter, aRecords) ==
                            VRO::CChangeCalls::STATUS_OK;
  }
  catch (const EBaseException&)
  {
    return false;
  }
}

TObjectInvokeRef<VRO::CChangeEnum> CWorkspace::GetIntegChanges()
{
  const uint32_t nSync = GetRootSyncChangesetRef();
  CTakenInChanges kept(*GetDB());
  std::vector<WIRE::TChangesetSummaryRecord> aRecords;
  if (StreamChangesets(aRecords))
    KeepTakenIn(kept, aRecords, nSync);
  else
  {
    // The server cannot be asked: what the workspace kept of what it took
    // in stands for it.
    aRecords = kept.Read(nSync);
    // With nothing kept the caller gets an empty reference, whereas an online answer without
    // changesets gives a valid list with no entries.
    if (aRecords.empty())
      return TObjectInvokeRef<VRO::CChangeEnum>();
  }
  TObjectInvokeRef<VRO::CChangeEnum> changes(new VRO::CChangeEnum(nullptr, 0));
  changes->SetLocal();
  for (const WIRE::TChangesetSummaryRecord& record : aRecords)
  {
    // Stopping here relies on the records coming in ascending ID order. With nSync 40 and IDs 38,
    // 40 and 43, the first two are listed.
    if (record.id > nSync)
      break;
    changes->AddLocal(SubmittedChange(record));
  }
  return changes;
}

// Only what is newer than the newest kept is written: the list of a long
// history is walked, not written again, at each call.
void CWorkspace::KeepTakenIn(CTakenInChanges& kept, const std::vector<WIRE::TChangesetSummaryRecord>& aRecords,
                             uint32_t nSync)
{
  const uint32_t nNewest = kept.Newest();
  if (nSync <= nNewest)
    return;
  std::vector<WIRE::TChangesetSummaryRecord> aNew;
  // With 30 the newest kept and the workspace synced to 40, records 31 to 40 are passed on; 41
  // waits until the workspace has synced that far.
  for (const WIRE::TChangesetSummaryRecord& record : aRecords)
    if (record.id > nNewest && record.id <= nSync)
      aNew.push_back(record);
  try
  {
    kept.Keep(aNew, nSync);
  }
  catch (const EBaseException&)
  {
    // Only the offline list misses them; the next call keeps them.
  }
}

void CWorkspace::KeepTakenInChanges()
{
  CTakenInChanges kept(*GetDB());
  const uint32_t nNewest = kept.Newest();
  const uint32_t nSync = GetRootSyncChangesetRef();
  std::vector<WIRE::TChangesetSummaryRecord> aRecords;
  // The server is asked only when the sync point has moved past the newest kept changeset, and
  // then only for what follows that one.
  if (nSync > nNewest && StreamChangesets(aRecords, nNewest))
    KeepTakenIn(kept, aRecords, nSync);
}

void CWorkspace::KeepSubmittedChangeset(uint32_t nChangeset)
{
  std::vector<WIRE::TChangesetSummaryRecord> aRecords;
  // Zero is turned away first because 0 - 1 would wrap to the largest uint32_t. For changeset 40
  // the server is asked for what follows 39, and the loop then drops anything newer than 40.
  if (nChangeset == 0 || !StreamChangesets(aRecords, nChangeset - 1))
    return;
  std::vector<WIRE::TChangesetSummaryRecord> aSubmitted;
  for (const WIRE::TChangesetSummaryRecord& record : aRecords)
    if (record.id == nChangeset)
      aSubmitted.push_back(record);
  CTakenInChanges(*GetDB()).KeepSubmitted(aSubmitted);
}

VRO::TChange CWorkspace::SubmittedChange(const WIRE::TChangesetSummaryRecord& record) const
{
  VRO::TChange change;
  change.nID = record.id;
  change.nRefNo = record.refNo;
  // A refNo of 0 falls back to the ID: ID 12 with refNo 7 gives 7, with refNo 0 gives 12. nRefNo
  // keeps the 0.
  change.nServerRefNo = record.refNo != 0 ? record.refNo : record.id;
  change.pszID = Text(record.idText);
  change.strDisplayID = change.pszID;
  change.pszDescription = Text(record.description);
  // "user@host" of the submitting session where the server kept it.
  change.pszClientName = Text(record.clientName.empty() ? record.user : record.clientName);
  change.bIsMergeChange = record.mergeChange;
  change.nItemCount = record.itemCount;
  change.nStreamID = m_nStreamID;
  change.nMappingID = record.ownerWorkspaceId;
  if (record.time != 0)
    change.oTimestamp = VCM::CTimestamp(static_cast<int64_t>(record.time));
  return change;
}

TObjectInvokeRef<VRO::CChangeEnum> CWorkspace::GetChangeByID(const VCM::CString& strID)
{
  std::vector<WIRE::TChangesetSummaryRecord> aRecords;
  // Only the server is asked here; the kept summaries do not stand in for it.
  if (!StreamChangesets(aRecords))
    return TObjectInvokeRef<VRO::CChangeEnum>();
  for (const WIRE::TChangesetSummaryRecord& record : aRecords)
    if (Text(record.idText) == strID)
    {
      TObjectInvokeRef<VRO::CChangeEnum> changes(new VRO::CChangeEnum(nullptr, 0));
      changes->AddLocal(SubmittedChange(record));
      return changes;
    }
  return TObjectInvokeRef<VRO::CChangeEnum>();
}

TObjectInvokeRef<VRO::CChangeEnum> CWorkspace::GetChangeByRef(uint32_t nChangeKey)
{
  WIRE::TChangesetSummaryRecord record;
  // Reads the kept summaries alone, so it needs no connection but finds only changesets that were
  // kept.
  if (!CTakenInChanges(*GetDB()).FindSummary(nChangeKey, record))
    return TObjectInvokeRef<VRO::CChangeEnum>();
  TObjectInvokeRef<VRO::CChangeEnum> changes(new VRO::CChangeEnum(nullptr, 0));
  changes->AddLocal(SubmittedChange(record));
  return changes;
}

uint32_t CWorkspace::GetStreamDataID()
{
  if (m_pReposView == nullptr)
    return 0;
  try
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pReposView->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items =
      view.IsOk() ? view->GetStreamDataEnum() : VRW::TObjectInvokeRef<VRO::CStreamDataEnum>();
    VRO::TStreamData item;
    unsigned int nAt = 0;
    // The test against 0 stops a workspace without a stream ID from matching an entry that has
    // none either.
    for (bool b = items.IsOk() && items->GetFirst(item, nAt); b; b = items->GetNext(item, nAt))
      if (item.nStreamId != 0 && item.nStreamId == m_nStreamID)
        return item.nId;
  }
  catch (const EBaseException&)
  {
  }
  return 0;
}

void CWorkspace::NoteSubmitted(uint32_t nChangesetID)
{
  std::vector<WIRE::TChangesetSummaryRecord> aRecords;
  // The local clock stands in unless the server returns this changeset with a time of its own.
  VCM::CTimestamp time = VCM::CTimestamp::Now();
  if (nChangesetID > 0 && StreamChangesets(aRecords, nChangesetID - 1))
    for (const WIRE::TChangesetSummaryRecord& record : aRecords)
      if (record.id == nChangesetID && record.time != 0)
        time = VCM::CTimestamp(static_cast<int64_t>(record.time));
  // PutMappingRow takes no argument, so the member has to be set before the call.
  m_tRecentSubmit = time;
  PutMappingRow();
}

bool CWorkspace::RefreshLockStatus(VRO::CReposView& view)
{
  std::vector<WIRE::TFileStatusRecord> aStatus;
  try
  {
    if (VRO::CChangeCalls(view).FileStatus(m_nStreamID, aStatus) != VRO::CChangeCalls::STATUS_OK)
      return false;
  }
  catch (const EBaseException&)
  {
    return false;
  }
  // The new map is filled apart and handed over whole, so a failed query leaves the earlier status
  // untouched. If a file ID repeats, the last record wins.
  std::map<uint32_t, CServerFileStatus::TStatus> mapStatus;
  for (const WIRE::TFileStatusRecord& record : aStatus)
  {
    CServerFileStatus::TStatus& status = mapStatus[record.fileId];
    status.strLockUser = Text(record.lockUser);
    status.bLockedByMe = record.lockedByMe;
    status.strUsedBy = Text(record.usedBy);
  }
  m_pServerStatus->Replace(std::move(mapStatus));
  // Whoever holds it, a locked stream takes no submits but theirs.
  bool bLocked = false;
  bool bMine = false;
  try
  {
    // The row is written only when the lock state changes. A status other than OK keeps the old
    // state and still returns true; an exception returns false, although the file status has by
    // then been replaced.
    if (VRO::CStreamCalls(view).StreamLockState(m_nStreamID, bLocked, bMine) == VRO::CStreamCalls::STATUS_OK &&
        bLocked != m_bStreamLocked)
    {
      m_bStreamLocked = bLocked;
      PutMappingRow();
    }
  }
  catch (const EBaseException&)
  {
    return false;
  }
  return true;
}

bool CWorkspace::DiffFileRevWithLocal(uint32_t /*nFileID*/, uint32_t /*nRevision*/, const VCM::CFilePath& /*path*/)
{
  return false;
}

} // namespace VRW
} // namespace KOLVEX
