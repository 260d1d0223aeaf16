#pragma once
// A form of an issue type. Only listed, so it has no comparison.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueForm
{
  TIssueForm() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;
};

} // namespace VRO
} // namespace KOLVEX
