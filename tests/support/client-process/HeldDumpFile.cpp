/*
 * Scans a process's descriptor links under /proc for one that names a dump file, then opens that
 * link to get a descriptor of its own. The descriptor moves with the object, -1 standing for none,
 * so a single object closes it. IsLeft asks the open file for its link count instead of looking up
 * a path, so a rename does not mislead it.
 */
#include "HeldDumpFile.h"

#include <dirent.h>
#include <fcntl.h>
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
  // readlink adds no terminator and cuts a target at 511 bytes here, so the text is built from the
  // returned length; a failed call gives an empty text.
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
    // Once a file is held the remaining entries are passed over; after a failed open the scan goes
    // on to the next match.
    if (m_nFile >= 0 || !IsDumpTarget(strTarget))
      continue;
    // Opened through the process's descriptor: the same file, named or not.
    m_nFile = ::open(strLink.c_str(), O_RDONLY | O_CLOEXEC);
    m_strTarget = strTarget;
  }
  ::closedir(pDir);
}

CHeldDumpFile::~CHeldDumpFile()
{
  if (m_nFile >= 0)
    ::close(m_nFile);
}

CHeldDumpFile::CHeldDumpFile(CHeldDumpFile&& tOther) noexcept
  : m_nFile(tOther.m_nFile), m_strTarget(std::move(tOther.m_strTarget))
{
  tOther.m_nFile = -1;
}

CHeldDumpFile& CHeldDumpFile::operator=(CHeldDumpFile&& tOther) noexcept
{
  if (this != &tOther)
  {
    if (m_nFile >= 0)
      ::close(m_nFile);
    m_nFile = tOther.m_nFile;
    m_strTarget = std::move(tOther.m_strTarget);
    tOther.m_nFile = -1;
  }
  return *this;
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
  // The size check demands at least one character between the 6 of the prefix and the 10 of the
  // suffix: "/tmp/#42 (deleted)" has 18 and goes on to the digit check.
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
  struct stat tInfo;
  return m_nFile >= 0 && ::fstat(m_nFile, &tInfo) == 0 && tInfo.st_nlink > 0;
}

} // namespace TEST
} // namespace KOLVEX
