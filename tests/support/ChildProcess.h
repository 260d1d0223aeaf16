#pragma once
// Runs a program from an argument vector (no shell) with changes to the
// environment, and collects its exit status and output.

#include "ProcessArguments.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

struct TChildResult
{
  // The exit status; -1 when the program did not end in time (it is killed)
  // or ended by a signal.
  int nStatus = -1;
  std::string strStdout;
  std::string strStderr;
};

// With a text for standard input, the child reads that text and then its
// end; without one it shares the test's.
TChildResult RunChild(const std::vector<std::string>& aArgs, const TEnvChanges& mapEnv,
                      std::chrono::milliseconds tTimeout, const std::optional<std::string>& strStdin = std::nullopt);

// "key=value" lines of a text, the later of two equal keys winning.
std::map<std::string, std::string> ParseKeyValues(const std::string& strText);

} // namespace TEST
} // namespace KOLVEX
