#pragma once
// A state of an issue type: its image kind (0-15), whether an issue in it
// is active and takes changes, the fields that may change in it and the
// actions that may be performed from it. Only listed, so it has no
// comparison.

#include "VCMArray.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

typedef uint32_t TIssueImage;

struct TIssueState
{
  TIssueState() : nId(0), nType(0), tImage(0), bActive(false), bChangeAccept(false), nActivationActionId(0) {}

  uint32_t nId;
  uint32_t nType;
  VCM::CString strName;
  VCM::CString strLabel;
  TIssueImage tImage;
  bool bActive;
  bool bChangeAccept;
  uint32_t nActivationActionId;
  VCM::CArray<unsigned int> anModifiableFields;
  VCM::CArray<unsigned int> anValidActions;
};

} // namespace VRO
} // namespace KOLVEX
