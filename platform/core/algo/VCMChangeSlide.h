#pragma once
// The changes of a diff, from its matching runs, placed where they read
// best. A minimal diff may put an insertion or a deletion anywhere along
// equal lines around it ("a" "" "" "b" losing one empty line can lose
// either); the three-way merge needs one place, since whether two changes
// meet depends on it.
//
// Each file's runs of changed lines are moved on their own, over equal
// lines: a run that reaches another run of the same file joins it; the run
// then goes where it meets a change of the other file (an insertion beside
// a deletion reads as one change), or else as far down as it can. The
// result is another alignment of the same length, as diff places it.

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

  // Moves the changes of aHunks, the changes from the lines pIds1[0, n1) to
  // pIds2[0, n2) (equal ids, equal lines), and makes them again.
  static void Slide(std::vector<TEditHunk>& aHunks, const int32_t* pIds1, int32_t n1, const int32_t* pIds2,
                    int32_t n2);

private:
  // One changed flag per line of each file.
  typedef std::vector<unsigned char> TFlags;

  static void FlagsOf(const std::vector<TEditHunk>& aHunks, TFlags& aChanged1, TFlags& aChanged2);
  static void HunksOfFlags(const TFlags& aChanged1, const TFlags& aChanged2, std::vector<TEditHunk>& aHunks);
  // Whether the other file has changed lines in each gap between its equal
  // lines (gap g comes before its g-th equal line).
  static void GapsOf(const TFlags& aChanged, std::vector<unsigned char>& aGaps);
  static void ShiftRuns(TFlags& aChanged, const int32_t* pIds, const TFlags& aOtherChanged);
};

} // namespace VCM
} // namespace KOLVEX
