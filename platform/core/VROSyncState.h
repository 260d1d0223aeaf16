#pragma once
// The state of a workspace synchronisation. Its actions are only carried
// through, never searched for or compared by value.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CSyncState
{
public:
  struct TAction
  {
    TAction() : nID(0) {}

    uint32_t nID;
    VCM::CString strName;

    // Never equal and never different, as the core defines them: arrays of
    // equal count compare equal whatever they hold.
    bool operator==(const TAction&) const { return false; }
    bool operator!=(const TAction&) const { return false; }
  };
};

} // namespace VRO
} // namespace KOLVEX
