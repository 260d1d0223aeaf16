#pragma once
// Element operations the array template builds on: how an element is moved
// inside a block, how two elements are found different, and the sort.

#include <type_traits>
#include <utility>

class wxString;

namespace KOLVEX {
namespace VCM {

namespace ArrayElement {

template <class T, class = void>
struct THasInequality : std::false_type {};

template <class T>
struct THasInequality<T, std::void_t<decltype(std::declval<const T&>() != std::declval<const T&>())>>
  : std::true_type {};

// An element type whose default value is all zero bytes, and that needs no
// constructor or destructor run to exist or to end (trivially copyable and
// destructible), may say so here. Its arrays then take their storage zeroed
// from the allocator and write nothing into it before their elements come:
// a large block costs nothing until it is filled, and is brought into memory
// by whoever fills it, possibly several threads at once.
template <class T>
struct TZeroDefault : std::false_type {};

// The array comparison uses the element's own inequality, the other array's
// element on the left; a type without one is compared through its equality.
template <class T>
bool Differ(const T& other, const T& mine)
{
  if constexpr (THasInequality<T>::value)
    return static_cast<bool>(other != mine);
  else
    return !static_cast<bool>(other == mine);
}

// Moves within one block: a value that cannot be moved without throwing is
// copied, so a failing assignment leaves the source slot intact.
template <class T>
void Transfer(T& target, T& source)
{
  if constexpr (std::is_nothrow_move_assignable_v<T>)
    target = std::move(source);
  else
    target = source;
}

template <class T>
void Swap(T& a, T& b)
{
  if constexpr (std::is_same_v<T, wxString>)
  {
    a.swap(b);
  }
  else if constexpr (std::is_nothrow_move_constructible_v<T> && std::is_nothrow_move_assignable_v<T>)
  {
    using std::swap;
    swap(a, b);
  }
  else
  {
    T saved;
    saved = a;
    a = b;
    b = saved;
  }
}

} // namespace ArrayElement

// Introspective sort over a block, driven by a qsort-style comparison.
// Elements move only by swapping slots, never as raw bytes, and every probe
// is bounded by the range, so a comparison that contradicts itself can leave
// the order arbitrary but never reads or writes outside the elements.
template <class T>
class ArraySort
{
public:
  typedef int (*TCompare)(const T*, const T*);

  static void Run(T* pData, int nCount, TCompare compare)
  {
    int nDepth = 0;
    for (int n = nCount; n > 1; n >>= 1)
      nDepth += 2;
    SortRange(pData, 0, nCount - 1, compare, nDepth);
  }

private:
  enum { SMALL_RANGE = 16 };

  static void SortRange(T* a, int nLow, int nHigh, TCompare compare, int nDepth)
  {
    while (nHigh - nLow > SMALL_RANGE)
    {
      if (nDepth-- == 0)
      {
        HeapSort(a + nLow, nHigh - nLow + 1, compare);
        return;
      }
      int nSplit = Partition(a, nLow, nHigh, compare);
      // Recurse into the smaller side so the stack stays logarithmic.
      if (nSplit - nLow < nHigh - nSplit)
      {
        SortRange(a, nLow, nSplit, compare, nDepth);
        nLow = nSplit + 1;
      }
      else
      {
        SortRange(a, nSplit + 1, nHigh, compare, nDepth);
        nHigh = nSplit;
      }
    }
    InsertionSort(a, nLow, nHigh, compare);
  }

  static void OrderPair(T* a, int i, int j, TCompare compare)
  {
    if (compare(&a[j], &a[i]) < 0)
      ArrayElement::Swap(a[i], a[j]);
  }

  // Hoare partition around the median of three; returns p with nLow <= p <
  // nHigh such that [nLow, p] and [p + 1, nHigh] can be sorted apart.
  static int Partition(T* a, int nLow, int nHigh, TCompare compare)
  {
    int nMid = nLow + (nHigh - nLow) / 2;
    OrderPair(a, nLow, nMid, compare);
    OrderPair(a, nMid, nHigh, compare);
    OrderPair(a, nLow, nMid, compare);
    T pivot;
    pivot = a[nMid];
    int i = nLow - 1;
    int j = nHigh + 1;
    for (;;)
    {
      do
        ++i;
      while (i < nHigh && compare(&a[i], &pivot) < 0);
      do
        --j;
      while (j > nLow && compare(&pivot, &a[j]) < 0);
      if (i >= j)
        break;
      ArrayElement::Swap(a[i], a[j]);
    }
    // Only an inconsistent comparison can push the split to the end.
    return j < nHigh ? j : nHigh - 1;
  }

  static void InsertionSort(T* a, int nLow, int nHigh, TCompare compare)
  {
    for (int k = nLow + 1; k <= nHigh; ++k)
    {
      for (int m = k; m > nLow && compare(&a[m], &a[m - 1]) < 0; --m)
        ArrayElement::Swap(a[m], a[m - 1]);
    }
  }

  static void SiftDown(T* a, int nRoot, int nCount, TCompare compare)
  {
    for (;;)
    {
      int nChild = 2 * nRoot + 1;
      if (nChild >= nCount)
        return;
      if (nChild + 1 < nCount && compare(&a[nChild], &a[nChild + 1]) < 0)
        ++nChild;
      if (!(compare(&a[nRoot], &a[nChild]) < 0))
        return;
      ArrayElement::Swap(a[nRoot], a[nChild]);
      nRoot = nChild;
    }
  }

  static void HeapSort(T* a, int nCount, TCompare compare)
  {
    for (int i = nCount / 2 - 1; i >= 0; --i)
      SiftDown(a, i, nCount, compare);
    for (int nEnd = nCount - 1; nEnd > 0; --nEnd)
    {
      ArrayElement::Swap(a[0], a[nEnd]);
      SiftDown(a, 0, nEnd, compare);
    }
  }
};

} // namespace VCM
} // namespace KOLVEX
