#include "VWXKeyedSort.h"

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

template <class TKey, class TRow>
struct TKeyed
{
  TKey nKey;
  TRow nRow;
};

// One stable pass by the byte at the shift.
template <class TItem>
void SortByByte(std::vector<TItem>& aFrom, std::vector<TItem>& aTo, unsigned int nShift)
{
  size_t aStart[257] = {};
  for (const TItem& k : aFrom)
    ++aStart[((k.nKey >> nShift) & 0xFF) + 1];
  for (size_t n = 1; n < 257; ++n)
    aStart[n] += aStart[n - 1];
  for (const TItem& k : aFrom)
    aTo[aStart[(k.nKey >> nShift) & 0xFF]++] = k;
  aFrom.swap(aTo);
}

// Byte by byte from the lowest, each pass stable, so equal keys keep the
// order they came in; a byte that every key shares needs no pass.
// Descending is ascending in the keys' complements, which keeps equal
// keys in the order they came as well.
template <class TKey, class TRow>
std::vector<size_t> RadixOrder(const std::vector<uint64_t>& aKeys, bool bReverse)
{
  using TItem = TKeyed<TKey, TRow>;
  std::vector<TItem> aKeyed(aKeys.size());
  TKey nDiffer = 0;
  for (size_t n = 0; n < aKeys.size(); ++n)
  {
    const TKey nKey = static_cast<TKey>(aKeys[n]);
    aKeyed[n] = {bReverse ? static_cast<TKey>(~nKey) : nKey, static_cast<TRow>(n)};
    nDiffer |= aKeyed[n].nKey ^ aKeyed[0].nKey;
  }
  std::vector<TItem> aSpare(aKeyed.size());
  for (unsigned int nShift = 0; nShift < sizeof(TKey) * 8; nShift += 8)
    if (((nDiffer >> nShift) & 0xFF) != 0)
      SortByByte(aKeyed, aSpare, nShift);
  std::vector<size_t> aOrder(aKeyed.size());
  for (size_t n = 0; n < aKeyed.size(); ++n)
    aOrder[n] = aKeyed[n].nRow;
  return aOrder;
}

// Lists often come in the column's order already (the server's order by
// number) or, sorted once, are asked for the other way: one look at the
// keys then gives the order with no pass. Only keys strictly against the
// asked order are reversed, so equal keys keep the order they came in.
bool OrderOfSortedKeys(const std::vector<uint64_t>& aKeys, bool bReverse, std::vector<size_t>& aOrder)
{
  auto fnInOrder = [bReverse](uint64_t nFirst, uint64_t nNext) { return bReverse ? nFirst >= nNext : nFirst <= nNext; };
  auto fnAgainst = [bReverse](uint64_t nFirst, uint64_t nNext) { return bReverse ? nFirst < nNext : nFirst > nNext; };
  bool bInOrder = true;
  bool bAgainst = true;
  for (size_t n = 1; n < aKeys.size() && (bInOrder || bAgainst); ++n)
  {
    bInOrder = bInOrder && fnInOrder(aKeys[n - 1], aKeys[n]);
    bAgainst = bAgainst && fnAgainst(aKeys[n - 1], aKeys[n]);
  }
  if (!bInOrder && !bAgainst)
    return false;
  aOrder.resize(aKeys.size());
  for (size_t n = 0; n < aKeys.size(); ++n)
    aOrder[n] = bInOrder ? n : aKeys.size() - 1 - n;
  return true;
}

} // namespace

// Rows of one type or of numbers below a few thousands take two or three
// linear passes, where a comparison sort takes a dozen comparisons a row;
// keys and positions that fit in 32 bits each move as half as many bytes.
std::vector<size_t> IKeyedSort::OrderOfKeys(const std::vector<uint64_t>& aKeys, bool bReverse)
{
  std::vector<size_t> aOrder;
  if (OrderOfSortedKeys(aKeys, bReverse, aOrder))
    return aOrder;
  const bool bNarrow = aKeys.size() <= UINT32_MAX &&
                       std::all_of(aKeys.begin(), aKeys.end(), [](uint64_t nKey) { return nKey <= UINT32_MAX; });
  return bNarrow ? RadixOrder<uint32_t, uint32_t>(aKeys, bReverse) : RadixOrder<uint64_t, size_t>(aKeys, bReverse);
}

} // namespace VWX
} // namespace KOLVEX
