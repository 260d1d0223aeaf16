#include "VCMLineMatcher.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace KOLVEX {
namespace VCM {

namespace {

// More threads than this rarely help: the halves of a split shrink fast.
const int MOST_THREADS = 8;
// Turns of a wait spent spinning before the waiting thread sleeps.
const int SPIN_TURNS = 1024;
// Slots a sweep's block of lanes may reach beyond the band.
const size_t SWEEP_MARGIN = 16;

int ThreadsToUse(int nMaxThreads)
{
  if (nMaxThreads < 0)
  {
    unsigned int nCores = std::thread::hardware_concurrency();
    nMaxThreads = nCores == 0 ? 1 : static_cast<int>(std::min<unsigned int>(nCores, MOST_THREADS));
  }
  return std::max(nMaxThreads, 1);
}

} // namespace

// One middle-snake search. Each side grows its own band and diagonals and
// leaves its band after each step where the other side's check reads it.
// Diagonals of even and odd number are kept apart: a step writes the one
// parity and reads the other, so two threads on the two sides never write
// next to what the other reads.
struct CLineMatcher::TSearch
{
  // What one side owns, on cache lines of its own.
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

  const CDiagonalSweep* pSweep;
  const int32_t* a;
  const int32_t* b;
  ptrdiff_t nAhead;
  int32_t nBias;
  int32_t nXOff;
  int32_t nXLim;
  int32_t nYOff;
  int32_t nYLim;
  int32_t nDMin;
  int32_t nDMax;
  bool bOdd;
  int32_t nXMid;
  int32_t nYMid;
  TSide forward;
  TSide backward;
  alignas(64) std::atomic<bool> bFound;
  std::atomic<int> nSleepers;
  std::mutex wakeLock;
  std::condition_variable wake;

  int32_t* Slot(TSide& side, int32_t d) const { return &side.p[d & 1][(d + nBias) >> 1]; }

  // A side starts from its corner on diagonal d, reaching x, with the lines
  // ahead of the corner.
  void Start(TSide& side, int32_t* const pDiagonals[2], int32_t* pPutOff, int32_t d, int32_t x, int32_t nIdA,
             int32_t nIdB)
  {
    side.p[0] = pDiagonals[0];
    side.p[1] = pDiagonals[1];
    side.pPutOff = pPutOff;
    side.nMin = side.nMax = d;
    side.aBand[0][0] = side.aBand[0][1] = d;
    side.nVisits = 0;
    side.nSteps.store(0, std::memory_order_relaxed);
    int32_t* pSlot = Slot(side, d);
    pSlot[0] = x;
    pSlot[nAhead] = nIdA;
    pSlot[2 * nAhead] = nIdB;
  }

  // One more edit on one side: the band of diagonals widens by one each
  // side while it stays inside the box, otherwise it keeps its parity by
  // narrowing. The slot just outside holds a value that loses every choice.
  // With an odd distance between the corners the forward side finds the
  // middle, against the backward band of the step before; with an even one
  // the backward side, against the forward band of the same step.
  template <bool bForward>
  bool Step(int32_t nStep)
  {
    TSide& own = bForward ? forward : backward;
    const TSide& other = bForward ? backward : forward;
    const int32_t nOutside = bForward ? -1 : INT_MAX;
    if (own.nMin > nDMin)
      *Slot(own, --own.nMin - 1) = nOutside;
    else
      ++own.nMin;
    if (own.nMax < nDMax)
      *Slot(own, ++own.nMax + 1) = nOutside;
    else
      --own.nMax;
    // Only the side that checks may read the other's band: the other side
    // may be writing it.
    const bool bChecks = bForward == bOdd;
    const int32_t* pOtherBand = bChecks ? other.aBand[(bForward ? nStep - 1 : nStep) & 1] : nullptr;
    const CDiagonalSweep::TBand band =
      Band(own, other, pOtherBand, bForward ? nXLim : nXOff, bForward ? nYLim : nYOff);
    int32_t x = 0;
    const int32_t k = bForward ? pSweep->Forward(band, x) : pSweep->Backward(band, x);
    if (k >= band.kLow)
    {
      nXMid = x;
      nYMid = x - (2 * k + band.nDiagonalAt0);
      return true;
    }
    own.nVisits += (own.nMax - own.nMin) / 2 + 1;
    own.aBand[nStep & 1][0] = own.nMin;
    own.aBand[nStep & 1][1] = own.nMax;
    return false;
  }

