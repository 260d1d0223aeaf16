#pragma once
// A cross-reference between a task and an item of a server plug-in. Plain
// data: arrays copy the three values and release their storage without any
// per-slot clean-up.

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TTaskPluginXRef
{
  TTaskPluginXRef() : nTaskID(0), nPluginID(0), nItemID(0) {}

  uint32_t nTaskID;
  uint32_t nPluginID;
  uint32_t nItemID;

  // The core's equality: every stored member, exactly, in order; the
  // inequality is its exact negation.
  bool operator==(const TTaskPluginXRef& other) const
  {
    return nTaskID == other.nTaskID && nPluginID == other.nPluginID && nItemID == other.nItemID;
  }
  bool operator!=(const TTaskPluginXRef& other) const { return !(*this == other); }
};

} // namespace VRO
} // namespace KOLVEX
