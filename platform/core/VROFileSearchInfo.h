#pragma once
// One file found by the server-side text search. Results are read by index
// only, so the record has no comparison.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TFileSearchInfo
{
  TFileSearchInfo() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;
};

} // namespace VRO
} // namespace KOLVEX
