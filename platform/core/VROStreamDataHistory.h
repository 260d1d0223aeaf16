#pragma once
// One history entry of a project item. Polymorphic, so arrays destroy each
// slot through its own destructor.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TStreamDataHistory
{
  TStreamDataHistory() : nID(0) {}
  TStreamDataHistory(const TStreamDataHistory&) = default;
  TStreamDataHistory& operator=(const TStreamDataHistory&) = default;
  virtual ~TStreamDataHistory() = default;

  uint32_t nID;
  VCM::CString strName;

  // The core's equality: every stored member, exactly, in order. Arrays
  // compare through its negation.
  bool operator==(const TStreamDataHistory& other) const { return nID == other.nID && strName == other.strName; }
};

} // namespace VRO
} // namespace KOLVEX
