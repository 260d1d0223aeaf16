#pragma once
// An action of an issue type. Only listed, so it has no comparison.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueAction
{
  TIssueAction() : nId(0), nType(0), nEndState(0) {}

  uint32_t nId;
  uint32_t nType;
  VCM::CString strName;
  VCM::CString strLabel;
  uint32_t nEndState;
};

} // namespace VRO
} // namespace KOLVEX
