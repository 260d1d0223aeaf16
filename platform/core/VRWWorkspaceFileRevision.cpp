// Writing one kept revision of a workspace file to a file of the user's
// choice or over the workspace's own copy.

#include "VRWWorkspace.h"

#include "VDBFileRevRecord.h"
#include "VFHReadStream.h"
#include "VRWGenFileRevParams.h"
#include "VRWWSDatabase.h"

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

bool WriteAll(int nFile, const char* pData, size_t nSize)
{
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

// The stream's bytes into a new temporary file in the target's folder;
// its name in strTemp. False (and nothing left) when it cannot be made.
bool WriteBeside(VFH::CReadStream& bytes, const std::string& strTarget, std::string& strTemp)
{
  strTemp = strTarget + ".kvx-XXXXXX";
  const int nFile = mkstemp(&strTemp[0]);
  if (nFile < 0)
    return false;
  bool bDone = true;
  char aBuffer[65536];
  for (unsigned int nRead; bDone && (nRead = bytes.Read(aBuffer, sizeof aBuffer, false)) > 0;)
    bDone = WriteAll(nFile, aBuffer, nRead);
  struct stat tOld;
  const mode_t nMode = stat(strTarget.c_str(), &tOld) == 0 ? (tOld.st_mode & 07777) : 0644;
  bDone = bDone && fchmod(nFile, nMode) == 0 && fsync(nFile) == 0;
  bDone = close(nFile) == 0 && bDone;
  if (!bDone)
    unlink(strTemp.c_str());
  return bDone;
}

} // namespace

bool CWorkspace::GenerateFileRevision(const VDB::TFileRevRecord& revision, const VCM::CFilePath& path,
                                      const VCM::CFilePath& target)
{
  CGenFileRevParams params(revision.FileID, revision.StreamKey, revision.Revision);
  params.m_path = path;
  std::unique_ptr<VFH::CReadStream> bytes(GetDB()->GenerateFileRev(params));
  if (!bytes)
    return false;
  const std::string strTarget = target.GeneratePath(L'/', target.IsAbsolute()).ToUTF8String();
  std::string strTemp;
  if (strTarget.empty() || !WriteBeside(*bytes, strTarget, strTemp))
    return false;
  if (rename(strTemp.c_str(), strTarget.c_str()) == 0)
    return true;
  unlink(strTemp.c_str());
  return false;
}

} // namespace VRW
} // namespace KOLVEX
