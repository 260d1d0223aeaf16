/*
 * Tells whether a workspace file still equals its snapshot, from an index by path that the first
 * call of Changed builds out of the folder, file and change item records. Type 1 compares stamps
 * only; any other type compares the digest and may renew the stamp in the index and queue it for
 * its row. Queued renewals are written when a batch is full and at destruction. ChangedFromServer
 * does without the index and compares recorded digests.
 */
#include "VRWFileSnapshot.h"

#include "KVXBaseException.h"
#include "VDBIterator.h"
#include "VRWFileDigest.h"
#include "VRWLocalChanges.h"
#include "VRWPathRules.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <vector>

namespace KOLVEX {
namespace VRW {

namespace {

// Renewals written together: one transaction for many files, and little
// held in memory for a folder of any size.
const size_t RENEWAL_BATCH = 4096;

} // namespace

CFileSnapshot::CFileSnapshot(CWorkspace& workspace) : m_workspace(workspace) {}

CFileSnapshot::~CFileSnapshot()
{
  // An exception that left the destructor would end the process.
  try
  {
    if (m_renewal.GetCount() > 0)
      m_renewal.Write(*m_workspace.GetDB());
  }
  catch (const EBaseException&)
  {
    // The database cannot be opened on this thread: the files are compared
    // by content next time, as before.
  }
}

bool CFileSnapshot::SameStamp(const std::string& strLocal, const CFileStamp& stamp)
{
  return stamp.Matches(strLocal);
}

bool CFileSnapshot::SameDigest(const std::string& strLocal, const VCM::CString& strSHA1)
{
  return CFileDigest::Matches(strLocal, strSHA1);
}

TFileResult CFileSnapshot::ChangedFromServer(const VCM::CString& strPath)
{
  CLocalChanges changes(m_workspace);
  VDB::TFileRecord file;
  if (!changes.FindFile(strPath, file))
    return frNotControlled;
  VDB::TChangeItemRecord item;
  if (!changes.FindItem(file.FileID, item))
    return frUnchanged;
  if (item.nType == VDB::TChangeItemRecord::TYPE_ADD)
    return frAddedFile;
  // Without a local revision the item's digest is not compared, and the file counts as unchanged.
  return item.nLocalRevision > 0 && item.strLocalSHA1 != file.SHA1 ? frContentsChanged : frUnchanged;
}

void CFileSnapshot::Index()
{
  m_bIndexed = true;
  CWSDatabase& db = *m_workspace.GetDB();
  std::unordered_map<uint32_t, VCM::CString> mapFolders;
  const uint32_t nRoot = m_workspace.GetRootFolderID();
  {
    std::unordered_map<uint32_t, VDB::TFolderRecord> mapRecords;
    VDB::CIterator<VDB::TFolderRecord> it(db.GetFolderTable(), 0, nullptr);
    VDB::TFolderRecord folder;
    for (bool b = it.GetFirst(&folder, false); b; b = it.GetNext(&folder, false))
      if (!folder.bDeleted)
        mapRecords[folder.nID] = folder;
    // Parents come before children in no particular order: each path is
    // made once, from the root down; a broken chain leaves it out.
    for (const auto& one : mapRecords)
    {
      std::vector<uint32_t> aChain;
      uint32_t nID = one.first;
      // Climbs until the root or a folder whose path is already made. The length limit ends the
      // climb when parents form a circle, which would otherwise never reach either.
      while (nID != nRoot && mapFolders.count(nID) == 0 && aChain.size() <= mapRecords.size())
      {
        const auto found = mapRecords.find(nID);
        if (found == mapRecords.end() || !CPathRules::IsSafeItem(found->second.strName))
          break;
        aChain.push_back(nID);
        nID = found->second.nParentID;
      }
      // The climb broke off at a missing or deleted parent, an unsafe name or a circle; files
      // below such a folder stay out of the index too.
      if (nID != nRoot && mapFolders.count(nID) == 0)
        continue;
      VCM::CString strPath = nID == nRoot ? VCM::CString() : mapFolders[nID];
      // The chain runs from the folder upwards, so it is walked backwards: for b below a below the
      // root it holds b, a and makes "a", then "a/b", keeping both for later climbs.
      for (auto at = aChain.rbegin(); at != aChain.rend(); ++at)
      {
        const VCM::CString& strName = mapRecords[*at].strName;
        strPath = strPath.empty() ? strName : VCM::CString(strPath + L"/" + strName);
        mapFolders[*at] = strPath;
      }
    }
  }
  std::unordered_map<uint32_t, VDB::TChangeItemRecord> mapItems;
  for (const VDB::TChangeItemRecord& item : CLocalChanges(m_workspace).Items(0))
    mapItems[item.nItemID] = item;
  VDB::CIterator<VDB::TFileRecord> it(db.GetFileTable(), 0, nullptr);
  VDB::TFileRecord file;
  for (bool b = it.GetFirst(&file, false); b; b = it.GetNext(&file, false))
  {
    // The end iterator means two things here: a file in the root, which is kept under its bare
    // name, or a folder without a path, whose files are skipped.
    const auto folder = file.FolderID == nRoot ? mapFolders.end() : mapFolders.find(file.FolderID);
    if (file.Deleted || !CPathRules::IsSafeItem(file.Name) || (file.FolderID != nRoot && folder == mapFolders.end()))
      continue;
    const VCM::CString strPath = folder == mapFolders.end() ? file.Name : VCM::CString(folder->second + L"/" + file.Name);
    TSnap snap{m_workspace.MakeLocalPath(strPath), file.SHA1, CFileStamp::Decode(file.Stamp), {file.FileID, false}};
    const auto item = mapItems.find(file.FileID);
    // A local revision takes the place of the downloaded one as the snapshot, with its own digest
    // and stamp; the flag in the row tells the renewal which of the two the stamp belongs to.
    if (item != mapItems.end() && item->second.nLocalRevision > 0)
      snap = {snap.strLocal, item->second.strLocalSHA1, CFileStamp::Decode(item->second.strLocalStamp),
              {file.FileID, true}};
    // The first live row read for a path stays, since emplace does not overwrite.
    m_mapIndex.emplace(strPath.ToStdWstring(), std::move(snap));
  }
}

TFileResult CFileSnapshot::Changed(const VCM::CString& strPath, int nType)
{
  if (!m_bIndexed)
    Index();
  const auto found = m_mapIndex.find(strPath.ToStdWstring());
  // A path the index does not hold is never reported as unchanged.
  if (found == m_mapIndex.end())
    return frContentsChanged;
  TSnap& snap = found->second;
  const bool bSame = nType == 1 ? SameStamp(snap.strLocal, snap.stamp) : SameDigest(snap);
  return bSame ? frUnchanged : frContentsChanged;
}

bool CFileSnapshot::SameDigest(TSnap& snap)
{
  CFileStamp vouching;
  if (!CFileDigest::Matches(snap.strLocal, snap.strSHA1, vouching))
    return false;
  // The bytes are the same in either case. An empty stamp cannot vouch for them later, and one
  // that looks like the trusted stamp already held would add nothing, so neither is written.
  if (vouching.IsEmpty() || (snap.stamp.IsTrusted() && snap.stamp.SameLook(vouching)))
    return true;
  m_renewal.Add(snap.row, snap.stamp, snap.strSHA1, vouching);
  if (m_renewal.GetCount() >= RENEWAL_BATCH)
    m_renewal.Write(*m_workspace.GetDB());
  // It vouches for these bytes whether or not the row takes it.
  snap.stamp = vouching;
  return true;
}

} // namespace VRW
} // namespace KOLVEX
