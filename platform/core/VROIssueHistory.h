#pragma once
// One history entry of an issue. Only listed, so it has no comparison.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueHistory
{
  TIssueHistory() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;
};

} // namespace VRO
} // namespace KOLVEX