  // The band of one side as slots of its parity: slot k holds diagonal
  // 2k - nBias + parity, its neighbours are slots k - 1 + parity and
  // k + parity of the other parity. pOtherBand is null where this side does
  // not check.
  CDiagonalSweep::TBand Band(const TSide& own, const TSide& other, const int32_t* pOtherBand, int32_t nXBound,
              int32_t nYBound) const
  {
    const int32_t nParity = own.nMax & 1;
    CDiagonalSweep::TBand band;
    band.pA = a;
    band.pB = b;
    band.pNearLow = own.p[1 - nParity] + nParity - 1;
    band.pOwn = own.p[nParity];
    band.nAhead = nAhead;
    band.pPutOff = own.pPutOff;
    band.pOther = other.p[nParity];
    band.kLow = (own.nMin + nBias) >> 1;
    band.kHigh = (own.nMax + nBias) >> 1;
    band.nDiagonalAt0 = nParity - nBias;
    band.nXBound = nXBound;
    band.nYBound = nYBound;
    band.nOtherMin = pOtherBand ? pOtherBand[0] : 0;
    band.nOtherMax = pOtherBand ? pOtherBand[1] : -1;
    return band;
  }

  // Until the other side has finished nStep; false once the middle is found.
  // The wait spins for about the time of a long step, then sleeps: a side
  // that only yielded could keep the core its other side needs, while the
  // wake-up of a sleeper goes to an idle core.
  bool WaitFor(const std::atomic<int32_t>& nSteps, int32_t nStep)
  {
    for (int nTurns = 0; nSteps.load(std::memory_order_acquire) < nStep; ++nTurns)
    {
      if (bFound.load(std::memory_order_acquire))
        return false;
      if (nTurns < SPIN_TURNS)
      {
        __builtin_ia32_pause();
        continue;
      }
      std::unique_lock<std::mutex> lock(wakeLock);
      nSleepers.fetch_add(1);
      while (nSteps.load() < nStep && !bFound.load())
        wake.wait(lock);
      nSleepers.fetch_sub(1);
    }
    return !bFound.load(std::memory_order_acquire);
  }

  // After a step or the find: the sleeper counted itself before it looked
  // again at what it waits for, the store came before this look at the
  // sleepers, so one of the two sees the other.
  void Wake()
  {
    if (nSleepers.load() == 0)
      return;
    std::lock_guard<std::mutex> lock(wakeLock);
    wake.notify_all();
  }

  // Each side runs ahead of the other exactly as far as it neither reads a
  // band or diagonals the other has not left yet nor overwrites ones the
  // other's check still reads. So the pair takes the steps one thread would
  // take and finds the same middle.
  template <bool bForward>
  void Run(int32_t nStep)
  {
    TSide& own = bForward ? forward : backward;
    const TSide& other = bForward ? backward : forward;
    for (;; ++nStep)
    {
      if (!WaitFor(other.nSteps, bOdd ? nStep - 1 : bForward ? nStep - 2 : nStep))
        return;
      const bool bMet = Step<bForward>(nStep);
      if (bMet)
        bFound.store(true);
      else
        own.nSteps.store(nStep);
      Wake();
      if (bMet)
        return;
    }
  }

