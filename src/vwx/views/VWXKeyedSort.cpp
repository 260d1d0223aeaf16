#include "VWXKeyedSort.h"

#include <algorithm>
#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

const uint64_t LOW_HALF = 0xFFFFFFFFu;

// Keys and positions that fit in 32 bits each sort as one number, the
// position below the key, so that equal keys keep their order.
bool SortPacked(const std::vector<uint64_t>& aKeys, bool bReverse, std::vector<size_t>& aOrder)
{
  if (aKeys.size() > LOW_HALF)
    return false;
  std::vector<uint64_t> aPacked(aKeys.size());
  for (size_t n = 0; n < aKeys.size(); ++n)
  {
    if (aKeys[n] > LOW_HALF)
      return false;
    const uint64_t nKey = bReverse ? LOW_HALF - aKeys[n] : aKeys[n];
    aPacked[n] = (nKey << 32) | n;
  }
  std::sort(aPacked.begin(), aPacked.end());
  aOrder.resize(aPacked.size());
  for (size_t n = 0; n < aPacked.size(); ++n)
    aOrder[n] = static_cast<size_t>(aPacked[n] & LOW_HALF);
  return true;
}

void SortPairs(const std::vector<uint64_t>& aKeys, bool bReverse, std::vector<size_t>& aOrder)
{
  std::vector<std::pair<uint64_t, size_t>> aKeyed(aKeys.size());
  for (size_t n = 0; n < aKeys.size(); ++n)
    aKeyed[n] = {aKeys[n], n};
  // The position breaks ties, so equal keys keep their order either way.
  if (bReverse)
    std::sort(aKeyed.begin(), aKeyed.end(),
              [](const std::pair<uint64_t, size_t>& a, const std::pair<uint64_t, size_t>& b) {
                return a.first != b.first ? a.first > b.first : a.second < b.second;
              });
  else
    std::sort(aKeyed.begin(), aKeyed.end());
  aOrder.resize(aKeyed.size());
  for (size_t n = 0; n < aKeyed.size(); ++n)
    aOrder[n] = aKeyed[n].second;
}

} // namespace

std::vector<size_t> IKeyedSort::OrderOfKeys(const std::vector<uint64_t>& aKeys, bool bReverse)
{
  std::vector<size_t> aOrder;
  if (!SortPacked(aKeys, bReverse, aOrder))
    SortPairs(aKeys, bReverse, aOrder);
  return aOrder;
}

} // namespace VWX
} // namespace KOLVEX
