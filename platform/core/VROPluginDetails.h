#pragma once
// A server plug-in.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TPluginDetails
{
  TPluginDetails() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;

  // The core's equality: every stored member, exactly, in order; the
  // inequality is its exact negation.
  bool operator==(const TPluginDetails& other) const { return nID == other.nID && strName == other.strName; }
  bool operator!=(const TPluginDetails& other) const { return !(*this == other); }
};

} // namespace VRO
} // namespace KOLVEX
