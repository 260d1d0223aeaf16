#pragma once
// A workspace file's records in its workspace database: the file record
// and the record of the revision the workspace's changes hold of it.

#include "VDBFileRecord.h"
#include "VDBFileRevRecord.h"

#include <cstdint>

namespace KOLVEX {
namespace VRW {
class CWSDatabase;
} // namespace VRW
namespace VWX {

class CLocalFileRevision
{
public:
  // The file record of that ID; false when the database holds none.
  static bool FindFile(VRW::CWSDatabase& db, uint32_t nFileID, VDB::TFileRecord& file);
  // Both records; false when either is missing. May throw
  // TDB::EDatabaseError.
  static bool Find(VRW::CWSDatabase& db, uint32_t nFileID, VDB::TFileRecord& file, VDB::TFileRevRecord& revision);
};

} // namespace VWX
} // namespace KOLVEX
