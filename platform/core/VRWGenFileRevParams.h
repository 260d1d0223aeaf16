#pragma once
// Which revision of a workspace file a database request is about: the
// file (by ID, or a copy of its record), the stream key (2: the workspace
// with its local changes, whose last local revision comes first; 1: the
// server's stream, only downloaded revisions), the revision (0: the one
// the workspace holds) and flags (none so far, kept 0).

#include "VCMFilePath.h"
#include "VDBFileRecord.h"
#include "VDBMIMERecord.h"

#include <cstdint>

namespace KOLVEX {
namespace VRW {

class CGenFileRevParams
{
public:
  enum : uint32_t
  {
    STREAM_SERVER = 1,
    STREAM_LOCAL = 2
  };

  CGenFileRevParams() = default;
  CGenFileRevParams(uint32_t nFileID, uint32_t nStreamKey, uint32_t nRevision, uint32_t nFlags = 0)
    : m_nStreamKey(nStreamKey), m_nRevision(nRevision), m_nFlags(nFlags)
  {
    m_file.FileID = nFileID;
  }
  CGenFileRevParams(const VDB::TFileRecord& file, uint32_t nStreamKey, uint32_t nRevision, uint32_t nFlags = 0)
    : m_file(file), m_nStreamKey(nStreamKey), m_nRevision(nRevision), m_nFlags(nFlags)
  {
  }

  VDB::TFileRecord m_file;
  uint32_t m_nStreamKey = STREAM_LOCAL;
  uint32_t m_nRevision = 0;
  uint32_t m_nFlags = 0;
  // The path below the workspace the revision is of, when the caller knows it.
  VCM::CFilePath m_path;
  // The file type a caller wants the revision to carry.
  VDB::TMIMERecord m_mime;
};

} // namespace VRW
} // namespace KOLVEX
