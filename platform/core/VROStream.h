#pragma once
// A stream or stream folder: its ID, its parent's (0 for a root), its name,
// description and path in the repository's hierarchy.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TStream
{
  TStream() : nID(0), nParentID(0) {}

  uint32_t nID;
  uint32_t nParentID;
  VCM::CString strName;
  VCM::CString strDescription;
  VCM::CString strPath;

  // Never equal and always different, as the core defines them: arrays compare
  // equal only when both are empty, a non-empty one not even to itself.
  bool operator==(const TStream&) const { return false; }
  bool operator!=(const TStream&) const { return true; }
};

} // namespace VRO
} // namespace KOLVEX
