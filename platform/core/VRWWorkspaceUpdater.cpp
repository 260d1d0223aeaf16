/*
 * Brings a workspace up to the server's head by turning a list of changed items into files on disk
 * and rows in the workspace database. UpdateToLatest checks the whole answer first, then takes the
 * items in order: folders and deletions are applied at once, files whose bytes the store holds are
 * written at once, and the rest are gathered in a plan and downloaded together. Skipped folders
 * and unusable names are remembered by ID, so the check and the earlier items decide what happens
 * to later ones. The sync changeset moves forward only when nothing failed, conflicted or was left
 * out.
 */
#include "VRWWorkspaceUpdater.h"

#include "KVXBaseException.h"
#include "VCMSHA1Digest.h"
#include "VCMString.h"
#include "VDBTransaction.h"
#include "VRMIConnectionProxyBase.h"
#include "VROWorkspaceCalls.h"
#include "VRWPathRules.h"
#include "VRWRevisionFetch.h"
#include "VRWTakenInChanges.h"
#include "VRWUpdateConflicts.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceLister.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

// An empty result for a non-empty input means that the bytes could not be converted. Callers test
// for that pair, since an empty path by itself is the valid name of the root.
VCM::CString Text(const std::string& strUTF8)
{
  try
  {
    return VCM::CString::FromUTF8Strict(strUTF8);
  }
  catch (...)
  {
    return VCM::CString();
  }
}

// "a/b/c" gives "a/b", while "a" gives the empty string, which is also the stream path of the root
// folder. CheckAnswer relies on this when it compares a top-level item with its parent.
std::string ParentOf(const std::string& strPath)
{
  const size_t nSlash = strPath.rfind('/');
  return nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash);
}

