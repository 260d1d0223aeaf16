#include "VCMSnakeSearch.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

namespace KOLVEX {
namespace VCM {

namespace {

// How long a wait spins before the waiting thread sleeps: about what a
// sleep and the wake-up after it cost together, so a wait never costs more
// than twice the least it could. A shorter spin loses more: once a step takes
// longer than the spin, every wait ends in sleep and the thread that wakes
// the sleeper pays a system call each step too. Turns between looks at the
// clock.
const std::chrono::microseconds SPIN_TIME(50);
const int SPIN_TURNS_PER_LOOK = 32;
// Waits of one side that may end in sleep before the search goes on on one
// thread: each costs both threads a system call and the sleeper its wake-up,
// more than the step it waits for; a processor busy with other work keeps
// making them.
const int SLEEPS_BEFORE_ALONE = 8;
// Slots a sweep's block of lanes may reach beyond the band, and slots on a
// cache line.
const size_t SWEEP_MARGIN = 16;
const size_t LINE_SLOTS = 16;

inline void Pause()
{
#if defined(__x86_64__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

} // namespace

void CSnakeSearch::TStore::Cover(int32_t nKept1, int32_t nKept2)
{
  // Every slot is written before it is read, so the storage is left as it
  // comes: pages a search never reaches are never touched. A sweep's blocks
  // of lanes start at slots that are multiples of their width, each block
  // on cache lines of its own, the first and last masked beyond the band:
  // the margins keep their addresses inside the block.
  nBias = (nKept2 + 3) & ~1;
  const size_t nSlots = (static_cast<size_t>(nKept1) + static_cast<size_t>(nBias) + 2) / 2 + 1;
  const size_t nSpan = (nSlots + 2 * SWEEP_MARGIN + LINE_SLOTS - 1) / LINE_SLOTS * LINE_SLOTS;
  nAhead = static_cast<ptrdiff_t>(nSpan);
  // A 16-lane sweep lists up to every slot and writes whole vectors, an
  // 8-lane one notes two entries per block.
  const size_t nPutOff = nSlots + 32;
  aBlock.reset(new int32_t[2 * 2 * 3 * nSpan + 2 * nPutOff + LINE_SLOTS]);
  const uintptr_t nLine = LINE_SLOTS * sizeof(int32_t);
  const uintptr_t nStart = reinterpret_cast<uintptr_t>(aBlock.get());
  int32_t* pNext = reinterpret_cast<int32_t*>((nStart + nLine - 1) & ~(nLine - 1));
  for (int nSide = 0; nSide < 2; ++nSide)
  {
    for (int nParity = 0; nParity < 2; ++nParity, pNext += 3 * nSpan)
      apDiagonals[nSide][nParity] = pNext + SWEEP_MARGIN;
  }
  for (int nSide = 0; nSide < 2; ++nSide, pNext += nPutOff)
    apPutOff[nSide] = pNext;
}

CSnakeSearch::CSnakeSearch(const TLines& lines, const TStore& store, int32_t nXOff, int32_t nXLim, int32_t nYOff,
                           int32_t nYLim)
  : m_lines(lines), m_nAhead(store.nAhead), m_nBias(store.nBias), m_nXOff(nXOff), m_nXLim(nXLim), m_nYOff(nYOff),
    m_nYLim(nYLim), m_nDMin(nXOff - nYLim), m_nDMax(nXLim - nYOff),
    m_bOdd(((nXOff - nYOff - (nXLim - nYLim)) & 1) != 0), m_nMostSteps(INT32_MAX), m_nNextStep(1),
    m_nXMid(0), m_nYMid(0)
{
  Start(m_forward, 0, store, nXOff - nYOff, nXOff, lines.a[nXOff], lines.b[nYOff]);
  Start(m_backward, 1, store, nXLim - nYLim, nXLim, lines.a[nXLim - 1], lines.b[nYLim - 1]);
  m_bFound.store(false, std::memory_order_relaxed);
  m_bAlone.store(false, std::memory_order_relaxed);
  m_nSleepers.store(0, std::memory_order_relaxed);
}

// A side starts from its corner on diagonal d, reaching x, with the lines
// ahead of the corner.
void CSnakeSearch::Start(TSide& side, int nSide, const TStore& store, int32_t d, int32_t x, int32_t nIdA,
                         int32_t nIdB)
{
  side.p[0] = store.apDiagonals[nSide][0];
  side.p[1] = store.apDiagonals[nSide][1];
  side.pPutOff = store.apPutOff[nSide];
  side.nMin = side.nMax = d;
  side.aBand[0][0] = side.aBand[0][1] = d;
  side.nVisits = 0;
  side.nSteps.store(0, std::memory_order_relaxed);
  int32_t* pSlot = Slot(side, d);
  pSlot[0] = x;
  pSlot[m_nAhead] = nIdA;
  pSlot[2 * m_nAhead] = nIdB;
}

int64_t CSnakeSearch::Find(int32_t& nXMid, int32_t& nYMid, int64_t nGiveUpAfter, int32_t nMostSteps)
{
  m_nMostSteps = nMostSteps;
  for (int32_t nStep = m_nNextStep;; ++nStep)
  {
    m_nNextStep = nStep;
    if (nStep > m_nMostSteps)
      return -1;
    if (Step<true>(nStep) || Step<false>(nStep))
      break;
    if (Visits() > nGiveUpAfter)
    {
      m_nNextStep = nStep + 1;
      return -1;
    }
    // By the time this many diagonals were visited a step spans enough of
    // them to pay for handing steps between two threads. A search that may
    // still give up on its visits stays on this one, so that whether it
    // does never depends on the threads; its steps are the same on two.
    if (nGiveUpAfter == INT64_MAX && Visits() > m_lines.nParallelWork && m_lines.pThreads->Take())
    {
      const bool bMet = InStep(nStep + 1);
      m_lines.pThreads->Return();
      if (!bMet)
      {
        m_nNextStep = m_nMostSteps + 1;
        return -1;
      }
      break;
    }
  }
  nXMid = m_nXMid;
  nYMid = m_nYMid;
  return Visits();
}

int64_t CSnakeSearch::Reach() const
{
  int64_t nForward = 0;
  int64_t nBackward = 0;
  for (int32_t d = m_forward.nMin; d <= m_forward.nMax; d += 2)
  {
    const int64_t x = *Slot(const_cast<TSide&>(m_forward), d);
    nForward = std::max(nForward, 2 * x - d - (int64_t(m_nXOff) + m_nYOff));
  }
  for (int32_t d = m_backward.nMin; d <= m_backward.nMax; d += 2)
  {
    const int64_t x = *Slot(const_cast<TSide&>(m_backward), d);
    nBackward = std::max(nBackward, int64_t(m_nXLim) + m_nYLim - (2 * x - d));
  }
  return nForward + nBackward;
}

// One more edit on one side: the band of diagonals widens by one each side
// while it stays inside the box, otherwise it keeps its parity by narrowing.
// The slot just outside holds a value that loses every choice. With an odd
// distance between the corners the forward side finds the middle, against
// the backward band of the step before; with an even one the backward side,
// against the forward band of the same step.
template <bool bForward>
bool CSnakeSearch::Step(int32_t nStep)
{
  TSide& own = bForward ? m_forward : m_backward;
  const TSide& other = bForward ? m_backward : m_forward;
  const int32_t nOutside = bForward ? -1 : INT_MAX;
  if (own.nMin > m_nDMin)
    *Slot(own, --own.nMin - 1) = nOutside;
  else
    ++own.nMin;
  if (own.nMax < m_nDMax)
    *Slot(own, ++own.nMax + 1) = nOutside;
  else
    --own.nMax;
  // Only the side that checks may read the other's band: the other side
  // may be writing it.
  const bool bChecks = bForward == m_bOdd;
  const int32_t* pOtherBand = bChecks ? other.aBand[(bForward ? nStep - 1 : nStep) & 1] : nullptr;
  const CDiagonalSweep::TBand band =
    Band(own, other, pOtherBand, bForward ? m_nXLim : m_nXOff, bForward ? m_nYLim : m_nYOff);
  int32_t x = 0;
  const int32_t k = bForward ? m_lines.pSweep->Forward(band, x) : m_lines.pSweep->Backward(band, x);
  if (k >= band.kLow)
  {
    m_nXMid = x;
    m_nYMid = x - (2 * k + band.nDiagonalAt0);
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
CDiagonalSweep::TBand CSnakeSearch::Band(const TSide& own, const TSide& other, const int32_t* pOtherBand,
                                         int32_t nXBound, int32_t nYBound) const
{
  const int32_t nParity = own.nMax & 1;
  CDiagonalSweep::TBand band;
  band.pA = m_lines.a;
  band.pB = m_lines.b;
  band.pNearLow = own.p[1 - nParity] + nParity - 1;
  band.pOwn = own.p[nParity];
  band.nAhead = m_nAhead;
  band.pPutOff = own.pPutOff;
  band.pOther = other.p[nParity];
  band.kLow = (own.nMin + m_nBias) >> 1;
  band.kHigh = (own.nMax + m_nBias) >> 1;
  band.nDiagonalAt0 = nParity - m_nBias;
  band.nXBound = nXBound;
  band.nYBound = nYBound;
  band.nOtherMin = pOtherBand ? pOtherBand[0] : 0;
  band.nOtherMax = pOtherBand ? pOtherBand[1] : -1;
  return band;
}

// Each side runs ahead of the other exactly as far as it neither reads a
// band or diagonals the other has not left yet nor overwrites ones the
// other's check still reads. So the pair takes the steps one thread would
// take and finds the same middle. Returns the step this side takes next
// where the search goes on on one thread.
template <bool bForward>
int32_t CSnakeSearch::Run(int32_t nStep)
{
  TSide& own = bForward ? m_forward : m_backward;
  const TSide& other = bForward ? m_backward : m_forward;
  int nSleeps = 0;
  for (int32_t nTaken = 0;; ++nStep, ++nTaken)
  {
    if (nStep > m_nMostSteps)
      return nStep;
    const int32_t nAfter = m_bOdd ? nStep - 1 : bForward ? nStep - 2 : nStep;
    if (Await([this, &other, nAfter]() {
          return other.nSteps.load() >= nAfter || m_bFound.load() || m_bAlone.load();
        }))
      ++nSleeps;
    if (m_bFound.load() || m_bAlone.load())
      return nStep;
    if (nSleeps > SLEEPS_BEFORE_ALONE || nTaken >= m_lines.nStepsInStep)
    {
      m_bAlone.store(true);
      Wake();
      return nStep;
    }
    const bool bMet = Step<bForward>(nStep);
    if (bMet)
      m_bFound.store(true);
    else
      own.nSteps.store(nStep);
    Wake();
    if (bMet)
      return nStep;
  }
}

// The backward side on a second thread from nStep on, the forward side here;
// whether the sides met within the steps allowed.
bool CSnakeSearch::InStep(int32_t nStep)
{
  m_forward.nSteps.store(nStep - 1, std::memory_order_relaxed);
  m_backward.nSteps.store(nStep - 1, std::memory_order_relaxed);
  int32_t nBackwardStep = nStep;
  std::thread backward;
  try
  {
    backward = std::thread([this, nStep, &nBackwardStep]() { nBackwardStep = Run<false>(nStep); });
  }
  catch (...)
  {
    return AloneFrom(nStep, nStep);
  }
  const int32_t nForwardStep = Run<true>(nStep);
  backward.join();
  if (m_bFound.load())
    return true;
  return m_bAlone.load() && AloneFrom(nForwardStep, nBackwardStep);
}

// Goes on from the steps each side takes next, in the order of one thread:
// forward before backward at the same step. Steps the sides took on their
// threads out of that order read and wrote nothing the other's steps in
// between did, so the search is where one thread would have it.
bool CSnakeSearch::AloneFrom(int32_t nForwardStep, int32_t nBackwardStep)
{
  for (;;)
  {
    if (nForwardStep <= nBackwardStep)
    {
      if (nForwardStep > m_nMostSteps)
        return false;
      if (Step<true>(nForwardStep++))
        return true;
    }
    else if (Step<false>(nBackwardStep++))
      return true;
  }
}

// Spins for SPIN_TIME, then sleeps: a thread that only yielded could keep
// the core the thread it waits for needs, while the wake-up of a sleeper goes
// to an idle core. Returns whether the wait ended in sleep.
template <typename TReady>
bool CSnakeSearch::Await(TReady ready)
{
  if (ready())
    return false;
  const std::chrono::steady_clock::time_point until = std::chrono::steady_clock::now() + SPIN_TIME;
  do
  {
    for (int nTurns = 0; nTurns < SPIN_TURNS_PER_LOOK; ++nTurns)
    {
      if (ready())
        return false;
      Pause();
    }
  } while (std::chrono::steady_clock::now() < until);
  std::unique_lock<std::mutex> lock(m_wakeLock);
  m_nSleepers.fetch_add(1);
  while (!ready())
    m_wake.wait(lock);
  m_nSleepers.fetch_sub(1);
  return true;
}

// After any change a thread may wait for: the sleeper counted itself before
// it looked again at what it waits for, the change came before this look at
// the sleepers, so one of the two sees the other.
void CSnakeSearch::Wake()
{
  if (m_nSleepers.load() == 0)
    return;
  std::lock_guard<std::mutex> lock(m_wakeLock);
  m_wake.notify_all();
}

} // namespace VCM
} // namespace KOLVEX
