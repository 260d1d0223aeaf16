#pragma once
// A group of a server. Callers compare groups by ID themselves.

#include "VCMArray.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TGroup
{
  TGroup() : nID(0), aMemberIDs(0) {}

  uint32_t nID;
  VCM::CString strName;
  VCM::CString strDescription;
  // The users in the group.
  VCM::CArray<unsigned int> aMemberIDs;

  // Never equal and never different, as the core defines them: arrays of
  // equal count compare equal whatever they hold.
  bool operator==(const TGroup&) const { return false; }
  bool operator!=(const TGroup&) const { return false; }
};

} // namespace VRO
} // namespace KOLVEX
