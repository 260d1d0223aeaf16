#pragma once

// The one clock of the server's deadlines (keep-alives, relay time-outs,
// script waits): steady, so that a change of the wall clock moves none of
// them. Conversations are handed the time rather than asking for it, so
// that tests can step it.

#include <chrono>

namespace KOLVEX::SRV {

using TClock = std::chrono::steady_clock;
using TTime = TClock::time_point;

}  // namespace KOLVEX::SRV
