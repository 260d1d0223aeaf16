#include "VRWWorkspaceLister.h"

#include "VDBIterator.h"
#include "VRWChangeStates.h"
#include "VRWFileDigest.h"
#include "VRWPathRules.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace KOLVEX {
namespace VRW {

namespace {

// A listed folder's directory, open for looking up its entries by name
// while it lives; closed when there is none.
class CHeldFolder
{
public:
  explicit CHeldFolder(const std::string& strPath)
    : m_nFd(strPath.empty() ? -1 : open(strPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC))
  {
  }
  ~CHeldFolder()
  {
    if (m_nFd >= 0)
      close(m_nFd);
  }
  CHeldFolder(const CHeldFolder&) = delete;
  CHeldFolder& operator=(const CHeldFolder&) = delete;

  bool IsOpen() const { return m_nFd >= 0; }
  int Fd() const { return m_nFd; }

private:
  int m_nFd;
};

} // namespace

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
  return IsModified(AT_FDCWD, strLocal, strLocal, file);
}

bool CWorkspaceLister::IsModified(int nFolderFd, const std::string& strName, const std::string& strLocal,
                                  const VDB::TFileRecord& file)
{
  struct stat info;
  if (fstatat(nFolderFd, strName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
    return false;
  if (static_cast<uint64_t>(info.st_size) == file.Size && static_cast<uint32_t>(info.st_mtime) == file.ModifiedTime)
    return false;
  VCM::CString strSHA1;
  return DigestOf(strLocal, strSHA1) && strSHA1 != file.SHA1;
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

void CWorkspaceLister::Fill(VRO::CFileEnum& files, uint32_t nFolderID, const VCM::CString& strPath,
                            bool bWithDeleted, int nMode)
{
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
  // The local changes are read at the first file: a folder that holds
  // only folders, as the root often does, needs none of them.
  std::optional<CChangeStates> states;
  // The folder's local path once; each file's safe name is appended to it.
  const std::string strFolderLocal = nMode == 3 ? m_workspace.MakeLocalPath(strPath) : std::string();
  // Each file is looked at through the folder held open, not by walking
  // its whole path again.
  const CHeldFolder folder(strFolderLocal);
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
    VRO::CFileEnum::TEntry entry;
    entry.nID = file.FileID;
    entry.strName = file.Name;
    entry.nRevision = file.Revision;
    entry.nHeadRevision = file.HeadRevision;
    entry.nChangesetID = file.ChangesetID;
    entry.nSize = file.Size;
    entry.strMIMEType = file.MIMEType;
    entry.nState |= RevisionBits(file.Revision, file.HeadRevision);
    entry.nState |= states->Bits(file.FileID, &entry.strUsedBy);
    if (file.Deleted)
    {
      files.AddDeletedFile(entry);
      continue;
    }
    if (nMode == 3)
    {
      const std::string strName = file.Name.ToUTF8String();
      std::string strLocal = strFolderLocal;
      if (strLocal.empty() || strLocal.back() != '/')
        strLocal += '/';
      strLocal += strName;
      VDB::TFileRecord snapshot;
      if (states->Snapshot(file, snapshot) &&
          (folder.IsOpen() ? IsModified(folder.Fd(), strName, strLocal, snapshot) : IsModified(strLocal, snapshot)))
        entry.nState |= VRO::CFileEnum::STATE_MODIFIED;
    }
    files.AddFile(entry);
  }
}

} // namespace VRW
} // namespace KOLVEX
