/*
 * Swaps a workspace's database content for that of a stream, then brings the disk in line. Fetch
 * has to succeed before Run, because it fills the item list that ClearDatabase matches against the
 * old rows by path. Run does all database work in one transaction and collects the paths to delete
 * on the way; no file is removed until the commit has returned. The updater comes last and starts
 * from the emptied tables and reset stream rows.
 */
#include "VRWWorkspaceRebuild.h"

#include "KVXBaseException.h"
#include "VDBIterator.h"
#include "VDBTransaction.h"
#include "VROStreamCalls.h"
#include "VRWLocalChanges.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceLister.h"
#include "VRWWorkspaceUpdater.h"

#include <algorithm>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

const uint32_t LATEST = 0xFFFFFFFFu;

// Copies the whole table before returning, so callers can remove or rewrite its rows with no
// iterator still walking it.
template <class TRecord>
std::vector<TRecord> AllRows(VDB::CTable* pTable)
{
  std::vector<TRecord> aRows;
  VDB::CIterator<TRecord> it(pTable, 0, nullptr);
  TRecord row;
  for (bool bFound = it.GetFirst(&row, false); bFound; bFound = it.GetNext(&row, false))
    aRows.push_back(row);
  return aRows;
}

template <class TRecord>
void RemoveAll(CWSDatabase& db, VDB::CTable* pTable)
{
  for (TRecord& row : AllRows<TRecord>(pTable))
    db.Remove(pTable, row);
}

// "src/a.c" gives "src"; a name without a slash gives the empty string.
std::string ParentOf(const std::string& strPath)
{
  const size_t nSlash = strPath.rfind('/');
  return nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash);
}

VCM::CString Text(const std::string& strUTF8)
{
  return VCM::CString(wxString::FromUTF8(strUTF8.data(), strUTF8.size()));
}

std::string NameOf(const std::string& strPath)
{
  const size_t nSlash = strPath.rfind('/');
  return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

} // namespace

// An exception counts as no answer, the same as any status other than OK.
bool CWorkspaceRebuild::Fetch(uint32_t nStreamID)
{
  try
  {
    return VRO::CStreamCalls(m_view).ItemsAt(nStreamID, LATEST, m_nHead, m_aItems) == VRO::CStreamCalls::STATUS_OK;
  }
  catch (const EBaseException&)
  {
    return false;
  }
}

