/*
 * Lists a folder's names and deletes a tree depth first, each level reading its full name list and
 * closing the folder before it removes anything.
 */
#include "VRWFolderTree.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

std::vector<std::string> CFolderTree::Entries(const std::string& strFolder)
{
  std::vector<std::string> aNames;
  DIR* pDir = opendir(strFolder.c_str());
  if (pDir == nullptr)
    return aNames;
  while (const dirent* pEntry = readdir(pDir))
  {
    const std::string strName = pEntry->d_name;
    if (strName != "." && strName != "..")
      aNames.push_back(strName);
  }
  closedir(pDir);
  return aNames;
}

void CFolderTree::Remove(const std::string& strFolder)
{
  for (const std::string& strName : Entries(strFolder))
  {
    const std::string strPath = strFolder + "/" + strName;
    struct stat info;
    // lstat describes a link itself, so a link to a folder is unlinked below, not entered.
    if (lstat(strPath.c_str(), &info) != 0)
      continue;
    if (S_ISDIR(info.st_mode))
    {
      // Listing and emptying a subfolder need its owner's permission bits.
      chmod(strPath.c_str(), 0700);
      Remove(strPath);
    }
    else
      unlink(strPath.c_str());
  }
  rmdir(strFolder.c_str());
}

} // namespace VRW
} // namespace KOLVEX
