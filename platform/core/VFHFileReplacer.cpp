#include "VFHFileReplacer.h"

#include "VFHFileError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace KOLVEX {
namespace VFH {

namespace {

const int NAME_TRIES = 100;

std::string Directory(const std::string& strPath)
{
  const size_t nSlash = strPath.rfind('/');
  if (nSlash == std::string::npos)
    return ".";
  return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

std::string BaseName(const std::string& strPath)
{
  const size_t nSlash = strPath.rfind('/');
  return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

// A name nobody is likely to have chosen; the exclusive creation decides.
std::string TempName(const std::string& strTarget, std::mt19937& tRandom)
{
  char szSuffix[16];
  std::snprintf(szSuffix, sizeof(szSuffix), ".%08x", static_cast<unsigned int>(tRandom()));
  return Directory(strTarget) + "/." + BaseName(strTarget) + szSuffix + ".save";
}

// The rename is durable only once the directory itself reached the disk;
// a failure here loses nothing, the file is in place already.
void SyncDirectory(const std::string& strDirectory)
{
  const int nDir = ::open(strDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (nDir < 0)
    return;
  ::fsync(nDir);
  ::close(nDir);
}

} // namespace

CFileReplacer::CFileReplacer(const VCM::CString& strPath)
  : m_strPath(strPath), m_nMode(0), m_nOwner(0), m_nGroup(0), m_bStarted(false), m_bCommitted(false)
{
}

CFileReplacer::~CFileReplacer()
{
  if (m_bStarted && !m_bCommitted)
    m_tStream.Discard();
}

bool CFileReplacer::ReadTarget()
{
  char szResolved[PATH_MAX];
  if (::realpath(m_strPath.ToUTF8String().c_str(), szResolved) == nullptr)
    return false;
  struct stat tInfo;
  if (::stat(szResolved, &tInfo) != 0 || !S_ISREG(tInfo.st_mode))
    return false;
  m_strTarget = szResolved;
  m_nMode = tInfo.st_mode & 07777;
  m_nOwner = tInfo.st_uid;
  m_nGroup = tInfo.st_gid;
  return true;
}

bool CFileReplacer::Begin(unsigned int nFlags)
{
  if (m_strTarget.empty() || m_bStarted)
    return false;
  std::mt19937 tRandom(std::random_device{}());
  for (int nTry = 0; nTry < NAME_TRIES; ++nTry)
  {
    const std::string strTemp = TempName(m_strTarget, tRandom);
    if (m_tStream.Open(wxString::FromUTF8(strTemp), nFlags | CFileWriteStream::OPEN_NEW, 0))
    {
      m_strTemp = strTemp;
      m_bStarted = true;
      return true;
    }
    if (errno != EEXIST)
      return false;
  }
  return false;
}

void CFileReplacer::Commit()
{
  if (!m_bStarted || m_bCommitted)
    throw EFileError(EBADF);
  m_tStream.Sync();
  m_tStream.Close();
  MoveIntoPlace();
  m_bCommitted = true;
  SyncDirectory(Directory(m_strTarget));
}

// Owner and group first: changing them may clear the set-id bits, which
// the mode then puts back. Only root gives a file away and a user can give
// only a group of his own; a file left with another owner or group gets no
// set-id bits it did not have as the original.
void CFileReplacer::MoveIntoPlace()
{
  const char* pszTemp = m_strTemp.c_str();
  if (::chown(pszTemp, m_nOwner, m_nGroup) != 0 && ::chown(pszTemp, static_cast<uid_t>(-1), m_nGroup) != 0)
    m_nMode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
  if (::chmod(pszTemp, m_nMode) != 0)
    throw EFileError(errno);
  if (::rename(pszTemp, m_strTarget.c_str()) != 0)
    throw EFileError(errno);
}

} // namespace VFH
} // namespace KOLVEX
