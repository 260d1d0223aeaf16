#pragma once
// An issue type of a server.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueType
{
  TIssueType() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;

  bool operator==(const TIssueType& other) const { return nID == other.nID && strName == other.strName; }
  bool operator!=(const TIssueType& other) const { return !(*this == other); }
};

} // namespace VRO
} // namespace KOLVEX
