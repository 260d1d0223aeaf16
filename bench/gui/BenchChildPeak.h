#pragma once
// Work run in a child process of this program (see BenchChild.h), and its
// peak memory: the child reports its own high-water mark, since what the
// parent could read of its children is the largest of all of them so far.

#include <string>
#include <vector>

namespace KOLVEX {
namespace BENCH {

// This process's high-water mark in KiB; -1 when the system tells none.
long OwnPeakKb();
// Writes the peak to strOut and ends the child at once: the toolkit's own
// end is not what is measured.
[[noreturn]] void EndChildWithPeak(const std::string& strOut);
// Runs "THIS-PROGRAM --child strWork ARGS..."; true when it ended with 0.
bool RunChildWork(const std::string& strWork, std::vector<std::string> aArgs);
// Runs "THIS-PROGRAM --child strWork ARGS... strOut" and answers the peak
// the child wrote to strOut; -1 when it could not run or failed.
long ChildPeakKb(const std::string& strWork, std::vector<std::string> aArgs, const std::string& strOut);

} // namespace BENCH
} // namespace KOLVEX
