#pragma once
// One entry of a file history.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct THistoryItem
{
  THistoryItem() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;

  // The core's equality: every stored member, exactly, in order. Arrays
  // compare through its negation.
  bool operator==(const THistoryItem& other) const { return nID == other.nID && strName == other.strName; }
};

} // namespace VRO
} // namespace KOLVEX
