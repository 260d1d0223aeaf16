#pragma once
// An entry of the server event log.

#include "VCMProperties.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TEvent
{
  TEvent() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;
  // What the server recorded about the event.
  VCM::CProperties tProperties;

  // Never equal and never different, as the core defines them: arrays of equal
  // count compare equal whatever they hold.
  bool operator==(const TEvent&) const { return false; }
  bool operator!=(const TEvent&) const { return false; }
};

} // namespace VRO
} // namespace KOLVEX
