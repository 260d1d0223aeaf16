#pragma once
// Whether the user switched the time limit of synchronous calls off (the
// options' NoMethodCallTimeout), as every call asks before it waits. Read
// from the options file once and kept: reading it for each call built its
// path and looked the file up, about 50 microseconds a call, a share of
// every long list's fetch and of each call of a long run of them. It is
// read again at the next call after the options were saved in this
// process, under another home, and at most a second after it was last
// read, for a file another program changed.

#include <cstdint>

namespace KOLVEX {
namespace VRM {

class CTimeoutSetting
{
public:
  static constexpr int64_t RECHECK_MS = 1000;

  // True when calls wait for their replies without a time limit.
  static bool IsSwitchedOff();
};

} // namespace VRM
} // namespace KOLVEX