std::string NameOf(const std::string& strPath)
{
  const size_t nSlash = strPath.rfind('/');
  return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

// lstat looks at the entry itself, so a symbolic link counts as existing even when its target is
// gone.
bool Exists(const std::string& strPath)
{
  struct stat info;
  return lstat(strPath.c_str(), &info) == 0;
}

// A path from the server as a row can show it: bytes that are not UTF-8,
// and NUL, written as escapes.
VCM::CString Shown(const std::string& strPath)
{
  const VCM::CString strText = Text(strPath);
  // A NUL would end the text early where it is handed on as a C string, so such a path takes the
  // escaping loop even when the rest of it converts.
  if ((!strText.empty() || strPath.empty()) && strPath.find('\0') == std::string::npos)
    return strText;
  VCM::CString strShown;
  for (char c : strPath)
  {
    // Without the cast, a byte such as FF would be negative where char is signed, and would print
    // as ffffffff instead of ff, too long for the buffer below. The bytes 61 FF come out as a\xff.
    const unsigned char nByte = static_cast<unsigned char>(c);
    if (nByte == 0)
    {
      strShown += L"\\0";
      continue;
    }
    wchar_t szEscape[8];
    swprintf(szEscape, 8, L"\\x%02x", nByte);
    strShown += nByte >= 0x20 && nByte < 0x7F ? VCM::CString(wxString(static_cast<wchar_t>(nByte)))
                                              : VCM::CString(szEscape);
  }
  return strShown;
}

const wchar_t* const NAME_UNUSABLE = L"The name cannot be used on this computer.";

// Why the disk cannot take a file (or folder) at the local path, as far as
// can be seen; empty when nothing on this side stands in the way.
VCM::CString CannotWrite(const std::string& strLocal, bool bFolder)
{
  const std::string strParent = ParentOf(strLocal);
  // pathconf gives -1 when the folder cannot be asked or has no fixed limit; 255 is assumed then.
  // The limit is compared with the name's length in UTF-8 bytes, so a name of 130 two-byte letters
  // (260) is over a limit of 255.
  const long nNameMax = pathconf(strParent.empty() ? "/" : strParent.c_str(), _PC_NAME_MAX);
  if (NameOf(strLocal).size() > static_cast<size_t>(nNameMax > 0 ? nNameMax : 255))
    return NAME_UNUSABLE;
  struct stat info;
  // An entry of the wanted kind is no obstacle. Because lstat does not follow links, a link to a
  // folder counts as a file here.
  if (lstat(strLocal.c_str(), &info) == 0 && (S_ISDIR(info.st_mode) != bFolder))
    return bFolder ? L"A file of that name is in its place." : L"A folder of that name is in its place.";
  // A parent that is a symbolic link fails this test too, so this text alone does not tell a
  // missing folder from one that leads elsewhere; PlanFile uses Exists to separate them.
  if (lstat(strParent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return L"Its folder is not on this computer.";
  // Making or replacing an entry needs both write and search permission on the folder that holds
  // it.
  if (access(strParent.c_str(), W_OK | X_OK) != 0)
    return L"Its folder cannot be written.";
  // Empty means only that no reason was found. ApplyFolder and PlanFile then refuse the path as
  // unsafe, and SkipUnwritable reports a failure of the update.
  return VCM::CString();
}

} // namespace

// The workspace and the view are held by reference and must outlive the updater.
CWorkspaceUpdater::CWorkspaceUpdater(CWorkspace& workspace, VRO::CReposView& view)
  : m_workspace(workspace), m_view(view), m_pDB(workspace.GetDB())
{
}

bool CWorkspaceUpdater::FolderInside(const std::string& strFolder, const std::string& strMapRoot)
{
  // The map's folder is part of the key because a folder can lie inside one map and outside
  // another. Only positive answers are remembered: a folder that fails now may be created later in
  // the same update and has to be asked about again.
  const std::pair<std::string, std::string> key(strFolder, strMapRoot);
  if (m_setInside.count(key) != 0)
    return true;
  if (!CPathRules::IsFolderInside(strFolder, strMapRoot))
    return false;
  m_setInside.insert(key);
  return true;
}

bool CWorkspaceUpdater::ExistingFoldersInside(const std::string& strMapRoot, const VCM::CArray<VCM::CString>& aItems,
                                              int nCount)
{
  // With the root /w, the items a, b, c and nCount 2, the folders checked are /w, /w/a and /w/a/b,
  // from the top down.
  std::string strPath = strMapRoot;
  if (!FolderInside(strPath, strMapRoot))
    return false;
  for (int i = 0; i < nCount; ++i)
  {
    strPath += "/" + aItems[i].ToUTF8String();
    if (m_setInside.count({strPath, strMapRoot}) != 0)
      continue;
    struct stat info;
    if (lstat(strPath.c_str(), &info) != 0)
      return errno == ENOENT;
    // A file in a folder's place leads nowhere: what would go below it is
    // left out when it is written.
    if (S_ISREG(info.st_mode))
      return true;
    // Symbolic links arrive here as well as real folders, since lstat reports the link itself; a
    // link is accepted only if FolderInside accepts it.
    if (!FolderInside(strPath, strMapRoot))
      return false;
  }
  return true;
}

void CWorkspaceUpdater::Refuse(const std::string& strPath)
{
  // The path is recorded before the connection is looked at, so each path gets at most one row and
  // Skip recognises a refused path even without a connection.
  if (!m_setRefused.insert(strPath).second)
    return;
  if (m_workspace.GetConnection() != nullptr)
    m_workspace.GetConnection()->DoDisplayErrorMsg(L"Refused unsafe path '%s' from the server.",
                                                   Shown(strPath).wc_str());
}

void CWorkspaceUpdater::Skip(const WIRE::TFileItemRecord& item, const VCM::CString& strWhy)
{
  m_bSkipped = true;
  // UpdateToLatest looks for this ID as the parent of later items. Subfolders skipped for that
  // reason are added in turn, so a whole tree is left out level by level.
  if (item.kind == WIRE::TFileItemRecord::kFolder)
    m_setSkippedFolders.insert(item.id);
  // A path refused as unsafe has its row already.
  if (m_setRefused.count(item.name) != 0 || m_workspace.GetConnection() == nullptr)
    return;
  const bool bFolder = item.kind == WIRE::TFileItemRecord::kFolder;
  m_workspace.GetConnection()->DoDisplayWarningMsg(bFolder ? L"Failed to get folder '%s'. %s"
                                                           : L"Failed to get file '%s'. %s",
                                                   Shown(item.name).wc_str(), strWhy.wc_str());
}

bool CWorkspaceUpdater::LocalPath(const std::string& strStreamPath, std::string& strLocal, std::string& strMapRoot,
                                  VCM::CArray<VCM::CString>* pBelow) const
{
  VCM::CArray<VCM::CString> aItems;
  // The second test separates a path that could not be converted from one that is really empty;
  // both look empty after Text.
  if (!CPathRules::SplitSafe(Text(strStreamPath), aItems) || (Text(strStreamPath).empty() && !strStreamPath.empty()))
    return false;
  for (int nMap = 0; nMap < m_workspace.GetPathMapCount(); ++nMap)
  {
    const VCM::CFilePath& source = m_workspace.GetPathMapSource(nMap);
    // A source deeper than the path cannot contain it, and skipping it keeps the index into aItems
    // within range below.
    if (source.GetSegmentCount() > aItems.GetCount())
      continue;
    bool bInside = true;
    for (int i = 0; i < source.GetSegmentCount() && bInside; ++i)
      bInside = source.GetSegment(i) == aItems[i];
    if (!bInside)
      continue;
    strMapRoot = m_workspace.GetPathMapDest(nMap).GeneratePath(L'/', true).ToUTF8String();
    VCM::CString strRest;
    if (pBelow != nullptr)
      pBelow->RemoveAll(false);
    for (int i = source.GetSegmentCount(); i < aItems.GetCount(); ++i)
    {
      strRest += (strRest.empty() ? L"" : L"/") + aItems[i];
      if (pBelow != nullptr)
        pBelow->Add(aItems[i]);
    }
    strLocal = CPathRules::Join(strMapRoot, strRest);
    return true;
  }
  return false;
}

bool CWorkspaceUpdater::CheckAnswer(const std::vector<WIRE::TFileItemRecord>& aItems)
{
  // An item's path must continue the path of the folder it names as its
  // parent: "a/b" in the root is no file of the root.
  std::map<uint32_t, std::string> mapFolders;
  // The folders are collected in a pass of their own so that an item listed before its parent is
  // still checked against it.
  for (const WIRE::TFileItemRecord& item : aItems)
    if (item.kind == WIRE::TFileItemRecord::kFolder || item.kind == WIRE::TFileItemRecord::kDeletedFolder)
      mapFolders.emplace(item.id, item.name);
  bool bSafe = true;
  for (const WIRE::TFileItemRecord& item : aItems)
  {
    const auto itParent = mapFolders.find(item.parentId);
    // A parent the answer does not contain gives nothing to compare with; such an item is judged
    // by the tests below only.
    if (!item.name.empty() && itParent != mapFolders.end() && ParentOf(item.name) != itParent->second)
    {
      Refuse(item.name);
      // The loop goes on after an unsafe path so that every one in the answer gets its own row.
      bSafe = false;
      continue;
    }
    // An empty name is accepted only for a folder whose parent is 0, the root. Any other item
    // without a name is refused below.
    const bool bRoot = item.name.empty() && (item.kind == WIRE::TFileItemRecord::kFolder) && item.parentId == 0;
    VCM::CArray<VCM::CString> aParts;
    const VCM::CString strName = Text(item.name);
    if (bRoot)
      continue;
    // A name this computer cannot spell is left out, not the whole answer.
    if (!item.name.empty() && strName.empty() && item.name.find('\0') == std::string::npos)
    {
      m_setUnusable.insert(item.id);
      continue;
    }
    if (item.name.empty() || strName.empty() || !CPathRules::SplitSafe(strName, aParts))
    {
      Refuse(item.name);
      bSafe = false;
      continue;
    }
    std::string strLocal;
    std::string strMapRoot;
    VCM::CArray<VCM::CString> aBelow;
    // Items outside all maps have no place on disk, so there are no local folders to check.
    if (!LocalPath(item.name, strLocal, strMapRoot, &aBelow))
      continue;
    // The folders a write would go through, the item's own for a folder.
    const bool bFolder =
      item.kind == WIRE::TFileItemRecord::kFolder || item.kind == WIRE::TFileItemRecord::kDeletedFolder;
    // For a file with a and b.c below the map the depth is 1, so only a is checked; for a folder
    // a/b it is 2. A file mapped directly gives -1, and then only the map's own folder is checked.
    const int nDepth = aBelow.GetCount() - (bFolder ? 0 : 1);
    if (!ExistingFoldersInside(strMapRoot, aBelow, nDepth))
    {
      Refuse(item.name);
      bSafe = false;
    }
  }
  return bSafe;
}

bool CWorkspaceUpdater::WriteStored(CWSDatabase& db, const VCM::CString& strSHA1, const std::string& strTarget)
{
  return CRevisionFetch::WriteStored(db, strSHA1, strTarget);
}

bool CWorkspaceUpdater::FetchRevision(uint32_t nFileID, uint32_t nRevision, const std::string& strTarget,
                                      std::string& strSHA1, uint32_t nStreamID)
{
  VRO::CWorkspaceCalls calls(m_view);
  VRO::CWorkspaceCalls::TRevisionInfo info;
  if (calls.Revision(nStreamID != 0 ? nStreamID : m_workspace.GetStreamID(), nFileID, nRevision, info) !=
      VRO::CWorkspaceCalls::STATUS_OK)
    return false;
  const VCM::CString strKey = CRevisionFetch::HexOf(info.sha1);
  // The digest is handed out before the bytes are fetched, so strSHA1 can be filled although the
  // call returns false.
  strSHA1 = strKey.ToUTF8String();
  // With the bytes in the store already, an empty target leaves nothing to do.
  if (m_pDB->GetContentStore().Has(strKey))
    return strTarget.empty() || WriteStored(*m_pDB, strKey, strTarget);
  // Only an empty revision may come without a piece size.
  if (info.nSize > 0 && info.nPieceSize == 0)
    return false;
  CRevisionFetch::TTarget target;
  target.sha1 = info.sha1;
  target.nSize = info.nSize;
  target.nPieceSize = info.nPieceSize;
  target.strPath = strTarget;
  // The callback does nothing because this call writes no file records; the one target succeeded
  // when Run reports no failures.
  return CRevisionFetch(*m_pDB, m_view).Run({target}, [](size_t, time_t, const CFileStamp&) {}) == 0;
}

// Every path returns true: a folder that cannot be made is left out through Skip and does not fail
// the update.
bool CWorkspaceUpdater::ApplyFolder(const WIRE::TFileItemRecord& item)
{
  VDB::TFolderRecord folder;
  folder.nID = item.id;
  VDB::CIterator<VDB::TFolderRecord> it(m_pDB->GetFolderTable(), 0, nullptr);
  const bool bKnown = it.GetEqual(&folder, false);
  const bool bDeleted = item.kind == WIRE::TFileItemRecord::kDeletedFolder;
  if (!item.name.empty() && !bDeleted)
  {
    std::string strLocal;
    std::string strMapRoot;
    VCM::CArray<VCM::CString> aItems;
    if (LocalPath(item.name, strLocal, strMapRoot, &aItems))
    {
      // This runs even when the folder's record is current, so a folder missing from the disk is
      // made again.
      if (!CPathRules::MakeFoldersInside(strMapRoot, aItems, aItems.GetCount()))
      {
        const VCM::CString strWhy = CannotWrite(strLocal, true);
        // Refuse has to come before Skip, which stays silent about a path that is already refused;
        // otherwise the user would see two rows.
        if (strWhy.empty())
          Refuse(item.name);
        Skip(item, strWhy);
        return true;
      }
    }
  }
  if (bDeleted && bKnown && !folder.bDeleted)
  {
    std::string strLocal;
    std::string strMapRoot;
    // rmdir removes only an empty folder, so one that still holds files stays on disk while its
    // record is marked deleted. After a removal the remembered answers are dropped, because they
    // may name a folder that is gone.
    if (LocalPath(item.name, strLocal, strMapRoot) && rmdir(strLocal.c_str()) == 0)
      m_setInside.clear();
  }
  if (bKnown && folder.bDeleted == bDeleted && folder.nChangesetID == item.changesetId)
    return true;
  folder.strName = Text(NameOf(item.name));
  folder.nParentID = item.parentId;
  folder.bDeleted = bDeleted;
  folder.nChangesetID = item.changesetId;
  m_pDB->Update(m_pDB->GetFolderTable(), folder);
  return true;
}

bool CWorkspaceUpdater::PlanFile(const WIRE::TFileItemRecord& item, TPlan& plan)
{
  VDB::TFileRecord file;
  file.FileID = item.id;
  VDB::CIterator<VDB::TFileRecord> it(m_pDB->GetFileTable(), 0, nullptr);
  const bool bKnown = it.GetEqual(&file, false);
  const VCM::CString strSHA1 = CRevisionFetch::HexOf(item.sha1);
  std::string strLocal;
  std::string strMapRoot;
  const bool bMapped = LocalPath(item.name, strLocal, strMapRoot);
  struct stat there;
  // A synchronisation writes a file the disk lost again; an update leaves it.
  const bool bMissing = m_bKeepHeads && bMapped && lstat(strLocal.c_str(), &there) != 0 && errno == ENOENT;
  // Items seen by an earlier, incomplete update end here, which makes it cheap to ask again from
  // the same changeset.
  if (bKnown && !file.Deleted && file.Revision == item.revision && file.SHA1 == strSHA1 && !bMissing)
    return true;
  if (!bMapped)
    return true;
  // RecordGot uses this to choose between adding and updating the row, perhaps only after the
  // download.
  if (!bKnown)
    m_setNewFiles.insert(item.id);
  if (!FolderInside(ParentOf(strLocal), strMapRoot))
  {
    // A folder that leads out is refused, one that is not there left out.
    const VCM::CString strWhy = CannotWrite(strLocal, false);
    // If /w/a is missing, the file /w/a/x only gets a warning. If /w/a is a link leading out,
    // CannotWrite gives the same reason, but the entry exists, so the path is refused.
    if (strWhy.empty() || Exists(ParentOf(strLocal)))
      Refuse(item.name);
    Skip(item, strWhy);
    return true;
  }
  // This test and the next must come before any write, because WriteStored and the download would
  // replace the user's bytes. Only a regular file is kept as an unknown one.
  if (bKnown && !file.Deleted && CWorkspaceLister::IsModified(strLocal, file))
    return ApplyOverLocalChange(item, file, strLocal, strSHA1);
  if (m_bKeepUnknownFiles && (!bKnown || file.Deleted) && lstat(strLocal.c_str(), &there) == 0 &&
      S_ISREG(there.st_mode))
    return KeepExistingFile(item, file, strLocal, strSHA1);
  // Bytes the store keeps already need no download.
  if (m_pDB->GetContentStore().Has(strSHA1))
  {
    time_t nTime = 0;
    CFileStamp stamp;
    if (!CRevisionFetch::WriteStored(*m_pDB, strSHA1, strLocal, &stamp, &nTime))
      return SkipUnwritable(item, strLocal);
    RecordPlaced(item, file, nTime, stamp);
    return true;
  }
  CRevisionFetch::TTarget target;
  target.sha1 = item.sha1;
  target.nSize = item.size;
  target.strPath = strLocal;
  // The three vectors run in parallel, and Run's callback finds the item and record by the
  // target's index. The items are pointers into the answer, which must stay unchanged until the
  // download is done.
  plan.aTargets.push_back(target);
  plan.aItems.push_back(&item);
  plan.aFiles.push_back(file);
  return true;
}

void CWorkspaceUpdater::RecordPlaced(const WIRE::TFileItemRecord& item, VDB::TFileRecord& file, time_t nTime,
                                     const CFileStamp& stamp)
{
  RecordGot(item, file, CRevisionFetch::HexOf(item.sha1), static_cast<uint32_t>(nTime), stamp);
}

void CWorkspaceUpdater::RecordGot(const WIRE::TFileItemRecord& item, VDB::TFileRecord& file,
                                  const VCM::CString& strSHA1, uint32_t nModifiedTime, const CFileStamp& stamp)
{
  file.FolderID = item.parentId;
  file.Name = Text(NameOf(item.name));
  file.Revision = item.revision;
  // When heads are kept, a file with head 7 that goes back to revision 5 still records 7, while a
  // higher revision raises the head.
  file.HeadRevision = m_bKeepHeads ? std::max(file.HeadRevision, item.revision) : item.revision;
  file.ChangesetID = item.changesetId;
  file.SHA1 = strSHA1;
  file.Size = item.size;
  file.ModifiedTime = nModifiedTime;
  file.Stamp = stamp.Encode();
  file.Deleted = false;
  file.MIMEType = Text(item.mimeType);
  VDB::TFileRevRecord revision;
  revision.FileID = item.id;
  revision.StreamKey = 1;
  revision.Revision = item.revision;
  revision.Type = VDB::TFileRevRecord::TYPE_SERVER;
  revision.Time = static_cast<uint32_t>(time(nullptr));
  revision.SHA1 = strSHA1;
  revision.Size = item.size;
  // Inside the batch of a fetch, the batch's transaction holds both.
  std::unique_ptr<VDB::CTransaction> pTransaction;
  // A transaction is opened only when none is running, so the file row and the revision row are
  // stored together either way.
  if (m_pDB->GetTransaction() == nullptr)
    pTransaction = std::make_unique<VDB::CTransaction>(m_pDB, int(VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS));
  // Erasing makes the mark good for one use: a second call for the same file updates the row
  // instead of adding it again.
  const bool bNew = m_setNewFiles.erase(item.id) != 0;
  if (!m_pDB->IsOwnHead(file, item.revision, strSHA1))
  {
    m_pDB->AddOwnRevision(file, revision, item.revision, item.changesetId);
    KeepItem(item, bNew ? VDB::TChangeItemRecord::TYPE_ADD : VDB::TChangeItemRecord::TYPE_EDIT);
  }
  if (bNew)
    m_pDB->Add(m_pDB->GetFileTable(), file);
  else
    m_pDB->Update(m_pDB->GetFileTable(), file);
  m_pDB->Update(m_pDB->GetFileRevTable(), revision);
  if (pTransaction != nullptr)
    pTransaction->Commit();
}

bool CWorkspaceUpdater::SkipUnwritable(const WIRE::TFileItemRecord& item, const std::string& strLocal)
{
  const VCM::CString strWhy = CannotWrite(strLocal, false);
  if (strWhy.empty())
    return false;
  Skip(item, strWhy);
  return true;
}

bool CWorkspaceUpdater::ApplyDeletedFile(const WIRE::TFileItemRecord& item)
{
  VDB::TFileRecord file;
  file.FileID = item.id;
  VDB::CIterator<VDB::TFileRecord> it(m_pDB->GetFileTable(), 0, nullptr);
  const bool bKnown = it.GetEqual(&file, false);
  // A repeated deletion ends here, so its change item is not kept twice.
  if (bKnown && file.Deleted)
    return true;
  std::string strLocal;
  std::string strMapRoot;
  // For a file without a record, whatever is on disk did not come from this workspace and is left
  // alone; only the deleted record is written.
  if (bKnown && LocalPath(item.name, strLocal, strMapRoot))
  {
    if (!FolderInside(ParentOf(strLocal), strMapRoot))
    {
      Refuse(item.name);
      return false;
    }
    // Changes on disk are never thrown away: the file stays, named.
    if (CWorkspaceLister::IsModified(strLocal, file))
    {
      AddConflict(item.name);
      return true;
    }
    // A file already gone is the wanted result, so ENOENT is no failure. On any other error the
    // record stays as it was and the update fails.
    if (unlink(strLocal.c_str()) != 0 && errno != ENOENT)
      return false;
  }
  file.FolderID = item.parentId;
  file.Name = Text(NameOf(item.name));
  file.Revision = item.revision;
  file.HeadRevision = m_bKeepHeads ? std::max(file.HeadRevision, item.revision) : item.revision;
  file.ChangesetID = item.changesetId;
  // The record keeps its former SHA-1 and size, as only the fields set here change.
  file.Deleted = true;
  file.MIMEType = Text(item.mimeType);
  m_pDB->Update(m_pDB->GetFileTable(), file);
  if (bKnown)
    KeepItem(item, VDB::TChangeItemRecord::TYPE_DELETE);
  return true;
}

// What the changeset did to the file, beside the changeset's record.
void CWorkspaceUpdater::KeepItem(const WIRE::TFileItemRecord& item, uint32_t nType)
{
  // Without a changeset there is nothing to attach the item to.
  if (item.changesetId == 0)
    return;
  CTakenInChanges::TItem kept;
  kept.nChangeID = item.changesetId;
  kept.nItemID = item.id;
  kept.nType = nType;
  kept.strPath = Text(item.name);
  kept.strFileType = Text(item.mimeType);
  kept.nRevision = item.revision;
  CTakenInChanges(*m_pDB).KeepItem(kept);
}

bool CWorkspaceUpdater::UpdateToLatest()
{
  VDB::TWSStreamRecord stream;
  m_pDB->GetStreamRecord(1, stream);
  // The key is set explicitly so that the record stored at the end goes under key 1, whatever the
  // lookup found.
  stream.StreamKey = 1;
  uint32_t nHead = 0;
  std::vector<WIRE::TFileItemRecord> aItems;
  // A name this computer cannot spell is left out below, not the answer.
  if (VRO::CWorkspaceCalls(m_view).ChangesSince(m_workspace.GetStreamID(), stream.SyncChangesetID, nHead, aItems,
                                                true) != VRO::CWorkspaceCalls::STATUS_OK)
    return false;
  // No folder or file has been touched yet, so returning here leaves disk and records as they
  // were.
  if (!CheckAnswer(aItems))
    return false;
  bool bOk = true;
  uint32_t nRootID = stream.RootFolderID;
  TPlan plan;
  CUpdateConflicts held(m_workspace);
  for (const WIRE::TFileItemRecord& item : aItems)
  {
    const bool bFile = item.kind == WIRE::TFileItemRecord::kFile || item.kind == WIRE::TFileItemRecord::kDeletedFile;
    // Held files are passed over before the other tests, so they produce no skip row and do not
    // set m_bSkipped.
    if (bFile && held.Holds(item))
      continue;
    if (m_setUnusable.count(item.id) != 0)
    {
      Skip(item, NAME_UNUSABLE);
      continue;
    }
    // This works for a folder's contents only if the folder comes earlier in the answer than they
    // do.
    if (m_setSkippedFolders.count(item.parentId) != 0)
    {
      Skip(item, L"Its folder could not be written.");
      continue;
    }
    switch (item.kind)
    {
    case WIRE::TFileItemRecord::kFolder:
    case WIRE::TFileItemRecord::kDeletedFolder:
      if (item.name.empty())
        nRootID = item.id;
      // The call stands before bOk in the expression so that it runs even after an earlier
      // failure; swapped, the first failure would stop all later items.
      bOk = ApplyFolder(item) && bOk;
      break;
    case WIRE::TFileItemRecord::kFile:
      bOk = PlanFile(item, plan) && bOk;
      break;
    case WIRE::TFileItemRecord::kDeletedFile:
      bOk = ApplyDeletedFile(item) && bOk;
      break;
    default:
      bOk = false;
    }
  }
  // The files whose bytes must come from the server, all in one stream of
  // requests.
  std::vector<char> aPlaced(plan.aTargets.size(), 0);
  const size_t nFailed = CRevisionFetch(*m_pDB, m_view).Run(
    plan.aTargets, [&](size_t n, time_t nTime, const CFileStamp& stamp) {
      // Each record is written as soon as its file is in place, so files finished before a later
      // failure keep valid records.
      RecordPlaced(*plan.aItems[n], plan.aFiles[n], nTime, stamp);
      aPlaced[n] = 1;
    });
  // A file the disk would not take is left out; any other failure fails.
  for (size_t n = 0; nFailed > 0 && n < aPlaced.size(); ++n)
    if (aPlaced[n] == 0)
      bOk = SkipUnwritable(*plan.aItems[n], plan.aTargets[n].strPath) && bOk;
  // Files being changed here are in conflict without holding the whole
  // workspace back: their change items keep the conflict.
  held.Save();
  for (int i = 0; m_pConflicts != nullptr && i < held.GetConflicts().GetCount(); ++i)
    m_pConflicts->Add(held.GetConflicts()[i]);
  // The stream record is not stored after a failure, so the next update asks from the same
  // changeset again.
  if (!bOk)
    return false;
  if (nHead != stream.SyncChangesetID)
    m_pDB->PutFolderRevisions();
  // A file left as the disk holds it keeps the workspace behind the head,
  // so that the next update brings its change again.
  if (!m_bConflicts && !m_bSkipped)
    stream.SyncChangesetID = nHead;
  // The head is recorded even when the sync changeset stays back. With sync 40, head 45 and one
  // file skipped, 40 and 45 are stored, and the next update asks for everything since 40 again.
  stream.HeadChangesetID = nHead;
  stream.RootFolderID = nRootID;
  m_pDB->PutStreamRecord(stream);
  // This runs after the stream record is stored, so a failed request here cannot undo the update.
  KeepChangesets();
  return true;
}

// The changesets the new own revisions name, kept with one request for
// the whole update, never one per file; a failure leaves them to the next
// update or refresh, and the update stands.
void CWorkspaceUpdater::KeepChangesets()
{
  // Only EBaseException and its subclasses are swallowed; any other exception still reaches the
  // caller of UpdateToLatest.
  try
  {
    m_workspace.KeepTakenInChanges();
  }
  catch (const EBaseException&)
  {
  }
}

} // namespace VRW
} // namespace KOLVEX
