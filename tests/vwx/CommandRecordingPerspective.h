#pragma once
// A bare perspective that takes every command routed to it and records it.

#include "BarePerspective.h"

#include <vector>

namespace KOLVEX {
namespace TEST {

class CCommandRecordingPerspective : public CBarePerspective
{
public:
  bool HandleCmd(int nCommand) override
  {
    aCommands.push_back(nCommand);
    return true;
  }
  std::vector<int> aCommands;
};

} // namespace TEST
} // namespace KOLVEX
