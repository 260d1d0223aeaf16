#pragma once
// Finds a longest common subsequence of two files given as line ids (one id
// per class of equal lines, see CLineIdTable) and reports it as runs.
//
// The road is exact throughout: the ends both files share are taken first;
// lines whose id occurs in one file only are set aside, since no common
// subsequence can hold them; the rest goes to the linear-space greedy
// algorithm of Myers (a middle snake per step, divide and conquer) with no
// cost cut-off, and a small box whose lines mostly differ to the bit rows
// of CBitRowLcs, which are exact too, and a long box whose edits are dense
// to the band of CBandLcs, split where it proves a longest path crosses its
// middle: the result is always minimal.
//
// Large searches use more threads: the two halves of a split are matched at
// the same time, each into a list of its own joined in order, and a long
// middle-snake search grows its forward and backward paths on two threads
// in step (CSnakeSearch). Every search takes the very steps it takes alone,
// so the runs never depend on the threads or on timing.

#include "VCMBandLcs.h"
#include "VCMBitRowLcs.h"
#include "VCMDiagonalSweep.h"
#include "VCMMatchRun.h"
#include "VCMSnakeSearch.h"
#include "VCMThreadBudget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CLineMatcher
{
public:
  // A middle-snake search that has visited more than nParallelWork
  // diagonals, and the halves of one that visited more, may take another
  // thread, at most nMaxThreads in all (by default one per core, up to 8);
  // small searches stay on one thread, where starting one costs more than
  // it saves. Tests lower the work to reach the threaded paths, and choose
  // the width of the diagonal sweep to compare the widths.
  //
  // A box of no more than BIT_ROWS_MOST words of bit rows (CBitRowLcs) and
  // at least nBitRowsFrom is searched for its middle only until the search
  // has visited twice as many diagonals as the box has words; past that the
  // bit rows cost less, and they match the box instead. Any box stays
  // within three times the cheaper of the two. Small boxes keep the
  // diagonal search, whose matches read better; tests lower the bound to
  // reach the bit rows on small pairs.
  //
  // A box of at least nBandFrom words (by default those too large for the
  // bit rows) whose edits are dense for its length is split by the band of
  // CBandLcs instead of the middle snake: where its edits are not known yet,
  // once the middle-snake search has visited more diagonals than a band
  // split costs (the square of a 64th of its longer side), and its halves,
  // whose edits the split gives, by whichever costs less. The diagonal
  // search costs the square of the edits, the band the lines times the
  // edits. The band finds another longest common subsequence than the
  // diagonals would; INT64_MAX keeps to the diagonals (the merge, whose
  // placing of changes is tuned to them).
  enum
  {
    DEFAULT_PARALLEL_WORK = 1 << 18,
    DEFAULT_BIT_ROWS_FROM = 1 << 8,
    BIT_ROWS_MOST = 1 << 17,
    DEFAULT_BAND_FROM = BIT_ROWS_MOST + 1
  };
  explicit CLineMatcher(int64_t nParallelWork = DEFAULT_PARALLEL_WORK, int nMaxThreads = -1,
                        CDiagonalSweep::TLanes nLanes = CDiagonalSweep::LANES_BEST,
                        int64_t nBitRowsFrom = DEFAULT_BIT_ROWS_FROM, int64_t nBandFrom = DEFAULT_BAND_FROM);

  // Replaces aRuns with the runs of one longest common subsequence, in
  // ascending order in both files, each at least one line long and no two
  // abutting in both files, followed by the closing run (n1, n2, 0). Ids must
  // lie in [0, nIdCount).
  void Match(const int32_t* pIds1, int32_t n1, const int32_t* pIds2, int32_t n2, int32_t nIdCount,
             std::vector<TMatchRun>& aRuns);

  // A middle-snake search on two threads goes on on one once its sides keep
  // waiting for each other in sleep; tests make every such search go on on
  // one after nSteps steps of each side, to reach that way on at any step.
  void GoOnAloneAfter(int32_t nSteps) { m_nStepsInStep = nSteps; }

private:
  // What one thread of the divide and conquer works with: the diagonals of
  // its searches, its own or those of the thread it runs after, and the list
  // its matches go to.
  struct TScope
  {
    CSnakeSearch::TStore own;
    const CSnakeSearch::TStore* pStore = nullptr;
    std::vector<TMatchRun>* pRuns = nullptr;
    // Made when a box of this thread is first matched by bit rows.
    std::unique_ptr<CBitRowLcs> pBitRows;
    std::vector<TMatchRun> aBoxRuns;
    // Made when a box of this thread is first split by the band.
    std::unique_ptr<CBandLcs> pBand;
  };

  void SetAside(const int32_t* pIds1, int32_t nFrom1, int32_t nTo1, const int32_t* pIds2,
                int32_t nFrom2, int32_t nTo2, int32_t nIdCount);
  // nEdits: the box's minimal edits where known, else -1.
  void Compare(TScope& scope, int32_t nXOff, int32_t nXLim, int32_t nYOff, int32_t nYLim, int64_t nEdits = -1);
  void CompareHalves(TScope& scope, int32_t nXOff, int32_t nXMid, int32_t nXLim, int32_t nYOff, int32_t nYMid,
                     int32_t nYLim, bool bParallel, int64_t nEdits1 = -1, int64_t nEdits2 = -1);
  void CompareLong(TScope& scope, int32_t nXOff, int32_t nXLim, int32_t nYOff, int32_t nYLim, int64_t nEdits);
  void SplitByBand(TScope& scope, int32_t nXOff, int32_t nXLim, int32_t nYOff, int32_t nYLim,
                   int32_t nHalfWidth);
  int64_t FindMiddle(TScope& scope, int32_t nXOff, int32_t nXLim, int32_t nYOff, int32_t nYLim, int32_t& nXMid,
                     int32_t& nYMid, int64_t nGiveUpAfter, int32_t nMostSteps = INT32_MAX,
                     const std::function<bool(int64_t)>& goOn = nullptr);
  void MatchByBitRows(TScope& scope, int32_t nXOff, int32_t nXLim, int32_t nYOff, int32_t nYLim);
  static void AddMatch(std::vector<TMatchRun>& aRuns, int32_t nLine1, int32_t nLine2, int32_t nCount);
  void AddKeptMatches(TScope& scope, int32_t nX, int32_t nY, int32_t nCount);

  const CDiagonalSweep m_sweep;
  const CDiagonalSweep m_plainSweep;
  // The lines kept after setting aside, those of the second file behind
  // those of the first, with their line numbers in the files.
  std::vector<int32_t> m_aKept;
  std::vector<int32_t> m_aLine1;
  std::vector<int32_t> m_aLine2;
  std::vector<uint8_t> m_aSeen;
  int32_t m_nKept1;
  int32_t m_nKept2;
  const int64_t m_nParallelWork;
  const int64_t m_nBitRowsFrom;
  const int64_t m_nBandFrom;
  int32_t m_nIdCount;
  int32_t m_nStepsInStep;
  CThreadBudget m_threads;
};

} // namespace VCM
} // namespace KOLVEX
