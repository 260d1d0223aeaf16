/*
 * Puts new bytes in place by renaming a synced temporary file over the target; both names share a
 * folder, as a rename cannot cross file systems.
 */
#include "VRWReplaceFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

bool WriteAll(int nFile, const char* pData, size_t nSize)
{
  // write may take fewer bytes than asked: of 10 with 4 taken, the next turn offers the remaining
  // 6.
  while (nSize > 0)
  {
    const ssize_t nDone = write(nFile, pData, nSize);
    if (nDone <= 0)
      return false;
    pData += nDone;
    nSize -= static_cast<size_t>(nDone);
  }
  return true;
}

} // namespace

bool CReplaceFile::Write(const std::string& strTarget, const std::string& strBytes)
{
  if (strTarget.empty())
    return false;
  std::string strTemp = strTarget + ".kvx-XXXXXX";
  const int nFile = mkstemp(&strTemp[0]);
  if (nFile < 0)
    return false;
  struct stat tOld;
  // mkstemp creates the file with 0600, which the rename would otherwise carry over to the target.
  const mode_t nMode = stat(strTarget.c_str(), &tOld) == 0 ? (tOld.st_mode & 07777) : 0644;
  bool bDone = WriteAll(nFile, strBytes.data(), strBytes.size()) && fchmod(nFile, nMode) == 0 && fsync(nFile) == 0;
  // close comes first in the test so that it runs even after a failed step.
  bDone = close(nFile) == 0 && bDone;
  if (bDone && rename(strTemp.c_str(), strTarget.c_str()) == 0)
    return true;
  unlink(strTemp.c_str());
  return false;
}

bool CReplaceFile::Read(const std::string& strPath, std::string& strBytes)
{
  std::ifstream in(strPath, std::ios::binary);
  if (!in)
    return false;
  strBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

} // namespace VRW
} // namespace KOLVEX
