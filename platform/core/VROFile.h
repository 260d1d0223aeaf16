#pragma once
// A file of a stream folder, as the server or a workspace listing gives it.

#include "VCMArray.h"
#include "VCMString.h"
#include "VCMTimestamp.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TFile
{
  // The state bits of a file (a 16-bit set).
  enum : uint16_t
  {
    STATE_CHECKED_OUT = 1,
    STATE_LOCKED_BY_OTHERS = 2,
    STATE_BEING_ADDED = 16,
    STATE_BEING_CHANGED = 32,
    STATE_LOCKED_BY_ME = 64,
    STATE_OUT_OF_DATE = 128,
    STATE_MODIFIED = 256
  };

  TFile() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;
  // The newest revision of the stream, and the one the workspace holds.
  uint32_t nHeadRevision = 0;
  uint32_t nRevision = 0;
  VCM::CTimestamp tModTime;
  uint16_t nState = 0;
  // The other users who lock or change the file.
  VCM::CString strLockedBy;
  uint32_t nConflictRevision = 0;
  VCM::CString strMIMEType;
  // The item's own user and group IDs with their right masks, and its
  // parent's: a stream file carries them, a workspace file leaves them
  // empty. Empty own arrays mean the file inherits its parent's.
  VCM::CArray<unsigned int> aUserIDs;
  VCM::CArray<unsigned int> aRights;
  VCM::CArray<unsigned int> aParentUserIDs;
  VCM::CArray<unsigned int> aParentRights;

  // The core's equality: every stored member, exactly, in order, arrays
  // equal only when both are empty; the inequality is its exact negation.
  bool operator==(const TFile& other) const
  {
    return nID == other.nID && strName == other.strName && nHeadRevision == other.nHeadRevision &&
           nRevision == other.nRevision && tModTime == other.tModTime && nState == other.nState &&
           strLockedBy == other.strLockedBy && nConflictRevision == other.nConflictRevision &&
           strMIMEType == other.strMIMEType && BothEmpty(aUserIDs, other.aUserIDs) &&
           BothEmpty(aRights, other.aRights) && BothEmpty(aParentUserIDs, other.aParentUserIDs) &&
           BothEmpty(aParentRights, other.aParentRights);
  }
  bool operator!=(const TFile& other) const { return !(*this == other); }

private:
  static bool BothEmpty(const VCM::CArray<unsigned int>& a, const VCM::CArray<unsigned int>& b)
  {
    return a.GetCount() == 0 && b.GetCount() == 0;
  }
};

} // namespace VRO
} // namespace KOLVEX
