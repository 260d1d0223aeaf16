#pragma once
// The state bits a listing takes from the local changesets and from the
// server's last word on locks: 1 checked out, 2 locked by another user, 16
// being added, 32 being changed here, 64 locked by me. Computed at each
// listing, never stored.

#include "VCMString.h"
#include "VDBChangeItemRecord.h"
#include "VDBFileRecord.h"
#include "VRWModifiedScan.h"

#include <cstdint>
#include <map>

namespace KOLVEX {
namespace VRW {

class CWorkspace;

class CChangeStates
{
public:
  explicit CChangeStates(CWorkspace& workspace);

  // The file's change item, null when it has none.
  const VDB::TChangeItemRecord* Find(uint32_t nFileID) const;
  // The bits of the file; pUsedBy receives who else locks or changes it.
  uint32_t Bits(uint32_t nFileID, VCM::CString* pUsedBy) const;
  // The two halves of them: what the file's change item says, and what
  // the server last said of its locks (pUsedBy as above).
  static uint32_t ItemBits(const VDB::TChangeItemRecord& item);
  static uint32_t ServerBits(CWorkspace& workspace, uint32_t nFileID, VCM::CString* pUsedBy);
  // The snapshot a file without a check-out is compared with for the
  // modified bit: its last local revision, else the downloaded one; false
  // when the bit does not apply (checked out or being added).
  bool Snapshot(const VDB::TFileRecord& file, CModifiedScan::TSnapshot& snapshot) const;

private:
  CWorkspace& m_workspace;
  std::map<uint32_t, VDB::TChangeItemRecord> m_mapItems;
};

} // namespace VRW
} // namespace KOLVEX
