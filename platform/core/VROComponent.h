#pragma once
// A stream component, that is a shared folder: where it appears and where it
// comes from. Its paths are its only owned members and are released in reverse
// order, the source path first.

#include "VCMFilePath.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TComponent
{
  TComponent() : nID(0), nFlags(0) {}

  uint32_t nID;
  VCM::CFilePath tPath;
  VCM::CFilePath tSourcePath;
  // Bit 0: the folder is shared the other way round, from this stream out.
  uint32_t nFlags;

  bool IsReversed() const { return (nFlags & 1u) != 0; }

  // The core's equality: every stored member, exactly, in order. Arrays
  // compare through its negation.
  bool operator==(const TComponent& other) const
  {
    return nID == other.nID && tPath == other.tPath && tSourcePath == other.tSourcePath && nFlags == other.nFlags;
  }
};

} // namespace VRO
} // namespace KOLVEX
