#include "VCMBitRowLcs.h"

#include "VCMBitCount.h"

#include <algorithm>

namespace KOLVEX {
namespace VCM {

namespace {

size_t SpreadId(int32_t nId)
{
  return static_cast<size_t>(static_cast<uint32_t>(nId) * 0x9e3779b1u);
}

} // namespace

CBitRowLcs::CBitRowLcs() : m_nWords(0), m_nSlotMask(0), m_nZeroMask(0), m_nRowsCapacity(0) {}

void CBitRowLcs::Match(const int32_t* a, int32_t n1, const int32_t* b, int32_t n2, std::vector<TMatchRun>& aRuns)
{
  aRuns.clear();
  m_nWords = (static_cast<size_t>(n1) + 63) / 64;
  BuildMasks(a, n1, b, n2);
  FillRows(b, n2);
  WalkBack(n1, n2, aRuns);
}

// Only ids both sequences hold get a mask: the others never match, and the
// masks then take no more words than the rows do.
void CBitRowLcs::BuildMasks(const int32_t* a, int32_t n1, const int32_t* b, int32_t n2)
{
  size_t nSlots = 16;
  while (nSlots < static_cast<size_t>(n2) * 2)
    nSlots *= 2;
  m_nSlotMask = nSlots - 1;
  m_aSlotId.assign(nSlots, -1);
  m_aSlotMask.assign(nSlots, -1);
  for (int32_t j = 0; j < n2; ++j)
    m_aSlotId[FindSlot(b[j])] = b[j];
  m_aMasks.clear();
  int32_t nMasks = 0;
  for (int32_t i = 0; i < n1; ++i)
  {
    const size_t nSlot = FindSlot(a[i]);
    if (m_aSlotId[nSlot] < 0)
      continue;
    if (m_aSlotMask[nSlot] < 0)
    {
      m_aSlotMask[nSlot] = nMasks++;
      m_aMasks.resize(static_cast<size_t>(nMasks) * m_nWords, 0);
    }
    m_aMasks[static_cast<size_t>(m_aSlotMask[nSlot]) * m_nWords + static_cast<size_t>(i >> 6)] |=
      uint64_t(1) << (i & 63);
  }
  m_nZeroMask = nMasks;
  m_aMasks.resize(static_cast<size_t>(nMasks + 1) * m_nWords, 0);
}

// The slot holding nId, or the free one where it belongs.
size_t CBitRowLcs::FindSlot(int32_t nId) const
{
  size_t nSlot = SpreadId(nId) & m_nSlotMask;
  while (m_aSlotId[nSlot] >= 0 && m_aSlotId[nSlot] != nId)
    nSlot = (nSlot + 1) & m_nSlotMask;
  return nSlot;
}

// Every id of the second sequence has a slot.
const uint64_t* CBitRowLcs::MaskOf(int32_t nId) const
{
  const int32_t nMask = m_aSlotMask[FindSlot(nId)];
  return &m_aMasks[static_cast<size_t>(nMask >= 0 ? nMask : m_nZeroMask) * m_nWords];
}

// Row j + 1 from row j: V' = (V + (V & M)) | (V & ~M), M the mask of b[j],
// the addition carried across the words. The rows come uninitialised: every
// word is written before it is read.
void CBitRowLcs::FillRows(const int32_t* b, int32_t n2)
{
  const size_t nNeeded = (static_cast<size_t>(n2) + 1) * m_nWords;
  if (nNeeded > m_nRowsCapacity)
  {
    m_pRows.reset(new uint64_t[nNeeded]);
    m_nRowsCapacity = nNeeded;
  }
  uint64_t* pRow = m_pRows.get();
  std::fill(pRow, pRow + m_nWords, ~uint64_t(0));
  for (int32_t j = 0; j < n2; ++j, pRow += m_nWords)
  {
    const uint64_t* pMask = MaskOf(b[j]);
    uint64_t* pNext = pRow + m_nWords;
    uint64_t nCarry = 0;
    for (size_t w = 0; w < m_nWords; ++w)
    {
      const uint64_t v = pRow[w];
      const uint64_t u = v & pMask[w];
      const uint64_t nSum = v + u;
      const uint64_t nTotal = nSum + nCarry;
      nCarry = static_cast<uint64_t>(nSum < v) | static_cast<uint64_t>(nTotal < nSum);
      pNext[w] = nTotal | (v & ~pMask[w]);
    }
  }
}

// The length of the common subsequence of a[0, i) and b[0, j): the clear
// bits of row j below i.
int32_t CBitRowLcs::ZerosBefore(int32_t j, int32_t i) const
{
  const uint64_t* pRow = Row(j);
  int32_t nSet = 0;
  const int32_t nFull = i >> 6;
  for (int32_t w = 0; w < nFull; ++w)
    nSet += BitCount(pRow[w]);
  if ((i & 63) != 0)
    nSet += BitCount(pRow[nFull] & ((uint64_t(1) << (i & 63)) - 1));
  return i - nSet;
}

// From (n1, n2) back to a corner: a line of the first sequence that adds
// nothing is passed, then one of the second; where neither can be, the two
// lines match. nHere and nLeft are the lengths at (i, j) and (i, j - 1).
void CBitRowLcs::WalkBack(int32_t n1, int32_t n2, std::vector<TMatchRun>& aRuns) const
{
  int32_t i = n1;
  int32_t j = n2;
  int32_t nHere = ZerosBefore(j, i);
  int32_t nLeft = ZerosBefore(j - 1, i);
  while (i > 0 && j > 0)
  {
    if (Bit(j, i - 1))
    {
      nLeft -= Bit(j - 1, i - 1) ? 0 : 1;
      --i;
      continue;
    }
    if (nLeft == nHere)
    {
      --j;
      nLeft = j > 0 ? ZerosBefore(j - 1, i) : 0;
      continue;
    }
    --i;
    --j;
    --nHere;
    nLeft = j > 0 ? ZerosBefore(j - 1, i) : 0;
    if (!aRuns.empty() && aRuns.back().nStart1 == i + 1 && aRuns.back().nStart2 == j + 1)
    {
      TMatchRun& run = aRuns.back();
      --run.nStart1;
      --run.nStart2;
      ++run.nLength;
    }
    else
      aRuns.push_back(TMatchRun{i, j, 1});
  }
  std::reverse(aRuns.begin(), aRuns.end());
}

} // namespace VCM
} // namespace KOLVEX
