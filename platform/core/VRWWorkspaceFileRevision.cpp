// Writing one kept revision of a workspace file to a file of the user's
// choice or over the workspace's own copy.

#include "VRWWorkspace.h"

#include "VDBFileRevRecord.h"
#include "VFHReadStream.h"
#include "VRWGenFileRevParams.h"
#include "VRWReplaceFile.h"
#include "VRWWSDatabase.h"

#include <memory>
#include <string>

namespace KOLVEX {
namespace VRW {

bool CWorkspace::ReadFileRevision(uint32_t nFileID, uint32_t nStreamKey, uint32_t nRevision, std::string& strBytes)
{
  strBytes.clear();
  std::unique_ptr<VFH::CReadStream> bytes(GetDB()->GenerateFileRev(CGenFileRevParams(nFileID, nStreamKey, nRevision)));
  if (!bytes)
    return false;
  char aBuffer[65536];
  for (unsigned int nRead; (nRead = bytes->Read(aBuffer, sizeof aBuffer, false)) > 0;)
    strBytes.append(aBuffer, nRead);
  return true;
}

bool CWorkspace::GenerateFileRevision(const VDB::TFileRevRecord& revision, const VCM::CFilePath& /*path*/,
                                      const VCM::CFilePath& target)
{
  std::string strBytes;
  return ReadFileRevision(revision.FileID, revision.StreamKey, revision.Revision, strBytes) &&
         CReplaceFile::Write(target.GeneratePath(L'/', target.IsAbsolute()).ToUTF8String(), strBytes);
}

} // namespace VRW
} // namespace KOLVEX
