#pragma once
// Storage for the small records every row of a tree list carries (its
// item, and what a control built on the list keeps beside it), taken from
// blocks of many records and handed back to a free list: filling 100,000
// rows then makes a few dozen allocations instead of 100,000, and the rows
// lie together in memory, so a layout that walks them all stays quick.
//
// Two trees filled side by side take their records in turns; handed back
// and taken again, the free list would shuffle them further every time.
// So once a quarter of the records have come back since, the free list is
// laid again in address order (a pass over the blocks, amortised over
// those returns). The blocks are kept for the next fill. The GUI thread
// alone makes and deletes these records.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace KOLVEX {
namespace VWX {

// Under the address sanitizer every record is an allocation of its own:
// records handed back to a free list would hide a use after delete from it.
#if defined(__SANITIZE_ADDRESS__)
#define KOLVEX_RECORD_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOLVEX_RECORD_POOL_OFF 1
#endif
#endif

template <size_t SIZE>
class CRecordPool
{
public:
  static void* Allocate(size_t nSize)
  {
#ifdef KOLVEX_RECORD_POOL_OFF
    return ::operator new(nSize);
#else
    if (nSize != SIZE)
      return ::operator new(nSize);
    return Get().Take();
#endif
  }
  static void Free(void* p, size_t nSize)
  {
    if (p == nullptr)
      return;
#ifdef KOLVEX_RECORD_POOL_OFF
    (void)nSize;
    ::operator delete(p);
#else
    if (nSize != SIZE)
      ::operator delete(p);
    else
      Get().Give(p);
#endif
  }

private:
  union TSlot
  {
    TSlot* pNext;
    alignas(std::max_align_t) unsigned char aBytes[SIZE];
  };
  struct TBlock
  {
    std::unique_ptr<TSlot[]> pSlots;
    std::vector<bool> abFree;
  };
  static const size_t BLOCK = 4096;

  // Never destroyed: a record may be deleted after the statics are.
  static CRecordPool& Get()
  {
    static CRecordPool* s_pPool = new CRecordPool;
    return *s_pPool;
  }

  void* Take()
  {
    if (m_nReturned > 0 && m_nReturned >= m_nCapacity / 4)
      Relay();
    if (m_pFree == nullptr)
      Grow();
    TSlot* pSlot = m_pFree;
    m_pFree = pSlot->pNext;
    Mark(pSlot, false);
    return pSlot;
  }

  void Give(void* p)
  {
    TSlot* pSlot = static_cast<TSlot*>(p);
    Mark(pSlot, true);
    pSlot->pNext = m_pFree;
    m_pFree = pSlot;
    ++m_nReturned;
  }

  // The block holding the slot: the last one starting at or below it.
  TBlock& BlockOf(const TSlot* pSlot)
  {
    auto it = std::upper_bound(m_aBlocks.begin(), m_aBlocks.end(), pSlot, [](const TSlot* p, const TBlock& tBlock) {
      return std::less<const TSlot*>()(p, tBlock.pSlots.get());
    });
    return *(it - 1);
  }
  void Mark(const TSlot* pSlot, bool bFree)
  {
    TBlock& tBlock = BlockOf(pSlot);
    tBlock.abFree[static_cast<size_t>(pSlot - tBlock.pSlots.get())] = bFree;
  }

  void Grow()
  {
    TBlock tBlock;
    tBlock.pSlots.reset(new TSlot[BLOCK]);
    tBlock.abFree.assign(BLOCK, true);
    TSlot* pSlots = tBlock.pSlots.get();
    const auto it =
      std::upper_bound(m_aBlocks.begin(), m_aBlocks.end(), pSlots, [](const TSlot* p, const TBlock& tOther) {
        return std::less<const TSlot*>()(p, tOther.pSlots.get());
      });
    m_aBlocks.insert(it, std::move(tBlock));
    m_nCapacity += BLOCK;
    for (size_t n = BLOCK; n > 0; --n)
    {
      pSlots[n - 1].pNext = m_pFree;
      m_pFree = &pSlots[n - 1];
    }
  }

  // The free slots linked again, lowest address first.
  void Relay()
  {
    m_pFree = nullptr;
    for (auto itBlock = m_aBlocks.rbegin(); itBlock != m_aBlocks.rend(); ++itBlock)
      for (size_t n = BLOCK; n > 0; --n)
        if (itBlock->abFree[n - 1])
        {
          itBlock->pSlots[n - 1].pNext = m_pFree;
          m_pFree = &itBlock->pSlots[n - 1];
        }
    m_nReturned = 0;
  }

  std::vector<TBlock> m_aBlocks;
  TSlot* m_pFree = nullptr;
  size_t m_nCapacity = 0;
  size_t m_nReturned = 0;
};

} // namespace VWX
} // namespace KOLVEX
