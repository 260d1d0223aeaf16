#include "VCMLineMatcher.h"

#include "VCMRunShares.h"

#include <algorithm>
#include <exception>
#include <thread>

namespace KOLVEX {
namespace VCM {

namespace {

// More threads than this rarely help: the halves of a split shrink fast.
const int MOST_THREADS = 8;

// A box whose edits are more than this share of its longer side costs the
// diagonal search more than the band (the square of the edits against the
// lines times the edits over 64, twice over for the halves).
const int64_t BAND_EDIT_SHARE = 16;
// Where the edits are not known, the diagonal search of a long box gives up
// for the band once each side has gone this share of the box's longer side
// in edits (about its square in diagonals): by then the band costs less
// than going on.
const int64_t BAND_GIVE_UP_SHARE = 64;
const bool BAND_HALVES_PARALLEL = false;

int ThreadsToUse(int nMaxThreads)
{
  if (nMaxThreads < 0)
  {
    nMaxThreads = static_cast<int>(std::min<unsigned int>(CoreCount(), MOST_THREADS));
  }
  return std::max(nMaxThreads, 1);
}

} // namespace

CLineMatcher::CLineMatcher(int64_t nParallelWork, int nMaxThreads, CDiagonalSweep::TLanes nLanes,
                           int64_t nBitRowsFrom, int64_t nBandFrom)
  : m_sweep(nLanes), m_plainSweep(CDiagonalSweep::LANES_PLAIN), m_nKept1(0), m_nKept2(0),
    m_nParallelWork(nParallelWork), m_nBitRowsFrom(nBitRowsFrom), m_nBandFrom(nBandFrom), m_nIdCount(0),
    m_nStepsInStep(INT32_MAX), m_threads(ThreadsToUse(nMaxThreads) - 1)
{
}

void CLineMatcher::Match(const int32_t* pIds1, int32_t n1, const int32_t* pIds2, int32_t n2,
                         int32_t nIdCount, std::vector<TMatchRun>& aRuns)
{
  aRuns.clear();
  m_nIdCount = nIdCount;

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
    scope.own.Cover(m_nKept1, m_nKept2);
    scope.pStore = &scope.own;
    scope.pRuns = &aRuns;
    Compare(scope, 0, m_nKept1, 0, m_nKept2);
  }

  if (nSuffix > 0)
    AddMatch(aRuns, n1 - nSuffix, n2 - nSuffix, nSuffix);
  aRuns.push_back(TMatchRun{n1, n2, 0});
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
  // One byte per id, a bit per file: the table is read at random, so the
  // smaller it is the more of it stays in the cache. Each line is written
  // and counted only if kept, without a branch that would go either way.
  const uint8_t IN_1 = 1;
  const uint8_t IN_2 = 2;
  const size_t n1 = static_cast<size_t>(nTo1 - nFrom1);
  const size_t n2 = static_cast<size_t>(nTo2 - nFrom2);
  m_aSeen.assign(static_cast<size_t>(nIdCount), 0);
  for (int32_t i = nFrom1; i < nTo1; ++i)
    m_aSeen[static_cast<size_t>(pIds1[i])] |= IN_1;
  m_aKept.resize(n1 + n2);
  m_aLine1.resize(n1);
  m_aLine2.resize(n2);
  // The second file's lines once its ids are marked, behind room for all of
  // the first file's; moved up to them below.
  int32_t* const pKept2 = m_aKept.data() + n1;
  size_t nKept2 = 0;
  for (int32_t j = nFrom2; j < nTo2; ++j)
  {
    const int32_t nId = pIds2[j];
    uint8_t& nSeen = m_aSeen[static_cast<size_t>(nId)];
    nSeen |= IN_2;
    pKept2[nKept2] = nId;
    m_aLine2[nKept2] = j;
    nKept2 += nSeen & IN_1;
  }
  size_t nKept1 = 0;
  for (int32_t i = nFrom1; i < nTo1; ++i)
  {
    const int32_t nId = pIds1[i];
    m_aKept[nKept1] = nId;
    m_aLine1[nKept1] = i;
    nKept1 += (m_aSeen[static_cast<size_t>(nId)] & IN_2) / IN_2;
  }
  std::copy(pKept2, pKept2 + nKept2, m_aKept.begin() + static_cast<ptrdiff_t>(nKept1));
  m_aKept.resize(nKept1 + nKept2);
  m_aLine1.resize(nKept1);
  m_aLine2.resize(nKept2);
  m_nKept1 = static_cast<int32_t>(nKept1);
  m_nKept2 = static_cast<int32_t>(nKept2);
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
void CLineMatcher::Compare(TScope& scope, int32_t nXOff, int32_t nXLim, int32_t nYOff, int32_t nYLim,
                           int64_t nEdits)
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

