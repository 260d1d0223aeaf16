#pragma once
// The attribution of an annotate, found the slow and obvious way: each line
// of the newest text is followed entry by entry through the common runs,
// each step a plain search for the run that covers it, until no run does.
// It shares nothing with the client's model, so the two can check each
// other.

#include "VCMLCSSequence.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

// aRuns holds one run list per entry, newest first; the last list is never
// read. Answers per line the entry index, -1 for every line of an empty list.
std::vector<int32_t> ReplayAttribution(uint32_t nLines, const std::vector<std::vector<VCM::TLCSSequence>>& aRuns);

// Per newest line, the line it traces to in the version the replay gives it
// to (same index as ReplayAttribution's); -1 for an empty list.
std::vector<int64_t> ReplayOrigins(uint32_t nLines, const std::vector<std::vector<VCM::TLCSSequence>>& aRuns);

// "(newer,older,count) ..." for a failure message.
std::string DescribeRuns(const std::vector<VCM::TLCSSequence>& aRuns);

} // namespace TEST
} // namespace KOLVEX
