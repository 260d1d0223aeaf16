#include "VCMRemoveTree.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VCM {

int SystemRemove(const char* pszPath, bool bDirectory)
{
  return bDirectory ? ::rmdir(pszPath) : ::unlink(pszPath);
}

std::vector<std::string> ListDirEntries(const std::string& strDir)
{
  std::vector<std::string> aNames;
  DIR* pDir = ::opendir(strDir.c_str());
  if (pDir == nullptr)
    return aNames;
  while (dirent* pEntry = ::readdir(pDir))
  {
    const std::string strName(pEntry->d_name);
    if (strName != "." && strName != "..")
      aNames.push_back(strName);
  }
  ::closedir(pDir);
  return aNames;
}

bool RemoveTree(const std::string& strPath, TRemoveCall pfnRemove)
{
  // lstat: a link to a directory is a link, removed without a look inside.
  struct stat tInfo;
  if (::lstat(strPath.c_str(), &tInfo) != 0)
    return false;
  if (!S_ISDIR(tInfo.st_mode))
    return pfnRemove(strPath.c_str(), false) == 0;
  bool bAllGone = true;
  for (const std::string& strName : ListDirEntries(strPath))
    bAllGone = RemoveTree(strPath + "/" + strName, pfnRemove) && bAllGone;
  return pfnRemove(strPath.c_str(), true) == 0 && bAllGone;
}

} // namespace VCM
} // namespace KOLVEX
