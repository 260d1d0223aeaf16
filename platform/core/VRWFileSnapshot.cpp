#include "VRWFileSnapshot.h"

#include "VRWFileDigest.h"
#include "VRWLocalChanges.h"
#include "VRWWorkspace.h"

#include <sys/stat.h>

namespace KOLVEX {
namespace VRW {

bool CFileSnapshot::SameSizeAndTime(const std::string& strLocal, uint32_t nSize, uint32_t nTime)
{
  struct stat info;
  return lstat(strLocal.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         static_cast<uint64_t>(info.st_size) == nSize && static_cast<uint32_t>(info.st_mtime) == nTime;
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
  return item.nLocalRevision > 0 && item.strLocalSHA1 != file.SHA1 ? frContentsChanged : frUnchanged;
}

TFileResult CFileSnapshot::Changed(const VCM::CString& strPath, int nType)
{
  CLocalChanges changes(m_workspace);
  VDB::TFileRecord file;
  if (!changes.FindFile(strPath, file))
    return frContentsChanged;
  VCM::CString strSHA1 = file.SHA1;
  uint32_t nSize = file.Size;
  uint32_t nTime = file.ModifiedTime;
  VDB::TChangeItemRecord item;
  if (changes.FindItem(file.FileID, item) && item.nLocalRevision > 0)
  {
    strSHA1 = item.strLocalSHA1;
    nSize = item.nLocalSize;
    nTime = item.nLocalTime;
  }
  const std::string strLocal = m_workspace.MakeLocalPath(strPath);
  const bool bSame = nType == 1 ? SameSizeAndTime(strLocal, nSize, nTime) : SameDigest(strLocal, strSHA1);
  return bSame ? frUnchanged : frContentsChanged;
}

} // namespace VRW
} // namespace KOLVEX
