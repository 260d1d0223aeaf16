#pragma once
// A folder of a stream.

#include "VCMArray.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TFolder
{
  TFolder() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;
  // A folder that is a shared folder (or the root of a stream that has one).
  bool bShared = false;
  // Its own user and group IDs with their right masks, and its parent's;
  // empty own arrays: it inherits its parent's.
  VCM::CArray<unsigned int> aUserIDs;
  VCM::CArray<unsigned int> aRights;
  VCM::CArray<unsigned int> aParentUserIDs;
  VCM::CArray<unsigned int> aParentRights;

  // Never equal and never different, as the core defines them: arrays of equal
  // count compare equal whatever they hold.
  bool operator==(const TFolder&) const { return false; }
  bool operator!=(const TFolder&) const { return false; }
};

} // namespace VRO
} // namespace KOLVEX
