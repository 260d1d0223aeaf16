#pragma once
// One folder or file of a stream snapshot with its content hash, as the
// file-hash enumeration lists them depth first. Compared side by side by
// position and field, never by value.

#include "VCMString.h"

#include <cstdint>
#include <cstring>

namespace KOLVEX {
namespace VRO {

struct TFileHashInfo
{
  TFileHashInfo() : bFolder(0), nID(0), nParentID(0), nRevision(0) { std::memset(aHash, 0, sizeof(aHash)); }

  // Non-zero for a folder; compared as a whole byte.
  uint8_t bFolder;
  uint32_t nID;
  uint32_t nParentID;
  // A file's revision at the snapshot; 0 for a folder.
  uint32_t nRevision;
  VCM::CString strName;
  // The SHA-1 of a file's bytes; 20 zero bytes for a folder.
  uint8_t aHash[20];

  bool IsFolder() const { return bFolder != 0; }
  bool SameHash(const TFileHashInfo& other) const { return std::memcmp(aHash, other.aHash, sizeof(aHash)) == 0; }

  // Never equal and always different, as the core defines them: arrays compare
  // equal only when both are empty, a non-empty one not even to itself.
  bool operator==(const TFileHashInfo&) const { return false; }
  bool operator!=(const TFileHashInfo&) const { return true; }
};

} // namespace VRO
} // namespace KOLVEX