  if (nXOff < nXLim && nYOff < nYLim && nYLim - nYOff >= 2 &&
      CBitRowLcs::Words(nXLim - nXOff, nYLim - nYOff) >= m_nBandFrom)
    CompareLong(scope, nXOff, nXLim, nYOff, nYLim, nEdits);
  else if (nXOff < nXLim && nYOff < nYLim)
  {
    const int64_t nWords = CBitRowLcs::Words(nXLim - nXOff, nYLim - nYOff);
    const bool bBitRows = nWords >= m_nBitRowsFrom && nWords <= BIT_ROWS_MOST;
    int32_t nXMid = 0;
    int32_t nYMid = 0;
    int64_t nVisits = FindMiddle(scope, nXOff, nXLim, nYOff, nYLim, nXMid, nYMid, bBitRows ? 2 * nWords : INT64_MAX);
    if (nVisits < 0)
      MatchByBitRows(scope, nXOff, nXLim, nYOff, nYLim);
    else
    {
      // The halves cost about half the whole together: worth a thread only
      // where the whole was long.
      CompareHalves(scope, nXOff, nXMid, nXLim, nYOff, nYMid, nYLim, nVisits > m_nParallelWork);
    }
  }
  AddKeptMatches(scope, nXLim, nYLim, nTail);
}

// A box long enough for the band, its first and last lines differing: the
// band where the edits are known and dense, else the middle snake, which
// gives up for the band when the edits are not known and turn out dense.
void CLineMatcher::CompareLong(TScope& scope, int32_t nXOff, int32_t nXLim, int32_t nYOff, int32_t nYLim,
                               int64_t nEdits)
{
  const int32_t nX = nXLim - nXOff;
  const int32_t nY = nYLim - nYOff;
  const int64_t nSide = std::max(nX, nY);
  if (nEdits >= 0 && nEdits * BAND_EDIT_SHARE >= nSide)
  {
    SplitByBand(scope, nXOff, nXLim, nYOff, nYLim, CBandLcs::HalfWidthFor(nEdits, nX, nY));
    return;
  }
  const int32_t nReach = static_cast<int32_t>(std::max<int64_t>(nSide / BAND_GIVE_UP_SHARE, 1));
  int32_t nXMid = 0;
  int32_t nYMid = 0;
  // The search went nReach edits out from either corner without meeting,
  // over nLines lines: the box has at least twice as many, and about as many
  // as that rate over the whole box gives. Fewer than the band pays for:
  // the search goes on.
  int64_t nRate = 0;
  auto goOn = [&](int64_t nLines) {
    nRate = 2 * int64_t(nReach) * (int64_t(nX) + nY) / std::max<int64_t>(nLines, 1);
    return nRate * BAND_EDIT_SHARE < nSide;
  };
  const int64_t nVisits = FindMiddle(scope, nXOff, nXLim, nYOff, nYLim, nXMid, nYMid, INT64_MAX,
                                     nEdits >= 0 ? INT32_MAX : nReach, goOn);
  if (nVisits >= 0)
    CompareHalves(scope, nXOff, nXMid, nXLim, nYOff, nYMid, nYLim, nVisits > m_nParallelWork);
  else
  {
    // A band an eighth wider than the rate gives most often proves the
    // first split; one too narrow still bounds the next.
    const int64_t nGuess = std::max<int64_t>(nRate + nRate / 8, 2 * int64_t(nReach));
    SplitByBand(scope, nXOff, nXLim, nYOff, nYLim,
                std::max<int32_t>(CBandLcs::HalfWidthFor(std::min<int64_t>(nGuess, int64_t(nX) + nY), nX, nY), 1));
  }
}

// Splits at the box's middle row where the band proves a longest path
// crosses it, widening the band until it does: a split it cannot prove is
// still a common subsequence, so its edits bound the box's, and a band of
// half their slack proves the next. The halves' edits are then known.
void CLineMatcher::SplitByBand(TScope& scope, int32_t nXOff, int32_t nXLim, int32_t nYOff, int32_t nYLim,
                               int32_t nHalfWidth)
{
  if (!scope.pBand)
    scope.pBand.reset(new CBandLcs(m_nIdCount));
  const int32_t nX = nXLim - nXOff;
  const int32_t nY = nYLim - nYOff;
  const int32_t* a = m_aKept.data() + nXOff;
  const int32_t* b = m_aKept.data() + m_nKept1 + nYOff;
  CBandLcs::TSplit split;
  for (;;)
  {
    const int64_t nFound = scope.pBand->Split(a, nX, b, nY, nHalfWidth, &m_threads, m_nParallelWork, split);
    if (CBandLcs::Proves(nFound, nX, nY, nHalfWidth))
      break;
    const int32_t nProven = CBandLcs::HalfWidthFor(nFound, nX, nY);
    nHalfWidth = nProven <= 4 * int64_t(nHalfWidth) ? nProven : 4 * nHalfWidth;
  }
  const int64_t nEdits1 = int64_t(split.nX) + split.nY - 2 * int64_t(split.nLength1);
  const int64_t nEdits2 = int64_t(nX - split.nX) + (nY - split.nY) - 2 * int64_t(split.nLength2);
  CompareHalves(scope, nXOff, nXOff + split.nX, nXLim, nYOff, nYOff + split.nY, nYLim, BAND_HALVES_PARALLEL,
                nEdits1, nEdits2);
}

// The first half goes to a thread of its own with its own diagonals and runs;
// the second stays here with a list of its own, so both lists join in order.
void CLineMatcher::CompareHalves(TScope& scope, int32_t nXOff, int32_t nXMid, int32_t nXLim, int32_t nYOff,
                                 int32_t nYMid, int32_t nYLim, bool bParallel, int64_t nEdits1, int64_t nEdits2)
{
  if (!bParallel || !m_threads.Take())
  {
    Compare(scope, nXOff, nXMid, nYOff, nYMid, nEdits1);
    Compare(scope, nXMid, nXLim, nYMid, nYLim, nEdits2);
    return;
  }
  std::vector<TMatchRun> aFirst;
  std::vector<TMatchRun> aSecond;
  TScope first;
  std::exception_ptr pFailure;
  std::thread worker;
  try
  {
    first.own.Cover(m_nKept1, m_nKept2);
    first.pStore = &first.own;
    first.pRuns = &aFirst;
    worker = std::thread([&]() {
      try
      {
        Compare(first, nXOff, nXMid, nYOff, nYMid, nEdits1);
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
    m_threads.Return();
    Compare(scope, nXOff, nXMid, nYOff, nYMid, nEdits1);
    Compare(scope, nXMid, nXLim, nYMid, nYLim, nEdits2);
    return;
  }
  TScope second;
  second.pStore = scope.pStore;
  second.pRuns = &aSecond;
  try
  {
    Compare(second, nXMid, nXLim, nYMid, nYLim, nEdits2);
  }
  catch (...)
  {
    worker.join();
    m_threads.Return();
    throw;
  }
  worker.join();
  m_threads.Return();
  if (pFailure)
    std::rethrow_exception(pFailure);
  for (const TMatchRun& run : aFirst)
    AddMatch(*scope.pRuns, run.nStart1, run.nStart2, run.nLength);
  for (const TMatchRun& run : aSecond)
    AddMatch(*scope.pRuns, run.nStart1, run.nStart2, run.nLength);
}

void CLineMatcher::MatchByBitRows(TScope& scope, int32_t nXOff, int32_t nXLim, int32_t nYOff, int32_t nYLim)
{
  if (!scope.pBitRows)
    scope.pBitRows.reset(new CBitRowLcs());
  scope.pBitRows->Match(m_aKept.data() + nXOff, nXLim - nXOff, m_aKept.data() + m_nKept1 + nYOff, nYLim - nYOff,
                        scope.aBoxRuns);
  for (const TMatchRun& run : scope.aBoxRuns)
    AddKeptMatches(scope, nXOff + run.nStart1, nYOff + run.nStart2, run.nLength);
}

// A point on a shortest edit path from (nXOff, nYOff) to (nXLim, nYLim), see
// CSnakeSearch. Returns the diagonals visited.
int64_t CLineMatcher::FindMiddle(TScope& scope, int32_t nXOff, int32_t nXLim, int32_t nYOff, int32_t nYLim,
                                 int32_t& nXMid, int32_t& nYMid, int64_t nGiveUpAfter, int32_t nMostSteps,
                                 const std::function<bool(int64_t)>& goOn)
{
  CSnakeSearch::TLines lines;
  // The wide sweeps index both files' lines as one array in 32 bits.
  lines.pSweep = int64_t(m_nKept1) + m_nKept2 <= INT32_MAX ? &m_sweep : &m_plainSweep;
  lines.a = m_aKept.data();
  lines.b = m_aKept.data() + m_nKept1;
  lines.nParallelWork = m_nParallelWork;
  lines.pThreads = &m_threads;
  lines.nStepsInStep = m_nStepsInStep;
  CSnakeSearch search(lines, *scope.pStore, nXOff, nXLim, nYOff, nYLim);
  const int64_t nVisits = search.Find(nXMid, nYMid, nGiveUpAfter, nMostSteps);
  if (nVisits < 0 && goOn && goOn(search.Reach()))
    return search.Find(nXMid, nYMid);
  return nVisits;
}

} // namespace VCM
} // namespace KOLVEX
