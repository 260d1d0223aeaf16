#pragma once
// A client connected to the server, as its connection list shows it.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TClientConnection
{
  TClientConnection() : nID(0) {}

  uint32_t nID;
  VCM::CString strUser;
  VCM::CString strHost;

  bool operator==(const TClientConnection& other) const
  {
    return nID == other.nID && strUser == other.strUser && strHost == other.strHost;
  }
  bool operator!=(const TClientConnection& other) const { return !(*this == other); }
};

} // namespace VRO
} // namespace KOLVEX
