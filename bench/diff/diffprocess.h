#pragma once
// Runs another program from an argument vector (never through a shell) and
// reports its exit, wall time and peak memory; optionally counts the lines of
// its output the way a normal-format diff is read.

#include <string>
#include <vector>

namespace KOLVEX {
namespace BENCH {

struct TProcessResult
{
  int nExitCode = -1;
  double dSeconds = 0;
  long nPeakRssKb = 0;
  // With counting: lines starting "<" or ">", lines starting with a digit
  // (one per hunk), and the whole output when it was kept.
  long nChangedLines = 0;
  long nHunks = 0;
  std::string strOutput;
};

class CDiffProcess
{
public:
  // bCount reads standard output through a pipe and counts it; otherwise it
  // goes to /dev/null. bKeep also keeps the text. Answers false when the
  // program could not be started.
  static bool Run(const std::vector<std::string>& aArgs, bool bCount, bool bKeep, TProcessResult& result);
};

} // namespace BENCH
} // namespace KOLVEX
