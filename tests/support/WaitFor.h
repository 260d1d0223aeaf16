#pragma once
// Runs the toolkit's events until a condition holds or a generous bound
// passes: what a window manager does to a window arrives asynchronously.

#include <chrono>
#include <functional>

namespace KOLVEX {
namespace TEST {

// False when the condition still fails after the limit.
bool WaitFor(const std::function<bool()>& fnDone, std::chrono::milliseconds tLimit = std::chrono::seconds(20));

} // namespace TEST
} // namespace KOLVEX
