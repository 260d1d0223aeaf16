#pragma once
// The client started once for every window benchmark of the program, in a
// HOME of its own so that no user's settings or options colour a run.

#include <string>

namespace benchmark {
class State;
}
class wxWindow;

namespace KOLVEX {
namespace VWE {
class CFrame;
}
namespace BENCH {

// Starts the application (hosted, its frame hidden) on first call; exits
// the program when the toolkit cannot start, so that a run without a
// display never passes for one whose targets were met.
void EnsureGuiToolkit();

// One form designer for the run, on a frame that is never shown, without
// issue fields and without its control tree; each form a benchmark builds
// replaces the last. Not a shared setting (BenchRun.h), since some
// benchmarks use it beside one.
VWE::CFrame& HiddenDesigner();

// Destroys a top-level window and runs the idle pass that deletes it, so
// that it is gone when this returns: a setting's members the window points
// at can go after it, and no later benchmark's yields reach its children.
void DestroyAtOnce(wxWindow* pTop);

// Runs idle passes until none asks for more (a bounded number of them):
// what a benchmark's windows left to the idle pass (nodes queued for
// deletion, windows destroyed) is done there, outside any measure, and not
// in the next benchmark's first turn of the loop.
void RunIdleOut();

// Shows the window, then waits until it is mapped and painted once, so
// that what a benchmark measures next is real paints and not the mapping;
// a window already shown is left as it is.
void ShowAndSettle(wxWindow* pWindow);

// Hides a window a benchmark is done with: left shown, it would slow
// every later benchmark (busy cursors and idle events walk it, it repaints
// when uncovered). The run names any such window after the benchmark that
// left it, and a smoke run fails on it.
void HideShown(wxWindow* pWindow);

// One full repaint of the window per iteration, done before the next.
void Repaint(benchmark::State& state, wxWindow* pWindow);

} // namespace BENCH
} // namespace KOLVEX
