#pragma once
// The integration of a pending merge changeset: as CIntegState, the items
// staying in the workspace's merge changeset.

#include "VROIntegState.h"

namespace KOLVEX {
namespace VRO {

class CIntegStateMerge : public CIntegState
{
public:
  using CIntegState::CIntegState;
};

} // namespace VRO
} // namespace KOLVEX
