#pragma once
// The client started once for every window benchmark of the program, in a
// HOME of its own so that no user's settings or options colour a run.

namespace KOLVEX {
namespace BENCH {

// Starts the application (hosted, its frame hidden) on first call; exits
// the program when the toolkit cannot start, so that a run without a
// display never passes for one whose targets were met.
void EnsureGuiToolkit();

} // namespace BENCH
} // namespace KOLVEX
