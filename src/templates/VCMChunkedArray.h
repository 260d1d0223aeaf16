#pragma once
// An indexed sequence kept in blocks of one fixed size that never move: the
// records of a fetched list. Growing adds a block and leaves every element
// where it was, so a list of 100,000 records is neither moved into ever
// larger blocks nor built in slots it never fills, and its blocks come from
// (and go back to) a pool shared with the next list. Indexing is
// bounds-checked like CArray's.

#include "KVXArrayIndexOutOfRange.h"
#include "VCMArray.h"
#include "VCMBlockPool.h"

#include <climits>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace VCM {

template <class T>
class CChunkedArray
{
public:
  static_assert(alignof(T) <= alignof(std::max_align_t), "a pooled block is aligned for fundamental types only");
  // Elements per block; an element larger than a pooled block has a block
  // of its own size, outside the pool.
  static constexpr int PER_BLOCK =
      sizeof(T) <= CBlockPool::BLOCK_BYTES ? static_cast<int>(CBlockPool::BLOCK_BYTES / sizeof(T)) : 1;

  explicit CChunkedArray(CBlockPool& pool = CBlockPool::Shared()) : m_pPool(&pool) {}
  CChunkedArray(const CChunkedArray&) = delete;
  CChunkedArray& operator=(const CChunkedArray&) = delete;
  ~CChunkedArray() { RemoveAll(); }

  int GetCount() const { return m_nCount; }
  bool IsEmpty() const { return m_nCount == 0; }

  T& GetAt(int nIndex) const
  {
    if (nIndex < 0 || nIndex >= m_nCount)
      throw EArrayIndexOutOfRange(nIndex);
    return Slot(nIndex);
  }
  T& operator[](int nIndex) const { return GetAt(nIndex); }

  // A default element at the end, for the caller to fill in place: a
  // record decoded straight into the list, without a copy.
  T& Append()
  {
    if (m_nCount == INT_MAX)
      throw std::bad_alloc();
    if (m_nCount == static_cast<int>(m_aBlocks.size()) * PER_BLOCK)
      AddBlock();
    T* pSlot = &Slot(m_nCount);
    new (pSlot) T();
    ++m_nCount;
    return *pSlot;
  }

  int Add(const T& value)
  {
    // A value of this array is copied before a block is added under it.
    T copy(value);
    Append() = std::move(copy);
    return m_nCount - 1;
  }

  void SetAt(int nIndex, const T& value) { GetAt(nIndex) = value; }

  // Removes nCount elements from nIndex, those after them moving down; a
  // range outside the elements removes nothing, as CArray's does.
  void RemoveAt(int nIndex, int nCount)
  {
    if (nIndex < 0 || nCount < 1 || nCount > m_nCount - nIndex)
      return;
    for (int p = nIndex; p + nCount < m_nCount; ++p)
      ArrayElement::Transfer(Slot(p), Slot(p + nCount));
    while (nCount-- > 0)
      RemoveLast();
  }

  void RemoveLast()
  {
    if (m_nCount == 0)
      return;
    --m_nCount;
    Slot(m_nCount).~T();
    // The block emptied goes back at once: a list that shrinks to nothing
    // holds none.
    if (m_nCount % PER_BLOCK == 0)
    {
      GiveBlock(m_aBlocks.back());
      m_aBlocks.pop_back();
    }
  }

  // Every element ends and every block goes back to the pool.
  void RemoveAll()
  {
    for (size_t b = 0; b < m_aBlocks.size(); ++b)
    {
      T* pBlock = m_aBlocks[b];
      const int nFirst = static_cast<int>(b) * PER_BLOCK;
      const int nInBlock = m_nCount - nFirst < PER_BLOCK ? m_nCount - nFirst : PER_BLOCK;
      for (int i = 0; i < nInBlock; ++i)
        pBlock[i].~T();
      GiveBlock(pBlock);
    }
    m_aBlocks.clear();
    m_nCount = 0;
  }

  // The elements of source, moved in place of this array's; source ends
  // empty.
  void TakeFrom(CArray<T>& source)
  {
    RemoveAll();
    for (int i = 0; i < source.GetCount(); ++i)
      ArrayElement::Transfer(Append(), source[i]);
    source.RemoveAll(true);
  }

  // Blocks held; not part of an element's interface.
  int GetBlockCount() const { return static_cast<int>(m_aBlocks.size()); }

private:
  static constexpr bool IsPooled() { return sizeof(T) * PER_BLOCK <= CBlockPool::BLOCK_BYTES; }

  T& Slot(int nIndex) const { return m_aBlocks[static_cast<size_t>(nIndex / PER_BLOCK)][nIndex % PER_BLOCK]; }

  void AddBlock()
  {
    // The list's room first, so a block taken is never lost.
    if (m_aBlocks.size() == m_aBlocks.capacity())
      m_aBlocks.reserve(m_aBlocks.empty() ? 16 : 2 * m_aBlocks.size());
    void* pBlock = IsPooled() ? m_pPool->Take() : ::operator new(sizeof(T));
    m_aBlocks.push_back(static_cast<T*>(pBlock));
  }

  void GiveBlock(T* pBlock) noexcept
  {
    if (IsPooled())
      m_pPool->Give(pBlock);
    else
      ::operator delete(pBlock);
  }

  CBlockPool* m_pPool;
  std::vector<T*> m_aBlocks;
  int m_nCount = 0;
};

} // namespace VCM
} // namespace KOLVEX
