#pragma once
// A clock that moves only when a test says so; installed into the core's
// stop watches for the life of the object.

#include <cstdint>

namespace KOLVEX {
namespace TEST {

class CFakeClock
{
public:
  CFakeClock();
  ~CFakeClock();
  CFakeClock(const CFakeClock&) = delete;
  CFakeClock& operator=(const CFakeClock&) = delete;

  static void Advance(int64_t nMs);
  static int64_t Now();
};

} // namespace TEST
} // namespace KOLVEX
