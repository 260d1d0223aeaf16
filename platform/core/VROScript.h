#pragma once
// A script stored on a server.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TScript
{
  TScript() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;
};

} // namespace VRO
} // namespace KOLVEX
