#pragma once
// An integration of an issue: its number and text, whether the merge took
// every changeset of it, and the changeset of the list it hangs below (0:
// the changeset the list belongs to).

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TIssueInteg
{
  TIssueInteg() : nID(0), bFull(false), nParentID(0) {}

  uint32_t nID;
  VCM::CString strName;
  bool bFull;
  uint32_t nParentID;

  // The core's equality: every stored member, exactly, in order; the
  // inequality is its exact negation.
  bool operator==(const TIssueInteg& other) const
  {
    return nID == other.nID && strName == other.strName && bFull == other.bFull && nParentID == other.nParentID;
  }
  bool operator!=(const TIssueInteg& other) const { return !(*this == other); }
};

} // namespace VDB
} // namespace KOLVEX
