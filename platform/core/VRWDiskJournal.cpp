/*
 * Carries out file changes at once and notes for each how to undo it. A step is recorded only
 * after its system call succeeded, so Rollback, walking the list backwards, never undoes something
 * that did not happen. Replaced or removed files are renamed to a name in their own folder; Finish
 * deletes them, Rollback renames them back. Paths are checked through Inside, whose remembered
 * answers and the held folder descriptor are dropped whenever a step may have moved or removed a
 * folder.
 */
#include "VRWDiskJournal.h"

#include "VRWFileModes.h"

#include "VCMString.h"
#include "VRWFileDigest.h"
#include "VRWPathRules.h"
#include "VRWWSDatabase.h"
#include "VRWWriteBehind.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

std::string FolderOf(const std::string& strPath)
{
  const size_t nSlash = strPath.rfind('/');
  return nSlash == std::string::npos || nSlash == 0 ? std::string("/") : strPath.substr(0, nSlash);
}

} // namespace

std::string CDiskJournal::NameBeside(const std::string& strPath, const char* pszKind, const std::string& strID,
                                     size_t nStep)
{
  // For example, "/w/a.txt" with kind "aside", id "7" and step 3 gives "/w/.kolvex-aside-7-3".
  // Staying in the same folder keeps the later renames within one file system.
  return FolderOf(strPath) + "/.kolvex-" + pszKind + "-" + strID + "-" + std::to_string(nStep);
}

