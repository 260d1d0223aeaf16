#pragma once
// A custom action or custom property.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TCustomAction
{
  TCustomAction() : nID(0), nReposID(0), nStreamID(0), bAction(false), nAvailability(0) {}

  uint32_t nID;
  uint32_t nReposID;
  uint32_t nStreamID;
  // True for an action, false for a property.
  bool bAction;
  VCM::CString strName;
  VCM::CString strValue;
  uint32_t nAvailability;

  // The core's equality: every stored member, exactly, in order. Arrays
  // compare through its negation.
  bool operator==(const TCustomAction& other) const
  {
    return nID == other.nID && nReposID == other.nReposID && nStreamID == other.nStreamID && bAction == other.bAction &&
           strName == other.strName && strValue == other.strValue && nAvailability == other.nAvailability;
  }
};

} // namespace VRO
} // namespace KOLVEX
