#pragma once
// An integration of an issue.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TIssueInteg
{
  TIssueInteg() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;

  // The core's equality: every stored member, exactly, in order; the
  // inequality is its exact negation.
  bool operator==(const TIssueInteg& other) const { return nID == other.nID && strName == other.strName; }
  bool operator!=(const TIssueInteg& other) const { return !(*this == other); }
};

} // namespace VDB
} // namespace KOLVEX
