/*
 * Creates files under random names, fills an open file with one revision's pieces while hashing
 * them, and replaces a target through a temporary file and a rename. Download works on a
 * descriptor that the caller opened and leaves it open, so the caller decides what becomes of a
 * partly written file. ReplaceWhole opens and closes its own temporary.
 */
#include "VROPieceDownload.h"

#include "KVXBaseException.h"
#include "VCMSHA1Digest.h"
#include "VRORemoteCall.h"
#include "VRWWriteBehind.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRO {

namespace {

std::string RandomHex()
{
  static std::random_device device;
  static const char HEX[] = "0123456789abcdef";
  std::string strHex;
  // Each 32-bit word gives eight digits, highest four bits first: 0x1A2B3C4D adds "1a2b3c4d".
  for (int i = 0; i < 4; ++i)
  {
    const unsigned int nWord = device();
    for (int nShift = 28; nShift >= 0; nShift -= 4)
      strHex += HEX[(nWord >> nShift) & 0xF];
  }
  return strHex;
}

bool SetModTime(int nFile, time_t nModTime)
{
  if (nModTime == 0)
    return true;
  struct timespec aTimes[2];
  aTimes[0].tv_sec = 0;
  aTimes[0].tv_nsec = UTIME_OMIT;
  aTimes[1].tv_sec = nModTime;
  aTimes[1].tv_nsec = 0;
  return ::futimens(nFile, aTimes) == 0;
}

} // namespace

int CPieceDownload::CreateNew(const std::string& strFolder, const std::string& strPrefix, const std::string& strSuffix,
                              std::string& strPath, mode_t nMode)
{
  // A taken name is tried again with other digits.
  for (int nTry = 0; nTry < 100; ++nTry)
  {
    strPath = strFolder + "/" + strPrefix + RandomHex() + strSuffix;
    // O_EXCL makes the test for a taken name and the creation one step. Any error but EEXIST ends
    // the tries at once, and strPath names a file only when the result is not negative.
    const int nFile = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, nMode);
    if (nFile >= 0 || errno != EEXIST)
      return nFile;
  }
  return -1;
}

// The digest and the writes run on the write-behind's thread, so that
// checking and writing a large revision overlap receiving its next pieces.
bool CPieceDownload::Download(CReposView& view, const CPieceQueue::TDownload& download, int nFile)
{
  VCM::CSHA1Digest digest;
  VRW::CWriteBehind behind;
  uint8_t nResult = CRemoteCall::STATUS_NO_REPLY;
  try
  {
    CPieceQueue(view).Run(
      {download},
      [&](size_t, const uint8_t* pData, size_t nSize, const CPieceQueue::TKeep& pKeep) {
        // The write may happen after this callback returned, so pKeep goes along to hold the
        // bytes. A refused write shows only in Wait.
        behind.Write(nFile, pData, nSize, pKeep, &digest);
        return true;
      },
      [&](size_t, uint8_t nStatus) { nResult = nStatus; });
  }
  catch (const EBaseException&)
  {
    behind.Wait(nFile);
    return false;
  }
  // The digest is complete only once the queued writes are done, so Final has to come after Wait.
  const bool bWritten = behind.Wait(nFile);
  const VCM::CSHA1Digest::TDigest got = digest.Final();
  return bWritten && nResult == CRemoteCall::STATUS_OK && std::equal(got.begin(), got.end(), download.sha1.begin());
}

bool CPieceDownload::ReplaceWhole(const std::string& strTarget, const TWrite& fnWrite, time_t nModTime, mode_t nMode,
                                  bool bSync)
{
  const size_t nSlash = strTarget.rfind('/');
  // "a/b" gives "a", "/b" gives "/" and "b" gives ".". The temporary shares the target's folder
  // because a rename cannot cross file systems.
  const std::string strFolder = nSlash == std::string::npos ? "." : strTarget.substr(0, nSlash == 0 ? 1 : nSlash);
  if (strTarget.empty() || strTarget.back() == '/' || !IsFolder(strFolder))
    return false;
  std::string strTemp;
  const int nFile = CreateNew(strFolder, ".kvx-", ".tmp", strTemp, nMode);
  if (nFile < 0)
    return false;
  // The time is set after the last write, which would otherwise change it again.
  const bool bDone = fnWrite(nFile) && (!bSync || ::fsync(nFile) == 0) && SetModTime(nFile, nModTime);
  // The close stands first so that it runs even when an earlier step failed.
  if (::close(nFile) != 0 || !bDone || std::rename(strTemp.c_str(), strTarget.c_str()) != 0)
  {
    ::unlink(strTemp.c_str());
    return false;
  }
  return true;
}

bool CPieceDownload::IsFolder(const std::string& strPath)
{
  struct stat info;
  return !strPath.empty() && ::stat(strPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace VRO
} // namespace KOLVEX
