#pragma once
// The inner loop of a middle-snake search: one edit more along a band of
// diagonals of one parity. Each diagonal takes the better of its two
// neighbours' reaches, follows its snake of equal lines and is checked
// against the other side's reach on the same diagonal.
//
// Most diagonals of a long search end their snake at once, so the loop is
// bound by loading the two lines it compares. Where the processor has
// vector gathers, 8 or 16 diagonals take their step at once, each loading
// only one new line (it keeps the ids of the lines ahead of its reach), and
// the diagonals whose next lines are equal follow their snakes after the
// sweep. Every width writes the same reaches and finds the same meeting
// point as the plain loop, which is kept for processors without them.

#include <cstddef>
#include <cstdint>

namespace KOLVEX {
namespace VCM {

class CDiagonalSweep
{
public:
  // One step of one side. Slot k of a parity holds the diagonal
  // 2k + nDiagonalAt0; its neighbours of the other parity are pNearLow[k] and
  // pNearLow[k + 1].
  struct TBand
  {
    // B lies behind A in one array; for the wide sweeps every line of it
    // has an index below 2^31.
    const int32_t* pA;
    const int32_t* pB;
    const int32_t* pNearLow;
    int32_t* pOwn;
    // The ids of the lines of A and of B just ahead of a slot's reach (forward
    // at the reach, backward before it), where the reach lies inside the box,
    // are kept nAhead and 2 * nAhead slots further on; only the wide sweeps
    // use them, and write them.
    ptrdiff_t nAhead;
    // Room for an entry per slot of the band and 32 more, for the snakes a
    // wide sweep puts off.
    int32_t* pPutOff;
    // The other side's reaches, read only on diagonals in
    // [nOtherMin, nOtherMax] (an empty range when this side does not check).
    const int32_t* pOther;
    int32_t kLow;
    int32_t kHigh;
    int32_t nDiagonalAt0;
    // Forward the box's limits, backward its offsets: a snake stops there.
    int32_t nXBound;
    int32_t nYBound;
    int32_t nOtherMin;
    int32_t nOtherMax;
  };

  // Diagonals stepped at once; 0 takes the widest the processor runs.
  enum TLanes
  {
    LANES_BEST = 0,
    LANES_PLAIN = 1,
    LANES_8 = 8,
    LANES_16 = 16
  };
  static bool Supports(TLanes nLanes);

  // An unsupported width falls back to the plain loop.
  explicit CDiagonalSweep(TLanes nLanes = LANES_BEST);

  // Sweeps the slots from kHigh down to kLow. Returns the first slot that
  // meets the other side, with its reach in nX, or kLow - 1 when none does.
  int32_t Forward(const TBand& band, int32_t& nX) const { return m_pfnForward(band, nX); }
  int32_t Backward(const TBand& band, int32_t& nX) const { return m_pfnBackward(band, nX); }

private:
  typedef int32_t (*TStep)(const TBand& band, int32_t& nX);
  TStep m_pfnForward;
  TStep m_pfnBackward;
};

} // namespace VCM
} // namespace KOLVEX
