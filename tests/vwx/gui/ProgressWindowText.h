#pragma once
// What the application's progress window says: its message and its step,
// and a sentinel a test puts into the message first to tell whether a
// progress was begun since.

#include <string>

namespace KOLVEX {
namespace TEST {

extern const char NO_PROGRESS[];

// Puts the sentinel into the message, making the window when there is none.
void MarkProgress();
// Empty while the application has no progress window.
std::string ProgressMessage();
std::string ProgressStep();
// The range of the overall gauge: 100 for each step of the progress.
int ProgressOverallRange();

} // namespace TEST
} // namespace KOLVEX
