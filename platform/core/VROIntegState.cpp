/*
 * Moves conflicting change items onto the file revisions of a pending changeset, in two phases.
 * Start asks the server for the stream's files at that changeset, compares digests and keeps one
 * decision per matching item in m_aItems. Finalise first replaces the files to be taken, then
 * writes bases and conflict flags in one transaction. It needs a Start that succeeded, and clears
 * m_bStarted when done, so a second call without a new Start returns false.
 */
#include "VROIntegState.h"

#include "KVXBaseException.h"
#include "VDBIterator.h"
#include "VDBTransaction.h"
#include "VFHFileError.h"
#include "VRMIConnectionProxyBase.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamCalls.h"
#include "VRWChangeEnum.h"
#include "VRWFileModes.h"
#include "VRWLocalChanges.h"
#include "VRWRevisionFetch.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspaceLister.h"
#include "VRWWorkspaceUpdater.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <sys/stat.h>

namespace KOLVEX {
namespace VRO {

namespace {

// Process-wide test switches. Start reads them with exchange, which resets them, so one setting
// affects one call.
std::atomic<bool> g_bFailNextStart{false};
std::atomic<int> g_nThrowFromNextStart{0};

} // namespace

void CIntegState::FailNextStart()
{
  g_bFailNextStart = true;
}

void CIntegState::ThrowFromNextStart(int nErrno)
{
  g_nThrowFromNextStart = nErrno;
}

// A given ID is only confirmed against the pending list, and 0 picks the first entry. A result of
// 0 means there is nothing to integrate.
uint32_t CIntegState::PendingChange(VRW::CWorkspace& workspace, uint32_t nChangeID)
{
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = workspace.GetPendingChanges();
  if (!pending.IsOk())
    return 0;
  if (nChangeID != 0)
    return pending->Find(nChangeID) ? nChangeID : 0;
  return pending->GetFirst() ? pending->GetChange().nID : 0;
}

CIntegState::CIntegState(VRM::IConnectionProxyBase* pConnection, VRW::CWorkspacePtr workspace, bool bCreateNew,
                         const VCM::CString& strText)
  : m_pConnection(pConnection), m_workspace(workspace), m_bCreateNew(bCreateNew), m_strText(strText)
{
}

CIntegState::~CIntegState() {}

bool CIntegState::Start(int nIntegType, bool /*bFlag*/, uint32_t nChangeID)
{
  // Its own lists only: a derived Cleanup may end more than a start.
  CIntegState::Cleanup();
  m_bConflicts = false;
  // This exception is thrown outside the try block below, so it reaches the caller instead of
  // becoming a false return.
  if (const int nErrno = g_nThrowFromNextStart.exchange(0))
    throw VFH::EFileError(nErrno);
  // Without a workspace the test flag is not read and stays set for a later Start.
  if (!m_workspace.IsOk() || g_bFailNextStart.exchange(false))
    return false;
  VRW::CWorkspace& workspace = *m_workspace.GetObject();
  const uint32_t nPending = PendingChange(workspace, nChangeID);
  VRW::TObjectInvokeRef<CReposView> view = ServerView();
  if (nPending == 0 || !view.IsOk())
    return false;
  uint32_t nTaken = 0;
  std::vector<WIRE::TFileItemRecord> aItems;
  try
  {
    if (CStreamCalls(*view.GetObject()).ItemsAt(workspace.GetStreamID(), nPending, nTaken, aItems) !=
        CStreamCalls::STATUS_OK)
      return false;
  }
  catch (const EBaseException&)
  {
    return false;
  }
  // The map points into aItems, so that vector must not change while the loop below uses the map.
  std::map<uint32_t, const WIRE::TFileItemRecord*> mapAt;
  for (const WIRE::TFileItemRecord& item : aItems)
    if (item.kind == WIRE::TFileItemRecord::kFile)
      mapAt[item.id] = &item;
  VRW::CLocalChanges changes(workspace);
  for (const VDB::TChangeItemRecord& change : changes.Items(0))
  {
    const auto itAt = mapAt.find(change.nItemID);
    VDB::TFileRecord file;
    VCM::CString strPath;
    // Only items that an update marked as conflicting with this very changeset are taken, and only
    // if the server still has the file there and the workspace knows its path.
    if (!change.bConflict || change.nPendingChangeID != nPending || itAt == mapAt.end() ||
        !changes.FindFileByID(change.nItemID, file) || !changes.PathOfFile(file, strPath))
      continue;
    const WIRE::TFileItemRecord& at = *itAt->second;
    TItem item;
    // The names shift here: the change row's own ID becomes nItemID, and the row's nItemID, which
    // identifies the file, becomes nFileID.
    item.nItemID = change.nID;
    item.nFileID = change.nItemID;
    item.nNewBase = at.revision;
    item.bCheckedOut = change.bCheckedOut;
    item.strSHA1 = VRW::CRevisionFetch::HexOf(at.sha1);
    item.nSize = at.size;
    item.strLocal = workspace.MakeLocalPath(strPath);
    item.strPath = strPath;
    item.nOldBase = change.nBaseRevision;
    VCM::CString strLocalSHA1;
    // Three digests decide. Say the old base is A and the server's file is B. A disk file with B
    // needs nothing. One with A is taken under type 2, but under type 1 it is a conflict if it is
    // text. One with C is a text or binary conflict under both types.
    const bool bRead = VRW::CWorkspaceLister::DigestOf(item.strLocal, strLocalSHA1);
    const bool bSame = bRead && strLocalSHA1 == item.strSHA1;
    const bool bText = at.mimeType.compare(0, 5, "text/") == 0;
    // The disk still holds the old base: nothing of the user's to keep.
    item.bTake = nIntegType == 2 && bRead && !bSame && strLocalSHA1 == file.SHA1;
    item.bConflict = !item.bTake && !bSame && bText;
    // A binary difference gets a type but leaves bConflict false, so it does not raise
    // m_bConflicts and Finalise puts the user's bytes on the new base.
    item.nConflictType = item.bConflict                     ? CONFLICT_TEXT
                         : (!item.bTake && !bSame && bRead) ? CONFLICT_BINARY
                                                            : CONFLICT_NONE;
    m_bConflicts = m_bConflicts || item.bConflict;
    m_aItems.push_back(item);
  }
  m_nChangeID = nPending;
  m_bStarted = true;
  return true;
}

bool CIntegState::Finalise()
{
  if (!m_bStarted || !m_workspace.IsOk())
    return false;
  VRW::CWorkspace& workspace = *m_workspace.GetObject();
  VRW::TObjectInvokeRef<CReposView> view = workspace.OnlineView();
  VRW::CWSDatabase& db = *workspace.GetDB();
  // The downloads run before the transaction opens, so the database is not held while waiting for
  // the server. Without a view, every item to be taken becomes a conflict.
  for (TItem& item : m_aItems)
  {
    if (!item.bTake)
      continue;
    std::string strSHA1;
    if (!view.IsOk() || !VRW::CWorkspaceUpdater(workspace, *view.GetObject())
                           .FetchRevision(item.nFileID, item.nNewBase, item.strLocal, strSHA1))
    {
      // Without the server's bytes the file stays the user's to merge.
      item.bTake = false;
      item.bConflict = true;
      m_bConflicts = true;
      continue;
    }
    // The replaced file gets the mode of a checked-out file, so the user can go on editing it.
    if (item.bCheckedOut)
      chmod(item.strLocal.c_str(), VRW::CFileModes::CheckedOut(VRW::CFileModes::ReadOnlyFile()));
  }
  VDB::CTransaction transaction(&db, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  VRW::CLocalChanges changes(workspace);
  for (const TItem& item : m_aItems)
  {
    VDB::TChangeItemRecord change;
    VDB::TFileRecord file;
    // An item whose change or file row has gone since Start is skipped; the others are still
    // written.
    if (!changes.FindItem(item.nFileID, change) || !changes.FindFileByID(item.nFileID, file))
      continue;
    change.nBaseRevision = item.nNewBase;
    change.bConflict = item.bConflict;
    // An open conflict keeps its link to the changeset, which is what a later Start looks for; a
    // settled item loses it.
    change.nPendingChangeID = item.bConflict ? m_nChangeID : 0;
    db.Update(db.GetChangeItemTable(), change);
    file.Revision = item.nNewBase;
    // The head never moves back: with a new base of 7, a head of 9 stays and a head of 5 becomes
    // 7.
    file.HeadRevision = std::max(file.HeadRevision, item.nNewBase);
    // Digest, size and time describe the bytes on disk, so they change only when the file was
    // replaced.
    if (item.bTake)
    {
      struct stat info;
      file.SHA1 = item.strSHA1;
      file.Size = item.nSize;
      file.ModifiedTime = lstat(item.strLocal.c_str(), &info) == 0 ? static_cast<uint32_t>(info.st_mtime) : 0;
      // The bytes taken were read earlier: the next look compares them.
      file.Stamp = VCM::CString();
    }
    db.Update(db.GetFileTable(), file);
  }
  transaction.Commit();
  m_bStarted = false;
  return true;
}

// m_bConflicts is kept, so HasConflicts still answers after a cleanup; Start resets it.
void CIntegState::Cleanup()
{
  m_aItems.clear();
  m_bStarted = false;
}

} // namespace VRO
} // namespace KOLVEX
