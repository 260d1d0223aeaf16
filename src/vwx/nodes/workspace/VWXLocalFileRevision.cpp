/*
 * Looks up a file's record and its revision record in the workspace database. Find goes from the
 * file record to the server stream's entry in it, and from there to the revision.
 */
#include "VWXLocalFileRevision.h"

#include "VDBIterator.h"
#include "VDBWSStreamRecord.h"
#include "VRWGenFileRevParams.h"
#include "VRWWSDatabase.h"

namespace KOLVEX {
namespace VWX {

bool CLocalFileRevision::FindFile(VRW::CWSDatabase& db, uint32_t nFileID, VDB::TFileRecord& file)
{
  // The record is both key and result: the ID set here selects the row that GetEqual fills in.
  file.FileID = nFileID;
  VDB::CIterator<VDB::TFileRecord> it(db.GetFileTable(), 0, nullptr);
  return it.GetEqual(&file, false);
}

bool CLocalFileRevision::Find(VRW::CWSDatabase& db, uint32_t nFileID, VDB::TFileRecord& file,
                              VDB::TFileRevRecord& revision)
{
  if (!FindFile(db, nFileID, file))
    return false;
  VDB::TWSStreamRecord stream;
  unsigned int nKey = 0;
  unsigned int nRevision = 0;
  // A negative answer means that the file has no entry for this stream, so there is no revision to
  // look up.
  if (!db.GetStreamRecord(VRW::CGenFileRevParams::STREAM_SERVER, stream) ||
      file.FindStreamInfo(stream, nKey, nRevision) < 0)
    return false;
  revision.FileID = nFileID;
  revision.StreamKey = nKey;
  revision.Revision = nRevision;
  VDB::CIterator<VDB::TFileRevRecord> it(db.GetFileRevTable(), 0, nullptr);
  return it.GetEqual(&revision, false);
}

} // namespace VWX
} // namespace KOLVEX
