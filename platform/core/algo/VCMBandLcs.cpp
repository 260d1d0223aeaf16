#include "VCMBandLcs.h"

#include "VCMBitCount.h"

#include <algorithm>
#include <exception>
#include <thread>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace KOLVEX {
namespace VCM {

namespace {

// An id this frequent (a share of the first sequence's lines) updates the
// whole band from a mask of its own; a rarer one only the words it occurs
// in, which costs more per word but touches far fewer.
const int32_t DENSE_SHARE = 128;

// *pOut = x + y + nCarry, the carry out in nCarry. Written to memory, which
// the compiler keeps as one chain of add-with-carry instructions.
inline void AddWithCarry(uint64_t x, uint64_t y, unsigned char& nCarry, uint64_t* pOut)
{
#if defined(__x86_64__)
  nCarry = _addcarry_u64(nCarry, x, y, reinterpret_cast<unsigned long long*>(pOut));
#else
  const uint64_t nPart = x + y;
  const uint64_t nSum = nPart + nCarry;
  nCarry = static_cast<unsigned char>((nPart < x) | (nSum < nPart));
  *pOut = nSum;
#endif
}

// V' = (V + (V & M)) | (V & ~M) for one word.
inline uint64_t Step(uint64_t* pWord, uint64_t m, unsigned char& nCarry)
{
  const uint64_t v = *pWord;
  AddWithCarry(v, v & m, nCarry, pWord);
  return *pWord |= v & ~m;
}

// A word without matches that a carry reaches: its lowest clear bit is set
// and the carry stops there, or it passes an all-ones word.
inline void CarryInto(uint64_t* pWord, unsigned char& nCarry)
{
  Step(pWord, 0, nCarry);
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

// Runs first here and second on a thread of its own when pThreads gives one,
// else one after the other; the first failure is passed on once both ended.
template <class F, class G>
void RunBoth(F first, G second, CThreadBudget* pThreads)
{
  std::thread worker;
  std::exception_ptr pFailure;
  if (pThreads != nullptr && pThreads->Take())
  {
    try
    {
      worker = std::thread([&]() {
        try
        {
          second();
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
    }
  }
  if (!worker.joinable())
  {
    first();
    second();
    return;
  }
  try
  {
    first();
  }
  catch (...)
  {
    worker.join();
    pThreads->Return();
    throw;
  }
  worker.join();
  pThreads->Return();
  if (pFailure)
    std::rethrow_exception(pFailure);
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
  try
  {
    RunBoth(down, up, pThreads != nullptr && Work(n1, n2, nHalfWidth) > nParallelWork ? pThreads : nullptr);
  }
  catch (...)
  {
    ForgetLocal(a, n1);
    throw;
  }
  ForgetLocal(a, n1);

  split.nY = nMid;
  const int32_t nLength = Crossing(m_down, m_up, n1, split);
  return int64_t(n1) + n2 - 2 * int64_t(nLength);
}

void CBandLcs::ForgetLocal(const int32_t* a, int32_t n1)
{
  for (int32_t i = 0; i < n1; ++i)
    m_aLocal[static_cast<size_t>(a[i])] = -1;
}

// Masks for the frequent ids, and for each other id the words it occurs in
// with its bits there, in ascending order; line i is a[i * nStep].
void CBandLcs::Prepare(TPass& pass, const int32_t* a, ptrdiff_t nStep, int32_t n1) const
{
  auto local = [this, a, nStep](int32_t i) { return static_cast<size_t>(m_aLocal[static_cast<size_t>(a[i * nStep])]); };
  const size_t nLocal = static_cast<size_t>(m_nLocal);
  // Per id: its lines, then the last word seen and the words counted.
  pass.aStart.assign(nLocal + 1, 0);
  for (int32_t i = 0; i < n1; ++i)
    ++pass.aStart[local(i) + 1];
  const size_t nWords = (static_cast<size_t>(n1) + 63) / 64;
  const int32_t nDenseFrom = m_nMasksFrom > 0 ? m_nMasksFrom : std::max(2, n1 / DENSE_SHARE);
  pass.aMaskOf.assign(nLocal, -1);
  int32_t nMasks = 0;
  for (size_t l = 0; l < nLocal; ++l)
  {
    if (pass.aStart[l + 1] >= nDenseFrom)
      pass.aMaskOf[l] = nMasks++;
  }
  pass.aMasks.assign(static_cast<size_t>(nMasks) * nWords, 0);
  pass.aCursor.assign(nLocal, -1);
  std::fill(pass.aStart.begin(), pass.aStart.end(), 0);
  for (int32_t i = 0; i < n1; ++i)
  {
    const size_t l = local(i);
    const int32_t nWord = i >> 6;
    if (pass.aMaskOf[l] >= 0)
      pass.aMasks[static_cast<size_t>(pass.aMaskOf[l]) * nWords + static_cast<size_t>(nWord)] |= uint64_t(1) << (i & 63);
    else if (pass.aCursor[l] != nWord)
    {
      pass.aCursor[l] = nWord;
      ++pass.aStart[l + 1];
    }
  }
  for (size_t l = 0; l < nLocal; ++l)
    pass.aStart[l + 1] += pass.aStart[l];
  pass.aWordAt.resize(static_cast<size_t>(pass.aStart[nLocal]));
  pass.aBitsAt.resize(static_cast<size_t>(pass.aStart[nLocal]));
  pass.aCursor.assign(pass.aStart.begin(), pass.aStart.end() - 1);
  for (int32_t i = 0; i < n1; ++i)
  {
    const size_t l = local(i);
    if (pass.aMaskOf[l] >= 0)
      continue;
    const int32_t nWord = i >> 6;
    int32_t& nNext = pass.aCursor[l];
    if (nNext == pass.aStart[l] || pass.aWordAt[static_cast<size_t>(nNext) - 1] != nWord)
    {
      pass.aWordAt[static_cast<size_t>(nNext)] = nWord;
      pass.aBitsAt[static_cast<size_t>(nNext)] = 0;
      ++nNext;
    }
    pass.aBitsAt[static_cast<size_t>(nNext) - 1] |= uint64_t(1) << (i & 63);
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
      SweepDense(pRow, pass.aMasks.data() + static_cast<size_t>(nMask) * nWords, nFirst, nLast);
    else
      SweepSparse(pRow, pass.aWordAt.data(), pass.aBitsAt.data(), pass.aStart[static_cast<size_t>(nLocal) + 1],
                  pass.aCursor[static_cast<size_t>(nLocal)], nFirst, nLast);
  }
}

// V' = (V + (V & M)) | (V & ~M) over the words nFirst to nLast.
void CBandLcs::SweepDense(uint64_t* pRow, const uint64_t* pMask, size_t nFirst, size_t nLast)
{
  unsigned char nCarry = 0;
  for (size_t w = nFirst; w <= nLast; ++w)
    Step(pRow + w, pMask[w], nCarry);
}

// The same where M has bits only in the words pWordAt[nCursor...] (ascending,
// up to nEnd), pBitsAt the bits there: a word without any and without a
// carry coming in stays, and so does an all-ones word a carry passes
// through; the first other word it reaches takes it up (its lowest clear bit
// is set).
void CBandLcs::SweepSparse(uint64_t* pRow, const int32_t* pWordAt, const uint64_t* pBitsAt, int32_t nEnd,
                           int32_t& nCursor, size_t nFirst, size_t nLast)
{
  int32_t k = nCursor;
  while (k < nEnd && static_cast<size_t>(pWordAt[k]) < nFirst)
    ++k;
  nCursor = k;
  unsigned char nCarry = 0;
  size_t w = nFirst;
  // Passes a carry on from word w up to (not into) word nUpTo.
  auto carry = [&](size_t nUpTo) {
    if (nCarry == 0)
      return;
    const uint64_t ALL = ~uint64_t(0);
    while (w + 4 <= nUpTo && (pRow[w] & pRow[w + 1] & pRow[w + 2] & pRow[w + 3]) == ALL)
      w += 4;
    while (w < nUpTo && pRow[w] == ALL)
      ++w;
    if (w < nUpTo)
    {
      CarryInto(pRow + w, nCarry);
      ++w;
    }
  };
  for (; k < nEnd && static_cast<size_t>(pWordAt[k]) <= nLast; ++k)
  {
    const size_t nWord = static_cast<size_t>(pWordAt[k]);
    carry(nWord);
    w = nWord;
    Step(pRow + w, pBitsAt[k], nCarry);
    ++w;
  }
  carry(nLast + 1);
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
