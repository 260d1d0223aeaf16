#pragma once
// One revision of a workspace file, from CFile::GetRevision, held through
// TObjectInvokeRef: its file type and the two sides a comparison of the
// change needs, the bytes the change is based on and the bytes on disk.
// Lives no longer than the workspace that handed out its file.

#include "VCMFilePath.h"
#include "VDBMIMERecord.h"
#include "VRWRefCounted.h"

#include <cstdint>

namespace KOLVEX {
namespace VFH {
class CReadStream;
}
namespace VRW {

class CWorkspace;

class CFileRevision : public CRefCounted
{
public:
  // nRevision 0 is the file as the workspace holds it now; nDownloaded the
  // server revision the workspace last took of it.
  CFileRevision(CWorkspace& workspace, const VCM::CFilePath& relative, uint32_t nFileID, uint32_t nRevision,
                uint32_t nDownloaded);
  ~CFileRevision() override;

  uint32_t GetRevision() const { return m_nRevision; }
  // The file type the workspace records for the file; null when it has
  // none.
  const VDB::TMIMERecord* GetMIMEType();
  // New streams the caller deletes; null when the bytes cannot be had.
  // The server revision the change is based on (this revision, or the one
  // downloaded for revision 0), from the workspace's kept copy or, online,
  // from the server.
  VFH::CReadStream* GetLastIntegratedServerRevisionStream();
  // The file on disk.
  VFH::CReadStream* GetLocalFileStream();

private:
  CWorkspace& m_workspace;
  VCM::CFilePath m_tRelative;
  uint32_t m_nFileID;
  uint32_t m_nRevision;
  uint32_t m_nDownloaded;
  VDB::TMIMERecord m_tType;
  bool m_bTypeRead = false;
};

} // namespace VRW
} // namespace KOLVEX
