#pragma once
// An integration link of a change between streams, as the list of a
// changeset's integrations holds it: the changeset's number and ID text,
// whether the merge took all of it, and its stream's path once the list
// resolved it. A merge list's link fills the number and the text alone.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TChangeInteg
{
  TChangeInteg() : nID(0), bFull(false), nParentID(0), nStreamID(0) {}

  uint32_t nID;
  VCM::CString strName;
  bool bFull;
  // The stream's path; empty until resolved.
  VCM::CString strStream;
  // The changeset this one was taken into (merged from) or out of (merged
  // to); 0 for the changeset the list belongs to.
  uint32_t nParentID;
  uint32_t nStreamID;

  // The core's equality: every stored member, exactly, in order; the
  // inequality is its exact negation.
  bool operator==(const TChangeInteg& other) const
  {
    return nID == other.nID && strName == other.strName && bFull == other.bFull && strStream == other.strStream &&
           nParentID == other.nParentID && nStreamID == other.nStreamID;
  }
  bool operator!=(const TChangeInteg& other) const { return !(*this == other); }
};

} // namespace VDB
} // namespace KOLVEX
