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
  TComponent() : nID(0) {}

  uint32_t nID;
  VCM::CFilePath tPath;
  VCM::CFilePath tSourcePath;

  // The core's equality: every stored member, exactly, in order. Arrays
  // compare through its negation.
  bool operator==(const TComponent& other) const
  {
    return nID == other.nID && tPath == other.tPath && tSourcePath == other.tSourcePath;
  }
};

} // namespace VRO
} // namespace KOLVEX
