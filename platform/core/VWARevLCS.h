#pragma once
// One revision of an annotated file with the runs its text shares with the
// next older revision. The run list is owned by value.

#include "VCMArray.h"
#include "VCMLCSSequence.h"

#include <cstdint>

namespace KOLVEX {
namespace VWA {

struct TRevLCS
{
  TRevLCS() : nFirst(0), nRevision(0), nChangeID(0) {}

  // Always 0 in the entries the client makes.
  uint32_t nFirst;
  // Local revision number for local revisions, else 0.
  uint32_t nRevision;
  // Server changeset number, 0 for local changes.
  uint32_t nChangeID;
  VCM::CArray<VCM::TLCSSequence> aRuns;

  // Every stored member, the runs in their order; the inequality is the
  // exact negation.
  bool operator==(const TRevLCS& other) const
  {
    return nFirst == other.nFirst && nRevision == other.nRevision && nChangeID == other.nChangeID &&
           aRuns == other.aRuns;
  }
  bool operator!=(const TRevLCS& other) const { return !(*this == other); }
};

} // namespace VWA
} // namespace KOLVEX
