#pragma once
// The growable, bounds-checked array every module keeps its ordered
// collections in. Its four members and their order are shared with the core
// library, which fills, reads and releases arrays with its own instances.

#include "KVXArrayIndexOutOfRange.h"
#include "VCMArrayElement.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <type_traits>
#include <utility>

namespace KOLVEX {
namespace VCM {

template <class T>
class CArray
{
public:
  typedef int (*TCompare)(const T*, const T*);

  explicit CArray(int nSize = 0);
  CArray(const CArray& src);
  // Takes the other's block as it stands, leaving it empty: an array of
  // arrays (or of records holding one) grows and sorts by moving its
  // elements instead of copying every one of theirs.
  CArray(CArray&& src) noexcept;
  ~CArray();

  int GetCount() const { return m_nCount; }
  int GetSize() const { return m_nCount; }
  int GetUpperBound() const { return m_nCount - 1; }
  // Number of slots in the storage block; not part of the shared interface.
  int GetCapacity() const { return m_nCapacity; }

  T& GetAt(int nIndex) const;
  T& ElementAt(int nIndex) const { return GetAt(nIndex); }
  T& operator[](int nIndex) const { return GetAt(nIndex); }
  void SetAt(int nIndex, const T& value);

  int Add(const T& value);
  void InsertAt(int nIndex, const T& value);
  void SetAtGrow(int nIndex, const T& value);
  void RemoveAt(int nIndex, int nCount);
  void RemoveAll(bool bRelease);
  void SetSize(int nSize, int nGrowBy = 0);
  // Storage for at least nCapacity elements, the count unchanged: for a
  // caller that knows how many elements are coming.
  void Reserve(int nCapacity);
  // Raises the count by nCount and returns the first new element, a default
  // one like every spare slot, for the caller to fill in place: many
  // elements at once without a call per element, and several threads may
  // fill disjoint ones. Growing as Add does; flags the array for sorting.
  T* Extend(int nCount);

  // Two arrays that never held a block (most records' lists) copy without
  // a call: a list of records copied one by one paid the call for each.
  CArray& operator=(const CArray& src)
  {
    if (src.m_pData == nullptr && m_pData == nullptr)
    {
      m_nCount = 0;
      m_bSortRequired = true;
      return *this;
    }
    return AssignFrom(src);
  }
  CArray& operator=(CArray&& src) noexcept;
  // Exchanges the contents without touching an element.
  void Swap(CArray& other) noexcept
  {
    std::swap(m_nCapacity, other.m_nCapacity);
    std::swap(m_nCount, other.m_nCount);
    std::swap(m_pData, other.m_pData);
    std::swap(m_bSortRequired, other.m_bSortRequired);
  }
  bool operator==(const CArray& other) const;
  bool operator!=(const CArray& other) const { return !(*this == other); }

  void Sort(TCompare compare);
  void FlagSortRequired(bool bRequired) { m_bSortRequired = bRequired; }
  int FindIdx(const T& value) const;
  bool Find(const T& value) const { return FindIdx(value) >= 0; }
  int BSearchIdx(const T& key, TCompare compare);
  bool BSearch(const T& key, TCompare compare) { return BSearchIdx(key, compare) >= 0; }
  bool RemoveValue(const T& value);

private:
  // Not a constant: the element type may say it is zero by default only
  // after the array type is first named.
  static constexpr bool IsZeroFilled()
  {
    return ArrayElement::TZeroDefault<T>::value && std::is_trivially_copyable_v<T> &&
           std::is_trivially_destructible_v<T>;
  }
  static T* AllocateBlock(int nCapacity);
  static T* AllocateRaw(int nCapacity);
  static void AskForLargePages(void* pBlock, size_t nBytes);
  static void ReleaseBlock(T* pBlock, int nCapacity);
  static int GrownCapacity(int nCapacity, int nIndex);
  bool IsOwnElement(const T& value) const;
  int AddGrowing(const T& value);
  CArray& AssignFrom(const CArray& src);
  void CopyInto(T* pTarget) const;
  void ReplaceBlock(T* pBlock, int nCapacity);
  void Grow(int nCapacity);
  void ResetSlot(int nIndex) { m_pData[nIndex] = T(); }

