#pragma once
// A longest common subsequence of two short id sequences by rows of bits:
// each line of the second sequence updates one bit per line of the first,
// 64 lines to a word (the bit-vector recurrence of Allison and Dix, in the
// form Hyyro gives it), and the row after every line of the second is kept
// to walk back along. Work and storage grow with the product of the
// lengths, not with the edits, so this pays only on small boxes whose lines
// mostly differ (unrelated texts that share little more than blank lines
// and braces), where the diagonal search visits far more diagonals than the
// box holds words. CLineMatcher chooses between the two.

#include "VCMMatchRun.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CBitRowLcs
{
public:
  CBitRowLcs();

  // Words of work, and of rows kept, for a box of n1 by n2 lines.
  static int64_t Words(int32_t n1, int32_t n2) { return int64_t(n2) * ((int64_t(n1) + 63) / 64); }

  // Replaces aRuns with the runs of one longest common subsequence of
  // a[0, n1) and b[0, n2), ascending in both and none abutting in both;
  // no closing run. Both lengths must be at least 1 and no id negative (a
  // free slot of the id table holds -1).
  void Match(const int32_t* a, int32_t n1, const int32_t* b, int32_t n2, std::vector<TMatchRun>& aRuns);

private:
  void BuildMasks(const int32_t* a, int32_t n1, const int32_t* b, int32_t n2);
  size_t FindSlot(int32_t nId) const;
  const uint64_t* MaskOf(int32_t nId) const;
  void FillRows(const int32_t* b, int32_t n2);
  void WalkBack(int32_t n1, int32_t n2, std::vector<TMatchRun>& aRuns) const;

  const uint64_t* Row(int32_t j) const { return m_pRows.get() + static_cast<size_t>(j) * m_nWords; }
  int32_t ZerosBefore(int32_t j, int32_t i) const;
  bool Bit(int32_t j, int32_t i) const { return (Row(j)[i >> 6] >> (i & 63)) & 1; }

  size_t m_nWords;
  // Per id both sequences hold, the lines of the first holding it as bits;
  // one mask of zeros behind them for the second's other ids. The second's
  // ids reach their mask through a small open-addressed table.
  std::vector<uint64_t> m_aMasks;
  std::vector<int32_t> m_aSlotId;
  std::vector<int32_t> m_aSlotMask;
  size_t m_nSlotMask;
  int32_t m_nZeroMask;
  // Row j: a bit per line i of the first sequence, clear where the common
  // subsequence of a[0, i + 1) and b[0, j) is longer than that of a[0, i).
  std::unique_ptr<uint64_t[]> m_pRows;
  size_t m_nRowsCapacity;
};

} // namespace VCM
} // namespace KOLVEX
