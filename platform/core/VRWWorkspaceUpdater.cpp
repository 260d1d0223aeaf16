#include "VRWWorkspaceUpdater.h"

#include "VCMSHA1Digest.h"
#include "VCMString.h"
#include "VDBTransaction.h"
#include "VRMIConnectionProxyBase.h"
#include "VROWorkspaceCalls.h"
#include "VRWPathRules.h"
#include "VRWUpdateConflicts.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceLister.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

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

VCM::CString Hex(const WIRE::TRaw20& digest)
{
  VCM::CSHA1Digest::TDigest copy;
  std::copy(digest.begin(), digest.end(), copy.begin());
  return VCM::CSHA1Digest::ToHex(copy);
}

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

// Every folder of the path that exists must be a real folder inside the
// root; the first one missing ends the check (what follows is made later,
// each checked again).
bool ExistingFoldersInside(const std::string& strRoot, const VCM::CArray<VCM::CString>& aItems, int nCount)
{
  std::string strPath = strRoot;
  if (!CPathRules::IsFolderInside(strPath, strRoot))
    return false;
  for (int i = 0; i < nCount; ++i)
  {
    strPath += "/" + aItems[i].ToUTF8String();
    struct stat info;
    if (lstat(strPath.c_str(), &info) != 0)
      return errno == ENOENT;
    if (!CPathRules::IsFolderInside(strPath, strRoot))
      return false;
  }
  return true;
}

bool WriteAll(int nFd, const uint8_t* pData, size_t nSize)
{
  while (nSize > 0)
  {
    const ssize_t nWritten = write(nFd, pData, nSize);
    if (nWritten < 0 && errno == EINTR)
      continue;
    if (nWritten <= 0)
      return false;
    pData += nWritten;
    nSize -= static_cast<size_t>(nWritten);
  }
  return true;
}

// A temporary file beside the target, made exclusively, that becomes the
// target read-only or goes.
class CTempFile
{
public:
  explicit CTempFile(const std::string& strTarget) : m_strTarget(strTarget)
  {
    std::string strTemplate = ParentOf(strTarget) + "/.kolvex-get-XXXXXX";
    m_nFd = mkstemp(&strTemplate[0]);
    if (m_nFd >= 0)
      m_strPath = strTemplate;
  }
  ~CTempFile()
  {
    if (m_nFd >= 0)
      close(m_nFd);
    if (!m_strPath.empty())
      unlink(m_strPath.c_str());
  }
  CTempFile(const CTempFile&) = delete;
  CTempFile& operator=(const CTempFile&) = delete;

  bool IsOpen() const { return m_nFd >= 0; }
  bool Write(const uint8_t* pData, size_t nSize) { return WriteAll(m_nFd, pData, nSize); }
  // No write bits: files not checked out are read-only.
  bool Place()
  {
    if (fchmod(m_nFd, 0444) != 0 || close(m_nFd) != 0)
      return false;
    m_nFd = -1;
    if (rename(m_strPath.c_str(), m_strTarget.c_str()) != 0)
      return false;
    m_strPath.clear();
    return true;
  }

private:
  std::string m_strTarget;
  std::string m_strPath;
  int m_nFd = -1;
};

} // namespace

CWorkspaceUpdater::CWorkspaceUpdater(CWorkspace& workspace, VRO::CReposView& view)
  : m_workspace(workspace), m_view(view), m_pDB(workspace.GetDB())
{
}

void CWorkspaceUpdater::Refuse(const std::string& strPath)
{
  if (!m_setRefused.insert(strPath).second)
    return;
  VCM::CString strShown;
  for (char c : strPath)
    strShown += c == 0 ? VCM::CString(L"\\0") : VCM::CString(wxString::FromUTF8(&c, 1));
  if (m_workspace.GetConnection() != nullptr)
    m_workspace.GetConnection()->DoDisplayErrorMsg(L"Refused unsafe path '%s' from the server.", strShown.wc_str());
}

