/*
 * Plans the workspace's file and folder operations without carrying them out. Each operation
 * checks the records and the disk, then notes what has to change: rows in m_mapFiles, m_mapFolders
 * and m_mapItems, work on disk in m_aDisk and messages in m_aServer. An item mapped to nullopt is
 * one to be removed, while an item missing from the map is unchanged in the database. Operations
 * build on what earlier ones planned, so both their order and the order of the disk steps count.
 * Folder operations are largely made of the file operations, applied to what lies below.
 */
#include "VRWCommitPlan.h"

#include "VDBIterator.h"
#include "VRWFileDigest.h"
#include "VRWFileModes.h"
#include "VRWFileStamp.h"
#include "VRWPathRules.h"
#include "VRWServerFileStatus.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

// Uses lstat, so a link is judged as itself: one that points to a regular file is not a file here.
bool IsFile(const std::string& strLocal, struct stat& info)
{
  return lstat(strLocal.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& strLocal)
{
  struct stat info;
  return lstat(strLocal.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A link is added as the link itself, wherever it points, or nowhere.
bool IsFileOrLink(const std::string& strLocal)
{
  struct stat info;
  return lstat(strLocal.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode));
}

// True for anything at the path, including a link that points nowhere, because lstat does not
// follow it.
bool Exists(const std::string& strLocal)
{
  struct stat info;
  return lstat(strLocal.c_str(), &info) == 0;
}

// A path counts as below itself, and the empty folder is the root that holds everything. The test
// for the slash keeps siblings apart: for folder "src", "src/a" has a slash at index 3 and is
// below, "src2/a" has a 2 there and is not.
bool IsBelow(const VCM::CString& strPath, const VCM::CString& strFolder)
{
  return strFolder.empty() || strPath == strFolder ||
         (strPath.size() > strFolder.size() && strPath.compare(0, strFolder.size(), strFolder) == 0 &&
          strPath[strFolder.size()] == L'/');
}

} // namespace

// The next free numbers are read from the database once and then counted up in the plan, so that
// several new rows get different IDs before any of them is stored.
CCommitPlan::CCommitPlan(CWorkspace& workspace)
  : m_workspace(workspace), m_changes(workspace), m_strRoot(workspace.MakeLocalPath(VCM::CString()))
{
  m_nNextLocalID = m_changes.NextLocalID();
  m_nFirstItemRow = m_changes.NextItemRowID();
  m_nNextItemRow = m_nFirstItemRow;
  m_nNextChange = m_changes.NextChangeID();
}

// Local revisions, contents to store and dropped revisions are not asked about: they are planned
// together with an entry in m_mapItems, which already makes the plan non-empty.
bool CCommitPlan::IsEmpty() const
{
  return m_aDisk.empty() && m_aServer.empty() && m_mapFiles.empty() && m_mapFolders.empty() && m_mapItems.empty() &&
         m_aNewChanges.empty();
}

std::string CCommitPlan::Local(const VCM::CString& strPath) const
{
  return CPathRules::Join(m_strRoot, strPath);
}

bool CCommitPlan::IsFileThere(const std::string& strLocal, struct stat& info)
{
  return m_pFolder->Stat(strLocal, info) && S_ISREG(info.st_mode);
}

// Finds the changeset's ID, or plans a new changeset when there is none; the empty text stands for
// the default one. The plan's own new changesets come first, as the database does not know them,
// then the texts already looked up, then the database.
uint32_t CCommitPlan::ChangeFor(const VCM::CString& strText)
{
  // The default changeset is matched by its flag, because its stored text is DEFAULT_CHANGESET and
  // not the empty string asked for.
  for (const VDB::TChangeRecord& change : m_aNewChanges)
    if (strText.empty() ? change.IsDefault : change.IDText == strText)
      return change.ChangeID;
  const auto known = m_pStored->mapChanges.find(strText);
  if (known != m_pStored->mapChanges.end())
    return known->second;
  VDB::TChangeRecord change;
  if (m_changes.FindChange(strText, change))
  {
    m_pStored->mapChanges[strText] = change.ChangeID;
    return change.ChangeID;
  }
  change = VDB::TChangeRecord();
  change.ChangeID = m_nNextChange++;
  change.IsDefault = strText.empty();
  change.IDText = strText.empty() ? VCM::CString(CLocalChanges::DEFAULT_CHANGESET) : strText;
  change.Time = static_cast<uint32_t>(time(nullptr));
  m_aNewChanges.push_back(change);
  return change.ChangeID;
}

// The server is given a changeset's name, so the empty text is replaced by that of the default
// one.
CCommitPlan::TServerStep CCommitPlan::ChangingStep(uint32_t nFileID, uint32_t nChangeID, const VCM::CString& strChangeset)
{
  return TServerStep(TServerStep::kChanging, nFileID, nChangeID,
                     strChangeset.empty() ? VCM::CString(CLocalChanges::DEFAULT_CHANGESET) : strChangeset);
}

// Uses up a row number and may plan a new changeset through ChangeFor, so it is called once the
// checks have passed. The item is not in the plan until the caller hands it to PutItem. strName is
// the path where the change began; a later move goes to strMovePath.
VDB::TChangeItemRecord CCommitPlan::NewItem(const VCM::CString& strPath, uint32_t nType, uint32_t nItemID,
                                            const VCM::CString& strChangeset)
{
  VDB::TChangeItemRecord item;
  item.nID = m_nNextItemRow++;
  item.strName = strPath;
  item.nChangeID = ChangeFor(strChangeset);
  item.nType = nType;
  item.nItemID = nItemID;
  return item;
}

// With no status known for the file the answer is false, so the operation goes ahead.
bool CCommitPlan::IsLockedByOther(uint32_t nFileID)
{
  CServerFileStatus::TStatus status;
  return m_workspace.GetServerFileStatus().Get(nFileID, status) && !status.strLockUser.empty() &&
         !status.bLockedByMe;
}

// Plans a check-out. The order of the checks decides which result is given: a file that is missing
// on disk and also locked by someone else reports frLocalFileMissing.
TFileResult CCommitPlan::Edit(const VCM::CString& strPath, unsigned int nOptions, const VCM::CString& strChangeset)
{
  VDB::TFileRecord file;
  if (!FileAt(strPath, file) || file.Deleted)
    return frNotControlled;
  std::optional<VDB::TChangeItemRecord> item = ItemOf(file.FileID);
  // An added file is already in a changeset as a whole and has no revision to check out from.
  if (item && item->nType == VDB::TChangeItemRecord::TYPE_ADD)
    return frAlreadyAdded;
  const std::string strLocal = Local(strPath);
  struct stat info;
  if (!IsFileThere(strLocal, info))
    return frLocalFileMissing;
  if (item && item->bCheckedOut)
    return frAlreadyCheckedOut;
  if (item && item->nType == VDB::TChangeItemRecord::TYPE_DELETE)
    return frNotControlled;
  if (IsLockedByOther(file.FileID))
    return frLockedByOther;
  // A file that was moved or has a local revision already has an item. That one is used again,
  // stays in its changeset whatever strChangeset says, and needs no new message to the server.
  if (!item)
  {
    item = NewItem(strPath, VDB::TChangeItemRecord::TYPE_EDIT, file.FileID, strChangeset);
    // Remembers the revision the change starts from.
    item->nBaseRevision = file.Revision;
    m_aServer.push_back(ChangingStep(file.FileID, item->nChangeID, strChangeset));
  }
  item->bCheckedOut = true;
  PutItem(*item);
  if ((nOptions & 2) != 0)
    m_aDisk.push_back({TDiskStep::kWritable, strLocal, {}, {}});
  return frSuccess;
}

// Puts a file under control with an item of type TYPE_ADD. There is no step for the server, which
// has no such file yet. The parent folder must be controlled already, so a tree is added from the
// top down.
TFileResult CCommitPlan::Add(const VCM::CString& strPath, const VCM::CString& strChangeset)
{
  VDB::TFileRecord file;
  if (FileAt(strPath, file) && !file.Deleted)
    return frAlreadyAdded;
  VDB::TFolderRecord folder;
  const VCM::CString strName = CLocalChanges::NameOf(strPath);
  if (strPath.empty() || !CPathRules::IsSafeItem(strName))
    return frFailed;
  if (!IsFileOrLink(Local(strPath)))
    return frLocalFileMissing;
  if (!FolderAt(CLocalChanges::ParentOf(strPath), folder) || folder.bDeleted)
    return frNotControlled;
  // A deleted file's record at the same path is taken up again with its ID. Otherwise the file
  // gets a fresh local ID.
  if (file.FileID == 0 || !file.Deleted)
  {
    file = VDB::TFileRecord();
    file.FileID = m_nNextLocalID++;
  }
  file.FolderID = folder.nID;
  file.Name = strName;
  file.Deleted = false;
  // An added file has no revision and no downloaded content, so what a reused record still says of
  // them is cleared.
  file.Revision = 0;
  file.HeadRevision = 0;
  file.SHA1.clear();
  PutFile(file);
  PutItem(NewItem(strPath, VDB::TChangeItemRecord::TYPE_ADD, file.FileID, strChangeset));
  return frSuccess;
}

// Like Add, but a folder deleted at this path is not taken up again: the new one gets its own
// local ID.
TFileResult CCommitPlan::AddFolder(const VCM::CString& strPath, const VCM::CString& strChangeset)
{
  VDB::TFolderRecord folder;
  if (FolderAt(strPath, folder) && !folder.bDeleted)
    return frAlreadyAdded;
  const VCM::CString strName = CLocalChanges::NameOf(strPath);
  if (strPath.empty() || !CPathRules::IsSafeItem(strName))
    return frFailed;
  if (!IsFolder(Local(strPath)))
    return frLocalFileMissing;
  VDB::TFolderRecord parent;
  if (!FolderAt(CLocalChanges::ParentOf(strPath), parent) || parent.bDeleted)
    return frNotControlled;
  folder = VDB::TFolderRecord();
  folder.nID = m_nNextLocalID++;
  folder.strName = strName;
  folder.nParentID = parent.nID;
  PutFolder(folder);
  PutItem(NewItem(strPath, VDB::TChangeItemRecord::TYPE_ADD_FOLDER, folder.nID, strChangeset));
  return frSuccess;
}

// Makes a local revision: the bytes are hashed and noted for the content store, the item takes
// their hash, size and time, and a revision row is planned. Nothing is sent to the server, and the
// item stays in its changeset.
TFileResult CCommitPlan::Checkin(const VCM::CString& strPath, bool bKeepCheckedOut)
{
  VDB::TFileRecord file;
  if (!FileAt(strPath, file) || file.Deleted)
    return frNotControlled;
  const std::string strLocal = Local(strPath);
  struct stat info;
  if (!IsFileThere(strLocal, info))
    return frLocalFileMissing;
  std::optional<VDB::TChangeItemRecord> item = ItemOf(file.FileID);
  if (!item || !item->bCheckedOut)
    return frNotCheckedOut;
  if (item->bConflict)
    return frUnresolvedConflicts;
  VCM::CString strSHA1;
  uint64_t nSize = 0;
  // Taken before the bytes are read: a write while they are leaves the
  // stamp behind.
  const CFileStamp stamp = CFileStamp::Take(strLocal);
  // Sizes are kept in 32 bits, so a file of 4294967296 bytes (4 GiB) or more is refused.
  if (!CFileDigest::Of(strLocal, strSHA1, nSize) || nSize > UINT32_MAX)
    return frFailed;
  // The first check-in makes local revision 1; 0 means that there is none, which is what Undo,
  // Revert and Reinstate test.
  item->nLocalRevision += 1;
  // A check-in that makes the file read-only moves its change time past
  // the stamp: only a file kept checked out keeps one.
  item->strLocalStamp = bKeepCheckedOut ? stamp.Encode() : VCM::CString();
  item->strLocalSHA1 = strSHA1;
  item->nLocalSize = static_cast<uint32_t>(nSize);
  item->nLocalTime = static_cast<uint32_t>(info.st_mtime);
  item->bCheckedOut = bKeepCheckedOut;
  PutItem(*item);
  VDB::TFileRevRecord revision;
  revision.FileID = file.FileID;
  revision.StreamKey = 1;
  revision.Revision = item->nLocalRevision;
  revision.Type = VDB::TFileRevRecord::TYPE_LOCAL;
  revision.Time = item->nLocalTime;
  revision.SHA1 = strSHA1;
  revision.Size = item->nLocalSize;
  m_aRevisions.push_back(revision);
  m_aStores.push_back({strLocal, strSHA1, nSize});
  if (!bKeepCheckedOut)
    m_aDisk.push_back({TDiskStep::kReadOnly, strLocal, {}, {}});
  return frSuccess;
}

// Puts back the content the workspace last downloaded, named by its SHA1, read-only and with the
// recorded modification time. The path is passed separately because a moved file may be restored
// at its present or its original place.
void CCommitPlan::RestoreDownloaded(const VDB::TFileRecord& file, const std::string& strLocal)
{
  TDiskStep step{TDiskStep::kRestore, strLocal, {}, file.SHA1.ToUTF8String()};
  step.nMode = CFileModes::ReadOnlyFile();
  step.nTime = static_cast<time_t>(file.ModifiedTime);
  m_aDisk.push_back(step);
}

// Gives up a check-out and goes back one stage: to the last local revision if there is one, else
// to the downloaded content. Earlier local check-ins and a move are kept; Revert is what drops
// those too.
TFileResult CCommitPlan::Undo(const VCM::CString& strPath)
{
  VDB::TFileRecord file;
  if (!FileAt(strPath, file) || file.Deleted)
    return frNotControlled;
  std::optional<VDB::TChangeItemRecord> item = ItemOf(file.FileID);
  if (!item || !item->bCheckedOut)
    return frNotCheckedOut;
  const std::string strLocal = Local(strPath);
  if (item->nLocalRevision > 0)
  {
    TDiskStep step{TDiskStep::kRestore, strLocal, {}, item->strLocalSHA1.ToUTF8String()};
    step.nTime = static_cast<time_t>(item->nLocalTime);
    m_aDisk.push_back(step);
    item->bCheckedOut = false;
    PutItem(*item);
    return frSuccess;
  }
  RestoreDownloaded(file, strLocal);
  if (!item->strMovePath.empty())
  {
    // Without a local revision only the move keeps the item.
    item->bCheckedOut = false;
    PutItem(*item);
    return frSuccess;
  }
  // Neither a local revision nor a move is left, so the item goes and the server is told that the
  // file is no longer being changed. The entry must be nullopt: erasing it would let the
  // database's row show through again.
  m_mapItems[file.FileID] = std::nullopt;
  m_aServer.push_back({TServerStep::kNotChanging, file.FileID});
  return frSuccess;
}

// Drops the file's whole change, local revisions and move included. A file marked deleted is
// accepted here, as reverting is one way to bring it back. Without an item there is nothing to do
// and the result is frUnchanged.
TFileResult CCommitPlan::Revert(const VCM::CString& strPath, bool bDeleteAdded)
{
  VDB::TFileRecord file;
  if (!FileAt(strPath, file))
    return frNotControlled;
  std::optional<VDB::TChangeItemRecord> item = ItemOf(file.FileID);
  if (!item)
    return frUnchanged;
  const std::string strLocal = Local(strPath);
  VDB::TFolderRecord original;
  // The folder a moved file came from is looked up before anything is planned, so a failure here
  // leaves the plan untouched.
  if (!item->strMovePath.empty() && !FolderAt(CLocalChanges::ParentOf(item->strName), original))
    return frFailed;
  m_mapItems[file.FileID] = std::nullopt;
  if (item->nType == VDB::TChangeItemRecord::TYPE_ADD)
  {
    // An added file has nothing to go back to: its record is dropped and the server has nothing to
    // be told. The file on disk stays unless bDeleteAdded is set.
    DropFile(file.FileID);
    if (bDeleteAdded && Exists(strLocal))
      m_aDisk.push_back({TDiskStep::kRemove, strLocal, {}, {}});
    return frSuccess;
  }
  m_aServer.push_back({TServerStep::kNotChanging, file.FileID});
  if (item->nLocalRevision > 0)
    m_aDroppedRevisions.push_back(file.FileID);
  // A moved file is removed at its present path and restored at its first one. After a move from
  // a/x.txt to b/x.txt, b/x.txt is removed and a/x.txt written, and the record gets its old folder
  // and name back.
  std::string strTarget = strLocal;
  if (!item->strMovePath.empty())
  {
    strTarget = Local(item->strName);
    if (Exists(strLocal))
      m_aDisk.push_back({TDiskStep::kRemove, strLocal, {}, {}});
    file.FolderID = original.nID;
    file.Name = CLocalChanges::NameOf(item->strName);
  }
  file.Deleted = false;
  PutFile(file);
  RestoreDownloaded(file, strTarget);
  return frSuccess;
}

// Starts from the stored items and lays the plan over them: a planned item replaces the stored one
// and a nullopt takes it out. An item counts if its present or its original path is below the
// folder, so files moved in and files moved out are both found.
std::vector<VDB::TChangeItemRecord> CCommitPlan::ItemsBelow(const VCM::CString& strFolder)
{
  std::map<uint32_t, VDB::TChangeItemRecord> mapItems;
  for (const VDB::TChangeItemRecord& item : m_changes.Items(0))
    mapItems[item.nItemID] = item;
  for (const auto& one : m_mapItems)
  {
    if (one.second)
      mapItems[one.first] = *one.second;
    else
      mapItems.erase(one.first);
  }
  std::vector<VDB::TChangeItemRecord> aBelow;
  for (const auto& one : mapItems)
  {
    const VCM::CString& strWhere = one.second.strMovePath.empty() ? one.second.strName : one.second.strMovePath;
    if (IsBelow(strWhere, strFolder) || IsBelow(one.second.strName, strFolder))
      aBelow.push_back(one.second);
  }
  return aBelow;
}

// Reverts the files first and sets the folder items aside, since an added folder can be removed
// from disk only when its files are gone. The first file that fails ends the call with its result,
// and what was planned before it stays in the plan.
TFileResult CCommitPlan::RevertFolder(const VCM::CString& strPath, bool bDeleteAdded)
{
  VDB::TFolderRecord folder;
  if (!FolderAt(strPath, folder))
    return frNotControlled;
  std::vector<VDB::TChangeItemRecord> aFolders;
  for (const VDB::TChangeItemRecord& item : ItemsBelow(strPath))
  {
    if (item.nType == VDB::TChangeItemRecord::TYPE_ADD_FOLDER || item.nType == VDB::TChangeItemRecord::TYPE_DELETE_FOLDER)
    {
      aFolders.push_back(item);
      continue;
    }
    // Revert wants the path where the file is now, which after a move is not the item's strName,
    // so it is worked out from the record. An item without a file record is passed over.
    const std::optional<VDB::TFileRecord> file = FileOf(item.nItemID);
    VCM::CString strNow;
    if (file && PathOf(*file, strNow))
    {
      const TFileResult nResult = Revert(strNow, bDeleteAdded);
      if (nResult != frSuccess)
        return nResult;
    }
  }
  // Deepest folders first: an added folder goes once it is empty.
  std::sort(aFolders.begin(), aFolders.end(), [](const auto& a, const auto& b) { return a.strName > b.strName; });
  // Descending order puts "a/b" before "a", as a longer path sorts after its own beginning.
  for (const VDB::TChangeItemRecord& item : aFolders)
  {
    m_mapItems[item.nItemID] = std::nullopt;
    std::optional<VDB::TFolderRecord> one = FolderOf(item.nItemID);
    if (!one)
      continue;
    const std::string strLocal = Local(item.strName);
    if (item.nType == VDB::TChangeItemRecord::TYPE_ADD_FOLDER)
    {
      DropFolder(item.nItemID);
      if (bDeleteAdded && IsFolder(strLocal))
        m_aDisk.push_back({TDiskStep::kRemoveFolder, strLocal, {}, {}});
      continue;
    }
    one->bDeleted = false;
    PutFolder(*one);
  }
  // Folders brought back come before the files restored into them.
  std::stable_partition(m_aDisk.begin(), m_aDisk.end(),
                        [](const TDiskStep& step) { return step.eKind == TDiskStep::kMakeFolder; });
  // Each step is put at the very front, which turns the deepest-first order around: "a/b" is
  // inserted first, then "a" before it, so the parent is made before its child.
  for (const VDB::TChangeItemRecord& item : aFolders)
    if (item.nType == VDB::TChangeItemRecord::TYPE_DELETE_FOLDER && !IsFolder(Local(item.strName)))
      m_aDisk.insert(m_aDisk.begin(), {TDiskStep::kMakeFolder, Local(item.strName), {}, {}});
  return frSuccess;
}

// Plans the deletion of a controlled file. Its record is marked deleted and kept, so that Revert
// and Reinstate can still find it. An added file is refused with frAddedFile.
TFileResult CCommitPlan::Delete(const VCM::CString& strPath, const VCM::CString& strChangeset, bool bDeleteLocal)
{
  VDB::TFileRecord file;
  if (!FileAt(strPath, file) || file.Deleted)
    return frNotControlled;
  std::optional<VDB::TChangeItemRecord> item = ItemOf(file.FileID);
  if (item && item->nType == VDB::TChangeItemRecord::TYPE_ADD)
    return frAddedFile;
  if (IsLockedByOther(file.FileID))
    return frLockedByOther;
  if (!item)
  {
    item = NewItem(strPath, VDB::TChangeItemRecord::TYPE_DELETE, file.FileID, strChangeset);
    item->nBaseRevision = file.Revision;
    m_aServer.push_back(ChangingStep(file.FileID, item->nChangeID, strChangeset));
  }
  // An existing edit is turned into a delete in place. Its local revision and move path stay in
  // the item, and Reinstate uses the former to bring back the last checked-in content.
  item->nType = VDB::TChangeItemRecord::TYPE_DELETE;
  item->bCheckedOut = false;
  PutItem(*item);
  file.Deleted = true;
  PutFile(file);
  const std::string strLocal = Local(strPath);
  if (bDeleteLocal && Exists(strLocal))
    m_aDisk.push_back({TDiskStep::kRemove, strLocal, {}, {}});
  return frSuccess;
}

TFileResult CCommitPlan::DeleteFolder(const VCM::CString& strPath, const VCM::CString& strChangeset,
                                      bool bDeleteLocal)
{
  VDB::TFolderRecord folder;
  if (strPath.empty() || !FolderAt(strPath, folder) || folder.bDeleted)
    return frNotControlled;
  // Files first, then the folders below, deepest first, then this one.
  std::vector<std::pair<VCM::CString, VDB::TFolderRecord>> aFolders{{strPath, folder}};
  // The list grows while it is walked, level by level: a, then a/b and a/c, then a/b/d. The
  // entries are reached by index because push_back may move them in memory.
  for (size_t n = 0; n < aFolders.size(); ++n)
  {
    VDB::CIterator<VDB::TFolderRecord> it(m_workspace.GetDB()->GetFolderTable(), 1, nullptr);
    VDB::TFolderRecord child;
    child.nParentID = aFolders[n].second.nID;
    // The filter compares the one key field filled in above, the parent's ID, so the iterator
    // returns the direct children.
    it.SetKeyFilter(&child, 1, VDB::kftEqual);
    for (bool b = it.GetFirst(&child, false); b; b = it.GetNext(&child, false))
      if (!child.bDeleted && CPathRules::IsSafeItem(child.strName))
        aFolders.push_back({aFolders[n].first + L"/" + child.strName, child});
  }
  for (const auto& one : aFolders)
  {
    VDB::CIterator<VDB::TFileRecord> it(m_workspace.GetDB()->GetFileTable(), 1, nullptr);
    VDB::TFileRecord file;
    file.FolderID = one.second.nID;
    it.SetKeyFilter(&file, 1, VDB::kftEqual);
    // The paths are gathered before Delete is called, so the walk through the table is over when
    // planning begins.
    std::vector<VCM::CString> aFiles;
    for (bool b = it.GetFirst(&file, false); b; b = it.GetNext(&file, false))
      if (!file.Deleted && CPathRules::IsSafeItem(file.Name))
        aFiles.push_back(one.first + L"/" + file.Name);
    for (const VCM::CString& strFile : aFiles)
    {
      const TFileResult nResult = Delete(strFile, strChangeset, bDeleteLocal);
      if (nResult != frSuccess)
        return nResult;
    }
  }
  // Walked backwards, the level order gives each folder after everything inside it: a/b/d, a/c,
  // a/b, a. Their removal from disk follows the same order, after the files' steps.
  for (auto it = aFolders.rbegin(); it != aFolders.rend(); ++it)
  {
    VDB::TFolderRecord one = it->second;
    one.bDeleted = true;
    PutFolder(one);
    PutItem(NewItem(it->first, VDB::TChangeItemRecord::TYPE_DELETE_FOLDER, one.nID, strChangeset));
    if (bDeleteLocal && IsFolder(Local(it->first)))
      m_aDisk.push_back({TDiskStep::kRemoveFolder, Local(it->first), {}, {}});
  }
  return frSuccess;
}

// With bAtTarget the file was already moved on disk: it must be at strTo and gone from strFrom,
// and only the records are changed. Otherwise it must be at strFrom, and a rename is planned.
TFileResult CCommitPlan::Move(const VCM::CString& strFrom, const VCM::CString& strTo, const VCM::CString& strChangeset,
                              bool bAtTarget)
{
  VDB::TFileRecord file;
  if (!FileAt(strFrom, file) || file.Deleted)
    return frNotControlled;
  const std::string strLocal = Local(strFrom);
  struct stat info;
  if (!IsFile(bAtTarget ? Local(strTo) : strLocal, info))
    return frLocalFileMissing;
  VDB::TFolderRecord folder;
  VDB::TFileRecord there;
  const VCM::CString strName = CLocalChanges::NameOf(strTo);
  // The target's folder must be controlled and the target free. Any file record there refuses the
  // move, even a deleted one, as does anything on disk unless the file itself was moved there
  // beforehand.
  if (strTo.empty() || !CPathRules::IsSafeItem(strName) || !FolderAt(CLocalChanges::ParentOf(strTo), folder) ||
      folder.bDeleted || FileAt(strTo, there) || (bAtTarget ? Exists(strLocal) : Exists(Local(strTo))))
    return frFailed;
  if (IsLockedByOther(file.FileID))
    return frLockedByOther;
  std::optional<VDB::TChangeItemRecord> item = ItemOf(file.FileID);
  if (!item)
  {
    item = NewItem(strFrom, VDB::TChangeItemRecord::TYPE_EDIT, file.FileID, strChangeset);
    item->nBaseRevision = file.Revision;
    m_aServer.push_back(ChangingStep(file.FileID, item->nChangeID, strChangeset));
  }
  // An added file has no earlier place to remember, so its item simply takes the new name. For
  // others strName stays the original path: moving a/x to b/x sets strMovePath to b/x, and moving
  // it back to a/x empties it again.
  if (item->nType == VDB::TChangeItemRecord::TYPE_ADD)
    item->strName = strTo;
  else
    item->strMovePath = strTo == item->strName ? VCM::CString() : strTo;
  PutItem(*item);
  file.FolderID = folder.nID;
  file.Name = strName;
  PutFile(file);
  if (!bAtTarget)
    m_aDisk.push_back({TDiskStep::kRename, strLocal, Local(strTo), {}});
  return frSuccess;
}

// Moves a folder with one rename on disk and one changed folder record. The files below need no
// new records, since they name their folder by ID; only items hold whole paths and must be
// rewritten.
TFileResult CCommitPlan::MoveFolder(const VCM::CString& strFrom, const VCM::CString& strTo,
                                    const VCM::CString& strChangeset)
{
  VDB::TFolderRecord folder;
  VDB::TFolderRecord parent;
  VDB::TFolderRecord there;
  const VCM::CString strName = CLocalChanges::NameOf(strTo);
  // The stream's root stays where it is.
  if (strFrom.empty() || strTo.empty() || !FolderAt(strFrom, folder) || folder.bDeleted)
    return frFailed;
  // The IsBelow test refuses a move of the folder into itself, such as "src" to "src/old".
  if (!CPathRules::IsSafeItem(strName) || !FolderAt(CLocalChanges::ParentOf(strTo), parent) || parent.bDeleted ||
      IsBelow(strTo, strFrom) || FolderAt(strTo, there) || Exists(Local(strTo)))
    return frFailed;
  for (const VDB::TChangeItemRecord& item : ItemsBelow(strFrom))
  {
    VDB::TChangeItemRecord moved = item;
    const VCM::CString& strWhere = item.strMovePath.empty() ? item.strName : item.strMovePath;
    // ItemsBelow also returns items that began here but have been moved elsewhere; those are not
    // touched by the rename and keep their paths.
    if (IsBelow(strWhere, strFrom))
    {
      // The part after the old folder is kept: for "src" moved to "lib/src", "src/a.txt" gives
      // "/a.txt" and so "lib/src/a.txt". The folder's own item leaves an empty rest and becomes
      // strTo itself.
      const VCM::CString strNew = strTo + strWhere.substr(strFrom.size());
      if (item.nType == VDB::TChangeItemRecord::TYPE_ADD || item.nType == VDB::TChangeItemRecord::TYPE_ADD_FOLDER)
        moved.strName = strNew;
      else
        moved.strMovePath = strNew;
      PutItem(moved);
    }
  }
  // If the folder already has an item, the loop above has given it the new path. Otherwise one is
  // made now to carry the move.
  if (!ItemOf(folder.nID))
  {
    VDB::TChangeItemRecord item = NewItem(strFrom, VDB::TChangeItemRecord::TYPE_EDIT, folder.nID, strChangeset);
    item.strMovePath = strTo;
    PutItem(item);
  }
  folder.nParentID = parent.nID;
  folder.strName = strName;
  PutFolder(folder);
  m_aDisk.push_back({TDiskStep::kRename, Local(strFrom), Local(strTo), {}});
  return frSuccess;
}

// Brings back a deleted file, in one of two ways. A delete still in a local changeset is undone; a
// file without such an item was deleted on the server and is added again as a new change in
// strChangeset.
TFileResult CCommitPlan::Reinstate(uint32_t nFileID, const VCM::CString& strChangeset)
{
  std::optional<VDB::TFileRecord> file = FileOf(nFileID);
  VCM::CString strPath;
  if (!file || !file->Deleted || !PathOf(*file, strPath))
    return frNotControlled;
  VDB::TFolderRecord folder;
  // The parent must not be deleted itself, which is why ReinstateFolder brings its folder back
  // before its files.
  if (!FolderAt(CLocalChanges::ParentOf(strPath), folder) || folder.bDeleted)
    return frFailed;
  std::optional<VDB::TChangeItemRecord> item = ItemOf(nFileID);
  const bool bLocalDelete = item && item->nType == VDB::TChangeItemRecord::TYPE_DELETE;
  // For a local delete the last checked-in content is preferred, and the time comes from the same
  // source as the hash. In all other cases both are those of the downloaded revision.
  VCM::CString strSHA1 = bLocalDelete && item->nLocalRevision > 0 ? item->strLocalSHA1 : file->SHA1;
  time_t nTime = static_cast<time_t>(bLocalDelete && item->nLocalRevision > 0 ? item->nLocalTime : file->ModifiedTime);
  mode_t nMode = CFileModes::ReadOnlyFile();
  // Checked before anything is planned: without the content in the store the restore step could
  // not be carried out.
  if (!m_workspace.GetDB()->GetContentStore().Has(strSHA1))
    return frFailed;
  if (bLocalDelete)
  {
    // A delete not yet submitted: the file comes back as it was.
    if (item->nLocalRevision > 0)
    {
      // The local revision is still a change to be submitted, so the item goes back to being an
      // edit, not checked out, and stays in its changeset.
      item->nType = VDB::TChangeItemRecord::TYPE_EDIT;
      PutItem(*item);
    }
    else
    {
      m_mapItems[nFileID] = std::nullopt;
      m_aServer.push_back({TServerStep::kNotChanging, nFileID});
    }
  }
  else
  {
    // Deleted on the server: its last revision is added again.
    PutItem(NewItem(strPath, VDB::TChangeItemRecord::TYPE_ADD, nFileID, strChangeset));
    nMode = CFileModes::CheckedOut(nMode);
  }
  file->Deleted = false;
  PutFile(*file);
  TDiskStep step{TDiskStep::kRestore, Local(strPath), {}, strSHA1.ToUTF8String()};
  step.nMode = nMode;
  step.nTime = nTime;
  m_aDisk.push_back(step);
  return frSuccess;
}

// Brings back one folder and, with bContents, the deleted files directly in it. Folders below it
// are not followed.
TFileResult CCommitPlan::ReinstateFolder(uint32_t nFolderID, bool bContents)
{
  std::optional<VDB::TFolderRecord> folder = FolderOf(nFolderID);
  VCM::CString strPath;
  if (!folder || !folder->bDeleted || !m_changes.PathOfFolder(nFolderID, strPath))
    return frNotControlled;
  folder->bDeleted = false;
  // Has to be planned before the files, because Reinstate looks at the parent folder's deleted
  // flag.
  PutFolder(*folder);
  const std::optional<VDB::TChangeItemRecord> item = ItemOf(nFolderID);
  if (item && item->nType == VDB::TChangeItemRecord::TYPE_DELETE_FOLDER)
    m_mapItems[nFolderID] = std::nullopt;
  if (!IsFolder(Local(strPath)))
    m_aDisk.push_back({TDiskStep::kMakeFolder, Local(strPath), {}, {}});
  if (!bContents)
    return frSuccess;
  VDB::CIterator<VDB::TFileRecord> it(m_workspace.GetDB()->GetFileTable(), 1, nullptr);
  VDB::TFileRecord file;
  file.FolderID = nFolderID;
  it.SetKeyFilter(&file, 1, VDB::kftEqual);
  std::vector<uint32_t> aFiles;
  for (bool b = it.GetFirst(&file, false); b; b = it.GetNext(&file, false))
    if (file.Deleted)
      aFiles.push_back(file.FileID);
  // The files are reinstated under the empty text, so those that need a new item go to the default
  // changeset. The first failure ends the call.
  for (uint32_t nFileID : aFiles)
  {
    const TFileResult nResult = Reinstate(nFileID, VCM::CString());
    if (nResult != frSuccess)
      return nResult;
  }
  return frSuccess;
}

// Plans just a message to the server and no change to local rows. IDs from FIRST_LOCAL_ID up were
// given out here to added files, which the server does not know and cannot lock. Another user's
// lock stops a lock request but not an unlock.
TFileResult CCommitPlan::Lock(uint32_t nFileID, bool bLock)
{
  const std::optional<VDB::TFileRecord> file = FileOf(nFileID);
  if (!file || nFileID >= CLocalChanges::FIRST_LOCAL_ID)
    return frNotControlled;
  if (bLock && IsLockedByOther(nFileID))
    return frLockedByOther;
  m_aServer.push_back({bLock ? TServerStep::kLock : TServerStep::kUnlock, nFileID});
  return frSuccess;
}

// Changes the file's record alone: no item is made and the server is sent nothing, so the type
// does not appear as a change in a changeset.
TFileResult CCommitPlan::SetFileType(uint32_t nFileID, const VCM::CString& strType)
{
  std::optional<VDB::TFileRecord> file = FileOf(nFileID);
  if (!file)
    return frNotControlled;
  file->MIMEType = strType;
  PutFile(*file);
  return frSuccess;
}

} // namespace VRW
} // namespace KOLVEX
