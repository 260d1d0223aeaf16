#include "VCMLineMatcher.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>

namespace KOLVEX {
namespace VCM {

namespace {

// More threads than this rarely help: the halves of a split shrink fast.
const int MOST_THREADS = 8;
// Turns of a wait spent spinning before the waiting thread yields its core.
const int SPIN_TURNS = 256;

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
  const int32_t* a;
  const int32_t* b;
  // Diagonal d at pF[d & 1][(d + nBias) >> 1], likewise pB.
  int32_t* pF[2];
  int32_t* pB[2];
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

  alignas(64) int32_t nFMin;
  int32_t nFMax;
  int32_t aFBand[2][2];
  int64_t nForwardVisits;
  std::atomic<int32_t> nForwardSteps;

  alignas(64) int32_t nBMin;
  int32_t nBMax;
  int32_t aBBand[2][2];
  int64_t nBackwardVisits;
  std::atomic<int32_t> nBackwardSteps;

  alignas(64) std::atomic<bool> bFound;

  int32_t& F(int32_t d) { return pF[d & 1][(d + nBias) >> 1]; }
  int32_t& B(int32_t d) { return pB[d & 1][(d + nBias) >> 1]; }

  // One more edit forward: the band of diagonals widens by one each side
  // while it stays inside the box, otherwise it keeps its parity by
  // narrowing. The slot just outside holds a value that loses every choice.
  // With an odd distance between the corners the forward side finds the
  // middle, against the backward band of the step before.
  bool ForwardStep(int32_t nStep)
  {
    if (nFMin > nDMin)
      F(--nFMin - 1) = -1;
    else
      ++nFMin;
    if (nFMax < nDMax)
      F(++nFMax + 1) = -1;
    else
      --nFMax;
    const int32_t nParity = nFMax & 1;
    int32_t* const pOwn = pF[nParity];
    const int32_t* const pNear = pF[1 - nParity];
    const int32_t* const pOther = pB[nParity];
    // Locals throughout: the stores below could otherwise alias the members.
    const int32_t* const pA = a;
    const int32_t* const pB2 = b;
    const int32_t nXEnd = nXLim;
    const int64_t nYEnd = nYLim;
    const bool bCheck = bOdd;
    // Only the side that checks may read the other's band: the other side
    // may be writing it.
    const int32_t nOtherMin = bCheck ? aBBand[(nStep - 1) & 1][0] : 0;
    const int32_t nOtherMax = bCheck ? aBBand[(nStep - 1) & 1][1] : -1;
    const int32_t nLowest = nFMin;
    // Slot k of a parity holds diagonal 2k - nBias + parity: the neighbours
    // of d are slots k - 1 + parity and k + parity of the other parity.
    const int32_t* const pNearLow = pNear + nParity - 1;
    const int32_t nDiagonalAt0 = nParity - nBias;
    const int32_t kLowest = (nLowest + nBias) >> 1;
    for (int32_t k = (nFMax + nBias) >> 1; k >= kLowest; --k)
    {
      const int32_t d = 2 * k + nDiagonalAt0;
      int32_t nLow = pNearLow[k];
      int32_t nHigh = pNearLow[k + 1];
      int32_t x = nLow >= nHigh ? nLow + 1 : nHigh;
      // y = x - d stays below nYLim exactly while x stays below nYLim + d:
      // one bound for the snake instead of two.
      const int32_t nEnd = static_cast<int32_t>(std::min<int64_t>(nXEnd, nYEnd + d));
      while (x < nEnd && pA[x] == pB2[x - d])
        ++x;
      pOwn[k] = x;
      if (bCheck && nOtherMin <= d && d <= nOtherMax && pOther[k] <= x)
      {
        nXMid = x;
        nYMid = x - d;
        return true;
      }
    }
    nForwardVisits += (nFMax - nFMin) / 2 + 1;
    aFBand[nStep & 1][0] = nFMin;
    aFBand[nStep & 1][1] = nFMax;
    return false;
  }

