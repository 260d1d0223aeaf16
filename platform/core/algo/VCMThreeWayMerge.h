#pragma once
// The three-way merge on line ids: the base matched against file 1 and
// against file 2, each given as its changes (CChangeSlide), walked along the
// base into blocks.
//
// Each change covers a range of the base (an insertion the empty range at
// its place). Changes whose base ranges overlap or touch form one block, an
// insertion touching the lines on both its sides: two edits on neighbouring
// lines are one block. A block only file 1 changed is KIND_FILE1, only file
// 2 KIND_FILE2; changed by both, KIND_BOTH_ALIKE when both give the same
// lines, else KIND_CONFLICT. The lines between blocks are KIND_SAME blocks.
// The blocks ascend, cover every line of each text once, and none is empty
// in all three.

#include "VCMEditHunk.h"
#include "VCMMergeBlock.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CThreeWayMerge
{
public:
  // pIds1 and pIds2 are the lines of file 1 and file 2, ids shared with the
  // base (equal ids, equal lines); nBase the base's line count.
  static void Combine(int32_t nBase, const std::vector<TEditHunk>& aHunks1, const int32_t* pIds1,
                      const std::vector<TEditHunk>& aHunks2, const int32_t* pIds2, std::vector<TMergeBlock>& aBlocks);

private:
  // Where the walk along one diff stands: its next change, and how far its
  // file's line numbers are ahead of the base's after the changes passed.
  struct TSide
  {
    const std::vector<TEditHunk>* pHunks;
    size_t nNext;
    int32_t nShift;

    bool HasNext() const { return nNext < pHunks->size(); }
    const TEditHunk& Next() const { return (*pHunks)[nNext]; }
  };

  // The file's lines of the base range [nFrom, nTo) that holds the changes
  // [nFirst, nEnd) of the side (none: the same lines, shifted).
  static void FileRange(const TSide& side, size_t nFirst, int32_t nFrom, int32_t nTo, int32_t& nStart,
                        int32_t& nCount);
  static bool SameLines(const int32_t* pIds1, int32_t nStart1, int32_t nCount1, const int32_t* pIds2,
                        int32_t nStart2, int32_t nCount2);
  static void AddSame(int32_t nFrom, int32_t nTo, const TSide& side1, const TSide& side2,
                      std::vector<TMergeBlock>& aBlocks);
};

} // namespace VCM
} // namespace KOLVEX
