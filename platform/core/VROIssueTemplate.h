#pragma once
// A server issue type template. Only listed, so it has no comparison.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueTemplate
{
  TIssueTemplate() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;
};

} // namespace VRO
} // namespace KOLVEX
