#pragma once
// The lines of the newest text that no revision has claimed yet, while the
// annotate model walks the revision list from the newest entry down: for
// each unclaimed line, its line in the revision being walked. One entry's
// common runs split them: what lies outside every run belongs to that
// entry, what lies inside moves on to the next older revision's coordinates.
//
// The lines are held in a tree over the newest text's line numbers whose
// nodes know the largest position below them and a shift still to pass
// down: an entry costs its runs times the tree's height (plus the lines it
// claims), not the number of pieces the unclaimed lines have fallen into,
// which grows with every revision walked.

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
  // ascending and apart in both texts.
  void Walk(const VCM::CArray<VCM::TLCSSequence>& aRuns, int32_t nChange, VCM::CArray<TLine>& aLines);
  // Gives every line still unclaimed the change index.
  void Finish(int32_t nChange, VCM::CArray<TLine>& aLines);

private:
  // The first unclaimed line whose position is at least nAt, or the line
  // count when there is none. Positions rise with the line number among
  // the unclaimed lines, which the runs keep by being apart on both sides.
  uint32_t FirstAtOrAfter(int64_t nAt);
  // Adds nShift to the positions of the lines [nFirst, nEnd).
  void Shift(uint32_t nFirst, uint32_t nEnd, int64_t nShift);
  // Gives the unclaimed lines of [nFirst, nEnd) the change index.
  void Claim(uint32_t nFirst, uint32_t nEnd, int32_t nChange, VCM::CArray<TLine>& aLines);

  void Shift(size_t nNode, uint32_t nLow, uint32_t nHigh, uint32_t nFirst, uint32_t nEnd, int64_t nShift);
  void Claim(size_t nNode, uint32_t nLow, uint32_t nHigh, uint32_t nFirst, uint32_t nEnd, int32_t nChange,
             VCM::CArray<TLine>& aLines);
  void AddTo(size_t nNode, int64_t nShift);
  void PushDown(size_t nNode);

  uint32_t m_nLines;
  // Leaves from m_nLeaves on; node n's children are 2n and 2n + 1.
  size_t m_nLeaves;
  // The largest position of an unclaimed line below the node, or NONE.
  std::vector<int64_t> m_aMax;
  // Still to be added to both children of an inner node.
  std::vector<int64_t> m_aPending;
};

} // namespace VWA
} // namespace KOLVEX