// Deletes nothing on disk itself: it only appends to aRemove, files first and then folders. It
// expects the caller to hold the transaction open.
void CWorkspaceRebuild::ClearDatabase(bool bKeepChanges, bool bSwitch, std::vector<std::string>& aRemove)
{
  CWSDatabase& db = *m_workspace.GetDB();
  CLocalChanges changes(m_workspace);
  // The pointers lead into m_aItems, which must not change while this map is in use.
  std::map<std::string, const WIRE::TFileItemRecord*> mapFiles;
  std::map<std::string, uint32_t> mapFolders;
  for (const WIRE::TFileItemRecord& item : m_aItems)
    if (item.kind == WIRE::TFileItemRecord::kFile)
      mapFiles[item.name] = &item;
    else if (item.kind == WIRE::TFileItemRecord::kFolder)
      mapFolders[item.name] = item.id;
  std::map<uint32_t, VDB::TChangeItemRecord> mapItems;
  for (const VDB::TChangeItemRecord& item : changes.Items(0))
    mapItems[item.nItemID] = item;

  std::vector<VDB::TFileRecord> aKeptFiles;
  std::vector<VDB::TChangeItemRecord> aKeptItems;
  std::map<uint32_t, uint32_t> mapNewIDs;
  for (VDB::TFileRecord& file : AllRows<VDB::TFileRecord>(db.GetFileTable()))
  {
    VCM::CString strPath;
    if (!changes.PathOfFile(file, strPath))
      continue;
    const std::string strKey = strPath.ToUTF8String();
    const auto itItem = mapItems.find(file.FileID);
    // Tested before the deleted flag below, so a deleted file that has a change item can still
    // keep its row.
    if (bKeepChanges && itItem != mapItems.end())
    {
      VDB::TChangeItemRecord item = itItem->second;
      const auto itFolder = mapFolders.find(ParentOf(strKey));
      const auto itFile = mapFiles.find(strKey);
      // An added file keeps its own ID, but needs its parent folder on the stream and its path
      // still free there: "src/new.c" is kept if "src" exists and "src/new.c" does not.
      if (item.nType == VDB::TChangeItemRecord::TYPE_ADD && itFolder != mapFolders.end() &&
          itFile == mapFiles.end())
      {
        file.FolderID = itFolder->second;
        aKeptFiles.push_back(file);
        aKeptItems.push_back(item);
      }
      else if (item.nType != VDB::TChangeItemRecord::TYPE_ADD && itFile != mapFiles.end())
      {
        const WIRE::TFileItemRecord& there = *itFile->second;
        // If file 12 at "src/a.c" is file 40 on the stream, its row and change item move to 40
        // here, and the map lets its local revisions follow below.
        mapNewIDs[file.FileID] = there.id;
        item.nItemID = there.id;
        if (bSwitch)
          item.nBaseRevision = there.revision;
        file.FileID = there.id;
        file.FolderID = there.parentId;
        file.Name = Text(NameOf(there.name));
        // On the same stream the old revision stays beside the new head: revision 3 with head 5
        // still lists as out of date. On another stream both become that stream's revision.
        file.Revision = bSwitch ? there.revision : file.Revision;
        file.HeadRevision = there.revision;
        aKeptFiles.push_back(file);
        aKeptItems.push_back(item);
      }
      // Whatever else the change held stays on disk, as it is.
      continue;
    }
    if (file.Deleted)
      continue;
    try
    {
      const std::string strLocal = m_workspace.MakeLocalPath(strPath);
      struct stat info;
      // A file changed on disk without a check-out is never thrown away.
      if (lstat(strLocal.c_str(), &info) == 0 && S_ISREG(info.st_mode) && !CWorkspaceLister::IsModified(strLocal, file))
        aRemove.push_back(strLocal);
    }
    catch (const EBaseException&)
    {
    }
  }
  // Empty folders go after their files, the deepest first.
  std::vector<std::string> aFolders;
  for (const VDB::TFolderRecord& folder : AllRows<VDB::TFolderRecord>(db.GetFolderTable()))
  {
    VCM::CString strPath;
    // The root, which has no parent, never gets on the list.
    if (folder.nParentID != 0 && changes.PathOfFolder(folder.nID, strPath) && !strPath.empty())
    {
      try
      {
        aFolders.push_back(m_workspace.MakeLocalPath(strPath));
      }
      catch (const EBaseException&)
      {
      }
    }
  }
  // A path sorts after its own prefix, so descending order gives "a/b/c", "a/b", "a", and each
  // folder is empty of listed subfolders when its turn comes.
  std::sort(aFolders.begin(), aFolders.end(), [](const std::string& a, const std::string& b) { return a > b; });
  aRemove.insert(aRemove.end(), aFolders.begin(), aFolders.end());

  // Has to be read before the revision table is emptied below.
  std::vector<VDB::TFileRevRecord> aLocalRevisions;
  for (VDB::TFileRevRecord& revision : AllRows<VDB::TFileRevRecord>(db.GetFileRevTable()))
  {
    const auto itNew = mapNewIDs.find(revision.FileID);
    if (revision.Type == VDB::TFileRevRecord::TYPE_LOCAL && itNew != mapNewIDs.end())
    {
      revision.FileID = itNew->second;
      aLocalRevisions.push_back(revision);
    }
  }
  // Whatever is kept lives in the vectors by now. Emptying the tables before writing it back means
  // no row under an old ID remains beside its renumbered one.
  RemoveAll<VDB::TFileRecord>(db, db.GetFileTable());
  RemoveAll<VDB::TFolderRecord>(db, db.GetFolderTable());
  RemoveAll<VDB::TFileRevRecord>(db, db.GetFileRevTable());
  RemoveAll<VDB::TFolderRevRecord>(db, db.GetFolderRevTable());
  RemoveAll<VDB::TChangeItemRecord>(db, db.GetChangeItemTable());
  // Kept items still need their changeset rows, so these go only when the changes do.
  if (!bKeepChanges)
    RemoveAll<VDB::TChangeRecord>(db, db.GetChangeTable());
  for (VDB::TFileRecord& file : aKeptFiles)
    db.Update(db.GetFileTable(), file);
  for (VDB::TChangeItemRecord& item : aKeptItems)
    db.Update(db.GetChangeItemTable(), item);
  for (VDB::TFileRevRecord& revision : aLocalRevisions)
    db.Update(db.GetFileRevTable(), revision);
  // The own lists go with the revisions they were made of.
  RemoveAll<VDB::TFileRevRecord>(db, db.GetOwnRevTable());
  for (VDB::TFileRecord& file : aKeptFiles)
    db.BuildOwnRevisionsOf(file);
}

bool CWorkspaceRebuild::Run(uint32_t nStreamID, const VCM::CString& strStreamPath, bool bKeepChanges)
{
  CWSDatabase& db = *m_workspace.GetDB();
  // Compared now, since SetStream below replaces the workspace's stream ID.
  const bool bSwitch = nStreamID != m_workspace.GetStreamID();
  std::vector<std::string> aRemove;
  {
    VDB::CTransaction transaction(&db, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
    ClearDatabase(bKeepChanges, bSwitch, aRemove);
    // Key 2 only when it keeps a row of its own.
    for (uint32_t nKey : {1u, 2u})
    {
      VDB::CIterator<VDB::TWSStreamRecord> it(db.GetStreamTable(), 0, nullptr);
      VDB::TWSStreamRecord stream;
      stream.StreamKey = nKey;
      if (!it.GetEqual(&stream, false))
        continue;
      stream.StreamID = nStreamID;
      stream.StreamPath = strStreamPath;
      // The old sync position described rows that have just been removed, so it starts again from
      // zero.
      stream.SyncChangesetID = 0;
      stream.HeadChangesetID = 0;
      stream.RootFolderID = 0;
      db.PutStreamRecord(stream);
    }
    transaction.Commit();
  }
  // Follows the commit, so an exception in the transaction leaves the workspace object on its
  // former stream.
  m_workspace.SetStream(nStreamID, strStreamPath);
  for (const std::string& strPath : aRemove)
  {
    struct stat info;
    if (lstat(strPath.c_str(), &info) != 0)
      continue;
    // rmdir refuses a folder that still holds something, so folders with kept or changed files
    // survive. Failures here are ignored.
    if (S_ISDIR(info.st_mode))
      rmdir(strPath.c_str());
    else
      unlink(strPath.c_str());
  }
  CWorkspaceUpdater updater(m_workspace, m_view);
  updater.SetKeepUnknownFiles(false);
  // False does not mean the former state is back: the new rows are committed and the old files
  // removed by this point.
  return updater.UpdateToLatest();
}

} // namespace VRW
} // namespace KOLVEX
