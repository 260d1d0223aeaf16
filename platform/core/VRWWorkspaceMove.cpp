// Moving a workspace to another local folder. The folder must be missing
// or empty; the old folder's whole content, the workspace's own ".kolvex"
// folder included, goes there by one rename where the file system allows,
// else by a copy that recreates links as links and never follows one,
// and then leaves the old place.

#include "VRWWorkspace.h"

#include "VRWFolderTree.h"

#include "KVXBaseException.h"
#include "VRMIConnectionProxyBase.h"
#include "VROReposView.h"
#include "VROStreamCalls.h"
#include "VRWPathRules.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace KOLVEX {
namespace VRW {

namespace {

// A missing folder is made with its parents; an existing one must be a
// real, empty folder.
bool PrepareTarget(const std::string& strTarget)
{
  struct stat info;
  if (lstat(strTarget.c_str(), &info) == 0)
    return S_ISDIR(info.st_mode) && CFolderTree::Entries(strTarget).empty();
  for (size_t nSlash = strTarget.find('/', 1); nSlash != std::string::npos; nSlash = strTarget.find('/', nSlash + 1))
    if (mkdir(strTarget.substr(0, nSlash).c_str(), 0755) != 0 && errno != EEXIST)
      return false;
  return mkdir(strTarget.c_str(), 0755) == 0;
}

bool CopyFile(const std::string& strFrom, const std::string& strTo, mode_t nMode)
{
  const int nIn = open(strFrom.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (nIn < 0)
    return false;
  const int nOut = open(strTo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, nMode & 07777);
  bool bOk = nOut >= 0;
  char aBuffer[65536];
  ssize_t nRead = 0;
  while (bOk && (nRead = read(nIn, aBuffer, sizeof(aBuffer))) > 0)
    bOk = write(nOut, aBuffer, static_cast<size_t>(nRead)) == nRead;
  bOk = bOk && nRead == 0;
  close(nIn);
  if (nOut >= 0)
    bOk = close(nOut) == 0 && bOk;
  return bOk;
}

// Everything below strFrom into the empty folder strTo: nothing is made
// but new entries of strTo, and a link is copied as the link it is.
bool CopyTree(const std::string& strFrom, const std::string& strTo)
{
  for (const std::string& strName : CFolderTree::Entries(strFrom))
  {
    const std::string strSource = strFrom + "/" + strName;
    const std::string strDest = strTo + "/" + strName;
    struct stat info;
    if (lstat(strSource.c_str(), &info) != 0)
      return false;
    bool bOk = false;
    if (S_ISLNK(info.st_mode))
    {
      std::vector<char> aLink(static_cast<size_t>(PATH_MAX) + 1);
      const ssize_t nLength = readlink(strSource.c_str(), aLink.data(), aLink.size() - 1);
      bOk = nLength >= 0 && symlink(std::string(aLink.data(), static_cast<size_t>(nLength)).c_str(),
                                    strDest.c_str()) == 0;
    }
    else if (S_ISDIR(info.st_mode))
      bOk = mkdir(strDest.c_str(), info.st_mode & 07777) == 0 && CopyTree(strSource, strDest);
    else if (S_ISREG(info.st_mode))
      bOk = CopyFile(strSource, strDest, info.st_mode);
    if (!bOk)
      return false;
  }
  return true;
}

// The content of one folder into the other, which is empty.
bool CarryContent(const std::string& strFrom, const std::string& strTo)
{
  if (rename(strFrom.c_str(), strTo.c_str()) == 0)
    return true;
  if (errno != EXDEV)
    return false;
  if (!CopyTree(strFrom, strTo))
  {
    // What the copy made goes again; the old folder is untouched.
    for (const std::string& strName : CFolderTree::Entries(strTo))
    {
      const std::string strPath = strTo + "/" + strName;
      struct stat info;
      if (lstat(strPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        CFolderTree::Remove(strPath);
      else
        unlink(strPath.c_str());
    }
    return false;
  }
  CFolderTree::Remove(strFrom);
  return true;
}

// Whether one path is the other or lies inside it, item by item.
bool Within(const std::string& strPath, const std::string& strFolder)
{
  return strPath == strFolder || (strPath.size() > strFolder.size() && strPath.compare(0, strFolder.size(), strFolder) == 0 &&
                                  strPath[strFolder.size()] == '/');
}

} // namespace

bool CWorkspace::Move(const VCM::CFilePath& target)
{
  if (m_aLocalPaths.GetCount() == 0 || !target.IsAbsolute() || target.GetSegmentCount() == 0)
    return true;
  const std::string strOld = m_aLocalPaths[0].GeneratePath(L'/', true).ToUTF8String();
  const std::string strNew = target.GeneratePath(L'/', true).ToUTF8String();
  // Real paths decide: a link in either must not lead one into the other.
  char szOld[PATH_MAX];
  if (realpath(strOld.c_str(), szOld) == nullptr || Within(strNew, strOld) || Within(strOld, strNew))
    return true;
  TObjectInvokeRef<VRO::CReposView> view = OnlineView();
  if (!view.IsOk() || !PrepareTarget(strNew))
    return true;
  char szNew[PATH_MAX];
  if (realpath(strNew.c_str(), szNew) == nullptr || Within(szNew, szOld) || Within(szOld, szNew))
  {
    rmdir(strNew.c_str());
    return true;
  }
  try
  {
    if (VRO::CStreamCalls(*view.GetObject()).Move(m_nWorkspaceID, strNew) != VRO::CStreamCalls::STATUS_OK)
    {
      rmdir(strNew.c_str());
      return true;
    }
  }
  catch (const EBaseException&)
  {
    rmdir(strNew.c_str());
    return true;
  }
  CloseDB();
  if (!CarryContent(szOld, szNew))
  {
    try
    {
      VRO::CStreamCalls(*view.GetObject()).Move(m_nWorkspaceID, strOld);
    }
    catch (const EBaseException&)
    {
    }
    if (m_pConnection != nullptr)
      m_pConnection->DoDisplayErrorMsg(L"Failed to move the files of workspace '%s' to '%s'.",
                                       GetDisplayName().wc_str(), target.GeneratePath(L'/', true).wc_str());
    return true;
  }
  m_aLocalPaths[0] = target;
  m_tRoot = target;
  if (!m_bDBInHome)
  {
    const std::string strFile = m_strDBName.ToUTF8String();
    const size_t nSlash = strFile.rfind('/');
    m_strDBName = VCM::CString::FromUTF8Strict(strNew + "/" + VCM::CString(CPathRules::DB_FOLDER_NAME).ToUTF8String() +
                                               strFile.substr(nSlash));
  }
  PutMappingRow();
  return false;
}

} // namespace VRW
} // namespace KOLVEX
