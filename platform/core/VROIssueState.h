#pragma once
// A state of an issue type. Only listed, so it has no comparison.

#include "VCMArray.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueState
{
  TIssueState() : nId(0), nType(0), bActive(false), nActivationActionId(0) {}

  uint32_t nId;
  uint32_t nType;
  VCM::CString strName;
  bool bActive;
  uint32_t nActivationActionId;
  VCM::CArray<unsigned int> anValidActions;
};

} // namespace VRO
} // namespace KOLVEX