std::string CDiskJournal::TempBeside(const std::string& strPath, const char* pszKind) const
{
  if (!m_strCommit.empty())
  {
    const std::string strName = NameBeside(strPath, pszKind, m_strCommit, m_nStep);
    // O_EXCL refuses a name that already exists, so nothing kept under it is overwritten. Either
    // branch leaves an empty file that reserves the name until the caller renames over it or opens
    // it for writing.
    const int nFd = open(strName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (nFd < 0)
      return std::string();
    close(nFd);
    return strName;
  }
  std::string strTemplate = FolderOf(strPath) + "/.kolvex-" + pszKind + "-XXXXXX";
  const int nFd = mkstemp(&strTemplate[0]);
  if (nFd < 0)
    return std::string();
  close(nFd);
  return strTemplate;
}

CDiskJournal::~CDiskJournal()
{
  if (!m_bDone)
    Rollback();
  m_folder.Close();
}

bool CDiskJournal::Stat(const std::string& strPath, time_t& nTime, off_t& nSize)
{
  struct stat info;
  // lstat looks at a symbolic link itself, so a link counts as missing here even when it points to
  // a regular file.
  if (lstat(strPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return false;
  nTime = info.st_mtime;
  nSize = info.st_size;
  return true;
}

bool CDiskJournal::Inside(const std::string& strPath)
{
  const std::string strFolder = FolderOf(strPath);
  // Only folders found inside are remembered; a refused one is checked again each time.
  if (m_setInside.count(strFolder) != 0)
    return true;
  if (!CPathRules::IsFolderInside(strFolder, m_strRoot))
    return false;
  m_setInside.insert(strFolder);
  return true;
}

bool CDiskJournal::Chmod(const std::string& strPath, mode_t nMode)
{
  struct stat info;
  if (!Inside(strPath) || lstat(strPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return false;
  return Chmod(strPath, info.st_mode & 07777, nMode);
}

bool CDiskJournal::Chmod(const std::string& strPath, mode_t nFrom, mode_t nMode)
{
  if (nFrom == nMode)
    return true;
  if (chmod(strPath.c_str(), nMode) != 0)
    return false;
  // The old mode is what Rollback sets again. A call that changes nothing returns earlier and
  // leaves no step.
  m_aSteps.push_back({kMode, strPath, std::string(), nFrom});
  return true;
}

bool CDiskJournal::MakeWritable(const std::string& strPath, bool bWritable)
{
  // Thousands of check-outs in one commit: the folder is open already.
  const char* pszName = nullptr;
  const int nFolder = Inside(strPath) ? m_folder.Open(strPath, pszName) : -1;
  struct stat info;
  if (nFolder < 0 || fstatat(nFolder, pszName, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
    return false;
  // The mask drops the file type and keeps the permission and special bits: 0100644 becomes 0644.
  const mode_t nFrom = info.st_mode & 07777;
  const mode_t nMode = bWritable ? CFileModes::CheckedOut(nFrom) : CFileModes::CheckedIn(nFrom);
  if (nFrom == nMode)
    return true;
  if (fchmodat(nFolder, pszName, nMode, 0) != 0)
    return false;
  m_aSteps.push_back({kMode, strPath, std::string(), nFrom});
  return true;
}

bool CDiskJournal::PutAside(const std::string& strPath, std::string& strAside)
{
  strAside = TempBeside(strPath, "aside");
  if (strAside.empty())
    return false;
  // The rename replaces the empty placeholder in one go; when it fails, the placeholder must be
  // removed, as no step knows of it.
  if (rename(strPath.c_str(), strAside.c_str()) != 0)
  {
    unlink(strAside.c_str());
    return false;
  }
  return true;
}

bool CDiskJournal::Remove(const std::string& strPath)
{
  struct stat info;
  // Folders are refused here, but a symbolic link is accepted and moved aside as the link itself.
  if (!Inside(strPath) || lstat(strPath.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
    return false;
  std::string strAside;
  if (!PutAside(strPath, strAside))
    return false;
  m_aSteps.push_back({kAside, strPath, strAside, 0});
  return true;
}

bool CDiskJournal::Rename(const std::string& strFrom, const std::string& strTo)
{
  struct stat info;
  // rename would silently replace an existing file, so the target must be proven missing: an lstat
  // that fails with anything but ENOENT, such as EACCES, refuses too.
  if (!Inside(strFrom) || !Inside(strTo) || lstat(strTo.c_str(), &info) == 0 || errno != ENOENT)
    return false;
  if (lstat(strFrom.c_str(), &info) != 0 || rename(strFrom.c_str(), strTo.c_str()) != 0)
    return false;
  // The new name goes first and the old one second, since Rollback renames from strPath back to
  // strOther.
  m_aSteps.push_back({kRenamed, strTo, strFrom, 0});
  m_setInside.clear();
  m_folder.Close();
  return true;
}

bool CDiskJournal::MakeFolder(const std::string& strPath)
{
  if (!Inside(strPath))
    return false;
  // A folder that exists already counts as success when it lies inside the root, but gets no step,
  // so Rollback does not remove a folder this journal did not make.
  if (mkdir(strPath.c_str(), CFileModes::FOLDER) != 0)
    return errno == EEXIST && CPathRules::IsFolderInside(strPath, m_strRoot);
  m_aSteps.push_back({kMadeFolder, strPath, std::string(), 0});
  return true;
}

bool CDiskJournal::RemoveFolder(const std::string& strPath)
{
  struct stat info;
  if (!Inside(strPath) || lstat(strPath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return false;
  // The files this commit removed are still aside in the folder until the
  // commit is over; nothing of it is undone by then, so the folder waits.
  if (rmdir(strPath.c_str()) != 0)
  {
    if (errno != ENOTEMPTY && errno != EEXIST)
      return false;
    m_aFoldersAtFinish.push_back(strPath);
    return true;
  }
  // The mode is kept so that Rollback can make the folder again as it was.
  m_aSteps.push_back({kRemovedFolder, strPath, std::string(), info.st_mode & 07777});
  m_setInside.clear();
  m_folder.Close();
  return true;
}

// A check-out undone or a file reverted that was never changed holds the
// stored bytes already, modified when they were written: only its mode is
// put right. Writing the same bytes again would cost a new file, two
// renames and a removal in its folder, thousands of times in one commit.
bool CDiskJournal::HoldsAlready(const std::string& strPath, const std::string& strSHA1, time_t nTime,
                                struct stat& info)
{
  // The cheap tests come first; the file's bytes are hashed only when type and modification time
  // already agree.
  return lstat(strPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_mtime == nTime &&
         CFileDigest::Matches(strPath, VCM::CString::FromUTF8Strict(strSHA1));
}

bool CDiskJournal::WriteStored(CWSDatabase& db, const std::string& strSHA1, const std::string& strPath, mode_t nMode,
                               time_t nTime)
{
  if (!Inside(strPath))
    return false;
  struct stat held;
  if (HoldsAlready(strPath, strSHA1, nTime, held))
    return Chmod(strPath, held.st_mode & 07777, nMode);
  const std::string strTemp = TempBeside(strPath, "put");
  if (strTemp.empty())
    return false;
  const int nFd = open(strTemp.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  bool bOk = nFd >= 0 && db.GetContentStore().Read(VCM::CString::FromUTF8Strict(strSHA1),
                                                   [&](const uint8_t* pData, size_t nSize) {
                                                     return CWriteBehind::WriteAll(nFd, pData, nSize);
                                                   });
  if (nFd >= 0)
  {
    // The call stands before "&& bOk" so that it runs even after a failed write; the same order
    // makes sure the descriptor is closed.
    bOk = fchmod(nFd, nMode) == 0 && bOk;
    bOk = close(nFd) == 0 && bOk;
  }
  if (bOk)
  {
    const struct timespec aTimes[2] = {{nTime, 0}, {nTime, 0}};
    // The time is set after the last write, which would otherwise move it again.
    bOk = utimensat(AT_FDCWD, strTemp.c_str(), aTimes, 0) == 0;
  }
  struct stat info;
  std::string strAside;
  // The old file's step is noted before the new one is placed, so if the rename below fails,
  // Rollback still brings the old file back.
  if (bOk && lstat(strPath.c_str(), &info) == 0)
  {
    bOk = !S_ISDIR(info.st_mode) && PutAside(strPath, strAside);
    if (bOk)
      m_aSteps.push_back({kAside, strPath, strAside, 0});
  }
  if (!bOk || rename(strTemp.c_str(), strPath.c_str()) != 0)
  {
    unlink(strTemp.c_str());
    return false;
  }
  m_aSteps.push_back({kPlaced, strPath, std::string(), 0});
  return true;
}

void CDiskJournal::Rollback()
{
  m_folder.Close();
  // Newest first matters: for a replaced file the steps are kAside, then kPlaced, so the new file
  // is unlinked before the old one returns to its name. Likewise a removed folder is made again
  // before files renamed out of it earlier go back.
  for (auto it = m_aSteps.rbegin(); it != m_aSteps.rend(); ++it)
  {
    switch (it->eKind)
    {
    case kMode:
      chmod(it->strPath.c_str(), it->nMode);
      break;
    case kAside:
      rename(it->strOther.c_str(), it->strPath.c_str());
      break;
    case kRenamed:
      rename(it->strPath.c_str(), it->strOther.c_str());
      break;
    case kMadeFolder:
      rmdir(it->strPath.c_str());
      break;
    case kRemovedFolder:
      // mkdir filters the mode through the umask, so chmod sets the exact bits afterwards.
      if (mkdir(it->strPath.c_str(), it->nMode) == 0)
        chmod(it->strPath.c_str(), it->nMode);
      break;
    case kPlaced:
      unlink(it->strPath.c_str());
      break;
    }
  }
  m_aSteps.clear();
  m_aFoldersAtFinish.clear();
  m_bDone = true;
}

void CDiskJournal::Finish()
{
  m_folder.Close();
  // The files kept aside go first, because a folder waiting for removal may hold them and rmdir
  // takes only empty folders.
  for (const TStep& step : m_aSteps)
    if (step.eKind == kAside)
      unlink(step.strOther.c_str());
  m_aSteps.clear();
  // A folder still holding files that were never under control stays.
  for (const std::string& strFolder : m_aFoldersAtFinish)
    rmdir(strFolder.c_str());
  m_aFoldersAtFinish.clear();
  m_bDone = true;
}

} // namespace VRW
} // namespace KOLVEX
