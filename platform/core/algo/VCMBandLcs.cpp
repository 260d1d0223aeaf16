#include "VCMBandLcs.h"

#include "VCMBitCount.h"

#include <algorithm>
#include <exception>
#include <thread>

namespace KOLVEX {
namespace VCM {

namespace {

// An id this frequent (a share of the first sequence's lines) updates the
// whole band from a mask of its own; a rarer one only the words it occurs
// in, which costs more per word but touches far fewer.
const int32_t DENSE_SHARE = 128;

inline uint64_t AddWithCarry(uint64_t x, uint64_t y, unsigned char& nCarry)
{
#if defined(__SIZEOF_INT128__)
  const unsigned __int128 nSum = static_cast<unsigned __int128>(x) + y + nCarry;
  nCarry = static_cast<unsigned char>(nSum >> 64);
  return static_cast<uint64_t>(nSum);
#else
  const uint64_t nPart = x + y;
  const uint64_t nSum = nPart + nCarry;
  nCarry = static_cast<unsigned char>((nPart < x) | (nSum < nPart));
  return nSum;
#endif
}

// A word without matches that a carry reaches: its lowest clear bit is set
// and the carry stops there, or it passes an all-ones word.
inline uint64_t CarryInto(uint64_t v, unsigned char& nCarry)
{
  return AddWithCarry(v, 0, nCarry) | v;
}

int32_t ZerosBelow(const std::vector<uint64_t>& aRow, int32_t n)
{
  int32_t nSet = 0;
  const size_t nFull = static_cast<size_t>(n) >> 6;
  for (size_t w = 0; w < nFull; ++w)
    nSet += BitCount(aRow[w]);
  if ((n & 63) != 0)
    nSet += BitCount(aRow[nFull] & ((uint64_t(1) << (n & 63)) - 1));
  return n - nSet;
}

bool Clear(const std::vector<uint64_t>& aRow, int32_t i)
{
  return ((aRow[static_cast<size_t>(i) >> 6] >> (i & 63)) & 1) == 0;
}

} // namespace

CBandLcs::CBandLcs(int32_t nIdCount, int32_t nMasksFrom)
  : m_aLocal(static_cast<size_t>(std::max(nIdCount, 0)), -1), m_nLocal(0), m_nMasksFrom(nMasksFrom)
{
}

int64_t CBandLcs::Split(const int32_t* a, int32_t n1, const int32_t* b, int32_t n2, int32_t nHalfWidth,
                        CThreadBudget* pThreads, int64_t nParallelWork, TSplit& split)
{
  m_nLocal = 0;
  for (int32_t i = 0; i < n1; ++i)
  {
    int32_t& nLocal = m_aLocal[static_cast<size_t>(a[i])];
    if (nLocal < 0)
      nLocal = m_nLocal++;
  }
  const int32_t nMid = n2 / 2;
  const int64_t nDelta = int64_t(n1) - n2;
  const int64_t nLow = std::min<int64_t>(0, nDelta) - nHalfWidth;
  const int64_t nHigh = std::max<int64_t>(0, nDelta) + nHalfWidth;

  // The pass up from the end is the pass down over both sequences read
  // backwards.
  auto up = [&]() {
    Prepare(m_up, a + n1 - 1, -1, n1);
    Sweep(m_up, b + n2 - 1, -1, n2 - nMid, nLow, nHigh, n1);
  };
  auto down = [&]() {
    Prepare(m_down, a, 1, n1);
    Sweep(m_down, b, 1, nMid, nLow, nHigh, n1);
  };
  std::exception_ptr pFailure;
  if (pThreads != nullptr && Work(n1, n2, nHalfWidth) > nParallelWork && pThreads->Take())
  {
    std::thread worker;
    try
    {
      worker = std::thread([&]() {
        try
        {
          up();
        }
        catch (...)
        {
          pFailure = std::current_exception();
        }
      });
    }
    catch (...)
    {
      pThreads->Return();
      pThreads = nullptr;
    }
    if (pThreads != nullptr)
    {
      try
      {
        down();
      }
      catch (...)
      {
        worker.join();
        pThreads->Return();
        throw;
      }
      worker.join();
      pThreads->Return();
    }
    else
    {
      down();
      up();
    }
  }
  else
  {
    down();
    up();
  }
  for (int32_t i = 0; i < n1; ++i)
    m_aLocal[static_cast<size_t>(a[i])] = -1;
  if (pFailure)
    std::rethrow_exception(pFailure);

  split.nY = nMid;
  const int32_t nLength = Crossing(m_down, m_up, n1, split);
  return int64_t(n1) + n2 - 2 * int64_t(nLength);
}

// Positions of each id in ascending order, and masks for the frequent ones;
// line i is a[i * nStep].
void CBandLcs::Prepare(TPass& pass, const int32_t* a, ptrdiff_t nStep, int32_t n1) const
{
  auto line = [a, nStep](int32_t i) { return a[i * nStep]; };
  const size_t nLocal = static_cast<size_t>(m_nLocal);
  pass.aStart.assign(nLocal + 1, 0);
  for (int32_t i = 0; i < n1; ++i)
    ++pass.aStart[static_cast<size_t>(m_aLocal[static_cast<size_t>(line(i))]) + 1];
  for (size_t l = 0; l < nLocal; ++l)
    pass.aStart[l + 1] += pass.aStart[l];
  pass.aCursor.assign(pass.aStart.begin(), pass.aStart.end() - 1);
  pass.aAt.resize(static_cast<size_t>(n1));
  for (int32_t i = 0; i < n1; ++i)
    pass.aAt[static_cast<size_t>(pass.aCursor[static_cast<size_t>(m_aLocal[static_cast<size_t>(line(i))])]++)] = i;

  const size_t nWords = (static_cast<size_t>(n1) + 63) / 64;
  const int32_t nDenseFrom = m_nMasksFrom > 0 ? m_nMasksFrom : std::max(2, n1 / DENSE_SHARE);
  pass.aMaskOf.assign(nLocal, -1);
  int32_t nMasks = 0;
  for (size_t l = 0; l < nLocal; ++l)
  {
    if (pass.aStart[l + 1] - pass.aStart[l] >= nDenseFrom)
      pass.aMaskOf[l] = nMasks++;
  }
  pass.aMasks.assign(static_cast<size_t>(nMasks) * nWords, 0);
  for (int32_t i = 0; i < n1; ++i)
  {
    const int32_t nMask = pass.aMaskOf[static_cast<size_t>(m_aLocal[static_cast<size_t>(line(i))])];
    if (nMask >= 0)
      pass.aMasks[static_cast<size_t>(nMask) * nWords + (static_cast<size_t>(i) >> 6)] |= uint64_t(1) << (i & 63);
  }
}

// Rows b[0], b[nStep], ... (nRows) over the first sequence, row j matching
// only in the words that
// hold columns j + nLow to j + nHigh. Words outside a row's window keep
// their bits, which is the recurrence with the matches there left out: the
// row below the window takes no carry in, and one carried out of it would
// pass through words still all ones, as no earlier window reached them.
void CBandLcs::Sweep(TPass& pass, const int32_t* b, ptrdiff_t nStep, int32_t nRows, int64_t nLow, int64_t nHigh,
                     int32_t n1) const
{
  const size_t nWords = (static_cast<size_t>(n1) + 63) / 64;
  pass.aRow.assign(nWords, ~uint64_t(0));
  pass.aCursor.assign(pass.aStart.begin(), pass.aStart.end() - 1);
  uint64_t* pRow = pass.aRow.data();
  // No word above this one holds a clear bit (the rows start all ones).
  ptrdiff_t nTopClear = -1;
  for (int32_t j = 0; j < nRows; ++j)
  {
    const int32_t nLocal = m_aLocal[static_cast<size_t>(b[j * nStep])];
    if (nLocal < 0)
      continue;
    const int64_t nFrom = std::max<int64_t>(0, j + nLow);
    const int64_t nTo = std::min<int64_t>(n1 - 1, j + nHigh);
    if (nFrom > nTo)
      continue;
    const size_t nFirst = static_cast<size_t>(nFrom) >> 6;
    const size_t nLast = static_cast<size_t>(nTo) >> 6;
    const int32_t nMask = pass.aMaskOf[static_cast<size_t>(nLocal)];
    if (nMask >= 0)
      SweepDense(pRow, pass.aMasks.data() + static_cast<size_t>(nMask) * nWords, nFirst, nLast, nTopClear);
    else
      SweepSparse(pRow, pass.aAt.data(), pass.aAt.data() + pass.aStart[static_cast<size_t>(nLocal) + 1],
                  pass.aCursor[static_cast<size_t>(nLocal)], nFirst, nLast, nTopClear);
  }
}

// V' = (V + (V & M)) | (V & ~M) over the words nFirst to nLast.
void CBandLcs::SweepDense(uint64_t* pRow, const uint64_t* pMask, size_t nFirst, size_t nLast, ptrdiff_t& nTopClear)
{
  unsigned char nCarry = 0;
  ptrdiff_t nTop = nTopClear;
  for (size_t w = nFirst; w <= nLast; ++w)
  {
    const uint64_t v = pRow[w];
    const uint64_t m = pMask[w];
    const uint64_t t = AddWithCarry(v, v & m, nCarry) | (v & ~m);
    pRow[w] = t;
    nTop = t != ~uint64_t(0) ? static_cast<ptrdiff_t>(w) : nTop;
  }
  nTopClear = std::max(nTopClear, nTop);
}

// The same where M has bits only at the positions pAt[nCursor...] (ascending,
// up to pEnd): a word without one and without a carry coming in stays, and
// so does an all-ones word a carry passes through. A carry is followed
// word by word only up to the last word that holds a clear bit; above it,
// it goes on to the next word with a match, or out of the window.
void CBandLcs::SweepSparse(uint64_t* pRow, const int32_t* pAt, const int32_t* pEnd, int32_t& nCursor,
                           size_t nFirst, size_t nLast, ptrdiff_t& nTopClear)
{
  const int32_t* p = pAt + nCursor;
  const int64_t nBegin = static_cast<int64_t>(nFirst) * 64;
  while (p < pEnd && *p < nBegin)
    ++p;
  nCursor = static_cast<int32_t>(p - pAt);
  const int64_t nStop = static_cast<int64_t>(nLast + 1) * 64;
  unsigned char nCarry = 0;
  size_t w = nFirst;
  ptrdiff_t nTop = nTopClear;
  auto carry = [&](size_t nUpTo) {
    const size_t nClearEnd = std::min(nUpTo, static_cast<size_t>(nTop + 1));
    for (; nCarry != 0 && w < nClearEnd; ++w)
      pRow[w] = CarryInto(pRow[w], nCarry);
  };
  while (p < pEnd && *p < nStop)
  {
    const size_t nWord = static_cast<size_t>(*p) >> 6;
    if (w < nWord)
    {
      carry(nWord);
      w = nWord;
    }
    uint64_t m = 0;
    while (p < pEnd && (static_cast<size_t>(*p) >> 6) == nWord)
      m |= uint64_t(1) << (*p++ & 63);
    const uint64_t v = pRow[w];
    const uint64_t t = AddWithCarry(v, v & m, nCarry) | (v & ~m);
    pRow[w] = t;
    nTop = t != ~uint64_t(0) ? std::max(nTop, static_cast<ptrdiff_t>(w)) : nTop;
    ++w;
  }
  carry(nLast + 1);
  nTopClear = nTop;
}

// The column where the row down and the row up add to the most (the first
// such); returns that length.
int32_t CBandLcs::Crossing(const TPass& down, const TPass& up, int32_t n1, TSplit& split)
{
  int32_t nDown = 0;
  int32_t nUp = ZerosBelow(up.aRow, n1);
  int32_t nBest = -1;
  for (int32_t c = 0;; ++c)
  {
    if (nDown + nUp > nBest)
    {
      nBest = nDown + nUp;
      split.nX = c;
      split.nLength1 = nDown;
      split.nLength2 = nUp;
    }
    if (c == n1)
      break;
    nDown += Clear(down.aRow, c) ? 1 : 0;
    nUp -= Clear(up.aRow, n1 - 1 - c) ? 1 : 0;
  }
  return nBest;
}

} // namespace VCM
} // namespace KOLVEX
