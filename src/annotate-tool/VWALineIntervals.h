#pragma once
// The lines of the newest text that no revision has claimed yet, while the
// annotate model walks the revision list from the newest entry down: runs of
// consecutive newest-text lines, each with the shift that takes a line of
// the run to its line in the revision being walked. One entry's common runs
// split them: what lies outside every run belongs to that entry, what lies
// inside moves on to the next older revision's coordinates.

#include "VCMArray.h"
#include "VCMLCSSequence.h"
#include "VWALine.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VWA {

class CLineIntervals
{
public:
  explicit CLineIntervals(uint32_t nLines);

  // Gives the lines outside the runs the change index; the runs must be
  // ascending and apart in the newer text. Linear in intervals plus runs.
  void Walk(const VCM::CArray<VCM::TLCSSequence>& aRuns, int32_t nChange, VCM::CArray<TLine>& aLines);
  // Gives every line still unclaimed the change index.
  void Finish(int32_t nChange, VCM::CArray<TLine>& aLines) const;

private:
  struct TInterval
  {
    // Newest-text lines [nFirst, nEnd).
    uint32_t nFirst;
    uint32_t nEnd;
    // Added to a newest-text line gives its line in the revision walked.
    int64_t nShift;
  };

  static void Claim(uint32_t nFirst, uint32_t nEnd, int32_t nChange, VCM::CArray<TLine>& aLines);

  std::vector<TInterval> m_aIntervals;
};

} // namespace VWA
} // namespace KOLVEX
