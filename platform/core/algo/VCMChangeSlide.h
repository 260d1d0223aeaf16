#pragma once
// The changes of a diff, from its matching runs, placed where they read
// best. A minimal diff may put an insertion or a deletion anywhere along
// equal lines around it ("a" "" "" "b" losing one empty line can lose
// either); the three-way merge needs one place, since whether two changes
// meet depends on it. A pure insertion or deletion that can slide over equal
// lines up to a neighbouring change of the same diff joins it; otherwise it
// goes as far down as it slides. Changes with lines on both sides stay.

#include "VCMEditHunk.h"
#include "VCMMatchRun.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CChangeSlide
{
public:
  // The gaps between the runs (which end with the closing run), in order.
  static void HunksOf(const std::vector<TMatchRun>& aRuns, std::vector<TEditHunk>& aHunks);

  // Moves and joins the pure changes of aHunks, the changes from the lines
  // pIds1[0, n1) to pIds2 (equal ids, equal lines).
  static void Slide(std::vector<TEditHunk>& aHunks, const int32_t* pIds1, int32_t n1, const int32_t* pIds2);

private:
  static int32_t SlideRoom(const int32_t* pIds, int32_t nFrom, int32_t nTo, int32_t nRoom, bool bUp);
  static void Move(TEditHunk& hunk, int32_t nBy);
};

} // namespace VCM
} // namespace KOLVEX
