/*
 * Merges two change lists over one base in a single walk along the base. Each turn of the loop in
 * Combine emits the unchanged stretch before the next change, gathers the changes of both sides
 * that reach it into one base range, maps that range into each file and picks the block's kind.
 * Each side's cursor and shift carry over from turn to turn, so both lists must ascend by base
 * position.
 */
#include "VCMThreeWayMerge.h"

#include <algorithm>

namespace KOLVEX {
namespace VCM {

void CThreeWayMerge::FileRange(const TSide& side, size_t nFirst, int32_t nFrom, int32_t nTo, int32_t& nStart,
                               int32_t& nCount)
{
  if (nFirst == side.nNext)
  {
    nStart = nFrom + side.nShift;
    nCount = nTo - nFrom;
    return;
  }
  const TEditHunk& first = (*side.pHunks)[nFirst];
  const TEditHunk& last = (*side.pHunks)[side.nNext - 1];
  // Base lines of the block outside this side's changes stand unchanged in its file, so they are
  // added at both ends. For base [2, 4) and one change of base [2, 3) into file lines [2, 5), the
  // start is 2 and the count 5 + (4 - 3) - 2 = 4.
  nStart = first.nFrom2 - (first.nFrom1 - nFrom);
  nCount = last.nTo2 + (nTo - last.nTo1) - nStart;
}

bool CThreeWayMerge::SameLines(const int32_t* pIds1, int32_t nStart1, int32_t nCount1, const int32_t* pIds2,
                               int32_t nStart2, int32_t nCount2)
{
  return nCount1 == nCount2 && std::equal(pIds1 + nStart1, pIds1 + nStart1 + nCount1, pIds2 + nStart2);
}

void CThreeWayMerge::AddSame(int32_t nFrom, int32_t nTo, const TSide& side1, const TSide& side2,
                             std::vector<TMergeBlock>& aBlocks)
{
  if (nTo > nFrom)
    aBlocks.push_back(TMergeBlock{TMergeBlock::KIND_SAME, nFrom, nTo - nFrom, nFrom + side1.nShift, nTo - nFrom,
                                  nFrom + side2.nShift, nTo - nFrom});
}

void CThreeWayMerge::Combine(int32_t nBase, const std::vector<TEditHunk>& aHunks1, const int32_t* pIds1,
                             const std::vector<TEditHunk>& aHunks2, const int32_t* pIds2,
                             std::vector<TMergeBlock>& aBlocks)
{
  aBlocks.clear();
  TSide side1{&aHunks1, 0, 0};
  TSide side2{&aHunks2, 0, 0};
  int32_t nDone = 0;
  while (side1.HasNext() || side2.HasNext())
  {
    const bool bFirst1 = side1.HasNext() && (!side2.HasNext() || side1.Next().nFrom1 <= side2.Next().nFrom1);
    const int32_t nFrom = bFirst1 ? side1.Next().nFrom1 : side2.Next().nFrom1;
    AddSame(nDone, nFrom, side1, side2, aBlocks);

    // Take every change that reaches the block so far, of either diff, until
    // none starts at or before its end.
    const size_t nFirst1 = side1.nNext;
    const size_t nFirst2 = side2.nNext;
    int32_t nTo = nFrom;
    for (;;)
    {
      // A change taken from one side can move the end far enough to reach one of the other: [2, 5)
      // on side 1 pulls in [4, 8) on side 2, and then a change at 8 on side 1.
      if (side1.HasNext() && side1.Next().nFrom1 <= nTo)
        nTo = std::max(nTo, (*side1.pHunks)[side1.nNext++].nTo1);
      else if (side2.HasNext() && side2.Next().nFrom1 <= nTo)
        nTo = std::max(nTo, (*side2.pHunks)[side2.nNext++].nTo1);
      else
        break;
    }

    TMergeBlock block{TMergeBlock::KIND_CONFLICT, nFrom, nTo - nFrom, 0, 0, 0, 0};
    // The shift of a side without changes here is still the one before.
    FileRange(side1, nFirst1, nFrom, nTo, block.nFile1Start, block.nFile1Count);
    FileRange(side2, nFirst2, nFrom, nTo, block.nFile2Start, block.nFile2Count);
    const bool bChanged1 = side1.nNext > nFirst1;
    const bool bChanged2 = side2.nNext > nFirst2;
    if (!bChanged2)
      block.eKind = TMergeBlock::KIND_FILE1;
    else if (!bChanged1)
      block.eKind = TMergeBlock::KIND_FILE2;
    else if (SameLines(pIds1, block.nFile1Start, block.nFile1Count, pIds2, block.nFile2Start, block.nFile2Count))
      block.eKind = TMergeBlock::KIND_BOTH_ALIKE;
    aBlocks.push_back(block);
    // The last change's ends give the whole shift so far, not an amount to add. It must change
    // only after FileRange and AddSame have used the old one.
    if (bChanged1)
      side1.nShift = (*side1.pHunks)[side1.nNext - 1].nTo2 - (*side1.pHunks)[side1.nNext - 1].nTo1;
    if (bChanged2)
      side2.nShift = (*side2.pHunks)[side2.nNext - 1].nTo2 - (*side2.pHunks)[side2.nNext - 1].nTo1;
    nDone = nTo;
  }
  AddSame(nDone, nBase, side1, side2, aBlocks);
}

} // namespace VCM
} // namespace KOLVEX
