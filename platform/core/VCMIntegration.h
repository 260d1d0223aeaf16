#pragma once
// One source a file change was merged from: the stream and the changes taken
// from it. The change list is owned by value, so a copy never shares it.

#include "VCMArray.h"

#include <cstdint>

namespace KOLVEX {
namespace VCM {

struct TIntegration
{
  TIntegration() : nStreamID(0) {}

  uint32_t nStreamID;
  CArray<unsigned int> aChangeIDs;

  // Every stored member takes part, the changes in their order; the
  // inequality is the exact negation.
  bool operator==(const TIntegration& other) const
  {
    return nStreamID == other.nStreamID && aChangeIDs == other.aChangeIDs;
  }
  bool operator!=(const TIntegration& other) const { return !(*this == other); }
};

} // namespace VCM
} // namespace KOLVEX
