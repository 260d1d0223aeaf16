#pragma once
// Splits a box of two id sequences on a longest common subsequence by rows
// of bits kept to a band of diagonals: the bit-vector recurrence of
// CBitRowLcs, but each line of the second sequence updates only the words
// of the first that hold the band's diagonals at its row, and only the
// words where its id occurs (or a carry goes on) unless the id is frequent.
// One pass down to the middle row and one up to it from the end, each in
// one row of bits, give the column where a longest path crosses the middle
// and the length on either side (the split of Hirschberg).
//
// A path that leaves the band of half-width W beyond the box's two
// diagonals 0 and n1 - n2 costs more than 2 W + |n1 - n2| edits; a split
// within the band that costs no more is therefore minimal for the box, and
// the two sides' lengths are those of their own boxes. The work grows with
// the lines times the band, not with the square of the edits as the
// diagonal search does: it pays where edits are dense in long boxes (lines
// drawn from a small set over and over, where no line is rare enough to
// anchor on).

#include "VCMThreadBudget.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CBandLcs
{
public:
  // Ids must lie in [0, nIdCount). An id that occurs nMasksFrom times or
  // more in the first sequence takes a mask; by default (0) a share of the
  // sequence's lines decides. Tests choose all masks (1) or none (INT32_MAX).
  explicit CBandLcs(int32_t nIdCount, int32_t nMasksFrom = 0);

  struct TSplit
  {
    // The path crosses row nY (the box's middle) at column nX; the common
    // lengths of [0, nX) x [0, nY) and of the rest.
    int32_t nX = 0;
    int32_t nY = 0;
    int32_t nLength1 = 0;
    int32_t nLength2 = 0;
  };

  // Splits a[0, n1) x b[0, n2), n2 at least 2, within the band of half-width
  // nHalfWidth; returns the edits of the split (n1 + n2 - 2 x its length),
  // minimal for the box when Proves says so and an upper bound otherwise.
  // The two passes run on two threads when the work is above nParallelWork
  // and pThreads gives one.
  int64_t Split(const int32_t* a, int32_t n1, const int32_t* b, int32_t n2, int32_t nHalfWidth,
                CThreadBudget* pThreads, int64_t nParallelWork, TSplit& split);

  static bool Proves(int64_t nEdits, int32_t n1, int32_t n2, int32_t nHalfWidth)
  {
    return nEdits <= 2 * int64_t(nHalfWidth) + (n1 > n2 ? n1 - n2 : n2 - n1);
  }
  // The least half-width that proves a box of nEdits minimal edits.
  static int32_t HalfWidthFor(int64_t nEdits, int32_t n1, int32_t n2)
  {
    const int64_t nSlack = nEdits - (n1 > n2 ? n1 - n2 : n2 - n1);
    return static_cast<int32_t>(nSlack <= 0 ? 0 : (nSlack + 1) / 2);
  }
  // Words of one split's work.
  static int64_t Work(int32_t n1, int32_t n2, int32_t nHalfWidth)
  {
    const int64_t nBand = 2 * int64_t(nHalfWidth) + (n1 > n2 ? n1 - n2 : n2 - n1) + 1;
    return int64_t(n2) * ((nBand < n1 ? nBand : n1) / 64 + 2);
  }

private:
  // One direction's pass: the frequent ids as masks, the words where each
  // other id occurs with its bits there, and the row of bits.
  struct TPass
  {
    std::vector<int32_t> aStart;
    std::vector<int32_t> aWordAt;
    std::vector<uint64_t> aBitsAt;
    std::vector<int32_t> aCursor;
    std::vector<int32_t> aMaskOf;
    std::vector<uint64_t> aMasks;
    std::vector<uint64_t> aRow;
  };

  void ForgetLocal(const int32_t* a, int32_t n1);
  void Prepare(TPass& pass, const int32_t* a, ptrdiff_t nStep, int32_t n1) const;
  void Sweep(TPass& pass, const int32_t* b, ptrdiff_t nStep, int32_t nRows, int64_t nLow, int64_t nHigh,
             int32_t n1) const;
  static void SweepDense(uint64_t* pRow, const uint64_t* pMask, size_t nFirst, size_t nLast);
  static void SweepSparse(uint64_t* pRow, const int32_t* pWordAt, const uint64_t* pBitsAt, int32_t nEnd,
                          int32_t& nCursor, size_t nFirst, size_t nLast);
  static int32_t Crossing(const TPass& down, const TPass& up, int32_t n1, TSplit& split);

  // Global id to the ids of the box's first sequence, -1 elsewhere; every
  // entry set is cleared again after the split.
  std::vector<int32_t> m_aLocal;
  int32_t m_nLocal;
  const int32_t m_nMasksFrom;
  TPass m_down;
  TPass m_up;
};

} // namespace VCM
} // namespace KOLVEX
