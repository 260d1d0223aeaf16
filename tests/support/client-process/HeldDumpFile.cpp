#include "HeldDumpFile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

namespace KOLVEX {
namespace TEST {

namespace {

const char DUMP_FOLDER[] = "/tmp";
const char DUMP_NAME[] = "kolvex-crash-";

std::string LinkTarget(const std::string& strLink)
{
  char szTarget[512] = {};
  const ssize_t nLength = ::readlink(strLink.c_str(), szTarget, sizeof(szTarget) - 1);
  return nLength > 0 ? std::string(szTarget, static_cast<size_t>(nLength)) : std::string();
}

} // namespace

CHeldDumpFile::CHeldDumpFile(pid_t nPid)
{
  const std::string strDir = "/proc/" + std::to_string(nPid) + "/fd";
  DIR* pDir = ::opendir(strDir.c_str());
  if (pDir == nullptr)
    return;
  while (dirent* pEntry = ::readdir(pDir))
  {
    const std::string strLink = strDir + "/" + pEntry->d_name;
    const std::string strTarget = LinkTarget(strLink);
    struct stat tInfo;
    if (!IsDumpTarget(strTarget) || ::stat(strLink.c_str(), &tInfo) != 0)
      continue;
    m_bHeld = true;
    m_strTarget = strTarget;
    m_nDevice = tInfo.st_dev;
    m_nInode = tInfo.st_ino;
  }
  ::closedir(pDir);
}

// A named dump ("/tmp/kolvex-crash-..."), or a file made without a name in
// /tmp, which the kernel shows as "/tmp/#INODE (deleted)".
bool CHeldDumpFile::IsDumpTarget(const std::string& strTarget)
{
  const std::string strFolder = std::string(DUMP_FOLDER) + "/";
  if (strTarget.rfind(strFolder + DUMP_NAME, 0) == 0)
    return true;
  const std::string strUnnamed = strFolder + "#";
  const std::string strDeleted = " (deleted)";
  if (strTarget.rfind(strUnnamed, 0) != 0 || strTarget.size() <= strUnnamed.size() + strDeleted.size() ||
      strTarget.compare(strTarget.size() - strDeleted.size(), strDeleted.size(), strDeleted) != 0)
    return false;
  for (size_t i = strUnnamed.size(); i < strTarget.size() - strDeleted.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(strTarget[i])))
      return false;
  return true;
}

bool CHeldDumpFile::IsLeft() const
{
  if (!m_bHeld)
    return false;
  DIR* pDir = ::opendir(DUMP_FOLDER);
  if (pDir == nullptr)
    return false;
  bool bLeft = false;
  while (dirent* pEntry = ::readdir(pDir))
  {
    struct stat tInfo;
    const std::string strPath = std::string(DUMP_FOLDER) + "/" + pEntry->d_name;
    if (std::string(pEntry->d_name).rfind(DUMP_NAME, 0) == 0 && ::lstat(strPath.c_str(), &tInfo) == 0 &&
        tInfo.st_dev == m_nDevice && tInfo.st_ino == m_nInode)
      bLeft = true;
  }
  ::closedir(pDir);
  return bLeft;
}

} // namespace TEST
} // namespace KOLVEX
