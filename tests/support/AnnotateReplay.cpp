/*
 * Follows each newest line back through the versions by linear search. Trace does the walk for one
 * line, with Covering finding the run at each step; ReplayAttribution and ReplayOrigins return the
 * two halves of its answer. No state is kept between lines.
 */
#include "AnnotateReplay.h"

namespace KOLVEX {
namespace TEST {

namespace {

// The run whose newer side holds the line, or null.
const VCM::TLCSSequence* Covering(const std::vector<VCM::TLCSSequence>& aRuns, int64_t nLine)
{
  for (const VCM::TLCSSequence& run : aRuns)
  {
    // Positions and counts are read as unsigned and widened to 64 bits, so start plus count cannot
    // wrap. A zero-length run fails the test for every line.
    const int64_t nStart = static_cast<uint32_t>(run.nLeftStart);
    if (nLine >= nStart && nLine < nStart + static_cast<uint32_t>(run.nCount))
      return &run;
  }
  return nullptr;
}

// Entry index and line in its text for one newest line.
std::pair<int32_t, int64_t> Trace(uint32_t nLine, const std::vector<std::vector<VCM::TLCSSequence>>& aRuns)
{
  if (aRuns.empty())
    return {-1, -1};
  int64_t nAt = nLine;
  for (size_t i = 0; i + 1 < aRuns.size(); ++i)
  {
    const VCM::TLCSSequence* pRun = Covering(aRuns[i], nAt);
    if (pRun == nullptr)
      return {static_cast<int32_t>(i), nAt};
    nAt = nAt - static_cast<uint32_t>(pRun->nLeftStart) + static_cast<uint32_t>(pRun->nRightStart);
  }
  // A line still covered after every comparison belongs to the oldest entry.
  return {static_cast<int32_t>(aRuns.size() - 1), nAt};
}

} // namespace

std::vector<int32_t> ReplayAttribution(uint32_t nLines, const std::vector<std::vector<VCM::TLCSSequence>>& aRuns)
{
  std::vector<int32_t> aResult;
  for (uint32_t n = 0; n < nLines; ++n)
    aResult.push_back(Trace(n, aRuns).first);
  return aResult;
}

std::vector<int64_t> ReplayOrigins(uint32_t nLines, const std::vector<std::vector<VCM::TLCSSequence>>& aRuns)
{
  std::vector<int64_t> aResult;
  for (uint32_t n = 0; n < nLines; ++n)
    aResult.push_back(Trace(n, aRuns).second);
  return aResult;
}

std::string DescribeRuns(const std::vector<VCM::TLCSSequence>& aRuns)
{
  std::string strText;
  for (const VCM::TLCSSequence& run : aRuns)
    strText += "(" + std::to_string(static_cast<uint32_t>(run.nLeftStart)) + "," +
               std::to_string(static_cast<uint32_t>(run.nRightStart)) + "," +
               std::to_string(static_cast<uint32_t>(run.nCount)) + ") ";
  return strText;
}

} // namespace TEST
} // namespace KOLVEX
