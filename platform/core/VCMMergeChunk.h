#pragma once
// One chunk of a three-way merge result: its status and the line range it
// covers in the base, in each file and in the merged text. A side with no
// lines in the chunk has a negative start. Plain data.

#include "VCMMergeStatus.h"

#include <cstdint>

namespace KOLVEX {
namespace VCM {

struct TMergeChunk
{
  TMergeChunk()
    : tStatus(eMergeUnchanged), nBaseStart(0), nBaseCount(0), nFile1Start(0), nFile1Count(0), nFile2Start(0),
      nFile2Count(0), nMergeStart(0), nMergeCount(0)
  {
  }

  TMergeStatus tStatus;
  int32_t nBaseStart;
  int32_t nBaseCount;
  int32_t nFile1Start;
  int32_t nFile1Count;
  int32_t nFile2Start;
  int32_t nFile2Count;
  int32_t nMergeStart;
  int32_t nMergeCount;

  // Chunks are never compared by value: they are found by line. Never equal
  // and never different, as the core defines them, so arrays of equal count
  // compare equal whatever they hold.
  bool operator==(const TMergeChunk&) const { return false; }
  bool operator!=(const TMergeChunk&) const { return false; }
};

} // namespace VCM
} // namespace KOLVEX