  // The mirror image; with an even distance the backward side finds the
  // middle, against the forward band of the same step.
  bool BackwardStep(int32_t nStep)
  {
    if (nBMin > nDMin)
      B(--nBMin - 1) = INT_MAX;
    else
      ++nBMin;
    if (nBMax < nDMax)
      B(++nBMax + 1) = INT_MAX;
    else
      --nBMax;
    const int32_t nParity = nBMax & 1;
    int32_t* const pOwn = pB[nParity];
    const int32_t* const pNear = pB[1 - nParity];
    const int32_t* const pOther = pF[nParity];
    const int32_t* const pA = a;
    const int32_t* const pB2 = b;
    const int32_t nXBegin = nXOff;
    const int64_t nYBegin = nYOff;
    const bool bCheck = !bOdd;
    const int32_t nOtherMin = bCheck ? aFBand[nStep & 1][0] : 0;
    const int32_t nOtherMax = bCheck ? aFBand[nStep & 1][1] : -1;
    const int32_t nLowest = nBMin;
    const int32_t* const pNearLow = pNear + nParity - 1;
    const int32_t nDiagonalAt0 = nParity - nBias;
    const int32_t kLowest = (nLowest + nBias) >> 1;
    for (int32_t k = (nBMax + nBias) >> 1; k >= kLowest; --k)
    {
      const int32_t d = 2 * k + nDiagonalAt0;
      int32_t nLow = pNearLow[k];
      int32_t nHigh = pNearLow[k + 1];
      int32_t x = nLow < nHigh ? nLow : nHigh - 1;
      const int32_t nBegin = static_cast<int32_t>(std::max<int64_t>(nXBegin, nYBegin + d));
      while (x > nBegin && pA[x - 1] == pB2[x - 1 - d])
        --x;
      pOwn[k] = x;
      if (bCheck && nOtherMin <= d && d <= nOtherMax && x <= pOther[k])
      {
        nXMid = x;
        nYMid = x - d;
        return true;
      }
    }
    nBackwardVisits += (nBMax - nBMin) / 2 + 1;
    aBBand[nStep & 1][0] = nBMin;
    aBBand[nStep & 1][1] = nBMax;
    return false;
  }

  // Until the other side has finished nStep; false once the middle is found.
  bool WaitFor(const std::atomic<int32_t>& nSteps, int32_t nStep) const
  {
    int nTurns = 0;
    while (nSteps.load(std::memory_order_acquire) < nStep)
    {
      if (bFound.load(std::memory_order_acquire))
        return false;
      if (++nTurns < SPIN_TURNS)
        __builtin_ia32_pause();
      else
        std::this_thread::yield();
    }
    return !bFound.load(std::memory_order_acquire);
  }

  // Each side runs ahead of the other exactly as far as it neither reads a
  // band or diagonals the other has not left yet nor overwrites ones the
  // other's check still reads. So the pair takes the steps one thread would
  // take and finds the same middle.
  void RunForward(int32_t nStep)
  {
    for (;; ++nStep)
    {
      if (!WaitFor(nBackwardSteps, bOdd ? nStep - 1 : nStep - 2))
        return;
      if (ForwardStep(nStep))
      {
        bFound.store(true, std::memory_order_release);
        return;
      }
      nForwardSteps.store(nStep, std::memory_order_release);
    }
  }

  void RunBackward(int32_t nStep)
  {
    for (;; ++nStep)
    {
      if (!WaitFor(nForwardSteps, bOdd ? nStep - 1 : nStep))
        return;
      if (BackwardStep(nStep))
      {
        bFound.store(true, std::memory_order_release);
        return;
      }
      nBackwardSteps.store(nStep, std::memory_order_release);
    }
  }

