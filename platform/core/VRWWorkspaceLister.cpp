#include "VRWWorkspaceLister.h"

#include "VCMWorkerPool.h"
#include "VDBIterator.h"
#include "VRWChangeStates.h"
#include "VRWDatabaseStamp.h"
#include "VRWFileDigest.h"
#include "VRWModifiedScan.h"
#include "VRWPathRules.h"
#include "VRWServerFileStatus.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <fcntl.h>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace VRW {

CWorkspaceLister::CWorkspaceLister(CWorkspace& workspace) : m_workspace(workspace), m_pDB(workspace.GetDB()) {}

bool CWorkspaceLister::FindFolder(const VCM::CString& strPath, uint32_t& nFolderID)
{
  VCM::CArray<VCM::CString> aItems;
  if (!CPathRules::SplitSafe(strPath, aItems))
    return false;
  nFolderID = m_workspace.GetRootFolderID();
  if (nFolderID == 0)
    return false;
  for (int i = 0; i < aItems.GetCount(); ++i)
  {
    VDB::CIterator<VDB::TFolderRecord> it(m_pDB->GetFolderTable(), 1, nullptr);
    VDB::TFolderRecord folder;
    folder.nParentID = nFolderID;
    folder.strName = aItems[i];
    if (!it.GetEqual(&folder, false) || folder.bDeleted)
      return false;
    nFolderID = folder.nID;
  }
  return true;
}

bool CWorkspaceLister::IsModified(const std::string& strLocal, const VDB::TFileRecord& file)
{
  CModifiedScan::TSnapshot snapshot;
  snapshot.stamp = CFileStamp::Decode(file.Stamp);
  snapshot.strSHA1 = file.SHA1.ToUTF8String();
  return CModifiedScan::Differs(AT_FDCWD, strLocal, std::string(), snapshot);
}

bool CWorkspaceLister::DigestOf(const std::string& strLocal, VCM::CString& strSHA1)
{
  uint64_t nSize = 0;
  return CFileDigest::Of(strLocal, strSHA1, nSize);
}

uint32_t CWorkspaceLister::RevisionBits(uint32_t nRevision, uint32_t nHeadRevision)
{
  return nHeadRevision > nRevision && nRevision != 0 ? static_cast<uint32_t>(VRO::CFileEnum::STATE_OUT_OF_DATE) : 0u;
}

bool CWorkspaceLister::CheckedOutState(CWorkspace& workspace, uint32_t nFileID, uint32_t nRevision,
                                       uint32_t nHeadRevision, const VDB::TChangeItemRecord& item, uint32_t& nState,
                                       VCM::CString& strUsedBy)
{
  if (!item.bCheckedOut || item.nItemID != nFileID)
    return false;
  strUsedBy.clear();
  nState = RevisionBits(nRevision, nHeadRevision) | CChangeStates::ItemBits(item) |
           CChangeStates::ServerBits(workspace, nFileID, &strUsedBy);
  return true;
}

void CWorkspaceLister::Fill(VRO::CFileEnum& files, uint32_t nFolderID, const VCM::CString& strPath, bool bWithDeleted,
                            int nMode)
{
  List(files, nFolderID, strPath, bWithDeleted, nMode);
}

void CWorkspaceLister::FillFolders(VRO::CFileEnum& files, uint32_t nFolderID, bool bWithDeleted)
{
  VDB::CIterator<VDB::TFolderRecord> it(m_pDB->GetFolderTable(), 1, nullptr);
  VDB::TFolderRecord folder;
  folder.nParentID = nFolderID;
  it.SetKeyFilter(&folder, 1, VDB::kftEqual);
  for (bool b = it.GetFirst(&folder, false); b; b = it.GetNext(&folder, false))
  {
    if (!CPathRules::IsSafeItem(folder.strName) || (folder.bDeleted && !bWithDeleted))
      continue;
    VRO::CFileEnum::TEntry entry;
    entry.nID = folder.nID;
    entry.strName = folder.strName;
    entry.nChangesetID = folder.nChangesetID;
    if (folder.bDeleted)
      files.AddDeletedFolder(entry);
    else
      files.AddFolder(entry);
  }
}