bool CWorkspaceUpdater::LocalPath(const std::string& strStreamPath, std::string& strLocal, std::string& strMapRoot,
                                  VCM::CArray<VCM::CString>* pBelow) const
{
  VCM::CArray<VCM::CString> aItems;
  if (!CPathRules::SplitSafe(Text(strStreamPath), aItems) || (Text(strStreamPath).empty() && !strStreamPath.empty()))
    return false;
  for (int nMap = 0; nMap < m_workspace.GetPathMapCount(); ++nMap)
  {
    const VCM::CFilePath& source = m_workspace.GetPathMapSource(nMap);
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
  for (const WIRE::TFileItemRecord& item : aItems)
    if (item.kind == WIRE::TFileItemRecord::kFolder || item.kind == WIRE::TFileItemRecord::kDeletedFolder)
      mapFolders.emplace(item.id, item.name);
  bool bSafe = true;
  for (const WIRE::TFileItemRecord& item : aItems)
  {
    const auto itParent = mapFolders.find(item.parentId);
    if (!item.name.empty() && itParent != mapFolders.end() && ParentOf(item.name) != itParent->second)
    {
      Refuse(item.name);
      bSafe = false;
      continue;
    }
    const bool bRoot = item.name.empty() && (item.kind == WIRE::TFileItemRecord::kFolder) && item.parentId == 0;
    VCM::CArray<VCM::CString> aParts;
    const VCM::CString strName = Text(item.name);
    if (bRoot)
      continue;
    if (item.name.empty() || strName.empty() || !CPathRules::SplitSafe(strName, aParts))
    {
      Refuse(item.name);
      bSafe = false;
      continue;
    }
    std::string strLocal;
    std::string strMapRoot;
    VCM::CArray<VCM::CString> aBelow;
    if (!LocalPath(item.name, strLocal, strMapRoot, &aBelow))
      continue;
    // The folders a write would go through, the item's own for a folder.
    const bool bFolder =
      item.kind == WIRE::TFileItemRecord::kFolder || item.kind == WIRE::TFileItemRecord::kDeletedFolder;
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
  CTempFile file(strTarget);
  if (!file.IsOpen())
    return false;
  if (!db.GetContentStore().Read(strSHA1, [&](const uint8_t* pData, size_t nSize) {
        return file.Write(pData, nSize);
      }))
    return false;
  return file.Place();
}

bool CWorkspaceUpdater::FetchRevision(uint32_t nFileID, uint32_t nRevision, const std::string& strTarget,
                                      std::string& strSHA1)
{
  VRO::CWorkspaceCalls calls(m_view);
  VRO::CWorkspaceCalls::TRevisionInfo info;
  if (calls.Revision(m_workspace.GetStreamID(), nFileID, nRevision, info) != VRO::CWorkspaceCalls::STATUS_OK)
    return false;
  const VCM::CString strKey = Hex(info.sha1);
  strSHA1 = strKey.ToUTF8String();
  if (m_pDB->GetContentStore().Has(strKey))
    return strTarget.empty() || WriteStored(*m_pDB, strKey, strTarget);
  std::unique_ptr<CTempFile> pFile;
  if (!strTarget.empty())
  {
    pFile = std::make_unique<CTempFile>(strTarget);
    if (!pFile->IsOpen())
      return false;
  }
  VCM::CSHA1Digest digest;
  uint32_t nPosition = 0;
  VDB::CTransaction transaction(m_pDB, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  const uint8_t nStatus = calls.Download(info, [&](const uint8_t* pData, size_t nSize) {
    digest.Update(pData, nSize);
    m_pDB->GetContentStore().AddPiece(strKey, nPosition++, pData, nSize);
    return pFile == nullptr || pFile->Write(pData, nSize);
  });
  if (nStatus != VRO::CWorkspaceCalls::STATUS_OK || VCM::CSHA1Digest::ToHex(digest.Final()) != strKey)
    return false;
  CWSDatabase::CheckAddFault(m_pDB->GetFileRevTable());
  m_pDB->GetContentStore().Finish(strKey, info.nSize);
  if (pFile != nullptr && !pFile->Place())
    return false;
  transaction.Commit();
  return true;
}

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
      if (!CPathRules::MakeFoldersInside(strMapRoot, aItems, aItems.GetCount()))
      {
        Refuse(item.name);
        return false;
      }
    }
  }
  if (bDeleted && bKnown && !folder.bDeleted)
  {
    std::string strLocal;
    std::string strMapRoot;
    if (LocalPath(item.name, strLocal, strMapRoot))
      rmdir(strLocal.c_str());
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

bool CWorkspaceUpdater::ApplyFile(const WIRE::TFileItemRecord& item)
{
  VDB::TFileRecord file;
  file.FileID = item.id;
  VDB::CIterator<VDB::TFileRecord> it(m_pDB->GetFileTable(), 0, nullptr);
  const bool bKnown = it.GetEqual(&file, false);
  const VCM::CString strSHA1 = Hex(item.sha1);
  if (bKnown && !file.Deleted && file.Revision == item.revision && file.SHA1 == strSHA1)
    return true;
  std::string strLocal;
  std::string strMapRoot;
  if (!LocalPath(item.name, strLocal, strMapRoot))
    return true;
  if (!CPathRules::IsFolderInside(ParentOf(strLocal), strMapRoot))
  {
    Refuse(item.name);
    return false;
  }
  if (bKnown && !file.Deleted && CWorkspaceLister::IsModified(strLocal, file))
    return ApplyOverLocalChange(item, file, strLocal, strSHA1);
  std::string strGot;
  if (!FetchRevision(item.id, item.revision, strLocal, strGot) || strGot != strSHA1.ToUTF8String())
    return false;
  struct stat info;
  if (lstat(strLocal.c_str(), &info) != 0)
    return false;
  RecordGot(item, file, strSHA1, static_cast<uint32_t>(info.st_mtime));
  return true;
}

void CWorkspaceUpdater::RecordGot(const WIRE::TFileItemRecord& item, VDB::TFileRecord& file,
                                  const VCM::CString& strSHA1, uint32_t nModifiedTime)
{
  file.FolderID = item.parentId;
  file.Name = Text(NameOf(item.name));
  file.Revision = item.revision;
  file.HeadRevision = item.revision;
  file.ChangesetID = item.changesetId;
  file.SHA1 = strSHA1;
  file.Size = item.size;
  file.ModifiedTime = nModifiedTime;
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
  VDB::CTransaction transaction(m_pDB, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  m_pDB->Update(m_pDB->GetFileTable(), file);
  m_pDB->Update(m_pDB->GetFileRevTable(), revision);
  transaction.Commit();
}

bool CWorkspaceUpdater::ApplyDeletedFile(const WIRE::TFileItemRecord& item)
{
  VDB::TFileRecord file;
  file.FileID = item.id;
  VDB::CIterator<VDB::TFileRecord> it(m_pDB->GetFileTable(), 0, nullptr);
  const bool bKnown = it.GetEqual(&file, false);
  if (bKnown && file.Deleted)
    return true;
  std::string strLocal;
  std::string strMapRoot;
  if (bKnown && LocalPath(item.name, strLocal, strMapRoot))
  {
    if (!CPathRules::IsFolderInside(ParentOf(strLocal), strMapRoot))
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
    if (unlink(strLocal.c_str()) != 0 && errno != ENOENT)
      return false;
  }
  file.FolderID = item.parentId;
  file.Name = Text(NameOf(item.name));
  file.Revision = item.revision;
  file.HeadRevision = item.revision;
  file.ChangesetID = item.changesetId;
  file.Deleted = true;
  file.MIMEType = Text(item.mimeType);
  m_pDB->Update(m_pDB->GetFileTable(), file);
  return true;
}

bool CWorkspaceUpdater::UpdateToLatest()
{
  VDB::TWSStreamRecord stream;
  m_pDB->GetStreamRecord(1, stream);
  stream.StreamKey = 1;
  uint32_t nHead = 0;
  std::vector<WIRE::TFileItemRecord> aItems;
  if (VRO::CWorkspaceCalls(m_view).ChangesSince(m_workspace.GetStreamID(), stream.SyncChangesetID, nHead, aItems) !=
      VRO::CWorkspaceCalls::STATUS_OK)
    return false;
  if (!CheckAnswer(aItems))
    return false;
  bool bOk = true;
  uint32_t nRootID = stream.RootFolderID;
  CUpdateConflicts held(m_workspace);
  for (const WIRE::TFileItemRecord& item : aItems)
  {
    const bool bFile = item.kind == WIRE::TFileItemRecord::kFile || item.kind == WIRE::TFileItemRecord::kDeletedFile;
    if (bFile && held.Holds(item))
      continue;
    switch (item.kind)
    {
    case WIRE::TFileItemRecord::kFolder:
    case WIRE::TFileItemRecord::kDeletedFolder:
      if (item.name.empty())
        nRootID = item.id;
      bOk = ApplyFolder(item) && bOk;
      break;
    case WIRE::TFileItemRecord::kFile:
      bOk = ApplyFile(item) && bOk;
      break;
    case WIRE::TFileItemRecord::kDeletedFile:
      bOk = ApplyDeletedFile(item) && bOk;
      break;
    default:
      bOk = false;
    }
  }
  // Files being changed here are in conflict without holding the whole
  // workspace back: their change items keep the conflict.
  held.Save();
  for (int i = 0; m_pConflicts != nullptr && i < held.GetConflicts().GetCount(); ++i)
    m_pConflicts->Add(held.GetConflicts()[i]);
  if (!bOk)
    return false;
  if (nHead != stream.SyncChangesetID)
    m_pDB->PutFolderRevisions();
  // A file left as the disk holds it keeps the workspace behind the head,
  // so that the next update brings its change again.
  if (!m_bConflicts)
    stream.SyncChangesetID = nHead;
  stream.HeadChangesetID = nHead;
  stream.RootFolderID = nRootID;
  m_pDB->PutStreamRecord(stream);
  return true;
}

} // namespace VRW
} // namespace KOLVEX
