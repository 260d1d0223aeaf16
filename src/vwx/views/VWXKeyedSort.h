#pragma once
// A list whose column orders its rows by one number each: the shown node
// gives each row's key once, and the keys are sorted, instead of asking the
// node to compare every pair as the rows are merged. Tens of thousands of
// rows sort at once that way, with no need for the merge in steps.

#include "VWXNodePtr.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VWX {

class IKeyedSort
{
public:
  virtual ~IKeyedSort() = default;
  // A number that orders the child in that column as the node's Sort
  // does (equal keys where Sort answers 0); false where the column needs
  // Sort's comparison of each pair.
  virtual bool GetSortKey(CNodePtr child, char nColumn, uint64_t& nKey) const = 0;

  // The rows' positions in the column's order, rows of equal keys in the
  // order they came, reversed when asked; empty when a row gives no key.
  // fnRow(n) is the n-th row's handle.
  template <class TFnRow>
  static std::vector<size_t> KeyedOrder(const IKeyedSort& keys, size_t nRows, char nColumn, bool bReverse,
                                        const TFnRow& fnRow)
  {
    std::vector<uint64_t> aKeys(nRows);
    for (size_t n = 0; n < nRows; ++n)
      if (!keys.GetSortKey(fnRow(n), nColumn, aKeys[n]))
        return std::vector<size_t>();
    return OrderOfKeys(aKeys, bReverse);
  }
  // The positions of the keys in ascending order, or descending when
  // asked, equal keys in the order they came.
  static std::vector<size_t> OrderOfKeys(const std::vector<uint64_t>& aKeys, bool bReverse);
};

} // namespace VWX
} // namespace KOLVEX
