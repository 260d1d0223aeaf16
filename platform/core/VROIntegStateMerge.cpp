/*
 * Integrates a pending merge from a source stream; any other pending changeset goes to the base
 * class, and m_bMerge remembers which way Start went. Start gives each waiting item a decision,
 * and Finalise carries the decisions out on disk, in the local changeset and in the merge tables.
 * A step that fails for one item changes that item's decision, and later steps act on the changed
 * one, so their order matters.
 */
#include "VROIntegStateMerge.h"

#include "KVXBaseException.h"
#include "VDBTransaction.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VRWChangeProxy.h"
#include "VRWFileModes.h"
#include "VRWLocalChanges.h"
#include "VRWPathRules.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceLister.h"
#include "VRWWorkspaceUpdater.h"

#include <sys/stat.h>

namespace KOLVEX {
namespace VRO {

namespace {

const unsigned int CHECKOUT_WRITABLE = 2;

} // namespace

bool CIntegStateMerge::Start(int nIntegType, bool bFlag, uint32_t nChangeID)
{
  // The qualified call clears this class's lists even if a further derived class overrides
  // Cleanup.
  CIntegStateMerge::Cleanup();
  m_bConflicts = false;
  if (!m_workspace.IsOk())
    return false;
  VRW::CWorkspace& workspace = *m_workspace.GetObject();
  const uint32_t nPending = PendingChange(workspace, nChangeID);
  VRW::CMergeItems merges(*workspace.GetDB());
  // PENDING_BIT marks a pending ID as a merge; without the bit, the ID is the key of the merge
  // row. If the bit is unset or the row is missing, the base class takes over.
  if ((nPending & VRW::CMergeItems::PENDING_BIT) == 0 ||
      !merges.FindMerge(nPending & ~VRW::CMergeItems::PENDING_BIT, m_tMerge))
    return CIntegState::Start(nIntegType, bFlag, nChangeID);
  for (const VRW::CMergeItems::TItem& item : merges.Items(m_tMerge.nChangeID))
  {
    // Items in another state, such as conflicts recorded by an earlier Finalise, are not decided
    // again.
    if (item.nState != VRW::CMergeItems::STATE_WAITING)
      continue;
    TMergeItem one;
    one.item = item;
    one.eDo = Decide(item);
    // An item left alone counts as a conflict too, because it is still to be integrated.
    m_bConflicts = m_bConflicts || one.eDo == DO_CONFLICT || one.eDo == DO_LEAVE;
    m_aMergeItems.push_back(one);
  }
  m_nChangeID = nPending;
  m_bMerge = true;
  m_bStarted = true;
  return true;
}

// Compares the disk with the merge's base and source digests. For an edit with base A and source
// B, a disk file with B is dropped as already done, one with A is taken, and one with C is a
// conflict.
CIntegStateMerge::EDo CIntegStateMerge::Decide(const VRW::CMergeItems::TItem& item)
{
  VRW::CWorkspace& workspace = *m_workspace.GetObject();
  // A path from the server never leads out of the workspace.
  if (!VRW::CPathRules::IsSafeRelative(item.strPath))
    return DO_LEAVE;
  VRW::CLocalChanges local(workspace);
  VDB::TFileRecord file;
  VDB::TChangeItemRecord change;
  const bool bControlled = local.FindFile(item.strPath, file) && !file.Deleted;
  // A file that already has a local change is left, so the merge never mixes with the user's own
  // work on it.
  if (bControlled && local.FindItem(file.FileID, change))
    return DO_LEAVE;
  VCM::CString strDisk;
  const bool bOnDisk = VRW::CWorkspaceLister::DigestOf(workspace.MakeLocalPath(item.strPath), strDisk);
  switch (item.nAction)
  {
  case VRW::CMergeItems::ACTION_EDIT:
    if (!bControlled || !bOnDisk)
      return DO_LEAVE;
    if (strDisk == item.strSHA1)
      return DO_DROP;
    return strDisk == item.strBaseSHA1 ? DO_TAKE : DO_CONFLICT;
  case VRW::CMergeItems::ACTION_ADD:
    // A file already at the new path is never overwritten: it is dropped if it is controlled and
    // has the same bytes, and otherwise left.
    if (bOnDisk)
      return strDisk == item.strSHA1 && bControlled ? DO_DROP : DO_LEAVE;
    return bControlled ? DO_LEAVE : DO_TAKE;
  // Covers deletion. A file no longer controlled needs nothing more, and one that differs from the
  // base is left so that the user's bytes are not lost.
  default:
    if (!bControlled)
      return DO_DROP;
    return bOnDisk && strDisk == item.strBaseSHA1 ? DO_TAKE : DO_LEAVE;
  }
}

// Enters the items in the local changeset. Conflicts are checked out as well as taken items, since
// the user needs a writable file to merge into and WriteStates needs a change row to flag.
bool CIntegStateMerge::Record(const VCM::CString& strChangeset)
{
  VRW::CWorkspace& workspace = *m_workspace.GetObject();
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = workspace.GetChangeProxy(nullptr, true);
  if (!proxy.IsOk())
    return false;
  for (TMergeItem& one : m_aMergeItems)
  {
    if (one.eDo != DO_TAKE && one.eDo != DO_CONFLICT)
      continue;
    VCM::CFilePath path(one.item.strPath);
    VRW::TFileResult nResult = VRW::frFailed;
    if (one.item.nAction == VRW::CMergeItems::ACTION_EDIT)
      nResult = proxy->EditFile(path, CHECKOUT_WRITABLE, nullptr, strChangeset, false);
    else if (one.item.nAction == VRW::CMergeItems::ACTION_DELETE)
      nResult = proxy->DeleteFile(path, nullptr, strChangeset, true);
    else
    {
      // The folders above a new file come first, as the user would add them.
      VCM::CArray<VCM::CString> aItems;
      VRW::CPathRules::SplitSafe(one.item.strPath, aItems);
      VCM::CString strFolder;
      // Stops before the last part, the file itself: for "a/b/c.txt" it adds "a" and then "a/b".
      for (int i = 0; i + 1 < aItems.GetCount(); ++i)
      {
        strFolder = strFolder.empty() ? aItems[i] : VCM::CString(strFolder + L"/" + aItems[i]);
        VCM::CFilePath folder(strFolder);
        proxy->AddFolder(folder, strChangeset, false);
      }
      nResult = proxy->AddFile(path, true, nullptr, true, VCM::CString(), strChangeset);
    }
    // A refused item becomes DO_LEAVE, so no bytes are fetched for it later and its merge entry
    // stays waiting.
    if (nResult != VRW::frSuccess)
      one.eDo = DO_LEAVE;
  }
  return !proxy->Commit(false);
}

// Handles one action per call because adds need their bytes before Record and edits after it.
void CIntegStateMerge::FetchTaken(CReposView& view, uint8_t nAction)
{
  VRW::CWorkspace& workspace = *m_workspace.GetObject();
  VRW::CWorkspaceUpdater updater(workspace, view);
  for (TMergeItem& one : m_aMergeItems)
  {
    if (one.eDo != DO_TAKE || one.item.nAction != nAction)
      continue;
    const std::string strLocal = workspace.MakeLocalPath(one.item.strPath);
    std::string strSHA1;
    // File ID, revision and stream are those of the merge's source, while the bytes go to the
    // workspace's own path.
    if (!updater.FetchRevision(one.item.nSourceFileID, one.item.nSourceRevision, strLocal, strSHA1,
                               m_tMerge.nSourceStreamID))
    {
      // Without the source's bytes the file is the user's to merge.
      one.eDo = DO_CONFLICT;
      m_bConflicts = true;
      continue;
    }
    chmod(strLocal.c_str(), VRW::CFileModes::CheckedOut(VRW::CFileModes::ReadOnlyFile()));
  }
}

void CIntegStateMerge::WriteStates()
{
  VRW::CWorkspace& workspace = *m_workspace.GetObject();
  VRW::CWSDatabase& db = *workspace.GetDB();
  VDB::CTransaction transaction(&db, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  VRW::CMergeItems merges(db);
  VRW::CLocalChanges local(workspace);
  for (const TMergeItem& one : m_aMergeItems)
  {
    // Taken and dropped items are finished and leave the merge. Items left alone keep their
    // waiting state, so a later Start decides them again.
    if (one.eDo == DO_TAKE || one.eDo == DO_DROP)
      merges.RemoveItem(m_tMerge.nChangeID, one.item.strPath);
    if (one.eDo != DO_CONFLICT)
      continue;
    merges.SetState(m_tMerge.nChangeID, one.item.strPath, VRW::CMergeItems::STATE_CONFLICT);
    VDB::TFileRecord file;
    VDB::TChangeItemRecord change;
    if (local.FindFile(one.item.strPath, file) && local.FindItem(file.FileID, change))
    {
      change.bConflict = true;
      // This ID still carries PENDING_BIT, while the merge tables are addressed by
      // m_tMerge.nChangeID.
      change.nPendingChangeID = m_nChangeID;
      db.Update(db.GetChangeItemTable(), change);
    }
  }
  transaction.Commit();
}

bool CIntegStateMerge::Finalise()
{
  if (!m_bMerge)
    return CIntegState::Finalise();
  if (!m_bStarted || !m_workspace.IsOk())
    return false;
  VRW::CWorkspace& workspace = *m_workspace.GetObject();
  VRW::TObjectInvokeRef<CReposView> view = workspace.OnlineView();
  VDB::TChangeRecord change;
  if (!view.IsOk() || !VRW::CLocalChanges(workspace).FindChangeByID(m_tMerge.nChangeID, change))
    return false;
  try
  {
    // A new file's bytes are there before it is added.
    for (TMergeItem& one : m_aMergeItems)
      if (one.eDo == DO_TAKE && one.item.nAction == VRW::CMergeItems::ACTION_ADD)
      {
        VCM::CArray<VCM::CString> aItems;
        // For "a/b/c.txt" the split gives three parts, and the count less one makes the two
        // folders. If that fails, the item is left before anything is fetched.
        if (!VRW::CPathRules::SplitSafe(one.item.strPath, aItems) ||
            !VRW::CPathRules::MakeFoldersInside(workspace.GetRoot().GeneratePath(L'/', true).ToUTF8String(), aItems,
                                                aItems.GetCount() - 1))
          one.eDo = DO_LEAVE;
      }
    FetchTaken(*view.GetObject(), VRW::CMergeItems::ACTION_ADD);
    // A failed fetch marks an add as a conflict, but there is no local file to merge with, so it
    // is left instead and Record passes it over.
    for (TMergeItem& one : m_aMergeItems)
      if (one.eDo == DO_CONFLICT && one.item.nAction == VRW::CMergeItems::ACTION_ADD)
        one.eDo = DO_LEAVE;
    if (!Record(change.IDText))
      return false;
    // The workspace's bytes are replaced only once the file is checked out.
    FetchTaken(*view.GetObject(), VRW::CMergeItems::ACTION_EDIT);
    WriteStates();
  }
  catch (const EBaseException&)
  {
    return false;
  }
  // Decisions may have become worse since Start, so the flag is worked out again; it can only be
  // raised here.
  for (const TMergeItem& one : m_aMergeItems)
    m_bConflicts = m_bConflicts || one.eDo == DO_CONFLICT || one.eDo == DO_LEAVE;
  m_bStarted = false;
  return true;
}

// With m_bMerge cleared, a later Finalise goes to the base class, which refuses because m_bStarted
// is cleared too.
void CIntegStateMerge::Cleanup()
{
  CIntegState::Cleanup();
  m_aMergeItems.clear();
  m_bMerge = false;
}

} // namespace VRO
} // namespace KOLVEX
