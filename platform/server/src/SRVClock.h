#pragma once

#include <chrono>

namespace KOLVEX::SRV {

using TClock = std::chrono::steady_clock;
using TTime = TClock::time_point;

}  // namespace KOLVEX::SRV