  int64_t Visits() const { return nForwardVisits + nBackwardVisits; }
};

void CLineMatcher::TScope::Cover(int32_t nKept1, int32_t nKept2)
{
  // Every slot is written before it is read, so the storage is left as it
  // comes: pages a search never reaches are never touched.
  nBias = (nKept2 + 3) & ~1;
  const size_t nSlots = (static_cast<size_t>(nKept1) + static_cast<size_t>(nBias) + 2) / 2 + 1;
  aStore.reset(new int32_t[4 * nSlots]);
  for (size_t nParity = 0; nParity < 2; ++nParity)
  {
    pForward[nParity] = aStore.get() + nParity * nSlots;
    pBackward[nParity] = aStore.get() + (2 + nParity) * nSlots;
  }
}

void CLineMatcher::TScope::Borrow(const TScope& other)
{
  for (int nParity = 0; nParity < 2; ++nParity)
  {
    pForward[nParity] = other.pForward[nParity];
    pBackward[nParity] = other.pBackward[nParity];
  }
  nBias = other.nBias;
}

CLineMatcher::CLineMatcher(int64_t nParallelWork, int nMaxThreads)
  : m_nKept1(0), m_nKept2(0), m_nParallelWork(nParallelWork), m_nFreeThreads(ThreadsToUse(nMaxThreads) - 1)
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
  m_nKept1 = static_cast<int32_t>(m_aKept1.size());
  m_nKept2 = static_cast<int32_t>(m_aKept2.size());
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
  m_aKept1.clear();
  m_aKept2.clear();
  m_aLine1.clear();
  m_aLine2.clear();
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
      m_aKept1.push_back(pIds1[i]);
      m_aLine1.push_back(i);
    }
  }
  for (int32_t j = nFrom2; j < nTo2; ++j)
  {
    if (m_aSeen1[static_cast<size_t>(pIds2[j])])
    {
      m_aKept2.push_back(pIds2[j]);
      m_aLine2.push_back(j);
    }
  }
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
  const int32_t* a = m_aKept1.data();
  const int32_t* b = m_aKept2.data();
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
  s.a = m_aKept1.data();
  s.b = m_aKept2.data();
  for (int nParity = 0; nParity < 2; ++nParity)
  {
    s.pF[nParity] = scope.pForward[nParity];
    s.pB[nParity] = scope.pBackward[nParity];
  }
  s.nBias = scope.nBias;
  s.nXOff = nXOff;
  s.nXLim = nXLim;
  s.nYOff = nYOff;
  s.nYLim = nYLim;
  s.nDMin = nXOff - nYLim;
  s.nDMax = nXLim - nYOff;
  const int32_t nFMid = nXOff - nYOff;
  const int32_t nBMid = nXLim - nYLim;
  s.bOdd = ((nFMid - nBMid) & 1) != 0;
  s.nXMid = 0;
  s.nYMid = 0;
  s.nFMin = s.nFMax = nFMid;
  s.aFBand[0][0] = s.aFBand[0][1] = nFMid;
  s.nForwardVisits = 0;
  s.nForwardSteps.store(0, std::memory_order_relaxed);
  s.nBMin = s.nBMax = nBMid;
  s.aBBand[0][0] = s.aBBand[0][1] = nBMid;
  s.nBackwardVisits = 0;
  s.nBackwardSteps.store(0, std::memory_order_relaxed);
  s.bFound.store(false, std::memory_order_relaxed);
  s.F(nFMid) = nXOff;
  s.B(nBMid) = nXLim;

  for (int32_t nStep = 1;; ++nStep)
  {
    if (s.ForwardStep(nStep) || s.BackwardStep(nStep))
      break;
    // By the time this many diagonals were visited a step spans enough of
    // them to pay for handing steps between two threads.
    if (s.Visits() > m_nParallelWork && TakeThread())
    {
      s.nForwardSteps.store(nStep, std::memory_order_relaxed);
      s.nBackwardSteps.store(nStep, std::memory_order_relaxed);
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
    backward = std::thread([&s, nStep]() { s.RunBackward(nStep); });
  }
  catch (const std::system_error&)
  {
    for (;; ++nStep)
    {
      if (s.ForwardStep(nStep) || s.BackwardStep(nStep))
        return;
    }
  }
  s.RunForward(nStep);
  backward.join();
}

} // namespace VCM
} // namespace KOLVEX
