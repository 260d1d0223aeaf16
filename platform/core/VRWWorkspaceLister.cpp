#include "VRWWorkspaceLister.h"

#include "VDBIterator.h"
#include "VRWChangeStates.h"
#include "VRWFileDigest.h"
#include "VRWPathRules.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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
  struct stat info;
  if (lstat(strLocal.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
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
  const CChangeStates states(m_workspace);
  // The folder's local path once; each file's safe name is appended to it.
  const std::string strFolderLocal = nMode == 3 ? m_workspace.MakeLocalPath(strPath) : std::string();
  VDB::CIterator<VDB::TFileRecord> it(m_pDB->GetFileTable(), 1, nullptr);
  VDB::TFileRecord file;
  file.FolderID = nFolderID;
  it.SetKeyFilter(&file, 1, VDB::kftEqual);
  for (bool b = it.GetFirst(&file, false); b; b = it.GetNext(&file, false))
  {
    if (!CPathRules::IsSafeItem(file.Name) || (file.Deleted && !bWithDeleted))
      continue;
    VRO::CFileEnum::TEntry entry;
    entry.nID = file.FileID;
    entry.strName = file.Name;
    entry.nRevision = file.Revision;
    entry.nHeadRevision = file.HeadRevision;
    entry.nChangesetID = file.ChangesetID;
    entry.nSize = file.Size;
    entry.strMIMEType = file.MIMEType;
    if (file.HeadRevision > file.Revision && file.Revision != 0)
      entry.nState |= VRO::CFileEnum::STATE_OUT_OF_DATE;
    entry.nState |= states.Bits(file.FileID, &entry.strUsedBy);
    if (file.Deleted)
    {
      files.AddDeletedFile(entry);
      continue;
    }
    if (nMode == 3)
    {
      std::string strLocal = strFolderLocal;
      if (strLocal.empty() || strLocal.back() != '/')
        strLocal += '/';
      strLocal += file.Name.ToUTF8String();
      VDB::TFileRecord snapshot;
      if (states.Snapshot(file, snapshot) && IsModified(strLocal, snapshot))
        entry.nState |= VRO::CFileEnum::STATE_MODIFIED;
    }
    files.AddFile(entry);
  }
}

} // namespace VRW
} // namespace KOLVEX