// The folder's rows come from what this connection kept of its last
// listing while nothing was written since; the files on disk are looked at
// afresh either way.
void CWorkspaceLister::List(VRO::CFileEnum& files, uint32_t nFolderID, const VCM::CString& strPath, bool bWithDeleted,
                            int nMode)
{
  CListingCache::TKey key;
  key.nFolderID = nFolderID;
  key.bWithDeleted = bWithDeleted;
  key.bLooked = nMode == 3;
  // Read before the rows: a write that comes while they are read leaves
  // them kept under a stamp that no longer holds.
  const CDatabaseStamp stamp = CDatabaseStamp::ReadEveryWrite(m_workspace);
  const uint64_t nGeneration = m_workspace.GetServerFileStatus().GetGeneration();
  CListingCache& cache = m_pDB->GetListingCache();
  // The files on disk are looked at while the database is read on; their
  // entries get the modified bit once the answers are in.
  CModifiedScan scan(key.bLooked ? m_workspace.MakeLocalPath(strPath) : std::string(), &m_workspace.GetListingPool(),
                     m_bCompareBytes ? CModifiedScan::BYTES_BATCH : CModifiedScan::BATCH);
  std::shared_ptr<CListingCache::TRows> pRows = cache.Find(key, stamp, nGeneration);
  if (pRows)
  {
    files.TakeLists(pRows->pLists);
    for (const CModifiedScan::TItem& item : pRows->aLooked)
      Queue(scan, item);
  }
  else
  {
    pRows = std::make_shared<CListingCache::TRows>();
    FillFolders(files, nFolderID, bWithDeleted);
    ReadFiles(files, nFolderID, bWithDeleted, key.bLooked, *pRows, scan);
  }
  const std::vector<char> aDiffers = scan.Finish();
  for (size_t i = 0; i < pRows->aLookedIndex.size(); ++i)
  {
    const int nFile = pRows->aLookedIndex[i];
    const uint32_t nModified = VRO::CFileEnum::STATE_MODIFIED;
    files.SetFileState(nFile, nModified, aDiffers[i] != 0 ? nModified : 0u);
    files.SetFileLook(nFile, scan.Looks()[i]);
  }
  CStampRenewal renewal;
  // Only a file whose bytes were compared has a stamp to renew, and a
  // stamp that vouches already for the same look needs no writing.
  for (size_t i = 0; i < pRows->aLooked.size(); ++i)
  {
    const CModifiedScan::TSnapshot& compared = pRows->aLooked[i].snapshot;
    const CFileStamp& vouching = scan.Vouching()[i];
    if (!vouching.IsEmpty() && (!compared.stamp.IsTrusted() || !compared.stamp.SameLook(vouching)))
      renewal.Add(compared.row, compared.stamp, VCM::CString::FromUTF8Strict(compared.strSHA1), vouching);
  }
  renewal.Write(*m_pDB);
  // With the modified bits as found now: the next listing of the unchanged
  // folder copies nothing unless a file's bit moves.
  pRows->pLists = files.ShareLists();
  cache.Keep(key, stamp, nGeneration, std::move(pRows));
}

void CWorkspaceLister::Queue(CModifiedScan& scan, const CModifiedScan::TItem& item) const
{
  if (!m_bCompareBytes)
  {
    scan.AddKept(item);
    return;
  }
  // A stamp that vouches for nothing sends the file to its bytes.
  CModifiedScan::TSnapshot snapshot = item.snapshot;
  snapshot.stamp = CFileStamp();
  scan.Add(item.strName, std::move(snapshot));
}

void CWorkspaceLister::ReadFiles(VRO::CFileEnum& files, uint32_t nFolderID, bool bWithDeleted, bool bLooked,
                                 CListingCache::TRows& rows, CModifiedScan& scan)
{
  // The local changes are read at the first file: a folder that holds
  // only folders, as the root often does, needs none of them.
  std::optional<CChangeStates> states;
  VDB::CIterator<VDB::TFileRecord> it(m_pDB->GetFileTable(), 1, nullptr);
  VDB::TFileRecord file;
  file.FolderID = nFolderID;
  it.SetKeyFilter(&file, 1, VDB::kftEqual);
  for (bool b = it.GetFirst(&file, false); b; b = it.GetNext(&file, false))
  {
    if (!CPathRules::IsSafeItem(file.Name) || (file.Deleted && !bWithDeleted))
      continue;
    if (!states)
      states.emplace(m_workspace);
    Fill(file.Deleted ? files.AddDeletedFile() : files.AddFile(), file, *states);
    CModifiedScan::TSnapshot snapshot;
    if (!file.Deleted && bLooked && states->Snapshot(file, snapshot))
    {
      rows.aLookedIndex.push_back(files.GetFileCount() - 1);
      rows.aLooked.push_back(CModifiedScan::TItem{file.Name.ToUTF8String(), std::move(snapshot)});
      Queue(scan, rows.aLooked.back());
    }
  }
}

void CWorkspaceLister::Fill(VRO::CFileEnum::TEntry& entry, const VDB::TFileRecord& file, const CChangeStates& states)
{
  entry.nID = file.FileID;
  entry.strName = file.Name;
  entry.nRevision = file.Revision;
  entry.nHeadRevision = file.HeadRevision;
  entry.nChangesetID = file.ChangesetID;
  entry.nSize = file.Size;
  entry.strMIMEType = file.MIMEType;
  entry.nState = RevisionBits(file.Revision, file.HeadRevision) | states.Bits(file.FileID, &entry.strUsedBy);
}

} // namespace VRW
} // namespace KOLVEX
