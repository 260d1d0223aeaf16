#pragma once
// One middle-snake search of the line matcher: furthest reaching paths grow
// from both corners of a box, one edit per side at a time, until they meet
// on a diagonal. Both ranges must be non-empty with first and last lines
// differing, so the point is never a corner and both halves it leaves are
// strictly cheaper than the whole.
//
// A long search grows its forward and backward sides on two threads in
// step. Each side grows its own band and diagonals and leaves its band after
// each step where the other side's check reads it. Diagonals of even and odd
// number are kept apart: a step writes the one parity and reads the other,
// so the two threads never write next to what the other reads. Where the
// sides keep waiting for each other in sleep (the processor is busy with
// other work), the search goes on on one thread from where each side got.
// Whatever the threads, the search takes the very steps it takes alone and
// finds the same point.

#include "VCMDiagonalSweep.h"
#include "VCMThreadBudget.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

namespace KOLVEX {
namespace VCM {

class CSnakeSearch
{
public:
  // The diagonals of the searches one thread runs, one after the other.
  struct TStore
  {
    // Even and odd diagonals apart per side (forward 0, backward 1); for a
    // wide sweep the lines ahead of the reaches, and per side the snakes it
    // put off.
    std::unique_ptr<int32_t[]> aBlock;
    int32_t* apDiagonals[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    int32_t* apPutOff[2] = {nullptr, nullptr};
    ptrdiff_t nAhead = 0;
    int32_t nBias = 0;

    // Room for every diagonal of the kept lines.
    void Cover(int32_t nKept1, int32_t nKept2);
  };

  // What every search of one matching shares: the kept lines of both files
  // (B behind A), the sweep, the threads, and the work from which on a
  // search takes threads (see CLineMatcher).
  struct TLines
  {
    const CDiagonalSweep* pSweep;
    const int32_t* a;
    const int32_t* b;
    int64_t nParallelWork;
    CThreadBudget* pThreads;
    // Steps either side takes on its thread before the search goes on on
    // one: no limit but in tests, which reach that way on.
    int32_t nStepsInStep = INT32_MAX;
  };

  CSnakeSearch(const TLines& lines, const TStore& store, int32_t nXOff, int32_t nXLim, int32_t nYOff,
               int32_t nYLim);

  // The point where the paths meet; returns the diagonals visited, or -1
  // when more than nGiveUpAfter were visited, or each side took nMostSteps
  // edits, before they met. A search that may give up on visits stays on one
  // thread; the steps are the same on two, so one that may give up on steps
  // takes a second thread as well. Called again after giving up, the search
  // goes on from where it stopped, with the new limits.
  int64_t Find(int32_t& nXMid, int32_t& nYMid, int64_t nGiveUpAfter = INT64_MAX, int32_t nMostSteps = INT32_MAX);
  // After a search that gave up: how far its two sides got, in lines of
  // both files together, each from its own corner along its furthest path.
  int64_t Reach() const;

private:
  // What one side owns, on cache lines apart from the other side's.
  struct alignas(64) TSide
  {
    // Diagonal d at p[d & 1][(d + nBias) >> 1].
    int32_t* p[2];
    int32_t* pPutOff;
    int32_t nMin;
    int32_t nMax;
    // The band after the last two steps, by the step's parity.
    int32_t aBand[2][2];
    int64_t nVisits;
    std::atomic<int32_t> nSteps;
  };

  int32_t* Slot(TSide& side, int32_t d) const { return &side.p[d & 1][(d + m_nBias) >> 1]; }
  void Start(TSide& side, int nSide, const TStore& store, int32_t d, int32_t x, int32_t nIdA, int32_t nIdB);
  template <bool bForward>
  bool Step(int32_t nStep);
  CDiagonalSweep::TBand Band(const TSide& own, const TSide& other, const int32_t* pOtherBand, int32_t nXBound,
                             int32_t nYBound) const;
  template <bool bForward>
  int32_t Run(int32_t nStep);
  bool AloneFrom(int32_t nForwardStep, int32_t nBackwardStep);
  bool InStep(int32_t nStep);
  template <typename TReady>
  bool Await(TReady ready);
  void Wake();
  int64_t Visits() const { return m_forward.nVisits + m_backward.nVisits; }

  const TLines m_lines;
  const ptrdiff_t m_nAhead;
  const int32_t m_nBias;
  const int32_t m_nXOff;
  const int32_t m_nXLim;
  const int32_t m_nYOff;
  const int32_t m_nYLim;
  const int32_t m_nDMin;
  const int32_t m_nDMax;
  const bool m_bOdd;
  int32_t m_nMostSteps;
  int32_t m_nNextStep;
  int32_t m_nXMid;
  int32_t m_nYMid;
  TSide m_forward;
  TSide m_backward;
  alignas(64) std::atomic<bool> m_bFound;
  std::atomic<bool> m_bAlone;
  std::atomic<int> m_nSleepers;
  std::mutex m_wakeLock;
  std::condition_variable m_wake;
};

} // namespace VCM
} // namespace KOLVEX
