#include "VCMDiagonalSweep.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace KOLVEX {
namespace VCM {

namespace {

typedef CDiagonalSweep::TBand TBand;

// Forward a diagonal goes one further than its lower neighbour or as far as
// its upper one; backward the mirror image.
template <bool bForward>
inline int32_t Reach(int32_t nLow, int32_t nHigh)
{
  return bForward ? std::max(nLow + 1, nHigh) : std::min(nLow, nHigh - 1);
}

template <bool bForward>
inline bool Meets(int32_t nOther, int32_t x)
{
  return bForward ? nOther <= x : x <= nOther;
}

// Follows the snake of diagonal d from x. y = x - d stays inside the box
// exactly while x stays inside its bound shifted by d: one bound instead of
// two, taken in 64 bits since the shift may leave the range of int32_t.
template <bool bForward>
inline int32_t Follow(const int32_t* pA, const int32_t* pB, int32_t x, int32_t d, int32_t nXBound,
                      int32_t nYBound)
{
  if (bForward)
  {
    const int32_t nEnd = static_cast<int32_t>(std::min<int64_t>(nXBound, int64_t(nYBound) + d));
    while (x < nEnd && pA[x] == pB[x - d])
      ++x;
  }
  else
  {
    const int32_t nBegin = static_cast<int32_t>(std::max<int64_t>(nXBound, int64_t(nYBound) + d));
    while (x > nBegin && pA[x - 1] == pB[x - 1 - d])
      --x;
  }
  return x;
}

template <bool bForward>
int32_t StepPlain(const TBand& band, int32_t& nX)
{
  // Locals throughout: the stores below could otherwise alias the band.
  const TBand s = band;
  for (int32_t k = s.kHigh; k >= s.kLow; --k)
  {
    const int32_t d = 2 * k + s.nDiagonalAt0;
    int32_t x = Reach<bForward>(s.pNearLow[k], s.pNearLow[k + 1]);
    x = Follow<bForward>(s.pA, s.pB, x, d, s.nXBound, s.nYBound);
    s.pOwn[k] = x;
    if (s.nOtherMin <= d && d <= s.nOtherMax && Meets<bForward>(s.pOther[k], x))
    {
      nX = x;
      return k;
    }
  }
  return s.kLow - 1;
}

// A slot goes on along its snake from x, and keeps the ids of the lines
// ahead of its new reach where it has them. Returns the new reach.
template <bool bForward>
int32_t FinishSlot(const TBand& s, int32_t k, int32_t x)
{
  const int32_t d = 2 * k + s.nDiagonalAt0;
  int32_t* const pSlot = s.pOwn + k;
  x = Follow<bForward>(s.pA, s.pB, x, d, s.nXBound, s.nYBound);
  pSlot[0] = x;
  const int32_t nLineX = bForward ? x : x - 1;
  if (bForward ? nLineX < s.nXBound && nLineX - d < s.nYBound : nLineX >= s.nXBound && nLineX - d >= s.nYBound)
  {
    pSlot[s.nAhead] = s.pA[nLineX];
    pSlot[2 * s.nAhead] = s.pB[nLineX - d];
  }
  return x;
}

// A slot whose first lines compared equal, from the reach the sweep stored.
template <bool bForward>
int32_t FollowSlot(const TBand& s, int32_t k)
{
  return FinishSlot<bForward>(s, k, s.pOwn[k] + (bForward ? 1 : -1));
}

// Whether slot k, reaching x, meets the other side above kMet.
template <bool bForward>
inline bool MeetsAbove(const TBand& s, int32_t k, int32_t x, int32_t kMet)
{
  const int32_t d = 2 * k + s.nDiagonalAt0;
  return k > kMet && s.nOtherMin <= d && d <= s.nOtherMax && Meets<bForward>(s.pOther[k], x);
}

// The snakes an 8-lane sweep put off, noted as a block and its lanes, blocks
// from the top down and lanes from the highest: the first that meets the
// other side is the plain loop's first unless the sweep met it above, at
// kMet.
template <bool bForward>
int32_t FollowPutOff(const TBand& s, const int32_t* pPutOff, const int32_t* pEnd, int32_t kMet, int32_t& nX)
{
  for (; pPutOff != pEnd; pPutOff += 2)
  {
    const int32_t kBase = pPutOff[0];
    for (unsigned int nLanes = static_cast<unsigned int>(pPutOff[1]); nLanes != 0;)
    {
      const int nLane = 31 - __builtin_clz(nLanes);
      nLanes &= ~(1u << nLane);
      const int32_t k = kBase + nLane;
      const int32_t x = FollowSlot<bForward>(s, k);
      if (MeetsAbove<bForward>(s, k, x, kMet))
      {
        kMet = k;
        nX = x;
      }
    }
  }
  return kMet;
}

#if defined(__x86_64__)

// The lanes of mLanes whose reach lies inside the box, so that the lines
// ahead of it exist.
template <bool bForward>
__attribute__((target("avx512f"))) inline __mmask16 Inside16(__mmask16 mLanes, __m512i vX, __m512i vD,
                                                             __m512i vXBound, __m512i vYBound)
{
  const __m512i vY = _mm512_sub_epi32(vX, vD);
  if (bForward)
    return _mm512_mask_cmplt_epi32_mask(_mm512_mask_cmplt_epi32_mask(mLanes, vX, vXBound), vY, vYBound);
  return _mm512_mask_cmpgt_epi32_mask(_mm512_mask_cmpgt_epi32_mask(mLanes, vX, vXBound), vY, vYBound);
}

// The lanes of mLanes on diagonals the other side's band covers.
__attribute__((target("avx512f"))) inline __mmask16 Checked16(__mmask16 mLanes, __m512i vD, __m512i vOtherMin,
                                                              __m512i vOtherMax)
{
  return _mm512_mask_cmple_epi32_mask(_mm512_mask_cmpge_epi32_mask(mLanes, vD, vOtherMin), vD, vOtherMax);
}

// The lanes of mChecked whose reach meets the other side's.
template <bool bForward>
__attribute__((target("avx512f"))) inline __mmask16 Meet16(__mmask16 mChecked, __m512i vOther, __m512i vX)
{
  return bForward ? _mm512_mask_cmple_epi32_mask(mChecked, vOther, vX)
                  : _mm512_mask_cmple_epi32_mask(mChecked, vX, vOther);
}

// The lanes of the block from kBase that hold slots of [kLow, kHigh].
inline __mmask16 LiveLanes16(int32_t kBase, int32_t kLow, int32_t kHigh)
{
  unsigned int nLive = 0xFFFF;
  if (kHigh - kBase < 15)
    nLive >>= 15 - (kHigh - kBase);
  if (kLow > kBase)
    nLive &= 0xFFFFu << (kLow - kBase);
  return static_cast<__mmask16>(nLive);
}

// Visits slot and reach of the lanes in nLanes, in plain code: for the few
// lanes left at the end of a list and for meetings, once per search.
template <typename TVisit>
__attribute__((target("avx512f"))) void ForLanes(unsigned int nLanes, __m512i vK, __m512i vX, TVisit visit)
{
  alignas(64) int32_t aK[16];
  alignas(64) int32_t aX[16];
  _mm512_store_epi32(aK, vK);
  _mm512_store_epi32(aX, vX);
  for (; nLanes != 0; nLanes &= nLanes - 1)
  {
    const int nLane = __builtin_ctz(nLanes);
    visit(aK[nLane], aX[nLane]);
  }
}

// The snakes a 16-lane sweep listed, up to pEnd, followed 16 at a time: a
// lane whose snake ends takes the next listed slot, so every step of the
// loop compares 16 pairs of lines. The lanes still on their snakes when the
// list runs out, and a list too short to fill the lanes, go on one by one:
// a step for few lanes costs as much as for 16. Returns the highest slot
// that meets the other side, kMet where none above it does.
template <bool bForward>
__attribute__((target("avx512f"))) int32_t FollowListed16(const TBand& s, int32_t* pEnd, int32_t kMet, int32_t& nX)
{
  if (pEnd == s.pPutOff)
    return kMet;
  const __m512i vNone = _mm512_set1_epi32(-1);
  const __m512i vStep = _mm512_set1_epi32(bForward ? 1 : -1);
  const __m512i vXBound = _mm512_set1_epi32(s.nXBound);
  const __m512i vYBound = _mm512_set1_epi32(s.nYBound);
  const __m512i vOtherMin = _mm512_set1_epi32(s.nOtherMin);
  const __m512i vOtherMax = _mm512_set1_epi32(s.nOtherMax);
  const __m512i vDiagonalAt0 = _mm512_set1_epi32(s.nDiagonalAt0);
  const int32_t* pNext = s.pPutOff;
  __m512i vK = vNone;
  __m512i vX = vNone;
  __m512i vD = vNone;
  __mmask16 mActive = 0;
  while (pEnd - pNext >= 16 - __builtin_popcount(mActive))
  {
    const __mmask16 mFree = static_cast<__mmask16>(~mActive);
    vK = _mm512_mask_expandloadu_epi32(vK, mFree, pNext);
    pNext += __builtin_popcount(mFree);
    // The first lines ahead are known to be equal.
    vX = _mm512_mask_add_epi32(vX, mFree, _mm512_mask_i32gather_epi32(vX, mFree, vK, s.pOwn, 4), vStep);
    vD = _mm512_mask_add_epi32(vD, mFree, _mm512_add_epi32(vK, vK), vDiagonalAt0);
    mActive = 0xFFFF;

    const __m512i vLineX = bForward ? vX : _mm512_sub_epi32(vX, _mm512_set1_epi32(1));
    const __m512i vLineY = _mm512_sub_epi32(vLineX, vD);
    const __mmask16 mOpen = Inside16<bForward>(mActive, vX, vD, vXBound, vYBound);
    const __m512i vLineA = _mm512_mask_i32gather_epi32(vNone, mOpen, vLineX, s.pA, 4);
    const __m512i vLineB = _mm512_mask_i32gather_epi32(vNone, mOpen, vLineY, s.pB, 4);
    const __mmask16 mOn = _mm512_mask_cmpeq_epi32_mask(mOpen, vLineA, vLineB);
    vX = _mm512_mask_add_epi32(vX, mOn, vX, vStep);
    const __mmask16 mEnded = static_cast<__mmask16>(~mOn);
    if (mEnded == 0)
      continue;
    _mm512_mask_i32scatter_epi32(s.pOwn, mEnded, vK, vX, 4);
    const __mmask16 mAhead = static_cast<__mmask16>(mEnded & mOpen);
    _mm512_mask_i32scatter_epi32(s.pOwn + s.nAhead, mAhead, vK, vLineA, 4);
    _mm512_mask_i32scatter_epi32(s.pOwn + 2 * s.nAhead, mAhead, vK, vLineB, 4);
    mActive = mOn;
    const __mmask16 mChecked = Checked16(mEnded, vD, vOtherMin, vOtherMax);
    if (mChecked == 0)
      continue;
    const __m512i vOther = _mm512_mask_i32gather_epi32(vNone, mChecked, vK, s.pOther, 4);
    const __mmask16 mMeet = Meet16<bForward>(mChecked, vOther, vX);
    if (mMeet == 0)
      continue;
    ForLanes(mMeet, vK, vX, [&kMet, &nX](int32_t k, int32_t x) {
      if (k > kMet)
      {
        kMet = k;
        nX = x;
      }
    });
  }
  ForLanes(mActive, vK, vX, [&s, &kMet, &nX](int32_t k, int32_t x) {
    x = FinishSlot<bForward>(s, k, x);
    if (MeetsAbove<bForward>(s, k, x, kMet))
    {
      kMet = k;
      nX = x;
    }
  });
  for (; pNext != pEnd; ++pNext)
  {
    const int32_t x = FollowSlot<bForward>(s, *pNext);
    if (MeetsAbove<bForward>(s, *pNext, x, kMet))
    {
      kMet = *pNext;
      nX = x;
    }
  }
  return kMet;
}

// Slots [kBase, kBase + 16) at once, kBase a multiple of 16: a block's slots
// share cache lines. The slots beyond the band in the first and last block
// are masked off, so exactly the plain loop's slots are read and written.
//
// A diagonal's step starts from one neighbour's reach, and that neighbour
// kept the ids of the two lines just ahead of its reach, where its snake
// ended. One of them is again the line ahead on this diagonal: forward from
// the lower neighbour (one line further in A) the line of B is the same,
// from the upper one the line of A; backward the mirror image. So one gather
// per lane fetches the other line, from A or from B as the lane needs: both
// are one array, B behind A.
template <bool bForward>
__attribute__((target("avx512f"))) int32_t StepWide16(const TBand& band, int32_t& nX)
{
  const TBand s = band;
  const __m512i vLanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m512i vLaneDiagonals = _mm512_add_epi32(vLanes, vLanes);
  const __m512i vOne = _mm512_set1_epi32(1);
  const __m512i vXBound = _mm512_set1_epi32(s.nXBound);
  const __m512i vYBound = _mm512_set1_epi32(s.nYBound);
  const __m512i vBOffset = _mm512_set1_epi32(static_cast<int32_t>(s.pB - s.pA));
  const __m512i vOtherMin = _mm512_set1_epi32(s.nOtherMin);
  const __m512i vOtherMax = _mm512_set1_epi32(s.nOtherMax);
  const ptrdiff_t nAhead = s.nAhead;
  int32_t* pPutOff = s.pPutOff;
  int32_t kMet = s.kLow - 1;
  for (int32_t kBase = s.kHigh & ~15; kBase + 15 >= s.kLow; kBase -= 16)
  {
    const __mmask16 mLive = LiveLanes16(kBase, s.kLow, s.kHigh);
    const int32_t* const pLow = s.pNearLow + kBase;
    const __m512i vLow = _mm512_maskz_loadu_epi32(mLive, pLow);
    const __m512i vHigh = _mm512_maskz_loadu_epi32(mLive, pLow + 1);
    const __m512i vKBase = _mm512_set1_epi32(kBase);
    const __m512i vD = _mm512_add_epi32(_mm512_set1_epi32(2 * kBase + s.nDiagonalAt0), vLaneDiagonals);
    // Lanes that step from their lower neighbour, and the line ahead that
    // the neighbour a lane steps from kept for it.
    const __mmask16 mFromLow = bForward ? _mm512_mask_cmpge_epi32_mask(mLive, vLow, vHigh)
                                        : _mm512_mask_cmplt_epi32_mask(mLive, vLow, vHigh);
    const ptrdiff_t nKnownFromLow = bForward ? 2 * nAhead : nAhead;
    const ptrdiff_t nKnownFromHigh = 1 + (bForward ? nAhead : 2 * nAhead);
    const __m512i vKnown = _mm512_mask_loadu_epi32(_mm512_maskz_loadu_epi32(mLive, pLow + nKnownFromHigh),
                                                   mFromLow, pLow + nKnownFromLow);
    const __m512i vX = bForward ? _mm512_mask_blend_epi32(mFromLow, vHigh, _mm512_add_epi32(vLow, vOne))
                                : _mm512_mask_blend_epi32(mFromLow, _mm512_sub_epi32(vHigh, vOne), vLow);
    const __mmask16 mOpen = Inside16<bForward>(mLive, vX, vD, vXBound, vYBound);
    const __m512i vLineX = bForward ? vX : _mm512_sub_epi32(vX, vOne);
    // Forward from below the line of A is new, backward the line of B.
    const __mmask16 mNewA = bForward ? mFromLow : static_cast<__mmask16>(~mFromLow);
    const __m512i vLineY = _mm512_add_epi32(_mm512_sub_epi32(vLineX, vD), vBOffset);
    const __m512i vIndex = _mm512_mask_blend_epi32(mNewA, vLineY, vLineX);
    const __m512i vLine = _mm512_mask_i32gather_epi32(vOne, mOpen, vIndex, s.pA, 4);
    const __m512i vAheadA = _mm512_mask_blend_epi32(mNewA, vKnown, vLine);
    const __m512i vAheadB = _mm512_mask_blend_epi32(mNewA, vLine, vKnown);
    const __mmask16 mSnakes = _mm512_mask_cmpeq_epi32_mask(mOpen, vAheadA, vAheadB);
    int32_t* const pOwn = s.pOwn + kBase;
    _mm512_mask_storeu_epi32(pOwn, mLive, vX);
    _mm512_mask_storeu_epi32(pOwn + nAhead, mLive, vAheadA);
    _mm512_mask_storeu_epi32(pOwn + 2 * nAhead, mLive, vAheadB);
    // A branch on the snakes here would go either way at random and stall
    // the gathers behind it: the block's snakes are listed and followed after
    // the sweep, which is free to as no slot reads another of its step.
    _mm512_storeu_si512(pPutOff, _mm512_maskz_compress_epi32(mSnakes, _mm512_add_epi32(vKBase, vLanes)));
    pPutOff += __builtin_popcount(mSnakes);

    const __mmask16 mChecked = Checked16(static_cast<__mmask16>(mLive & ~mSnakes), vD, vOtherMin, vOtherMax);
    if (mChecked == 0)
      continue;
    const __m512i vOther = _mm512_maskz_loadu_epi32(mChecked, s.pOther + kBase);
    const __mmask16 mMeet = Meet16<bForward>(mChecked, vOther, vX);
    if (mMeet != 0)
    {
      // The plain loop runs downwards: the highest lane meets first.
      const int nLane = 31 - __builtin_clz(mMeet);
      kMet = kBase + nLane;
      nX = pOwn[nLane];
      break;
    }
  }
  return FollowListed16<bForward>(s, pPutOff, kMet, nX);
}

// The same with 8 lanes, for processors with gathers of 8 only; masks are
// vectors here, with a lane's bits all set or all clear. Without compress
// and scatter its snakes are followed one by one.
template <bool bForward>
__attribute__((target("avx2"))) int32_t StepWide8(const TBand& band, int32_t& nX)
{
  const TBand s = band;
  const __m256i vLanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i vLaneDiagonals = _mm256_add_epi32(vLanes, vLanes);
  const __m256i vOne = _mm256_set1_epi32(1);
  const __m256i vXBound = _mm256_set1_epi32(s.nXBound);
  const __m256i vYBound = _mm256_set1_epi32(s.nYBound);
  const __m256i vBOffset = _mm256_set1_epi32(static_cast<int32_t>(s.pB - s.pA));
  const __m256i vOtherMin = _mm256_set1_epi32(s.nOtherMin);
  const __m256i vOtherMax = _mm256_set1_epi32(s.nOtherMax);
  const ptrdiff_t nAhead = s.nAhead;
  int32_t* pPutOff = s.pPutOff;
  int32_t kMet = s.kLow - 1;
  for (int32_t kBase = s.kHigh & ~7; kBase + 7 >= s.kLow; kBase -= 8)
  {
    const __m256i vLive = _mm256_andnot_si256(_mm256_cmpgt_epi32(vLanes, _mm256_set1_epi32(s.kHigh - kBase)),
                                              _mm256_cmpgt_epi32(vLanes, _mm256_set1_epi32(s.kLow - kBase - 1)));
    const int32_t* const pLow = s.pNearLow + kBase;
    const __m256i vLow = _mm256_maskload_epi32(pLow, vLive);
    const __m256i vHigh = _mm256_maskload_epi32(pLow + 1, vLive);
    const __m256i vD = _mm256_add_epi32(_mm256_set1_epi32(2 * kBase + s.nDiagonalAt0), vLaneDiagonals);
    const __m256i vFromLow = bForward ? _mm256_andnot_si256(_mm256_cmpgt_epi32(vHigh, vLow), vLive)
                                      : _mm256_and_si256(_mm256_cmpgt_epi32(vHigh, vLow), vLive);
    const ptrdiff_t nKnownFromLow = bForward ? 2 * nAhead : nAhead;
    const ptrdiff_t nKnownFromHigh = 1 + (bForward ? nAhead : 2 * nAhead);
    const __m256i vKnown = _mm256_blendv_epi8(_mm256_maskload_epi32(pLow + nKnownFromHigh, vLive),
                                              _mm256_maskload_epi32(pLow + nKnownFromLow, vLive), vFromLow);
    __m256i vX;
    __m256i vOpen;
    __m256i vLineX;
    if (bForward)
    {
      vX = _mm256_blendv_epi8(vHigh, _mm256_add_epi32(vLow, vOne), vFromLow);
      vOpen = _mm256_and_si256(vLive, _mm256_cmpgt_epi32(vXBound, vX));
      vOpen = _mm256_and_si256(vOpen, _mm256_cmpgt_epi32(vYBound, _mm256_sub_epi32(vX, vD)));
      vLineX = vX;
    }
    else
    {
      vX = _mm256_blendv_epi8(_mm256_sub_epi32(vHigh, vOne), vLow, vFromLow);
      vOpen = _mm256_and_si256(vLive, _mm256_cmpgt_epi32(vX, vXBound));
      vOpen = _mm256_and_si256(vOpen, _mm256_cmpgt_epi32(_mm256_sub_epi32(vX, vD), vYBound));
      vLineX = _mm256_sub_epi32(vX, vOne);
    }
    const __m256i vNewA = bForward ? vFromLow : _mm256_andnot_si256(vFromLow, vLive);
    const __m256i vLineY = _mm256_add_epi32(_mm256_sub_epi32(vLineX, vD), vBOffset);
    const __m256i vIndex = _mm256_blendv_epi8(vLineY, vLineX, vNewA);
    const __m256i vLine = _mm256_mask_i32gather_epi32(vOne, s.pA, vIndex, vOpen, 4);
    const __m256i vAheadA = _mm256_blendv_epi8(vKnown, vLine, vNewA);
    const __m256i vAheadB = _mm256_blendv_epi8(vLine, vKnown, vNewA);
    const __m256i vSnakes = _mm256_and_si256(vOpen, _mm256_cmpeq_epi32(vAheadA, vAheadB));
    int32_t* const pOwn = s.pOwn + kBase;
    _mm256_maskstore_epi32(pOwn, vLive, vX);
    _mm256_maskstore_epi32(pOwn + nAhead, vLive, vAheadA);
    _mm256_maskstore_epi32(pOwn + 2 * nAhead, vLive, vAheadB);
    const int32_t nSnakes = _mm256_movemask_ps(_mm256_castsi256_ps(vSnakes));
    pPutOff[0] = kBase;
    pPutOff[1] = nSnakes;
    pPutOff += nSnakes != 0 ? 2 : 0;

    const __m256i vOutside = _mm256_or_si256(_mm256_cmpgt_epi32(vOtherMin, vD), _mm256_cmpgt_epi32(vD, vOtherMax));
    const __m256i vChecked = _mm256_andnot_si256(_mm256_or_si256(vOutside, vSnakes), vLive);
    if (_mm256_testz_si256(vChecked, vChecked))
      continue;
    const __m256i vOther = _mm256_maskload_epi32(s.pOther + kBase, vChecked);
    const __m256i vMiss = bForward ? _mm256_cmpgt_epi32(vOther, vX) : _mm256_cmpgt_epi32(vX, vOther);
    const unsigned int nMeet =
      static_cast<unsigned int>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_andnot_si256(vMiss, vChecked))));
    if (nMeet != 0)
    {
      const int nLane = 31 - __builtin_clz(nMeet);
      kMet = kBase + nLane;
      nX = pOwn[nLane];
      break;
    }
  }
  return FollowPutOff<bForward>(s, s.pPutOff, pPutOff, kMet, nX);
}

#endif

} // namespace

bool CDiagonalSweep::Supports(TLanes nLanes)
{
  switch (nLanes)
  {
  case LANES_BEST:
  case LANES_PLAIN:
    return true;
#if defined(__x86_64__)
  case LANES_8:
    return __builtin_cpu_supports("avx2");
  case LANES_16:
    return __builtin_cpu_supports("avx512f");
#endif
  default:
    return false;
  }
}

CDiagonalSweep::CDiagonalSweep(TLanes nLanes)
  : m_pfnForward(StepPlain<true>), m_pfnBackward(StepPlain<false>)
{
#if defined(__x86_64__)
  if (nLanes == LANES_BEST)
    nLanes = Supports(LANES_16) ? LANES_16 : Supports(LANES_8) ? LANES_8 : LANES_PLAIN;
  if (nLanes == LANES_16 && Supports(LANES_16))
  {
    m_pfnForward = StepWide16<true>;
    m_pfnBackward = StepWide16<false>;
  }
  else if (nLanes == LANES_8 && Supports(LANES_8))
  {
    m_pfnForward = StepWide8<true>;
    m_pfnBackward = StepWide8<false>;
  }
#else
  (void)nLanes;
#endif
}

} // namespace VCM
} // namespace KOLVEX
