#include "VWALineIntervals.h"

#include <algorithm>

namespace KOLVEX {
namespace VWA {

CLineIntervals::CLineIntervals(uint32_t nLines)
{
  if (nLines > 0)
    m_aIntervals.push_back({0, nLines, 0});
}

void CLineIntervals::Claim(uint32_t nFirst, uint32_t nEnd, int32_t nChange, VCM::CArray<TLine>& aLines)
{
  for (uint32_t n = nFirst; n < nEnd; ++n)
    aLines[static_cast<int>(n)].nChangeIndex = nChange;
}

// The intervals stay ascending in the walked revision's coordinates too:
// runs apart on both sides keep the order of the lines they carry, so the
// runs need one pass, each interval resuming at the run the last stopped on.
void CLineIntervals::Walk(const VCM::CArray<VCM::TLCSSequence>& aRuns, int32_t nChange, VCM::CArray<TLine>& aLines)
{
  std::vector<TInterval> aKept;
  const int nRuns = aRuns.GetCount();
  int r = 0;
  for (const TInterval& interval : m_aIntervals)
  {
    // In the walked revision's coordinates, where the runs' newer sides are.
    int64_t nAt = interval.nFirst + interval.nShift;
    const int64_t nEnd = interval.nEnd + interval.nShift;
    while (nAt < nEnd)
    {
      while (r < nRuns && static_cast<int64_t>(static_cast<uint32_t>(aRuns[r].nLeftStart)) +
                              static_cast<uint32_t>(aRuns[r].nCount) <=
                            nAt)
        ++r;
      const int64_t nRunStart = r < nRuns ? static_cast<uint32_t>(aRuns[r].nLeftStart) : nEnd;
      if (nAt < nRunStart)
      {
        const int64_t nGapEnd = std::min(nRunStart, nEnd);
        Claim(static_cast<uint32_t>(nAt - interval.nShift), static_cast<uint32_t>(nGapEnd - interval.nShift), nChange,
              aLines);
        nAt = nGapEnd;
        continue;
      }
      const VCM::TLCSSequence& run = aRuns[r];
      const int64_t nRunEnd = std::min<int64_t>(nRunStart + static_cast<uint32_t>(run.nCount), nEnd);
      const int64_t nShift = interval.nShift + static_cast<int64_t>(static_cast<uint32_t>(run.nRightStart)) - nRunStart;
      const uint32_t nFirst = static_cast<uint32_t>(nAt - interval.nShift);
      // A run that goes on right after the last keeps it one interval.
      if (!aKept.empty() && aKept.back().nEnd == nFirst && aKept.back().nShift == nShift)
        aKept.back().nEnd = static_cast<uint32_t>(nRunEnd - interval.nShift);
      else
        aKept.push_back({nFirst, static_cast<uint32_t>(nRunEnd - interval.nShift), nShift});
      nAt = nRunEnd;
    }
  }
  m_aIntervals.swap(aKept);
}

void CLineIntervals::Finish(int32_t nChange, VCM::CArray<TLine>& aLines) const
{
  for (const TInterval& interval : m_aIntervals)
    Claim(interval.nFirst, interval.nEnd, nChange, aLines);
}

} // namespace VWA
} // namespace KOLVEX