  int32_t m_nCapacity;
  int32_t m_nCount;
  T* m_pData;
  bool m_bSortRequired;
};

// --- construction -----------------------------------------------------------

template <class T>
CArray<T>::CArray(int nSize)
  : m_nCapacity(0), m_nCount(0), m_pData(nullptr), m_bSortRequired(false)
{
  if (nSize > 0)
  {
    m_pData = AllocateBlock(nSize);
    m_nCapacity = nSize;
  }
}

template <class T>
CArray<T>::CArray(const CArray& src)
  : m_nCapacity(0), m_nCount(0), m_pData(nullptr), m_bSortRequired(false)
{
  if (&src != this)
    *this = src;
}

template <class T>
CArray<T>::CArray(CArray&& src) noexcept
  : m_nCapacity(0), m_nCount(0), m_pData(nullptr), m_bSortRequired(false)
{
  Swap(src);
}

template <class T>
CArray<T>::~CArray()
{
  ReleaseBlock(m_pData, m_nCapacity);
}

// --- storage ----------------------------------------------------------------

// Fresh slots are value-initialised, so scalar spare slots read 0 rather than
// whatever the allocator left behind; zeroed storage already holds default
// elements. Other elements are built in raw storage, which a large block
// asks to be backed by large pages first: building them touches every page
// of it, and a list of 100,000 records took a fault per small page.
template <class T>
T* CArray<T>::AllocateBlock(int nCapacity)
{
  if constexpr (IsZeroFilled())
  {
    void* pBlock = std::calloc(static_cast<size_t>(nCapacity), sizeof(T));
    if (pBlock == nullptr)
      throw std::bad_alloc();
    AskForLargePages(pBlock, static_cast<size_t>(nCapacity) * sizeof(T));
    return static_cast<T*>(pBlock);
  }
  else
  {
    T* pBlock = AllocateRaw(nCapacity);
    try
    {
      std::uninitialized_value_construct_n(pBlock, nCapacity);
    }
    catch (...)
    {
      ::operator delete(pBlock, std::align_val_t(alignof(T)));
      throw;
    }
    return pBlock;
  }
}

// Storage for nCapacity elements, none of them built yet.
template <class T>
T* CArray<T>::AllocateRaw(int nCapacity)
{
  const size_t nBytes = static_cast<size_t>(nCapacity) * sizeof(T);
  void* pBlock = ::operator new(nBytes, std::align_val_t(alignof(T)));
  AskForLargePages(pBlock, nBytes);
  return static_cast<T*>(pBlock);
}

template <class T>
void CArray<T>::ReleaseBlock(T* pBlock, int nCapacity)
{
  if constexpr (IsZeroFilled())
  {
    std::free(pBlock);
  }
  else if (pBlock != nullptr)
  {
    std::destroy_n(pBlock, nCapacity);
    ::operator delete(pBlock, std::align_val_t(alignof(T)));
  }
}

// A large block comes fresh from the system, untouched: the whole large
// pages inside it are asked for as such, so that filling it (a diff's
// million rows, a list's records built in it) takes a fault per large page
// instead of one per small page.
template <class T>
void CArray<T>::AskForLargePages(void* pBlock, size_t nBytes)
{
#ifdef MADV_HUGEPAGE
  const uintptr_t LARGE_PAGE = uintptr_t(1) << 21;
  if (nBytes < 2 * LARGE_PAGE)
    return;
  const uintptr_t nFirst = (reinterpret_cast<uintptr_t>(pBlock) + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
  const uintptr_t nEnd = (reinterpret_cast<uintptr_t>(pBlock) + nBytes) & ~(LARGE_PAGE - 1);
  if (nEnd > nFirst)
    madvise(reinterpret_cast<void*>(nFirst), nEnd - nFirst, MADV_HUGEPAGE);
#else
  (void)pBlock;
  (void)nBytes;
#endif
}

// Capacity that holds nIndex: 16 from empty, doubling until it exceeds nIndex.
template <class T>
int CArray<T>::GrownCapacity(int nCapacity, int nIndex)
{
  int64_t nNew = nCapacity == 0 ? 16 : nCapacity;
  while (nNew <= nIndex)
    nNew *= 2;
  if (nNew > INT_MAX)
    throw std::bad_alloc();
  return static_cast<int>(nNew);
}

template <class T>
bool CArray<T>::IsOwnElement(const T& value) const
{
  if (m_pData == nullptr)
    return false;
  std::less<const T*> before;
  return !before(&value, m_pData) && before(&value, m_pData + m_nCapacity);
}

// Copies the used elements into another block; on an exception the caller
// still owns both blocks unchanged.
template <class T>
void CArray<T>::CopyInto(T* pTarget) const
{
  for (int i = 0; i < m_nCount; ++i)
    pTarget[i] = m_pData[i];
}

template <class T>
void CArray<T>::ReplaceBlock(T* pBlock, int nCapacity)
{
  ReleaseBlock(m_pData, m_nCapacity);
  m_pData = pBlock;
  m_nCapacity = nCapacity;
}

template <class T>
void CArray<T>::Grow(int nCapacity)
{
  if constexpr (IsZeroFilled() || (std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>))
  {
    // Plain data moves as bytes; only the fresh tail needs its zero value,
    // which zeroed storage holds already.
    T* pBlock = IsZeroFilled() ? AllocateBlock(nCapacity) : AllocateRaw(nCapacity);
    if (m_nCount > 0)
      std::memcpy(static_cast<void*>(pBlock), static_cast<const void*>(m_pData), sizeof(T) * m_nCount);
    if constexpr (!IsZeroFilled())
      std::memset(static_cast<void*>(pBlock + m_nCount), 0, sizeof(T) * (nCapacity - m_nCount));
    ReplaceBlock(pBlock, nCapacity);
    return;
  }
  T* pBlock = AllocateBlock(nCapacity);
  if constexpr (std::is_nothrow_move_assignable_v<T>)
  {
    // Nothing can fail once the block is there: the elements move over.
    for (int i = 0; i < m_nCount; ++i)
      pBlock[i] = std::move(m_pData[i]);
    ReplaceBlock(pBlock, nCapacity);
    return;
  }
  try
  {
    CopyInto(pBlock);
  }
  catch (...)
  {
    ReleaseBlock(pBlock, nCapacity);
    throw;
  }
  ReplaceBlock(pBlock, nCapacity);
}

// --- element access ---------------------------------------------------------

template <class T>
T& CArray<T>::GetAt(int nIndex) const
{
  if (nIndex < 0 || nIndex >= m_nCount)
    throw EArrayIndexOutOfRange(nIndex);
  return m_pData[nIndex];
}

template <class T>
void CArray<T>::SetAt(int nIndex, const T& value)
{
  GetAt(nIndex) = value;
  m_bSortRequired = true;
}

// A value that lives inside this array's own storage is copied first:
// growing frees the block and inserting shifts it before the value is read.
template <class T>
int CArray<T>::Add(const T& value)
{
  int nIndex = m_nCount;
  if (nIndex == m_nCapacity)
    return AddGrowing(value);
  // The header is written before the element: a store through T* may alias
  // the count, and this order keeps the common path to one pass.
  m_nCount = nIndex + 1;
  m_bSortRequired = true;
  m_pData[nIndex] = value;
  return nIndex;
}

template <class T>
int CArray<T>::AddGrowing(const T& value)
{
  if (IsOwnElement(value))
  {
    T copy;
    copy = value;
    return AddGrowing(copy);
  }
  Grow(m_nCapacity == 0 ? 16 : GrownCapacity(m_nCapacity, m_nCapacity));
  m_pData[m_nCount] = value;
  m_bSortRequired = true;
  return m_nCount++;
}

template <class T>
void CArray<T>::InsertAt(int nIndex, const T& value)
{
  if (nIndex < 0 || nIndex > m_nCount)
    throw EArrayIndexOutOfRange(nIndex);
  if (IsOwnElement(value))
  {
    T copy;
    copy = value;
    InsertAt(nIndex, copy);
    return;
  }
  if (m_nCount == m_nCapacity || m_pData == nullptr)
    Grow(m_nCapacity == 0 ? 16 : GrownCapacity(m_nCapacity, m_nCapacity));
  for (int k = m_nCount; k > nIndex; --k)
    ArrayElement::Transfer(m_pData[k], m_pData[k - 1]);
  m_pData[nIndex] = value;
  ++m_nCount;
  m_bSortRequired = true;
}

template <class T>
void CArray<T>::SetAtGrow(int nIndex, const T& value)
{
  if (nIndex < 0)
    throw EArrayIndexOutOfRange(nIndex);
  if (IsOwnElement(value))
  {
    T copy;
    copy = value;
    SetAtGrow(nIndex, copy);
    return;
  }
  if (m_nCapacity <= nIndex || m_pData == nullptr)
    Grow(GrownCapacity(m_nCapacity, nIndex));
  for (int k = m_nCount; k < nIndex; ++k)
    ResetSlot(k);
  m_pData[nIndex] = value;
  if (nIndex >= m_nCount)
    m_nCount = nIndex + 1;
  m_bSortRequired = true;
}

// --- removal ----------------------------------------------------------------

template <class T>
void CArray<T>::RemoveAt(int nIndex, int nCount)
{
  if (m_pData == nullptr || nIndex < 0 || nCount < 1 || nCount > m_nCount - nIndex)
    return;
  for (int p = nIndex; p + nCount < m_nCount; ++p)
    ArrayElement::Transfer(m_pData[p], m_pData[p + nCount]);
  for (int k = m_nCount - nCount; k < m_nCount; ++k)
    ResetSlot(k);
  m_nCount -= nCount;
}

template <class T>
void CArray<T>::RemoveAll(bool bRelease)
{
  if (bRelease)
  {
    ReplaceBlock(nullptr, 0);
  }
  else
  {
    for (int i = 0; i < m_nCount; ++i)
      ResetSlot(i);
  }
  m_nCount = 0;
}

template <class T>
void CArray<T>::SetSize(int nSize, int /*nGrowBy*/)
{
  if (nSize < 0)
    throw EArrayIndexOutOfRange(nSize);
  int nCapacity = GrownCapacity(0, nSize - 1);
  T* pBlock = AllocateBlock(nCapacity);
  ReplaceBlock(pBlock, nCapacity);
  m_nCount = nSize;
}

template <class T>
void CArray<T>::Reserve(int nCapacity)
{
  if (nCapacity > m_nCapacity)
    Grow(nCapacity);
}

template <class T>
T* CArray<T>::Extend(int nCount)
{
  if (nCount < 0)
    throw EArrayIndexOutOfRange(nCount);
  const int64_t nNewCount = static_cast<int64_t>(m_nCount) + nCount;
  if (nNewCount > INT_MAX)
    throw std::bad_alloc();
  if (nNewCount > m_nCapacity)
    Grow(GrownCapacity(m_nCapacity, static_cast<int>(nNewCount - 1)));
  T* pFirst = m_pData + m_nCount;
  m_nCount = static_cast<int>(nNewCount);
  m_bSortRequired = true;
  return pFirst;
}

// --- copy and comparison ----------------------------------------------------

// The new block is filled before the old one is released, so an element
// assignment that throws leaves the previous contents in place.
template <class T>
CArray<T>& CArray<T>::AssignFrom(const CArray& src)
{
  if (&src != this)
  {
    T* pBlock = src.m_nCapacity > 0 ? AllocateBlock(src.m_nCapacity) : nullptr;
    try
    {
      src.CopyInto(pBlock);
    }
    catch (...)
    {
      ReleaseBlock(pBlock, src.m_nCapacity);
      throw;
    }
    ReplaceBlock(pBlock, src.m_nCapacity);
    m_nCount = src.m_nCount;
  }
  m_bSortRequired = true;
  return *this;
}

// What this array held goes; the source is left empty.
template <class T>
CArray<T>& CArray<T>::operator=(CArray&& src) noexcept
{
  if (&src != this)
  {
    CArray taken;
    taken.Swap(src);
    Swap(taken);
  }
  return *this;
}

template <class T>
bool CArray<T>::operator==(const CArray& other) const
{
  if (m_nCount != other.m_nCount)
    return false;
  for (int i = 0; i < m_nCount; ++i)
  {
    if (ArrayElement::Differ(other.m_pData[i], m_pData[i]))
      return false;
  }
  return true;
}

template <class T>
int CArray<T>::FindIdx(const T& value) const
{
  for (int i = 0; i < m_nCount; ++i)
  {
    if (m_pData[i] == value)
      return i;
  }
  return -1;
}

template <class T>
bool CArray<T>::RemoveValue(const T& value)
{
  int nIndex = FindIdx(value);
  if (nIndex < 0)
    return false;
  RemoveAt(nIndex, 1);
  return true;
}

// --- ordering ---------------------------------------------------------------

template <class T>
void CArray<T>::Sort(TCompare compare)
{
  if (m_bSortRequired && m_pData != nullptr && m_nCount > 1)
    ArraySort<T>::Run(m_pData, m_nCount, compare);
  m_bSortRequired = false;
}

// The key is always the comparison's first argument.
template <class T>
int CArray<T>::BSearchIdx(const T& key, TCompare compare)
{
  if (m_pData == nullptr)
    return -1;
  if (m_bSortRequired)
    Sort(compare);
  int nLow = 0;
  int nHigh = m_nCount - 1;
  while (nLow <= nHigh)
  {
    int nMid = nLow + (nHigh - nLow) / 2;
    int nOrder = compare(&key, &m_pData[nMid]);
    if (nOrder == 0)
      return nMid;
    if (nOrder < 0)
      nHigh = nMid - 1;
    else
      nLow = nMid + 1;
  }
  return -1;
}

} // namespace VCM
} // namespace KOLVEX
