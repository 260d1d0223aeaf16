#pragma once
// One file of a workspace as its database keeps it: where it lies, the
// revision the workspace holds, and the snapshot of the file on disk that
// the last get left (size, time and digest), against which a later listing
// tells whether the file was changed.

#include "VCMString.h"
#include "VDBRecordBase.h"
#include "VDBWSStreamRecord.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TFileRecord : public TRecordBase
{
public:
  TFileRecord() = default;
  TFileRecord(const TFileRecord&) = default;
  TFileRecord& operator=(const TFileRecord&) = default;
  ~TFileRecord() override = default;

  TFileRecord* Clone() const override { return new TFileRecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override
  {
    const TFileRecord* pRecord = dynamic_cast<const TFileRecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  uint32_t FileID = 0;
  uint32_t FolderID = 0;
  VCM::CString Name;
  // The server revision the workspace holds, and its changeset.
  uint32_t Revision = 0;
  uint32_t ChangesetID = 0;
  // The revision's SHA-1, 40 hex digits.
  VCM::CString SHA1;
  uint32_t Size = 0;
  // Seconds since 1970 of the file as the last get wrote it.
  uint32_t ModifiedTime = 0;
  bool Deleted = false;
  VCM::CString MIMEType;
  // The newest revision the server last told of (0: not asked).
  uint32_t HeadRevision = 0;
  // The file on disk as the last get wrote it, in full (VRW::CFileStamp's
  // stored form; empty in rows written before it was kept).
  VCM::CString Stamp;
  // The newest of the file's own revisions (CWSDatabase::GetOwnRevTable),
  // numbered 1, 2, ... without gaps; 0 while it has none.
  uint32_t OwnRevision = 0;

  // The file's entry in that stream of the workspace database: the key its
  // revisions are kept under and the revision it holds. Stream record 2
  // answers key 2 and the newest own revision when the file has one; else,
  // and for record 1, key 1 (the downloaded revisions with the local ones
  // beside them) and the server revision the workspace holds. Negative
  // when the workspace never got the file.
  int FindStreamInfo(const TWSStreamRecord& stream, unsigned int& nKey, unsigned int& nRevision) const
  {
    if (stream.StreamKey == 2 && OwnRevision != 0)
    {
      nKey = 2;
      nRevision = OwnRevision;
      return 0;
    }
    if (stream.StreamKey == 0 || Revision == 0)
      return -1;
    nKey = 1;
    nRevision = Revision;
    return 0;
  }
};

} // namespace VDB
} // namespace KOLVEX
