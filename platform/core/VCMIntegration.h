#pragma once
// One source a file change was merged from: the stream and the changes taken
// from it. The change list is owned by value, so a copy never shares it.

#include "VCMArray.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VCM {

struct TIntegration
{
  TIntegration() : nStreamID(0) {}

  uint32_t nStreamID;
  CArray<unsigned int> aChangeIDs;
  // Where the file was in that stream, as a history record names it;
  // empty when unknown (and for the integrations a check-out carries).
  CString strPath;

  // Every stored member takes part, the changes in their order; the
  // inequality is the exact negation.
  bool operator==(const TIntegration& other) const
  {
    return nStreamID == other.nStreamID && aChangeIDs == other.aChangeIDs && strPath == other.strPath;
  }
  bool operator!=(const TIntegration& other) const { return !(*this == other); }
};

} // namespace VCM
} // namespace KOLVEX