  int64_t Visits() const { return forward.nVisits + backward.nVisits; }
};

void CLineMatcher::TScope::Cover(int32_t nKept1, int32_t nKept2)
{
  // Every slot is written before it is read, so the storage is left as it
  // comes: pages a search never reaches are never touched. A sweep's last
  // block of lanes may start below the first slot or end above the last
  // one, masked there: the margins keep its addresses inside the store.
  nBias = (nKept2 + 3) & ~1;
  const size_t nSlots = (static_cast<size_t>(nKept1) + static_cast<size_t>(nBias) + 2) / 2 + 1;
  const size_t nSpan = nSlots + 2 * SWEEP_MARGIN;
  // Per side and parity the reaches, then the lines of A and of B ahead.
  // Behind them per side the snakes a wide sweep puts off.
  nAhead = static_cast<ptrdiff_t>(nSpan);
  const size_t nPutOff = 2 * (nSlots / 8 + 2);
  aStore.reset(new int32_t[4 * 3 * nSpan + 2 * nPutOff]);
  for (size_t nParity = 0; nParity < 2; ++nParity)
  {
    pForward[nParity] = aStore.get() + 3 * nParity * nSpan + SWEEP_MARGIN;
    pBackward[nParity] = aStore.get() + 3 * (2 + nParity) * nSpan + SWEEP_MARGIN;
  }
  pForwardPutOff = aStore.get() + 4 * 3 * nSpan;
  pBackwardPutOff = pForwardPutOff + nPutOff;
}

void CLineMatcher::TScope::Borrow(const TScope& other)
{
  for (int nParity = 0; nParity < 2; ++nParity)
  {
    pForward[nParity] = other.pForward[nParity];
    pBackward[nParity] = other.pBackward[nParity];
  }
  pForwardPutOff = other.pForwardPutOff;
  pBackwardPutOff = other.pBackwardPutOff;
  nAhead = other.nAhead;
  nBias = other.nBias;
}

CLineMatcher::CLineMatcher(int64_t nParallelWork, int nMaxThreads, CDiagonalSweep::TLanes nLanes)
  : m_sweep(nLanes), m_plainSweep(CDiagonalSweep::LANES_PLAIN), m_nKept1(0), m_nKept2(0),
    m_nParallelWork(nParallelWork), m_nFreeThreads(ThreadsToUse(nMaxThreads) - 1)
{
}

void CLineMatcher::Match(const int32_t* pIds1, int32_t n1, const int32_t* pIds2, int32_t n2,
                         int32_t nIdCount, std::vector<TMatchRun>& aRuns)
{
  aRuns.clear();

  int32_t nPrefix = 0;
  while (nPrefix < n1 && nPrefix < n2 && pIds1[nPrefix] == pIds2[nPrefix])
    ++nPrefix;
  int32_t nSuffix = 0;
  while (nSuffix < n1 - nPrefix && nSuffix < n2 - nPrefix &&
         pIds1[n1 - 1 - nSuffix] == pIds2[n2 - 1 - nSuffix])
    ++nSuffix;
  if (nPrefix > 0)
    aRuns.push_back(TMatchRun{0, 0, nPrefix});

  SetAside(pIds1, nPrefix, n1 - nSuffix, pIds2, nPrefix, n2 - nSuffix, nIdCount);
  if (m_nKept1 > 0 && m_nKept2 > 0)
  {
    TScope scope;
    scope.Cover(m_nKept1, m_nKept2);
    scope.pRuns = &aRuns;
    Compare(scope, 0, m_nKept1, 0, m_nKept2);
  }

  if (nSuffix > 0)
    AddMatch(aRuns, n1 - nSuffix, n2 - nSuffix, nSuffix);
  aRuns.push_back(TMatchRun{n1, n2, 0});
}

bool CLineMatcher::TakeThread()
{
  int nFree = m_nFreeThreads.load(std::memory_order_relaxed);
  while (nFree > 0)
  {
    if (m_nFreeThreads.compare_exchange_weak(nFree, nFree - 1, std::memory_order_relaxed))
      return true;
  }
  return false;
}

void CLineMatcher::ReturnThread()
{
  m_nFreeThreads.fetch_add(1, std::memory_order_relaxed);
}

// Keeps only the lines of the two middles whose id occurs in the other
// middle too; the rest can never be matched.
void CLineMatcher::SetAside(const int32_t* pIds1, int32_t nFrom1, int32_t nTo1,
                            const int32_t* pIds2, int32_t nFrom2, int32_t nTo2, int32_t nIdCount)
{
  m_aKept.clear();
  m_aLine1.clear();
  m_aLine2.clear();
  m_nKept1 = 0;
  m_nKept2 = 0;
  if (nFrom1 >= nTo1 || nFrom2 >= nTo2)
    return;
  m_aSeen1.assign(static_cast<size_t>(nIdCount), 0);
  m_aSeen2.assign(static_cast<size_t>(nIdCount), 0);
  for (int32_t i = nFrom1; i < nTo1; ++i)
    m_aSeen1[static_cast<size_t>(pIds1[i])] = 1;
  for (int32_t j = nFrom2; j < nTo2; ++j)
    m_aSeen2[static_cast<size_t>(pIds2[j])] = 1;
  for (int32_t i = nFrom1; i < nTo1; ++i)
  {
    if (m_aSeen2[static_cast<size_t>(pIds1[i])])
    {
      m_aKept.push_back(pIds1[i]);
      m_aLine1.push_back(i);
    }
  }
  m_nKept1 = static_cast<int32_t>(m_aKept.size());
  for (int32_t j = nFrom2; j < nTo2; ++j)
  {
    if (m_aSeen1[static_cast<size_t>(pIds2[j])])
    {
      m_aKept.push_back(pIds2[j]);
      m_aLine2.push_back(j);
    }
  }
  m_nKept2 = static_cast<int32_t>(m_aKept.size()) - m_nKept1;
}

// Matches come in ascending order; one that continues the last run in both
// files lengthens it, so no two runs ever abut in both.
void CLineMatcher::AddMatch(std::vector<TMatchRun>& aRuns, int32_t nLine1, int32_t nLine2, int32_t nCount)
{
  if (!aRuns.empty())
  {
    TMatchRun& last = aRuns.back();
    if (last.nStart1 + last.nLength == nLine1 && last.nStart2 + last.nLength == nLine2)
    {
      last.nLength += nCount;
      return;
    }
  }
  aRuns.push_back(TMatchRun{nLine1, nLine2, nCount});
}

void CLineMatcher::AddKeptMatches(TScope& scope, int32_t nX, int32_t nY, int32_t nCount)
{
  for (int32_t k = 0; k < nCount; ++k)
    AddMatch(*scope.pRuns, m_aLine1[static_cast<size_t>(nX + k)], m_aLine2[static_cast<size_t>(nY + k)], 1);
}

// Matches the kept lines [nXOff, nXLim) against [nYOff, nYLim).
void CLineMatcher::Compare(TScope& scope, int32_t nXOff, int32_t nXLim, int32_t nYOff, int32_t nYLim)
{
  const int32_t* a = m_aKept.data();
  const int32_t* b = m_aKept.data() + m_nKept1;
  int32_t nHead = 0;
  while (nXOff + nHead < nXLim && nYOff + nHead < nYLim && a[nXOff + nHead] == b[nYOff + nHead])
    ++nHead;
  AddKeptMatches(scope, nXOff, nYOff, nHead);
  nXOff += nHead;
  nYOff += nHead;
  int32_t nTail = 0;
  while (nXLim - nTail > nXOff && nYLim - nTail > nYOff &&
         a[nXLim - 1 - nTail] == b[nYLim - 1 - nTail])
    ++nTail;
  nXLim -= nTail;
  nYLim -= nTail;

  if (nXOff < nXLim && nYOff < nYLim)
  {
    int32_t nXMid = 0;
    int32_t nYMid = 0;
    int64_t nVisits = FindMiddle(scope, nXOff, nXLim, nYOff, nYLim, nXMid, nYMid);
    // The halves cost about half the whole together: worth a thread only
    // where the whole was long.
    CompareHalves(scope, nXOff, nXMid, nXLim, nYOff, nYMid, nYLim, nVisits > m_nParallelWork);
  }
  AddKeptMatches(scope, nXLim, nYLim, nTail);
}

// The first half goes to a thread of its own with its own diagonals and runs;
// the second stays here with a list of its own, so both lists join in order.
void CLineMatcher::CompareHalves(TScope& scope, int32_t nXOff, int32_t nXMid, int32_t nXLim, int32_t nYOff,
                                 int32_t nYMid, int32_t nYLim, bool bParallel)
{
  if (!bParallel || !TakeThread())
  {
    Compare(scope, nXOff, nXMid, nYOff, nYMid);
    Compare(scope, nXMid, nXLim, nYMid, nYLim);
    return;
  }
  std::vector<TMatchRun> aFirst;
  std::vector<TMatchRun> aSecond;
  TScope first;
  std::exception_ptr pFailure;
  std::thread worker;
  try
  {
    first.Cover(m_nKept1, m_nKept2);
    first.pRuns = &aFirst;
    worker = std::thread([&]() {
      try
      {
        Compare(first, nXOff, nXMid, nYOff, nYMid);
      }
      catch (...)
      {
        pFailure = std::current_exception();
      }
    });
  }
  catch (...)
  {
    // No thread or no storage for it: the halves one after the other.
    ReturnThread();
    Compare(scope, nXOff, nXMid, nYOff, nYMid);
    Compare(scope, nXMid, nXLim, nYMid, nYLim);
    return;
  }
  TScope second;
  second.Borrow(scope);
  second.pRuns = &aSecond;
  try
  {
    Compare(second, nXMid, nXLim, nYMid, nYLim);
  }
  catch (...)
  {
    worker.join();
    ReturnThread();
    throw;
  }
  worker.join();
  ReturnThread();
  if (pFailure)
    std::rethrow_exception(pFailure);
  for (const TMatchRun& run : aFirst)
    AddMatch(*scope.pRuns, run.nStart1, run.nStart2, run.nLength);
  for (const TMatchRun& run : aSecond)
    AddMatch(*scope.pRuns, run.nStart1, run.nStart2, run.nLength);
}

// A point on a shortest edit path from (nXOff, nYOff) to (nXLim, nYLim):
// furthest reaching paths are grown from both corners, one edit per side at
// a time, until they meet on a diagonal. Both ranges are non-empty and their
// first and last lines differ, so the point is never a corner and both
// halves are strictly cheaper than the whole. Returns the diagonals visited.
int64_t CLineMatcher::FindMiddle(TScope& scope, int32_t nXOff, int32_t nXLim, int32_t nYOff, int32_t nYLim,
                                 int32_t& nXMid, int32_t& nYMid)
{
  TSearch s;
  // The wide sweeps index both files' lines as one array in 32 bits.
  s.pSweep = int64_t(m_nKept1) + m_nKept2 <= INT32_MAX ? &m_sweep : &m_plainSweep;
  s.a = m_aKept.data();
  s.b = m_aKept.data() + m_nKept1;
  s.nAhead = scope.nAhead;
  s.nBias = scope.nBias;
  s.nXOff = nXOff;
  s.nXLim = nXLim;
  s.nYOff = nYOff;
  s.nYLim = nYLim;
  s.nDMin = nXOff - nYLim;
  s.nDMax = nXLim - nYOff;
  s.bOdd = ((nXOff - nYOff - (nXLim - nYLim)) & 1) != 0;
  s.nXMid = 0;
  s.nYMid = 0;
  s.Start(s.forward, scope.pForward, scope.pForwardPutOff, nXOff - nYOff, nXOff, s.a[nXOff], s.b[nYOff]);
  s.Start(s.backward, scope.pBackward, scope.pBackwardPutOff, nXLim - nYLim, nXLim, s.a[nXLim - 1],
          s.b[nYLim - 1]);
  s.bFound.store(false, std::memory_order_relaxed);
  s.nSleepers.store(0, std::memory_order_relaxed);

  for (int32_t nStep = 1;; ++nStep)
  {
    if (s.Step<true>(nStep) || s.Step<false>(nStep))
      break;
    // By the time this many diagonals were visited a step spans enough of
    // them to pay for handing steps between two threads.
    if (s.Visits() > m_nParallelWork && TakeThread())
    {
      s.forward.nSteps.store(nStep, std::memory_order_relaxed);
      s.backward.nSteps.store(nStep, std::memory_order_relaxed);
      SearchInStep(s, nStep + 1);
      ReturnThread();
      break;
    }
  }
  nXMid = s.nXMid;
  nYMid = s.nYMid;
  return s.Visits();
}

// The backward side on a second thread from nStep on, the forward side here.
void CLineMatcher::SearchInStep(TSearch& s, int32_t nStep)
{
  std::thread backward;
  try
  {
    backward = std::thread([&s, nStep]() { s.Run<false>(nStep); });
  }
  catch (const std::system_error&)
  {
    for (;; ++nStep)
    {
      if (s.Step<true>(nStep) || s.Step<false>(nStep))
        return;
    }
  }
  s.Run<true>(nStep);
  backward.join();
}

} // namespace VCM
} // namespace KOLVEX
