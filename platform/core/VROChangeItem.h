#pragma once
// One item of a changeset. Kept in lists that are only filled, read and
// emptied, so it has no comparison.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TChangeItem
{
  TChangeItem() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;
};

} // namespace VRO
} // namespace KOLVEX
