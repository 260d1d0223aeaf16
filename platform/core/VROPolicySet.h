#pragma once
// A policy set of a server: the policies a repository or stream follows.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TPolicySet
{
  TPolicySet() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;
};

} // namespace VRO
} // namespace KOLVEX
