#pragma once
// One change shown by the annotate tool. The texts are references into the
// model's string pool; a reference to nothing reads as the empty text.

#include "VCMStringRef.h"
#include "VCMTimestamp.h"

#include <cstdint>

namespace KOLVEX {
namespace VWA {

struct TChange
{
  TChange() : nChangeID(0) {}
  TChange(const TChange& other) = default;

  TChange& operator=(const TChange& other)
  {
    if (&other == this)
      return *this;
    nChangeID = other.nChangeID;
    oName = other.oName;
    oClient = other.oClient;
    oTimestamp = other.oTimestamp;
    oExtraText = other.oExtraText;
    oDescription = other.oDescription;
    oStream = other.oStream;
    return *this;
  }

  // Member by member in order, false at the first difference. Arrays compare
  // through its negation.
  bool operator==(const TChange& other) const
  {
    return nChangeID == other.nChangeID && oName == other.oName && oClient == other.oClient &&
           oTimestamp == other.oTimestamp && oExtraText == other.oExtraText && oDescription == other.oDescription &&
           oStream == other.oStream;
  }

  // Server changeset number; 0 for local revisions and checked-out edits.
  uint32_t nChangeID;
  VCM::CStringRef oName;
  VCM::CStringRef oClient;
  VCM::CTimestamp oTimestamp;
  // No change source fills it, but it is compared like the others.
  VCM::CStringRef oExtraText;
  VCM::CStringRef oDescription;
  VCM::CStringRef oStream;
};

} // namespace VWA
} // namespace KOLVEX
