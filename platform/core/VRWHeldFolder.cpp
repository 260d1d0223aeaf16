/*
 * Resolves a path's folder to a descriptor once and reuses it while successive paths share that
 * folder; Stat goes through Open and so works on the same descriptor.
 */
#include "VRWHeldFolder.h"

#include <fcntl.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

int CHeldFolder::Open(const std::string& strPath, const char*& pszName)
{
  const size_t nSlash = strPath.rfind('/');
  if (nSlash == std::string::npos || nSlash + 1 >= strPath.size())
    return -1;
  pszName = strPath.c_str() + nSlash + 1;
  // "/w/a.txt" has its last slash at 2, giving "/w"; "/a.txt" has it at 0, where one character is
  // kept for "/".
  const size_t nFolder = nSlash == 0 ? 1 : nSlash;
  if (m_nFd >= 0 && m_strFolder.compare(0, std::string::npos, strPath, 0, nFolder) == 0)
    return m_nFd;
  Close();
  const std::string strFolder = strPath.substr(0, nFolder);
  m_nFd = open(strFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (m_nFd >= 0)
    m_strFolder = strFolder;
  return m_nFd;
}

bool CHeldFolder::Stat(const std::string& strPath, struct stat& info)
{
  const char* pszName = nullptr;
  const int nFolder = Open(strPath, pszName);
  return nFolder >= 0 && fstatat(nFolder, pszName, &info, AT_SYMLINK_NOFOLLOW) == 0;
}

void CHeldFolder::Close()
{
  if (m_nFd >= 0)
    close(m_nFd);
  m_nFd = -1;
  m_strFolder.clear();
}

} // namespace VRW
} // namespace KOLVEX
